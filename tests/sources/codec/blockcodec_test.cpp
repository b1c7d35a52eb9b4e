/*
 * Checks the block codec from three sides: fixed streams with known results, round trips through
 * the encoder, and damaged input. BitStream builds compressed streams bit by bit, so the decoder's
 * expected results do not depend on the encoder; Decode runs such a block into a guarded,
 * pre-filled target and returns the result code with the whole target. The round trip tests feed
 * generated texts through CNEncodeBlock and back for the methods in kMethods. One test sets the
 * fields of a coding model directly to force the rebuilding of its code tree. The random texts
 * come from fixed seeds, so a failure can be repeated.
 */
#include "codec/blockcodec.h"
#include "codec/blockmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;

// Hand assembly of compressed streams: bits fill each byte from its least
// significant bit upwards. Deliberately independent of the encoder.
class BitStream
{
public:
    // Starts a stream: the flags byte's low three bits are the variant.
    explicit BitStream(unsigned variant) { Num(variant, 3); }

    BitStream& Bit(int b)
    {
        // A new byte starts as zero, so unused high bits of the last byte stay zero as padding.
        // BitStream(4).End() is 3 + 1 + 17 = 21 bits and gives three bytes, the last with three
        // padding bits.
        if (m_count % 8 == 0)
            m_bytes.push_back(0);
        if (b)
            m_bytes.back() = static_cast<unsigned char>(m_bytes.back() | (1u << (m_count % 8)));
        ++m_count;
        return *this;
    }
    BitStream& Seq(std::initializer_list<int> bits)
    {
        for (int b : bits)
            Bit(b);
        return *this;
    }
    BitStream& Ones(int n)
    {
        for (int i = 0; i < n; ++i)
            Bit(1);
        return *this;
    }
    // Writes the lowest bit first, the same order in which Bit fills a byte, so Num(4, 3) gives 0,
    // 0, 1 and sets bit 2 of the first byte.
    BitStream& Num(uint32_t v, unsigned width)
    {
        for (unsigned i = 0; i < width; ++i)
            Bit((v >> i) & 1u);
        return *this;
    }
    // n + 1 = 2^k + V: k zeros, a one, then V in k bits.
    BitStream& Gamma(uint32_t n)
    {
        // Finds the largest k with 2^k <= n + 1. For n = 0, k is 0 and the code is the single bit
        // 1; for n = 2, n + 1 = 3 gives k = 1 and the bits 0 1 1; for n = 256, k = 8 and the code
        // is 17 bits long.
        unsigned k = 0;
        while (((n + 1) >> (k + 1)) != 0)
            ++k;
        for (unsigned i = 0; i < k; ++i)
            Bit(0);
        Bit(1);
        return Num(n + 1 - (1u << k), k);
    }
    // Items of variants 4 and 5.
    BitStream& Literal(char c) { return Bit(0).Num(static_cast<unsigned char>(c), 8); }
    // The symbol is the copy length minus 2. A copy of length 2 has no high distance part, so its
    // distance must fit in 8 bits; longer copies write the high part as a gamma code before the
    // low byte. Ref(3, 2) means length 5 at distance 2: the marker bit 1, then 0 0 1 0 0, then 1
    // for a high part of 0, then eight bits.
    BitStream& Ref(uint32_t symbol, uint32_t distance)
    {
        Bit(1).Gamma(symbol);
        if (symbol + 2 >= 3)
            Gamma(distance >> 8);
        return Num(distance & 0xFF, 8);
    }
    // Variant 5: the rank is written, the length follows from the symbol at that rank.
    BitStream& RankRef(uint32_t rank, uint32_t length, uint32_t distance)
    {
        // The length is not written; it only decides whether the high distance part follows, so it
        // must match the symbol the decoder has at that rank. In the ranks test, rank 2 first
        // holds symbol 2 (length 4). That symbol then trades places with the front one, so rank 0
        // gives length 4 again and rank 2 now holds symbol 0, length 2. Moving the entries between
        // down by one would leave symbol 1 there instead.
        Bit(1).Gamma(rank);
        if (length >= 3)
            Gamma(distance >> 8);
        return Num(distance & 0xFF, 8);
    }
    // The end is coded like a reference, with symbol 256 and no distance after it. In variant 5
    // the 256 is a rank, and the tests rely on the end symbol still standing at that last rank.
    BitStream& End() { return Bit(1).Gamma(256); }

