/*
 * Turns one block back into plain bytes. CNDecodeBlock checks the buffers, clears the target and
 * unscrambles stored blocks itself; for compressed blocks it picks one of two loops by the low
 * three bits of the first stream byte. Each loop pulls bits from a CBitReader and puts literals
 * and back references into a COutput until the end symbol arrives or the target is full. The rank
 * list and the models adapt as symbols are read, so items must be read in exactly the order the
 * encoder wrote them.
 */
#include "codec/blockcodec.h"
#include "codec/blockmodel.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

using namespace cncodec;

namespace
{

// Bits are taken from each byte's least significant bit upwards. A byte counts
// as read as soon as its first bit is needed; BytesRemain tells whether any
// byte was never touched.
class CBitReader
{
public:
    // Needs a size of at least 1, since data[0] is read at once; CNDecodeBlock turns away empty
    // streams before it builds a reader.
    CBitReader(const unsigned char* data, unsigned size) : m_data(data), m_size(size)
    {
        // The stream continues after the three variant bits of the flags byte.
        m_bits = static_cast<uint64_t>(data[0] >> 3);
        m_avail = 5;
        m_pos = 1;
    }

    int Bit()
    {
        if (m_avail == 0)
        {
            if (m_pos >= m_size)
                return -1;
            m_bits = m_data[m_pos++];
            m_avail = 8;
        }
        const int bit = static_cast<int>(m_bits & 1u);
        m_bits >>= 1;
        --m_avail;
        return bit;
    }

    // An n-bit number (n <= 32), first bit least significant.
    bool Bits(unsigned n, uint32_t& value)
    {
        while (m_avail < n)
        {
            if (m_pos >= m_size)
                return false;
            // Whole bytes are appended above the bits still held. Fewer than 32 bits are held
            // before an append, so at most 39 are in use and the 64-bit store cannot overflow.
            m_bits |= static_cast<uint64_t>(m_data[m_pos++]) << m_avail;
            m_avail += 8;
        }
        value = static_cast<uint32_t>(m_bits & ((uint64_t{1} << n) - 1));
        m_bits >>= n;
        m_avail -= n;
        return true;
    }

    // Gamma code of n + 1, the bits after its leading 1 least significant first.
    bool Gamma(uint32_t& value)
    {
        unsigned zeros = 0;
        for (;;)
        {
            const int bit = Bit();
            if (bit < 0)
                return false;
            if (bit)
                break;
            // Valid streams never exceed 8; beyond 31 the value has no meaning.
            if (++zeros > 31)
                return false;
        }
        if (zeros == 0)
        {
            value = 0;
            return true;
        }
        uint32_t v = 0;
        if (!Bits(zeros, v))
            return false;
        // Example: the bits 0 0 1 1 0 give zeros = 2 and v = 1, so value is 1 + 3 = 4.
        value = v + ((uint32_t{1} << zeros) - 1u);
        return true;
    }

    bool BytesRemain() const { return m_pos < m_size; }

private:
    const unsigned char* m_data;
    unsigned m_size;
    unsigned m_pos;
    uint64_t m_bits;
    unsigned m_avail;
};

class COutput
{
public:
    COutput(unsigned char* target, unsigned size) : m_target(target), m_size(size) {}

    bool Full() const { return m_pos >= m_size; }
    unsigned Produced() const { return m_pos; }
    // Has no bounds check of its own: callers test Full() first.
    void Put(unsigned char byte) { m_target[m_pos++] = byte; }

