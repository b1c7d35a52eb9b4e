// Internals shared by the block decoder and encoder: the scramble of stored
// blocks, the length rank list of variant 5 and the adaptive coding models of
// variants 6 and 7. The encoder drives the very same models as the decoder, so
// both sides always agree on every count, order and code.
#pragma once

#include "codec/blockcodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cncodec
{

constexpr unsigned kSymbolCount = 257; // symbols 0..255 and the end symbol
constexpr unsigned kEndSymbol = 256;
constexpr unsigned kStoredMark = 254; // first byte of a stored block
constexpr unsigned kHeaderMark = 239; // first byte of a two-byte header before a stream

// Stored blocks are scrambled so that their text is not plain in the file:
// every content byte is XORed with kStoredMask, and the first kStoredLead bytes
// are then shifted up by kStoredStep * i + kStoredBase (mod 256) for content
// position i. Unscrambling applies the inverse steps in reverse order.
constexpr unsigned kStoredMask = 0x5C;
constexpr unsigned kStoredLead = 16;
constexpr unsigned kStoredStep = 7;
constexpr unsigned kStoredBase = 3;

inline unsigned char ScrambleByte(unsigned char plain, std::size_t i)
{
    unsigned v = plain ^ kStoredMask;
    if (i < kStoredLead)
        v += kStoredStep * static_cast<unsigned>(i) + kStoredBase;
    return static_cast<unsigned char>(v & 0xFFu);
}

inline unsigned char UnscrambleByte(unsigned char stored, std::size_t i)
{
    unsigned v = stored;
    if (i < kStoredLead)
        v -= kStoredStep * static_cast<unsigned>(i) + kStoredBase;
    return static_cast<unsigned char>((v ^ kStoredMask) & 0xFFu);
}

// Length rank list of variant 5: symbols ordered by how often they were used.
// Trivial type: the decoder places it in the caller's work area.
struct CRankList
{
    uint16_t m_symbol[kSymbolCount];
    uint32_t m_count[kSymbolCount];

    void Reset()
    {
        for (unsigned r = 0; r < kSymbolCount; ++r)
        {
            m_symbol[r] = static_cast<uint16_t>(r);
            m_count[r] = 1;
        }
    }

    // A rank above the list counts as rank 0.
    static unsigned Clamp(uint32_t rank) { return rank < kSymbolCount ? rank : 0; }

    // Counts the use of rank; it swaps places with the first entry whose count
    // is now smaller, which keeps counts in non-increasing order.
    void Promote(unsigned rank)
    {
        const uint32_t count = ++m_count[rank];
        unsigned j = rank;
        while (j > 0 && m_count[j - 1] < count)
            --j;
        if (j != rank)
        {
            const uint16_t s = m_symbol[j];
            const uint32_t c = m_count[j];
            m_symbol[j] = m_symbol[rank];
            m_count[j] = count;
            m_symbol[rank] = s;
            m_count[rank] = c;
        }
    }

    unsigned RankOf(unsigned symbol) const
    {
        for (unsigned r = 0; r < kSymbolCount; ++r)
            if (m_symbol[r] == symbol)
                return r;
        return 0;
    }
};

// Adaptive frequency model over the symbols 0..256. Entries are kept in
// non-increasing count order; a symbol is coded by halving the entry range by
// weight until one entry is left. After the switch limit the counts freeze and
// a code tree of at most 16 levels replaces the walk. Trivial type, as above.
struct CCodingModel
{
    static constexpr unsigned kStep = 32;
    static constexpr unsigned kRescaleAt = 65502;
    static constexpr unsigned kMaxDepth = 16;

    uint16_t m_symbol[kSymbolCount];
    uint16_t m_count[kSymbolCount];
    // Tree nodes: a child >= 0 is a node index, a child < 0 is the leaf -(symbol + 1).
    int16_t m_child[kSymbolCount - 1][2];
    uint32_t m_total;
    uint32_t m_decoded;
    uint32_t m_limit;
    uint32_t m_nodes;
    bool m_static;

    void Reset(uint32_t switchLimit)
    {
        for (unsigned r = 0; r < kSymbolCount; ++r)
        {
            m_symbol[r] = static_cast<uint16_t>(r);
            m_count[r] = 1;
        }
        m_total = kSymbolCount;
        m_decoded = 0;
        m_limit = switchLimit;
        m_nodes = 0;
        m_static = false;
    }

    // Splits [first, end) of weight total: the lower part runs from first up to
    // the entry at which the running sum reaches half the total (rounded down).
    // The upper part is never empty (counts are non-increasing and at least 1;
    // the bound only guards the index).
    void Split(unsigned first, unsigned end, uint32_t total, unsigned& mid,
               uint32_t& lowerTotal) const
    {
        const uint32_t half = total / 2;
        uint32_t sum = 0;
        unsigned i = first;
        do
        {
            sum += m_count[i];
            ++i;
        } while (sum < half && i + 1 < end);
        mid = i;
        lowerTotal = sum;
    }

    // One bit of input per step; a part stops when its first entry weighs as
    // much as the whole part. Answers false when the input ends.
    template <class BitSource> bool Decode(BitSource& in, unsigned& symbol)
    {
        if (m_static)
        {
            int node = 0;
            for (;;)
            {
                const int bit = in.Bit();
                if (bit < 0)
                    return false;
                const int child = m_child[node][bit];
                if (child < 0)
                {
                    symbol = static_cast<unsigned>(-child - 1);
                    return true;
                }
                node = child;
            }
        }
        unsigned first = 0, end = kSymbolCount;
        uint32_t total = m_total;
        for (;;)
        {
            unsigned mid = 0;
            uint32_t lower = 0;
            Split(first, end, total, mid, lower);
            const int bit = in.Bit();
            if (bit < 0)
                return false;
            if (bit)
            {
                first = mid;
                total -= lower;
            }
            else
            {
                end = mid;
                total = lower;
            }
            if (m_count[first] >= total || end - first <= 1)
                break;
        }
        symbol = m_symbol[first];
        AfterSymbol(first);
        return true;
    }

    // The same walk, choosing the part that holds the symbol's entry. In the
    // static phase the frozen counts give exactly the paths of the code tree.
    template <class BitSink> void Encode(unsigned symbol, BitSink& out)
    {
        unsigned entry = 0;
        while (entry < kSymbolCount && m_symbol[entry] != symbol)
            ++entry;
        unsigned first = 0, end = kSymbolCount;
        uint32_t total = m_total;
        for (;;)
        {
            unsigned mid = 0;
            uint32_t lower = 0;
            Split(first, end, total, mid, lower);
            if (entry >= mid)
            {
                out.Bit(1);
                first = mid;
                total -= lower;
            }
            else
            {
                out.Bit(0);
                end = mid;
                total = lower;
            }
            if (m_count[first] >= total || end - first <= 1)
                break;
        }
        if (!m_static)
            AfterSymbol(first);
    }

    // Adapts to the symbol just coded at entry; the symbol that finds exactly
    // m_limit symbols before it is not counted and freezes the model.
    void AfterSymbol(unsigned entry)
    {
        if (m_decoded >= m_limit)
        {
            BuildTree();
            m_static = true;
            return;
        }
        ++m_decoded;
        m_total += kStep;
        if (m_total >= kRescaleAt)
            m_total = HalveCounts() + kStep;
        const uint16_t symbol = m_symbol[entry];
        const uint16_t count = static_cast<uint16_t>(m_count[entry] + kStep);
        unsigned j = entry;
        while (j > 0 && m_count[j - 1] < count)
        {
            m_symbol[j] = m_symbol[j - 1];
            m_count[j] = m_count[j - 1];
            --j;
        }
        m_symbol[j] = symbol;
        m_count[j] = count;
    }

    uint32_t HalveCounts()
    {
        uint32_t sum = 0;
        for (unsigned r = 0; r < kSymbolCount; ++r)
        {
            m_count[r] = static_cast<uint16_t>((m_count[r] + 1u) / 2u);
            sum += m_count[r];
        }
        return sum;
    }

    // Builds the code tree; a tree deeper than 16 levels halves the counts and tries again.
    void BuildTree()
    {
        for (;;)
        {
            m_nodes = 0;
            if (BuildNode(0, kSymbolCount, m_total, 0) != kFailed)
                return;
            m_total = HalveCounts();
        }
    }

    // Answers the child value of the range, or kFailed when it needs a split at depth 16.
    static constexpr int kFailed = 0x7FFF;
    int BuildNode(unsigned first, unsigned end, uint32_t total, unsigned depth)
    {
        if (end - first == 1)
            return -static_cast<int>(m_symbol[first]) - 1;
        if (depth >= kMaxDepth || m_nodes >= kSymbolCount - 1)
            return kFailed;
        const unsigned node = m_nodes++;
        unsigned mid = 0;
        uint32_t lower = 0;
        Split(first, end, total, mid, lower);
        const int low = BuildNode(first, mid, lower, depth + 1);
        if (low == kFailed)
            return kFailed;
        const int high = BuildNode(mid, end, total - lower, depth + 1);
        if (high == kFailed)
            return kFailed;
        m_child[node][0] = static_cast<int16_t>(low);
        m_child[node][1] = static_cast<int16_t>(high);
        return static_cast<int>(node);
    }
};

// Switch limits of the three models.
constexpr uint32_t kLengthModelLimit = 3000;
constexpr uint32_t kLiteralModelLimit = 3000;
constexpr uint32_t kDistanceModelLimit = 5000;

// What the encoder wrote, for tests that must reach the models' switch limits.
struct SEncodeStats
{
    std::size_t literals = 0;
    std::size_t references = 0;     // back references of every length
    std::size_t longReferences = 0; // back references of length 3 or more (distance model)
};

std::vector<unsigned char> EncodeBlock(const unsigned char* plain, std::size_t size,
                                       ECNBlockMethod method, SEncodeStats* stats);

} // namespace cncodec