    Bytes Done() const { return m_bytes; }
    Bytes DoneWithHeader() const
    {
        // Puts the two header bytes ahead of the flags byte, which the variant 6 streams in the
        // tests carry.
        Bytes b{239, 0};
        b.insert(b.end(), m_bytes.begin(), m_bytes.end());
        return b;
    }

private:
    Bytes m_bytes;
    // Bits written so far, the three variant bits included; its value modulo 8 is the position of
    // the next bit in the last byte.
    unsigned m_count = 0;
};

// A negative result is an error code, any other the number of bytes produced. The text is not cut
// to that number, so tests can also check the tail.
struct Decoded
{
    int result;
    std::string text; // the whole target
};

// The target gets one extra byte holding the fill value, which reveals a write just past the end
// and also keeps the buffer non-empty when targetSize is 0. The non-zero fill makes bytes the
// decoder failed to clear visible. The guard uses EXPECT because ASSERT macros need a function
// returning void.
Decoded Decode(const Bytes& block, unsigned targetSize, unsigned char fill = 0xEE)
{
    std::vector<unsigned char> work(CN_WORK_AREA_SIZE);
    std::vector<unsigned char> target(targetSize + 1, fill);
    const int r = CNDecodeBlock(block.data(), static_cast<unsigned>(block.size()), target.data(),
                                targetSize, work.data(), static_cast<unsigned>(work.size()));
    EXPECT_EQ(target[targetSize], fill) << "wrote past the target";
    return {r, std::string(target.begin(), target.begin() + targetSize)};
}

// A string built from a literal would stop at its first zero byte, so expected zeros are made by
// count.
std::string Z(std::size_t n)
{
    return std::string(n, '\0');
}

// For a negative result the produced text is ignored. Otherwise it must not be longer than
// targetSize, since the loop subtracts the two sizes as unsigned values.
struct EdgeCase
{
    const char* name;
    Bytes block;
    unsigned targetSize;
    int result;
    std::string produced; // first `result` bytes of the target; the rest must be zero
};