    // Back reference: 4-byte units, each read whole before it is written, then
    // the rest byte by byte. With a distance below 4 a unit reads bytes not yet
    // produced; the target was cleared, so the result is still fixed.
    bool Copy(uint32_t distance, uint32_t length)
    {
        // A distance may reach back at most to the first byte produced. Distance 0 passes and
        // copies the cleared bytes at the write position, which yields zeros.
        if (distance > m_pos)
            return false;
        // A reference that runs past the target is cut to the room left; the caller then sees
        // Full() and ends through Finish.
        if (length > m_size - m_pos)
            length = m_size - m_pos;
        unsigned char* dst = m_target + m_pos;
        const unsigned char* src = dst - distance;
        const uint32_t units = length / 4;
        // Example: after a single byte A, distance 1 and length 4 give A 0 0 0, because the unit
        // is read before it is written, while length 3 goes through the byte loop and gives A A A.
        for (uint32_t u = 0; u < units; ++u)
        {
            unsigned char unit[4];
            std::memcpy(unit, src + 4 * u, 4);
            std::memcpy(dst + 4 * u, unit, 4);
        }
        for (uint32_t k = units * 4; k < length; ++k)
            dst[k] = src[k];
        m_pos += length;
        return true;
    }

private:
    unsigned char* m_target;
    unsigned m_size;
    unsigned m_pos = 0;
};

// Decoding that stops because the target is full is sound only while
// compressed bytes remain; a stream that ends exactly there is cut off.
int Finish(const CBitReader& in, const COutput& out)
{
    return in.BytesRemain() ? static_cast<int>(out.Produced()) : CN_DECODE_CORRUPT;
}

// Variants 4 and 5, which differ only in ranks: without a list the gamma value is the symbol
// itself, with one it is a rank to look up. Flag 0 starts a literal, flag 1 a length symbol or the
// end symbol.
int DecodeGammaVariant(CBitReader& in, COutput& out, CRankList* ranks)
{
    if (ranks != nullptr)
        ranks->Reset();
    for (;;)
    {
        const int flag = in.Bit();
        if (flag < 0)
            return CN_DECODE_CORRUPT;
        if (flag == 0)
        {
            // The test sits after the flag, so a literal that exactly fills the target still lets
            // the end symbol be read; only a further literal stops here.
            if (out.Full())
                return Finish(in, out);
            uint32_t byte = 0;
            if (!in.Bits(8, byte))
                return CN_DECODE_CORRUPT;
            out.Put(static_cast<unsigned char>(byte));
            continue;
        }
        uint32_t symbol = 0;
        if (!in.Gamma(symbol))
            return CN_DECODE_CORRUPT;
        if (ranks != nullptr)
        {
            const unsigned rank = CRankList::Clamp(symbol);
            // The symbol must be fetched before Promote, which may move another symbol into this
            // rank.
            symbol = ranks->m_symbol[rank];
            ranks->Promote(rank);
        }
        if (symbol == kEndSymbol)
            return static_cast<int>(out.Produced());
        if (symbol > kEndSymbol)
            return CN_DECODE_CORRUPT;
        const uint32_t length = symbol + 2;
        uint32_t high = 0, low = 0;
        // A length of 2 carries no high distance byte, so its distance is at most 255.
        if (length >= 3 && !in.Gamma(high))
            return CN_DECODE_CORRUPT;
        if (!in.Bits(8, low))
            return CN_DECODE_CORRUPT;
        if (!out.Copy((high & 0xFFu) * 256u + low, length))
            return CN_DECODE_CORRUPT;
        if (out.Full())
            return Finish(in, out);
    }
}

struct CModels
{
    CCodingModel length;
    CCodingModel distance;
    CCodingModel literal;
};

// Variants 6 and 7. There is no flag bit: length symbol 255 announces a literal, 256 ends the
// block, and 0 to 254 mean lengths 2 to 256.
int DecodeModelVariant(CBitReader& in, COutput& out, CModels& m, bool literalModel)
{
    m.length.Reset(kLengthModelLimit);
    m.distance.Reset(kDistanceModelLimit);
    m.literal.Reset(kLiteralModelLimit);
    for (;;)
    {
        unsigned symbol = 0;
        if (!m.length.Decode(in, symbol))
            return CN_DECODE_CORRUPT;
        if (symbol == kEndSymbol)
            return static_cast<int>(out.Produced());
        if (symbol > kEndSymbol)
            return CN_DECODE_CORRUPT;
        if (symbol == 255)
        {
            if (out.Full())
                return Finish(in, out);
            uint32_t byte = 0;
            if (literalModel)
            {
                unsigned s = 0;
                if (!m.literal.Decode(in, s))
                    return CN_DECODE_CORRUPT;
                byte = s;
            }
            else if (!in.Bits(8, byte))
                return CN_DECODE_CORRUPT;
            out.Put(static_cast<unsigned char>(byte & 0xFFu));
            continue;
        }
        const uint32_t length = symbol + 2;
        unsigned high = 0;
        uint32_t low = 0;
        if (length >= 3 && !m.distance.Decode(in, high))
            return CN_DECODE_CORRUPT;
        if (!in.Bits(8, low))
            return CN_DECODE_CORRUPT;
        if (!out.Copy((high & 0xFFu) * 256u + low, length))
            return CN_DECODE_CORRUPT;
        if (out.Full())
            return Finish(in, out);
    }
}

// The models live in the caller's work area.
constexpr std::size_t kWorkNeed = sizeof(CModels) > sizeof(CRankList) ? sizeof(CModels)
                                                                      : sizeof(CRankList);
constexpr std::size_t kWorkAlign = alignof(CModels) > alignof(CRankList) ? alignof(CModels)
                                                                         : alignof(CRankList);
static_assert(kWorkNeed + kWorkAlign <= CN_MIN_WORK_AREA_SIZE,
              "the decoder's models must fit the smallest work area");

} // namespace

