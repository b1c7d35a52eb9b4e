/*
 * Turns plain bytes into block data that CNDecodeBlock reads back. EncodeBlock scrambles stored
 * blocks directly; for the compressed forms CMatcher first splits the input into literals and back
 * references, then EncodeStream writes these through a CBitWriter. The rank list and coding models
 * start from the same state and adapt after the same symbols as in the decoder, so a change to
 * item order or limits must be made on both sides.
 */
#include "codec/blockcodec.h"
#include "codec/blockmodel.h"

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace cncodec;

namespace
{

class CBitWriter
{
public:
    void Bit(unsigned bit) { Bits(bit & 1u, 1); }

    // n-bit number (n <= 24), first bit least significant.
    void Bits(uint32_t value, unsigned n)
    {
        // Fewer than 8 bits are pending on entry, so with n <= 24 at most 31 are held before whole
        // bytes are moved out.
        m_acc |= static_cast<uint64_t>(value & ((uint32_t{1} << n) - 1u)) << m_fill;
        m_fill += n;
        m_written += n;
        while (m_fill >= 8)
        {
            m_out.push_back(static_cast<unsigned char>(m_acc & 0xFFu));
            m_acc >>= 8;
            m_fill -= 8;
        }
    }

    // Writes k zeros, a 1 and the low k bits of n + 1, where k is the position of its top bit.
    // Example: n = 4 gives v = 5 and k = 2, so the bits are 0 0 1 and then 1 0; n = 0 is a single
    // 1.
    void Gamma(uint32_t n)
    {
        const uint32_t v = n + 1;
        unsigned k = 0;
        while ((v >> (k + 1)) != 0)
            ++k;
        for (unsigned i = 0; i < k; ++i)
            Bit(0);
        Bit(1);
        if (k > 0)
            Bits(v - (uint32_t{1} << k), k);
    }

    uint64_t BitsWritten() const { return m_written; }

    // Pads the last byte with zero bits, which also count in BitsWritten, and moves the buffer
    // out, so the writer is spent afterwards.
    std::vector<unsigned char> Finish()
    {
        if (m_fill > 0)
            Bits(0, 8 - m_fill);
        return std::move(m_out);
    }

private:
    std::vector<unsigned char> m_out;
    uint64_t m_acc = 0;
    unsigned m_fill = 0;
    uint64_t m_written = 0;
};

// A literal (length 0) or a back reference.
struct SToken
{
    uint16_t length;
    uint16_t distance;
    unsigned char literal;
};

// A distance is written as a high and a low byte, so 65535 is the largest that fits.
constexpr uint32_t kMaxDistance = 0xFFFF;
constexpr unsigned kHashBits = 15;
constexpr unsigned kMaxChain = 256;

// Greedy LZ77 parse with one step of lazy matching over a hash chain of
// 3-byte prefixes; pairs are found through the last place of each byte pair.
class CMatcher
{
public:
    CMatcher(const unsigned char* data, std::size_t size, unsigned maxLength)
        : m_data(data), m_size(size), m_maxLength(maxLength),
          m_head(std::size_t{1} << kHashBits, -1), m_prev(size, -1),
          m_pair(std::size_t{1} << 16, -1)
    {
    }