TEST(BlockDecoder, EdgeCases)
{
    // A full target counts as success only while compressed bytes remain. The items 'a', 'b' and
    // Ref(0, 2) take 3 + 9 + 9 + 10 = 31 bits, or four bytes; filling a target of four with them
    // is corrupt, yet the same stream with one more byte gives 4. A reference longer than the room
    // left is cut instead: Ref(8, 4) asks for 10 bytes, but after four literals in a target of 8
    // only four are copied.
    const EdgeCase cases[] = {
        {"flags byte with bit 2 clear", {0x03}, 16, CN_DECODE_UNSUPPORTED, ""},
        {"flags byte with bit 2 clear and stream bits",
         {0xFB, 0xFF},
         16,
         CN_DECODE_UNSUPPORTED,
         ""},
        {"header before a flags byte with bit 2 clear",
         {239, 0, 0x02},
         16,
         CN_DECODE_UNSUPPORTED,
         ""},
        {"empty block", {}, 16, CN_DECODE_CORRUPT, ""},
        {"header alone", {239, 0}, 16, CN_DECODE_CORRUPT, ""},
        {"reference at distance 1 before any output", BitStream(4).Ref(1, 1).End().Done(), 16,
         CN_DECODE_CORRUPT, ""},
        {"distance beyond the output", BitStream(4).Literal('a').Ref(0, 2).End().Done(), 16,
         CN_DECODE_CORRUPT, ""},
        {"length 5 at distance 2 copies a unit read before it is written",
         BitStream(4).Literal('a').Literal('b').Ref(3, 2).End().Done(), 16, 7,
         std::string("abab") + Z(3)},
        {"length 3 at distance 1 is a plain overlapping copy",
         BitStream(4).Literal('x').Ref(1, 1).End().Done(), 16, 4, "xxxx"},
        {"end symbol first, variant 4", BitStream(4).End().Done(), 16, 0, ""},
        {"end symbol first, variant 5", BitStream(5).End().Done(), 16, 0, ""},
        // The first symbol of a fresh model: 257 equal counts, entry 256 is the last one.
        {"end symbol first, variant 6", BitStream(6).Ones(9).DoneWithHeader(), 16, 0, ""},
        {"end symbol first, variant 7", BitStream(7).Ones(9).Done(), 16, 0, ""},
        {"symbol above 256", BitStream(4).Literal('a').Bit(1).Gamma(257).Done(), 16,
         CN_DECODE_CORRUPT, ""},
        {"stream ends before an end symbol", BitStream(4).Literal('a').Literal('b').Done(), 16,
         CN_DECODE_CORRUPT, ""},
        {"reference fills the target with the last compressed byte",
         BitStream(4).Literal('a').Literal('b').Ref(0, 2).Done(), 4, CN_DECODE_CORRUPT, ""},
        {"the same followed by an end symbol",
         BitStream(4).Literal('a').Literal('b').Ref(0, 2).End().Done(), 4, 4, "abab"},
        {"the same followed by one more byte",
         BitStream(4).Literal('a').Literal('b').Ref(0, 2).Num(0, 8).Done(), 4, 4, "abab"},
        {"literals fill the target with the last compressed byte",
         BitStream(4).Literal('a').Literal('b').Done(), 2, CN_DECODE_CORRUPT, ""},
        {"literals fill the target, then an end symbol",
         BitStream(4).Literal('a').Literal('b').End().Done(), 2, 2, "ab"},
        {"literal when the target is full ends decoding",
         BitStream(4).Literal('a').Literal('b').Literal('c').End().Done(), 1, 1, "a"},
        {"reference cut at the end of the target",
         BitStream(4).Literal('a').Literal('b').Literal('c').Literal('d').Ref(8, 4).End().Done(), 8,
         8, "abcdabcd"},
        {"gamma: the single bit 1 is 0 (length 2)",
         BitStream(4)
             .Literal('a')
             .Literal('b')
             .Literal('c')
             .Literal('d')
             .Bit(1)
             .Seq({1})
             .Num(4, 8)
             .End()
             .Done(),
         16, 6, "abcdab"},
        {"gamma: the bits 0 1 1 are 2 (length 4)",
         BitStream(4)
             .Literal('a')
             .Literal('b')
             .Literal('c')
             .Literal('d')
             .Bit(1)
             .Seq({0, 1, 1})
             .Seq({1})
             .Num(4, 8)
             .End()
             .Done(),
         16, 8, "abcdabcd"},
        {"gamma: the bits 0 0 1 0 0 are 3 (length 5)",
         BitStream(4)
             .Literal('a')
             .Literal('b')
             .Literal('c')
             .Literal('d')
             .Bit(1)
             .Seq({0, 0, 1, 0, 0})
             .Seq({1})
             .Num(4, 8)
             .End()
             .Done(),
         16, 9, "abcdabcda"},
        {"distance high byte counts only its low 8 bits",
         BitStream(4)
             .Literal('a')
             .Literal('b')
             .Literal('c')
             .Literal('d')
             .Bit(1)
             .Gamma(1)
             .Gamma(256)
             .Num(4, 8)
             .End()
             .Done(),
         16, 7, "abcdabc"},
        // Rank list: rank 2 (symbol 2) moves to the front; later rank 2 holds symbol 0.
        {"variant 5 ranks follow their counts",
         BitStream(5)
             .Literal('a')
             .Literal('b')
             .Literal('c')
             .Literal('d')
             .RankRef(2, 4, 4)
             .RankRef(0, 4, 4)
             .RankRef(2, 2, 2)
             .End()
             .Done(),
         32, 14, "abcdabcdabcdcd"},
        {"variant 5 rank above 256 counts as rank 0",
         BitStream(5).Literal('a').Literal('b').Bit(1).Gamma(300).Num(2, 8).End().Done(), 16, 4,
         "abab"},
        // Length model: eight 1s and a 0 reach symbol 255 (a literal); after its
        // update the end symbol is again nine 1s.
        {"variant 6 literal then end",
         BitStream(6).Ones(8).Bit(0).Num('A', 8).Ones(9).DoneWithHeader(), 16, 1, "A"},
        // Literal model: a fresh model codes symbols below 256 by their bits, highest first.
        {"variant 7 literal then end",
         BitStream(7).Ones(8).Bit(0).Seq({0, 1, 0, 0, 0, 0, 0, 1}).Ones(9).Done(), 16, 1, "A"},
        {"variant 6 stream cut inside a symbol", BitStream(6).Ones(6).DoneWithHeader(), 16,
         CN_DECODE_CORRUPT, ""},
        {"stored block, empty", {254, 0}, 16, 0, ""},
        {"stored block without its second byte", {254}, 16, CN_DECODE_CORRUPT, ""},
        {"stored block longer than the target", {254, 0, 1, 2, 3}, 2, CN_DECODE_CORRUPT, ""},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Decoded d = Decode(c.block, c.targetSize);
        EXPECT_EQ(d.result, c.result);
        // The target is cleared first: nothing of what it held shows through.
        if (c.result >= 0)
        {
            // Compares the whole target. For the one-byte result "A" in a target of 16, the other
            // 15 bytes must be zero rather than the 0xEE that Decode put there.
            EXPECT_EQ(d.text, c.produced + Z(c.targetSize - c.produced.size()));
        }
    }
}