int CNDecodeBlock(const unsigned char* data, unsigned storedLength, unsigned char* target,
                  unsigned targetSize, unsigned char* work, unsigned workSize)
{
    if (storedLength > CN_MAX_BLOCK_INPUT)
        return CN_DECODE_INPUT_TOO_LONG;
    if (work == nullptr || workSize < CN_MIN_WORK_AREA_SIZE)
        return CN_DECODE_WORK_TOO_SMALL;
    if (target == nullptr && targetSize > 0)
        return CN_DECODE_CORRUPT;
    // Whatever the buffer held before (an earlier block) must not show through.
    if (targetSize > 0)
        std::memset(target, 0, targetSize);
    // Tested after the clearing, so an empty block leaves a zeroed target, whereas the failures
    // above leave it untouched.
    if (data == nullptr || storedLength == 0)
        return CN_DECODE_CORRUPT;

    if (data[0] == kStoredMark)
    {
        if (storedLength < 2)
            return CN_DECODE_CORRUPT;
        const unsigned length = storedLength - 2;
        if (length > targetSize)
            return CN_DECODE_CORRUPT;
        for (unsigned i = 0; i < length; ++i)
            target[i] = UnscrambleByte(data[2 + i], i);
        return static_cast<int>(length);
    }

    const unsigned char* stream = data;
    unsigned streamLength = storedLength;
    if (data[0] == kHeaderMark)
    {
        if (storedLength < 2)
            return CN_DECODE_CORRUPT;
        // What follows the header is always taken as a stream: a first byte equal to the stored
        // mark is now just flags.
        stream += 2;
        streamLength -= 2;
    }
    if (streamLength == 0)
        return CN_DECODE_CORRUPT;
    const unsigned flags = stream[0];
    // Bit 2 must be set, which leaves variants 4 to 7 for the switch; its default is therefore 7.
    if ((flags & 4u) == 0)
        return CN_DECODE_UNSUPPORTED;
    const unsigned variant = flags & 7u;

    void* area = work;
    std::size_t space = workSize;
    if (std::align(kWorkAlign, kWorkNeed, area, space) == nullptr)
        return CN_DECODE_WORK_TOO_SMALL;

    CBitReader in(stream, streamLength);
    COutput out(target, targetSize);
    switch (variant)
    {
    case 4:
        return DecodeGammaVariant(in, out, nullptr);
    case 5:
        // Placement new leaves the fields unset; the loops call Reset before they use them. The
        // types are trivial, so nothing has to be destroyed in the work area.
        return DecodeGammaVariant(in, out, new (area) CRankList);
    case 6:
        return DecodeModelVariant(in, out, *new (area) CModels, false);
    default:
        return DecodeModelVariant(in, out, *new (area) CModels, true);
    }
}