    // Covers the input from start to end without gaps: each token stands for one literal byte or
    // for length bytes. Find at a position runs before that position is inserted, so a match
    // begins strictly earlier.
    std::vector<SToken> Parse()
    {
        std::vector<SToken> tokens;
        std::size_t pos = 0;
        unsigned length = 0, distance = 0;
        bool pending = false; // the match at pos was already searched
        while (pos < m_size)
        {
            if (!pending)
                Find(pos, length, distance);
            pending = false;
            // A match is at least 2 bytes long, so a byte follows pos.
            if (length >= 2)
            {
                // A longer match one byte later is worth a literal now.
                unsigned nextLength = 0, nextDistance = 0;
                Insert(pos);
                Find(pos + 1, nextLength, nextDistance);
                // Example: a match of 5 gives way only to one of 7 or more at the next byte, but a
                // match of 2 already yields to one of 3.
                if (nextLength > length + 1 || (length == 2 && nextLength > 2))
                {
                    tokens.push_back({0, 0, m_data[pos]});
                    ++pos;
                    length = nextLength;
                    distance = nextDistance;
                    pending = true;
                    continue;
                }
                tokens.push_back(
                    {static_cast<uint16_t>(length), static_cast<uint16_t>(distance), 0});
                for (std::size_t i = pos + 1; i < pos + length; ++i)
                    Insert(i);
                pos += length;
                continue;
            }
            tokens.push_back({0, 0, m_data[pos]});
            Insert(pos);
            ++pos;
        }
        return tokens;
    }

private:
    unsigned Hash(std::size_t pos) const
    {
        const uint32_t v = m_data[pos] | (m_data[pos + 1] << 8) | (m_data[pos + 2] << 16);
        // Keeps the top 15 bits of the 32-bit product as the index. Callers make sure three bytes
        // exist from pos on.
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    void Insert(std::size_t pos)
    {
        // Entering a position twice would link it to itself in m_prev, and Find could then revisit
        // the same candidate up to the chain cap.
        if (m_inserted > pos)
            return;
        m_inserted = pos + 1;
        if (pos + 1 < m_size)
            m_pair[m_data[pos] | (m_data[pos + 1] << 8)] = static_cast<long>(pos);
        if (pos + 2 < m_size)
        {
            const unsigned h = Hash(pos);
            m_prev[pos] = m_head[h];
            m_head[h] = static_cast<long>(pos);
        }
    }

    // Longest usable match at pos. A distance below 4 is kept to lengths below
    // 4: the decoder copies in 4-byte units, which would read bytes that are
    // not produced yet.
    void Find(std::size_t pos, unsigned& bestLength, unsigned& bestDistance) const
    {
        bestLength = 0;
        bestDistance = 0;
        const std::size_t limit = std::min<std::size_t>(m_maxLength, m_size - pos);
        if (limit < 2)
            return;
        if (limit >= 3)
        {
            unsigned chain = 0;
            for (long cand = m_head[Hash(pos)]; cand >= 0 && chain < kMaxChain;
                 cand = m_prev[static_cast<std::size_t>(cand)], ++chain)
            {
                const std::size_t distance = pos - static_cast<std::size_t>(cand);
                if (distance > kMaxDistance)
                    break;
                const std::size_t cap = distance < 4 ? std::min<std::size_t>(limit, 3) : limit;
                std::size_t n = 0;
                while (n < cap && m_data[cand + n] == m_data[pos + n])
                    ++n;
                // A far short match costs more than its literals.
                if (n == 3 && distance >= 4096)
                    continue;
                // Different prefixes can share a hash; those agree in fewer than three bytes and
                // drop out here. On equal length the match found first, the nearer one, stays.
                if (n >= 3 && n > bestLength)
                {
                    bestLength = static_cast<unsigned>(n);
                    bestDistance = static_cast<unsigned>(distance);
                    if (n == limit)
                        break;
                }
            }
        }
        if (bestLength == 0)
        {
            const long cand = m_pair[m_data[pos] | (m_data[pos + 1] << 8)];
            // Length 2 is written without a high distance byte, hence the limit of 255. In variant
            // 4 such a pair costs 10 bits against 18 for two literals.
            if (cand >= 0 && pos - static_cast<std::size_t>(cand) <= 255)
            {
                bestLength = 2;
                bestDistance = static_cast<unsigned>(pos - static_cast<std::size_t>(cand));
            }
        }
    }

    const unsigned char* m_data;
    std::size_t m_size;
    unsigned m_maxLength;
    std::vector<long> m_head;
    std::vector<long> m_prev;
    std::vector<long> m_pair;
    std::size_t m_inserted = 0;
};

// Writes the variant's items; the end symbol follows the last one. The decoder
// stops as soon as the target is full and then insists on an unread byte, so
// the byte holding the last data bit must not be the last byte of the stream.
std::vector<unsigned char> EncodeStream(const std::vector<SToken>& tokens, unsigned variant)
{
    CBitWriter out;
    out.Bits(variant, 3);
    CRankList ranks;
    ranks.Reset();
    auto models = std::make_unique<CCodingModel[]>(3);
    CCodingModel& lengthModel = models[0];
    CCodingModel& distanceModel = models[1];
    CCodingModel& literalModel = models[2];
    lengthModel.Reset(kLengthModelLimit);
    distanceModel.Reset(kDistanceModelLimit);
    literalModel.Reset(kLiteralModelLimit);

    auto lengthSymbol = [&](unsigned symbol)
    {
        if (variant == 4)
        {
            out.Bit(1);
            out.Gamma(symbol);
        }
        else if (variant == 5)
        {
            out.Bit(1);
            const unsigned rank = ranks.RankOf(symbol);
            out.Gamma(rank);
            ranks.Promote(rank);
        }
        else
            lengthModel.Encode(symbol, out);
    };

    for (const SToken& t : tokens)
    {
        if (t.length == 0)
        {
            if (variant <= 5)
            {
                out.Bit(0);
                out.Bits(t.literal, 8);
            }
            else
            {
                lengthModel.Encode(255, out);
                if (variant == 7)
                    literalModel.Encode(t.literal, out);
                else
                    out.Bits(t.literal, 8);
            }
            continue;
        }
        // Example in variant 4: length 5 at distance 300 gives symbol 3, high byte 1 and low byte
        // 44, written as the flag bit, 5 bits, 3 bits and 8 bits, 17 in all.
        lengthSymbol(t.length - 2u);
        if (t.length >= 3)
        {
            const unsigned high = t.distance >> 8;
            if (variant <= 5)
                out.Gamma(high);
            else
                distanceModel.Encode(high, out);
        }
        out.Bits(t.distance & 0xFFu, 8);
    }
    // Taken before the end symbol, because a decoder whose target is exactly filled by a back
    // reference stops without reading that symbol.
    const uint64_t dataBits = out.BitsWritten();
    lengthSymbol(kEndSymbol);
    std::vector<unsigned char> stream = out.Finish();
    // Example: 20 data bits end in byte 2, so the stream needs at least 4 bytes; with only 3 a
    // zero byte is added. Without tokens the decoder goes straight to the end symbol and needs no
    // spare byte.
    if (!tokens.empty() && stream.size() < (dataBits - 1) / 8 + 2)
        stream.push_back(0);
    return stream;
}

} // namespace

std::vector<unsigned char> CNEncodeBlock(const unsigned char* plain, std::size_t size,
                                         ECNBlockMethod method)
{
    return EncodeBlock(plain, size, method, nullptr);
}

std::vector<unsigned char> cncodec::EncodeBlock(const unsigned char* plain, std::size_t size,
                                                ECNBlockMethod method, SEncodeStats* stats)
{
    std::vector<unsigned char> block;
    if (plain == nullptr && size > 0)
        return block;
    if (method == eBlockStored)
    {
        if (size + 2 > CN_MAX_BLOCK_INPUT)
            return block;
        block.reserve(size + 2);
        block.push_back(static_cast<unsigned char>(kStoredMark));
        block.push_back(0);
        for (std::size_t i = 0; i < size; ++i)
            block.push_back(ScrambleByte(plain[i], i));
        return block;
    }
    if (method < eBlockGamma || method > eBlockModelLiteral)
        return block;
    const unsigned variant = static_cast<unsigned>(method);
    // Variants 4 and 5 use length symbols 0 to 255 for lengths 2 to 257. In 6 and 7 symbol 255
    // marks a literal, which leaves 256 as the longest match.
    CMatcher matcher(plain, size, variant <= 5 ? 257u : 256u);
    const std::vector<SToken> tokens = matcher.Parse();
    if (stats != nullptr)
    {
        *stats = SEncodeStats();
        for (const SToken& t : tokens)
        {
            stats->literals += t.length == 0;
            stats->references += t.length != 0;
            stats->longReferences += t.length >= 3;
        }
    }
    std::vector<unsigned char> stream = EncodeStream(tokens, variant);
    // A bare variant-6 stream may begin with the stored-block mark, and one of
    // variant 7 with the header mark: a two-byte header keeps them apart.
    if (variant == 6 || stream[0] == kStoredMark || stream[0] == kHeaderMark)
    {
        block.reserve(stream.size() + 2);
        block.push_back(static_cast<unsigned char>(kHeaderMark));
        block.push_back(0);
    }
    block.insert(block.end(), stream.begin(), stream.end());
    // The limit includes the header. A valid block has at least one byte, so an empty result can
    // only mean failure.
    if (block.size() > CN_MAX_BLOCK_INPUT)
        block.clear();
    return block;
}