TEST(BlockDecoder, LimitsOfInputAndWorkArea)
{
    // A stored block has two leading bytes before its data, so the longest accepted input yields
    // CN_MAX_BLOCK_INPUT - 2 bytes. One byte more must be refused for its length, although the
    // target could hold the data.
    std::vector<unsigned char> block(CN_MAX_BLOCK_INPUT + 1, 0);
    block[0] = 254;
    std::vector<unsigned char> target(CN_MAX_BLOCK_INPUT);
    std::vector<unsigned char> work(CN_WORK_AREA_SIZE);
    EXPECT_EQ(CNDecodeBlock(block.data(), CN_MAX_BLOCK_INPUT + 1, target.data(), CN_MAX_BLOCK_INPUT,
                            work.data(), CN_WORK_AREA_SIZE),
              CN_DECODE_INPUT_TOO_LONG);
    EXPECT_EQ(CNDecodeBlock(block.data(), CN_MAX_BLOCK_INPUT, target.data(), CN_MAX_BLOCK_INPUT,
                            work.data(), CN_WORK_AREA_SIZE),
              static_cast<int>(CN_MAX_BLOCK_INPUT - 2));

    // Nine length-model bits announce a literal, eight bits give 0x41 with the highest bit first,
    // and nine 1s end the stream, so the expected result is 1.
    const Bytes stream = BitStream(7).Ones(8).Bit(0).Seq({0, 1, 0, 0, 0, 0, 0, 1}).Ones(9).Done();
    // The smallest work area works even when it starts at an odd address.
    std::vector<unsigned char> small(CN_MIN_WORK_AREA_SIZE + 1);
    // The two offsets differ in parity, so one of the runs starts at an odd address wherever the
    // vector lies. The extra byte in the buffer leaves offset 1 its full work area.
    for (unsigned offset : {0u, 1u})
        EXPECT_EQ(CNDecodeBlock(stream.data(), static_cast<unsigned>(stream.size()), target.data(),
                                16, small.data() + offset, CN_MIN_WORK_AREA_SIZE),
                  1);
    EXPECT_EQ(CNDecodeBlock(stream.data(), static_cast<unsigned>(stream.size()), target.data(), 16,
                            small.data(), CN_MIN_WORK_AREA_SIZE - 1),
              CN_DECODE_WORK_TOO_SMALL);
}

// Ref(3, 2) after "ab" copies five bytes. The first four are read together as 'a', 'b', 0, 0
// before any is written, and the fifth reads one of those new zeros, giving "abab" and three
// zeros. Without clearing the target first, the zeros would be leftovers of the previous block.
TEST(BlockDecoder, SameBlockSameBytesWhateverTheTargetHeld)
{
    // A distance below 4 reads bytes not yet produced: they must come out the
    // same after any earlier block in the buffer.
    const Bytes shortDistance = BitStream(4).Literal('a').Literal('b').Ref(3, 2).End().Done();
    // Sixteen equal letters fill the reused target completely, so a stale byte would show up as
    // 'z' in the final comparison.
    const Bytes earlier =
        CNEncodeBlock(reinterpret_cast<const unsigned char*>("zzzzzzzzzzzzzzzz"), 16, eBlockGamma);
    std::vector<unsigned char> work(CN_WORK_AREA_SIZE);
    std::vector<unsigned char> fresh(16, 0), reused(16, 0);
    ASSERT_EQ(CNDecodeBlock(shortDistance.data(), static_cast<unsigned>(shortDistance.size()),
                            fresh.data(), 16, work.data(), CN_WORK_AREA_SIZE),
              7);
    ASSERT_EQ(CNDecodeBlock(earlier.data(), static_cast<unsigned>(earlier.size()), reused.data(),
                            16, work.data(), CN_WORK_AREA_SIZE),
              16);
    // The work area is also passed on as the previous block left it, so the result must not depend
    // on its old content either.
    ASSERT_EQ(CNDecodeBlock(shortDistance.data(), static_cast<unsigned>(shortDistance.size()),
                            reused.data(), 16, work.data(), CN_WORK_AREA_SIZE),
              7);
    EXPECT_EQ(reused, fresh);
}

// --- round trips through the encoder -------------------------------------

std::string WordListText(std::size_t size, uint32_t seed)
{
    static const char* const words[] = {
        "house",    "home", "dwelling",  "tree", "garden", "river",   "bank", "money",
        "noun",     "verb", "adjective", "Haus", "Heim",   "Wohnung", "Baum", "Garten",
        "Fluss",    "Ufer", "Geld",      "the",  "of",     "a",       "to",   "in",
        "building", "for",  "people",    "live", "large",  "plant",   "water"};
    // The standard fixes the output of mt19937, and plain remainders are used instead of library
    // distributions, whose results may differ between implementations. A seed therefore gives the
    // same text everywhere.
    std::mt19937 rng(seed);
    std::string text;
    while (text.size() < size)
    {
        text += words[rng() % (sizeof words / sizeof *words)];
        text += (rng() % 7 == 0) ? "; " : " ";
        if (rng() % 11 == 0)
            text += "\x06\r\n";
    }
    // The loop stops only after passing the size, so the text is cut back to exactly that length,
    // possibly inside a word.
    text.resize(size);
    return text;
}

std::string RandomText(std::size_t size, uint32_t seed, unsigned alphabet)
{
    std::mt19937 rng(seed);
    std::string text(size, '\0');
    // An alphabet of 256 or more gives arbitrary bytes, zero included; a smaller one gives
    // consecutive characters from 'a' on. It must be at least 1, because it is a divisor.
    for (char& c : text)
        c = static_cast<char>(alphabet >= 256 ? rng() % 256 : 'a' + rng() % alphabet);
    return text;
}

// Bytes with frequencies halving from one byte value to the next: steep model counts.
std::string SteepText(std::size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string text(size, '\0');
    for (char& c : text)
    {
        // Counts random 1 bits up to the first 0, so v = 0 comes up half the time, v = 1 a
        // quarter, and so on. The bytes are 1, 6, 11 and up to 40 * 5 + 1 = 201, so the cap at 40
        // keeps the value within one byte.
        unsigned v = 0;
        while (v < 40 && (rng() & 1u))
            ++v;
        c = static_cast<char>(v * 5 + 1);
    }
    return text;
}

struct RoundTrip
{
    const char* name;
    // May hold zero bytes, so its length has to come from size().
    std::string plain;
};

// Both tests that go through the encoder methods loop over this list, so a method missing here is
// not covered by them.
const ECNBlockMethod kMethods[] = {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel,
                                   eBlockModelLiteral};

// The sizes taken from the codec's constants fill a block exactly. The single byte 254 equals the
// first byte of a stored block, which shows whether plain data can be mistaken for that mark.
std::vector<RoundTrip> RoundTrips()
{
    std::string periodic;
    while (periodic.size() < CN_WORD_BLOCK_TARGET)
        periodic += "abcdefghij";
    periodic.resize(CN_WORD_BLOCK_TARGET); // ends inside a long back reference
    return {
        {"empty", ""},
        {"one byte", "q"},
        {"one byte value 254", "\xFE"},
        {"word list filling a word block", WordListText(CN_WORD_BLOCK_TARGET, 1)},
        {"entries filling an entry block", WordListText(CN_ENTRY_BLOCK_TARGET, 2)},
        {"periodic, last item a reference", periodic},
        {"one byte repeated", std::string(5000, 'a')},
        {"random bytes", RandomText(CN_ENTRY_BLOCK_TARGET, 3, 256)},
        {"four letters, many short references", RandomText(60000, 4, 4)},
        {"steep byte frequencies", SteepText(CN_ENTRY_BLOCK_TARGET, 5)},
        {"long text past every limit", WordListText(60000, 6)},
    };
}

TEST(BlockCodec, RoundTripsEveryVariant)
{
    // The returned vector lives until the loop ends, so the references into it stay valid.
    for (const RoundTrip& rt : RoundTrips())
        for (ECNBlockMethod method : kMethods)
        {
            SCOPED_TRACE(std::string(rt.name) + " / method " + std::to_string(method));
            const auto* plain = reinterpret_cast<const unsigned char*>(rt.plain.data());
            const Bytes block = CNEncodeBlock(plain, rt.plain.size(), method);
            // Storing adds two bytes, and a text that no longer fits the input limit makes the
            // encoder return an empty block. The other methods must produce a block within the
            // limit for every text in the list.
            if (method == eBlockStored && rt.plain.size() + 2 > CN_MAX_BLOCK_INPUT)
            {
                EXPECT_TRUE(block.empty());
                continue;
            }
            ASSERT_FALSE(block.empty());
            ASSERT_LE(block.size(), CN_MAX_BLOCK_INPUT);
            // Only a stored block begins with 254; variant 6 always has its header.
            EXPECT_EQ(block[0] == 254, method == eBlockStored);
            if (method == eBlockModel)
            {
                EXPECT_EQ(block[0], 239);
            }
            // The target exactly as large as the plain text, and one larger.
            const auto size = static_cast<unsigned>(rt.plain.size());
            // With the exact size, decoding reaches a full target and still needs compressed bytes
            // left over; with 100 bytes to spare it has to stop at the block's own end. Both must
            // report the same length.
            for (unsigned targetSize : {size, size + 100})
            {
                const Decoded d = Decode(block, targetSize);
                ASSERT_EQ(d.result, static_cast<int>(size)) << "target " << targetSize;
                // Comparing to a bool keeps a failure from printing two long texts.
                EXPECT_TRUE(d.text.compare(0, size, rt.plain) == 0);
            }
            // A smaller target takes the beginning.
            if (size > 10 && method != eBlockStored)
            {
                // Stored blocks are left out because one longer than the target is reported as
                // corrupt instead of being cut.
                const Decoded d = Decode(block, size / 2);
                EXPECT_EQ(d.result, static_cast<int>(size / 2));
                EXPECT_TRUE(d.text == rt.plain.substr(0, size / 2));
            }
        }
}

// The models switch to a fixed code after a set number of symbols. These counts prove that the
// inputs run past that point, so the round trips over the same texts cover both phases; a change
// to a limit or a text that breaks this fails here.
TEST(BlockCodec, InputsPassTheSwitchLimitsOfTheModels)
{
    cncodec::SEncodeStats stats;
    const std::string many = RandomText(60000, 4, 4);
    cncodec::EncodeBlock(reinterpret_cast<const unsigned char*>(many.data()), many.size(),
                         eBlockModel, &stats);
    // Literals and references both take one symbol from the length model, so their sum is compared
    // with its limit. Only long references are held against the distance model's limit.
    EXPECT_GT(stats.literals + stats.references, cncodec::kLengthModelLimit + 1);
    EXPECT_GT(stats.longReferences, cncodec::kDistanceModelLimit + 1);
    // Random bytes contain few repeats, so most of them are coded as literals, which the literal
    // model's limit needs.
    const std::string noise = RandomText(CN_ENTRY_BLOCK_TARGET, 3, 256);
    cncodec::EncodeBlock(reinterpret_cast<const unsigned char*>(noise.data()), noise.size(),
                         eBlockModelLiteral, &stats);
    EXPECT_GT(stats.literals, cncodec::kLiteralModelLimit + 1);
}

TEST(BlockCodec, StoredBlocksAreScrambled)
{
    const std::string plain = "house; home; dwelling";
    const Bytes block = CNEncodeBlock(reinterpret_cast<const unsigned char*>(plain.data()),
                                      plain.size(), eBlockStored);
    ASSERT_EQ(block.size(), plain.size() + 2);
    EXPECT_EQ(block[0], 254);
    // Searches for the 15 characters from offset 6 on, " home; dwelling", as one unbroken run;
    // finding none returns the end of the block.
    EXPECT_EQ(std::search(block.begin(), block.end(), plain.begin() + 6, plain.end()), block.end());
}

// --- coding model -----------------------------------------------------------

struct BitCollector
{
    std::vector<int> bits;
    void Bit(unsigned b) { bits.push_back(static_cast<int>(b)); }
};

// Feeds collected bits back to the model's Decode and returns -1 once they run out. It refers to
// the collector's vector without copying it, so the collector must outlive it.
struct BitReplay
{
    const std::vector<int>& bits;
    std::size_t pos = 0;
    int Bit() { return pos < bits.size() ? bits[pos++] : -1; }
};

TEST(CodingModel, SteepCountsGiveATreeOfAtMost16Levels)
{
    // Counts falling by a tenth from entry to entry (set directly, steeper than
    // most blocks produce): the first tree would need more than 16 levels, so
    // the counts are halved until it fits.
    auto model = std::make_unique<cncodec::CCodingModel>();
    // With a limit of 10 and m_decoded set to 10 below, the next AfterSymbol call makes the model
    // switch to its fixed code.
    model->Reset(10);
    double weight = 65535;
    uint32_t total = 0;
    for (unsigned e = 0; e < cncodec::kSymbolCount; ++e)
    {
        // With 257 entries, a prime number, multiplying by 101 puts every symbol in exactly one
        // entry: 0, 101, 202, then 303 - 257 = 46. A repeated symbol would leave another without a
        // code.
        model->m_symbol[e] = static_cast<uint16_t>((e * 101) % cncodec::kSymbolCount);
        // The first count is the largest a 16-bit field can hold, followed by 58981 and 53083.
        // From entry 106 on the weight is below 1, and the lower bound keeps those counts at 1
        // instead of 0.
        model->m_count[e] = static_cast<uint16_t>(std::max(1.0, weight));
        total += model->m_count[e];
        weight *= 0.9;
    }
    // The total must equal the sum of the counts just set. It is around 655,000, too large for 16
    // bits.
    model->m_total = total;
    model->m_decoded = 10;
    model->AfterSymbol(0); // the switch symbol
    ASSERT_TRUE(model->m_static);
    EXPECT_LT(model->m_total, total); // halved at least once

    // Every symbol has a code of at most 16 bits, and the tree reads it back.
    for (unsigned s = 0; s < cncodec::kSymbolCount; ++s)
    {
        BitCollector code;
        model->Encode(s, code);
        EXPECT_LE(code.bits.size(), 16u) << s;
        BitReplay replay{code.bits};
        // Starts at a value that is no symbol, so a Decode that reports success without setting it
        // fails the comparison.
        unsigned decoded = 9999;
        ASSERT_TRUE(model->Decode(replay, decoded));
        EXPECT_EQ(decoded, s);
        // Decoding must use up the whole code and stop at its last bit, or the next symbol in a
        // stream would start at the wrong place.
        EXPECT_EQ(replay.pos, code.bits.size());
    }
}

// --- damaged input ----------------------------------------------------------

TEST(BlockDecoder, EveryPrefixAndByteFlipsStayInside)
{
    std::mt19937 rng(77);
    // Mixes word text with a three-letter alphabet, 7500 bytes in all. It has to fit an entry
    // block, since each method must first decode it completely.
    const std::string plain = WordListText(6000, 9) + RandomText(1500, 10, 3);
    std::vector<unsigned char> work(CN_WORK_AREA_SIZE);
    std::vector<unsigned char> target(CN_ENTRY_BLOCK_TARGET + 1);
    // Sets the guard byte again before each run, because the target is shared. The lower bound
    // treats CN_DECODE_WORK_TOO_SMALL as the lowest result code, so a new code below it would fail
    // here.
    auto decode = [&](const Bytes& b)
    {
        target[CN_ENTRY_BLOCK_TARGET] = 0x5A;
        const int r = CNDecodeBlock(b.data(), static_cast<unsigned>(b.size()), target.data(),
                                    CN_ENTRY_BLOCK_TARGET, work.data(), CN_WORK_AREA_SIZE);
        EXPECT_GE(r, CN_DECODE_WORK_TOO_SMALL);
        EXPECT_LE(r, static_cast<int>(CN_ENTRY_BLOCK_TARGET));
        EXPECT_EQ(target[CN_ENTRY_BLOCK_TARGET], 0x5A);
        return r;
    };
    for (ECNBlockMethod method : kMethods)
    {
        SCOPED_TRACE(method);
        const Bytes block = CNEncodeBlock(reinterpret_cast<const unsigned char*>(plain.data()),
                                          plain.size(), method);
        ASSERT_EQ(decode(block), static_cast<int>(plain.size()));
        int cutOff = 0;
        // Starts with the empty prefix and stops one byte short of the whole block.
        for (std::size_t n = 0; n < block.size(); ++n)
        {
            // Heap copies of exactly n bytes, so a read past them is caught.
            const Bytes prefix(block.begin(), block.begin() + static_cast<long>(n));
            cutOff += decode(prefix) < 0;
        }
        // A cut compressed stream lacks its end symbol (the last byte may be padding).
        if (method != eBlockStored)
        {
            // One prefix may still decode, the one missing only the last byte. Stored blocks are
            // exempt because they have no end symbol: a prefix of n >= 2 bytes is itself a stored
            // block of n - 2 bytes.
            EXPECT_GE(cutOff, static_cast<int>(block.size()) - 1);
        }
        // Flips one to four bits in a fresh copy. The result is not compared with the text, since
        // a damaged block may still decode to something; the checks inside decode are what count.
        for (int trial = 0; trial < 300; ++trial)
        {
            Bytes damaged = block;
            const int flips = 1 + static_cast<int>(rng() % 4);
            for (int f = 0; f < flips; ++f)
                damaged[rng() % damaged.size()] ^= static_cast<unsigned char>(1u << (rng() % 8));
            decode(damaged);
        }
    }
    for (int trial = 0; trial < 2000; ++trial)
    {
        Bytes noise(1 + rng() % 200);
        for (auto& b : noise)
            b = static_cast<unsigned char>(rng());
        // The low three bits become 4 to 7, so bit 2 is set and the block is not turned away as
        // unsupported at once. The upper five bits are free, so 4 + 3 + (29 << 3) = 239 and 4 + 2
        // + (31 << 3) = 254 also occur, the first bytes of a header and of a stored block.
        noise[0] = static_cast<unsigned char>(4 + rng() % 4 + ((rng() % 32) << 3));
        decode(noise);
    }
}

} // namespace
