/*
 * Checks how a CCW crossword is written to and read from a CArchive. Expected records are put
 * together byte by byte with the Bytes builder, so a change of layout shows up even when writer
 * and reader change together. Save and Load run the archive over a string stream, and the tests
 * compare bytes, reload them and look at the resulting state. Further tables feed cut, oversized
 * or inconsistent records, which must throw CArchiveException and leave an already loaded
 * crossword as it was, and records with stray indices, which load with those indices reset.
 */
#include "crossword/archive.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>

namespace
{
// Bytes assembled by hand from the record layout.
struct Bytes
{
    // The calls return *this and append here, so a chained expression writes the fields in the
    // order in which it is read.
    std::string s;
    Bytes& I32(int32_t v)
    {
        // Shifting the unsigned value gives the low byte first for negative numbers too: -2
        // becomes FE FF FF FF.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& U8(unsigned v)
    {
        s += static_cast<char>(v);
        return *this;
    }
    // A text is a 4-byte length followed by its bytes without a terminator, so "AB" takes 6 bytes
    // and an empty text 4.
    Bytes& Text(const std::string& t)
    {
        I32(static_cast<int32_t>(t.size()));
        s += t;
        return *this;
    }
    // Appends bytes without a length, as the cell array needs: its size follows from the three
    // sides in the header.
    Bytes& Raw(const std::string& t)
    {
        s += t;
        return *this;
    }
    // Header fields in table order.
    Bytes& Header(int x, int y, int z, int slice, int dump, int help, int type, int helps,
                  uint32_t lcid, bool search)
    {
        // Nine 4-byte fields and one flag byte make 37 bytes. The search flag decides whether a
        // search word follows the header.
        I32(x).I32(y).I32(z).I32(slice).I32(dump).I32(help).I32(type).I32(helps);
        I32(static_cast<int32_t>(lcid));
        return U8(search ? 1 : 0);
    }
    // Seven numbers and three texts. lettersPos, the place in the search word, comes before
    // letterPos, the place in this word; swapping two ints here would still compile.
    Bytes& Word(int number, int lettersPos, int letterPos, int x, int y, int z, int dir,
                const std::string& sol, const std::string& typed, const std::string& clue)
    {
        I32(number).I32(lettersPos).I32(letterPos).I32(x).I32(y).I32(z).I32(dir);
        return Text(sol).Text(typed).Text(clue);
    }
};

std::string Save(CCW& cw)
{
    // The string is taken while the archive is still alive, so storing must pass its bytes to the
    // stream at once and not wait for the destructor.
    std::stringstream ss;
    CArchive ar(ss, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_TRUE(cw.SaveCrossWord(ar));
    return ss.str();
}

// Loads bytes into cw; throws what loading throws.
void Load(CCW& cw, const std::string& bytes)
{
    // The stream holds its own copy of the bytes and ends with them, so a record that is cut off
    // runs into the end of the stream.
    std::stringstream ss(bytes);
    CArchive ar(ss, CArchive::load);
    EXPECT_FALSE(ar.IsStoring());
    EXPECT_TRUE(cw.LoadCrossWord(ar));
}

// Copies the cell letters with an explicit length, since empty cells are zero bytes that would end
// a C string. It needs a crossword whose cell array is allocated for its current sides.
std::string Occupy(CCW& cw)
{
    return std::string(reinterpret_cast<char*>(cw.m_pOccupyArray),
                       static_cast<std::size_t>(cw.m_maxX * cw.m_maxY * cw.m_maxZ));
}

TEST(Archive, IntegersAreLittleEndianAndShortReadsThrow)
{
    std::stringstream ss;
    {
        CArchive ar(ss, CArchive::store);
        // The values take 4 + 4 + 1 + 1 bytes, the two longs below 4 bytes each and the raw text
        // 3, which gives the 21 bytes expected.
        ar << int32_t(-2) << uint32_t(0x01020304u) << true << static_cast<unsigned char>(0xAB);
        // long is 8 bytes wide on some platforms, but the record must not depend on that. Both
        // values therefore take 4 bytes, and on loading -3 has to be sign-extended while
        // 0xFFFFFFFF must stay positive.
        ar << -3L << 0xFFFFFFFFul;
        ar.Write("xyz", 3);
    }
    EXPECT_EQ(ss.str(), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01\x01\xAB"
                                    "\xFD\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                                    "xyz",
                                    21));
    CArchive in(ss, CArchive::load);
    int32_t i = 0;
    uint32_t u = 0;
    bool b = false;
    unsigned char c = 0;
    char buf[3];
    long l = 0;
    unsigned long ul = 0;
    in >> i >> u >> b >> c >> l >> ul;
    EXPECT_EQ(l, -3);
    EXPECT_EQ(ul, 0xFFFFFFFFul);
    // 18 of the 21 bytes have been read by now, which leaves the raw text.
    EXPECT_EQ(in.RemainingBytes(), 3u);
    in.Read(buf, 3);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 0xAB);
    EXPECT_EQ(std::string(buf, 3), "xyz");
    // The stream is used up, so even a single byte must throw and not hand back a stale value.
    EXPECT_THROW(in >> c, CArchiveException);

    // Two bytes are half an int32_t. A value that is only partly there has to throw as well.
    std::stringstream two(std::string("\x01\x02", 2));
    CArchive partial(two, CArchive::load);
    EXPECT_THROW(partial >> i, CArchiveException);
}

// One crossword and the exact record it must produce. make fills a crossword supplied by the
// caller, so a test can build the same one again in a fresh object.
struct LayoutCase
{
    const char* name;
    std::function<void(CCW&)> make;
    std::string expected;
};

// Other tests pick cases by position: 0 is the classic one, 1 the number crossword and 2 the
// fill-in. New cases belong at the end.
std::vector<LayoutCase> LayoutCases()
{
    std::vector<LayoutCase> cases;

    // Classic, no search word: no strings, no mark bytes; an empty clue is a 0 length.
    cases.push_back({"classic",
                     [](CCW& cw)
                     {
                         // Both words begin in cell 0 and share the A. B lies at index 1 and X,
                         // one row down in a box 3 wide, at index 3, hence the cells "AB\0X\0\0".
                         Build(cw, eTypeClassic, 3, 2, 1,
                               {{"AB", {0, 0, 0}, eOrRight, "first", 1},
                                {"AX", {0, 0, 0}, eOrDown, nullptr, 1}});
                         cw.m_lcid = 1033;
                         cw.m_slice = eSliceXY;
                         // This flag is the last byte of the record. It is cleared here and left
                         // set in the other cases, so both values are covered.
                         cw.m_showSlice = false;
                     },
                     Bytes()
                         .Header(3, 2, 1, 2, 0, -1, 0, 0, 1033, false)
                         .Raw(std::string("AB\0X\0\0", 6))
                         .I32(2)
                         .Word(1, -1, -1, 0, 0, 0, 1, "AB", "  ", "first")
                         .Word(1, -1, -1, 0, 0, 0, 0, "AX", "  ", "")
                         .U8(0)
                         .s});

    // Number crossword with a search word: search word, then used and typed letters.
    cases.push_back({"number",
                     [](CCW& cw)
                     {
                         // The word runs along z. With sides 2, 1, 2 one step in depth is 2 cells,
                         // so O lands at index 2 and the cells read N, 0, O, 0.
                         Build(cw, eTypeZahlen, 2, 1, 2, {{"NO", {0, 0, 0}, eOrDepth, "nay", 3}});
                         cw.m_search = true;
                         cw.m_searchWord = CNStringD{NewText("ON"), 2};
                         cw.m_usedLetters = CNStringD{NewText("NO"), 2};
                         cw.m_typedLetters = CNStringD{NewText(" O"), 2};
                         cw.m_helpWordIndex = 0;
                         cw.m_helpCount = 4;
                         cw.m_lcid = 1031;
                         // Letter 1 of "NO" is the O, which is letter 0 of the search word "ON".
                         // In the record the 0 comes first and then the 1.
                         cw.m_pWordsArray->GetAt(0)->SetLetterPosInWord(1);
                         cw.m_pWordsArray->GetAt(0)->SetLettersPosInWords(0);
                     },
                     Bytes()
                         .Header(2, 1, 2, 0, 0, 0, 1, 4, 1031, true)
                         .Text("ON")
                         .Text("NO")
                         .Text(" O")
                         .Raw(std::string("N\0O\0", 4))
                         .I32(1)
                         .Word(3, 0, 1, 0, 0, 0, 12, "NO", "  ", "nay")
                         .U8(1)
                         .s});

    // Fill-in: a mark byte in front of every word record.
    cases.push_back({"fill-in",
                     [](CCW& cw)
                     {
                         Build(cw, eTypeFillIn, 2, 2, 1,
                               {{"HI", {0, 0, 0}, eOrRight}, {"HO", {0, 0, 0}, eOrDown}});
                         // Only the second word is ticked, so a mark byte written for the wrong
                         // word, or after its word, changes the record.
                         cw.m_pMarkArray[1] = true;
                     },
                     Bytes()
                         .Header(2, 2, 1, 0, 0, -1, 2, 0, 0, false)
                         .Raw(std::string("HIO\0", 4))
                         .I32(2)
                         .U8(0)
                         .Word(-1, -1, -1, 0, 0, 0, 1, "HI", "  ", "")
                         .U8(1)
                         .Word(-1, -1, -1, 0, 0, 0, 0, "HO", "  ", "")
                         .U8(1)
                         .s});

    // Word search with fillers: mark bytes only in the puzzle words' records.
    cases.push_back({"word search",
                     [](CCW& cw)
                     {
                         // The last argument makes the final word a filler. Both words are counted
                         // in the record, but the filler Z gets no mark byte.
                         Build(cw, eTypeKreuz, 2, 1, 1,
                               {{"Q", {0, 0, 0}, eOrRightUp}, {"Z", {1, 0, 0}, eOrNone}}, 1);
                         cw.m_pMarkArray[0] = true;
                     },
                     Bytes()
                         .Header(2, 1, 1, 0, 1, -1, 3, 0, 0, false)
                         .Raw("QZ")
                         .I32(2)
                         .U8(1)
                         .Word(-1, -1, -1, 0, 0, 0, 7, "Q", " ", "")
                         .Word(-1, -1, -1, 1, 0, 0, -1, "Z", " ", "")
                         .U8(1)
                         .s});
    return cases;
}

// Checks writing and reading separately against the same bytes, then saves the loaded crossword
// again. A pair of matching mistakes in writer and reader would pass a plain round trip but not
// this.
TEST(Archive, RecordLayoutPerType)
{
    for (const LayoutCase& c : LayoutCases())
    {
        SCOPED_TRACE(c.name);
        CCW cw;
        c.make(cw);
        EXPECT_EQ(Save(cw), c.expected);

        // The hand-made bytes load into the same crossword and save back unchanged.
        CCW loaded;
        Load(loaded, c.expected);
        EXPECT_EQ(loaded.m_type, cw.m_type);
        EXPECT_EQ(loaded.WordsCount(), cw.WordsCount());
        EXPECT_EQ(loaded.m_dumpWordsCount, cw.m_dumpWordsCount);
        EXPECT_EQ(Occupy(loaded), Occupy(cw));
        EXPECT_EQ(Save(loaded), c.expected);
        // WordsCount leaves out the fillers, so marks are compared for the puzzle words alone.
        for (int i = 0; i < cw.WordsCount(); ++i)
            EXPECT_EQ(loaded.IsMarked(i), cw.IsMarked(i)) << "word " << i;
    }
}

TEST(Archive, EmptyClueLoadsAsNull)
{
    CCW cw;
    Load(cw, LayoutCases()[0].expected);
    // Starts from a pointer that is not null, so the test can tell that the call really wrote a
    // null and did not just leave the variable alone.
    unsigned char* clue = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(cw.GetWordDescription(1, &clue), 0);
    EXPECT_EQ(clue, nullptr);
    EXPECT_EQ(cw.GetWordDescription(0, &clue), 5);
    // The record holds no terminator, so loading has to add one for the text to be usable as a C
    // string.
    EXPECT_STREQ(reinterpret_cast<char*>(clue), "first");
}

TEST(Archive, RoundTripRestoresTheSolverState)
{
    CCW cw;
    Build(cw, eTypeZahlen, 5, 5, 1, {{"COW", {0, 0, 0}, eOrDown}, {"CAT", {0, 0, 0}, eOrRight}});
    cw.m_usedLetters = CNStringD{NewText("COWAT"), 5};
    cw.m_typedLetters = CNStringD{NewText("     "), 5};
    // The alphabet was set after Build, so the letter records are built again to pick up their
    // indices into "COWAT".
    cw.BuildLetterArray();
    // Index 3 of "COWAT" is A, which occurs only in CAT. Typing it there fills the middle letter
    // of that word, giving " A ".
    cw.OnSetTypedLetterUsedinCW(3, 'A');
    cw.OnSetTypedLetterInPos(CNPoint(0, 2, 0), 'W', eMoveVertical);
    cw.m_helpCount = 2;
    const std::string bytes = Save(cw);

    CCW loaded;
    Load(loaded, bytes);
    EXPECT_EQ(Typed(loaded, 0), "  W");
    EXPECT_EQ(Typed(loaded, 1), " A ");
    EXPECT_EQ(loaded.GetTypedLetterUsedinCW(3), 'A');
    // The letter records are not part of the file. Nothing here calls BuildLetterArray on the
    // loaded crossword, so loading itself must rebuild them with the typed letters and alphabet
    // indices.
    ASSERT_NE(loaded.GetLetterFromArray(CNPoint(1, 0, 0)), nullptr);
    EXPECT_EQ(loaded.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, 'A');
    EXPECT_EQ(loaded.GetLetterFromArray(CNPoint(0, 2, 0))->m_typed, 'W');
    EXPECT_EQ(loaded.GetLetterFromArray(CNPoint(1, 0, 0))->m_letterIndex, 3);
    long c, w, h;
    loaded.GetStatInfo(&c, &w, &h);
    EXPECT_EQ(h, 2);

    // Ticked words of a fill-in puzzle come back ticked.
    CCW fill;
    LayoutCases()[2].make(fill);
    // The fill-in case already has word 1 ticked, so both words are ticked once word 0 is added.
    fill.SetMarked(0, true);
    CCW again;
    Load(again, Save(fill));
    EXPECT_TRUE(again.IsMarked(0));
    EXPECT_TRUE(again.IsMarked(1));

    // Loading over a crossword of another size replaces it cleanly.
    Load(again, bytes);
    // The old box was 2 x 2, so the cell at x = 2 below exists only if the arrays were replaced
    // along with the sides.
    EXPECT_EQ(again.GetCWSizeX(), 5);
    EXPECT_EQ(again.GetLetterFromArray(CNPoint(2, 0, 0))->m_letter, 'T');
}

// No field is optional, not even the closing byte. Each length from 0 up to one byte short of the
// whole record must throw.
TEST(Archive, EveryPrefixOfARecordIsRefused)
{
    for (const LayoutCase& c : LayoutCases())
    {
        SCOPED_TRACE(c.name);
        for (std::size_t n = 0; n < c.expected.size(); ++n)
        {
            CCW cw;
            EXPECT_THROW(Load(cw, c.expected.substr(0, n)), CArchiveException) << "prefix " << n;
        }
    }
}

TEST(Archive, ImplausibleSizesAreRefusedBeforeAllocating)
{
    // A header that is in order, for the rows whose fault lies behind it.
    const Bytes good = Bytes().Header(3, 2, 1, 2, 0, -1, 0, 0, 1033, false);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Six cells fit the 3 x 2 x 1 box. With a side of 0 the same zero bytes would pass for an
    // empty cell array, a word count of 0 and the closing byte, so no short read would stop that
    // record: the side itself has to be checked.
    const std::string cells(6, '\0');
    const int big = kCNMaxSide + 1;
    const Case cases[] = {
        {"x 0", Bytes().Header(0, 2, 1, 0, 0, -1, 0, 0, 0, false).Raw(cells).I32(0).U8(0).s},
        {"y 51", Bytes().Header(3, big, 1, 0, 0, -1, 0, 0, 0, false).Raw(cells).I32(0).U8(0).s},
        {"z negative",
         Bytes().Header(3, 2, -7, 0, 0, -1, 0, 0, 0, false).Raw(cells).I32(0).U8(0).s},
        {"fillers above N",
         Bytes().Header(3, 2, 1, 0, 1, -1, 0, 0, 0, false).Raw(cells).I32(0).U8(0).s},
        {"fillers negative",
         Bytes().Header(3, 2, 1, 0, -1, -1, 0, 0, 0, false).Raw(cells).I32(0).U8(0).s},
        {"word count huge", Bytes(good).Raw(cells).I32(0x7FFFFFFF).U8(0).s},
        {"word count negative", Bytes(good).Raw(cells).I32(-1).U8(0).s},
        {"search word huge",
         Bytes().Header(3, 2, 1, 0, 0, -1, 0, 0, 0, true).I32(0x7FFFFFF0).Raw(cells).s},
        {"clue length negative",
         Bytes(good).Raw(cells).I32(1).Word(1, -1, -1, 0, 0, 0, 1, "AB", "  ", "").s},
        {"text longer than the rest",
         Bytes(good)
             .Raw(cells)
             .I32(1)
             .I32(1)
             .I32(-1)
             .I32(-1)
             .I32(0)
             .I32(0)
             .I32(0)
             .I32(1)
             .I32(1000)
             .Raw("AB")
             .s},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        // This record ends with the empty clue, so its last four bytes are the clue length. Text
        // can't produce a negative length, which is why it is patched in here.
        if (std::string(c.name) == "clue length negative")
            bytes.replace(bytes.size() - 4, 4,
                          std::string("\xFF\xFF\xFF\xFF", 4)); // clue length -1
        CCW cw;
        // The type matters: an exception such as std::bad_alloc, from trying to allocate what the
        // record claims, would fail the test.
        EXPECT_THROW(Load(cw, bytes), CArchiveException);
    }
}
} // namespace

namespace
{
// A record that loads except for one field, for the tables below: a 3 x 2 x 1
// number crossword with the search word "BA", the words AB (right) and AX
// (down) and an alphabet.
struct RecordFields
{
    // The defaults form a sound record, and a test changes just the fields it is about. Slice 2
    // and type 1 are inside the accepted ranges, 0 to 2 and 0 to 3.
    int slice = 2, help = 0, type = 1;
    std::string typedLetters = "  ";
    // letterPos 1 and lettersPos 0 belong together: letter 1 of "AB" is the B that starts the
    // search word "BA". The begin and direction put the word on cells 0 and 1.
    int letterPos = 1, lettersPos = 0, dir = 1, bx = 0, by = 0, bz = 0;
    std::string solution = "AB", typed = "  ", cells = std::string("AB\0X\0\0", 6);

    std::string Bytes_() const
    {
        // The chain ends in a reference to the temporary builder. Returning by value copies its
        // string before the builder is destroyed.
        return Bytes()
            .Header(3, 2, 1, slice, 0, help, type, 0, 1033, true)
            .Text("BA")
            .Text("AB")
            .Text(typedLetters)
            .Raw(cells)
            .I32(2)
            .Word(1, lettersPos, letterPos, bx, by, bz, dir, solution, typed, "clue")
            .Word(1, -1, -1, 0, 0, 0, 0, "AX", "  ", "")
            .U8(0)
            .s;
    }
};

// Loading must be all or nothing. A crossword in use, with a typed letter and a registered view,
// gets one bad record after another and has to come out of each attempt unchanged.
TEST(Archive, ARefusedRecordLeavesTheCrosswordAsItWas)
{
    const std::string good = RecordFields().Bytes_();
    std::vector<std::pair<std::string, std::string>> refused;
    // The record is 158 bytes long, so steps of 3 give 53 prefixes from 0 to 156 bytes, reaching
    // into each part of the record without trying each length.
    for (std::size_t n = 0; n < good.size(); n += 3)
        refused.push_back({"prefix " + std::to_string(n), good.substr(0, n)});
    const auto with = [](const std::function<void(RecordFields&)>& change)
    {
        RecordFields f;
        change(f);
        return f.Bytes_();
    };
    // The values just outside the accepted range are tried on both sides, for the slice, the type
    // and the direction.
    refused.push_back({"slice 3", with([](RecordFields& f) { f.slice = 3; })});
    refused.push_back({"slice -1", with([](RecordFields& f) { f.slice = -1; })});
    refused.push_back({"type 4", with([](RecordFields& f) { f.type = 4; })});
    refused.push_back({"type -1", with([](RecordFields& f) { f.type = -1; })});
    refused.push_back({"direction 26", with([](RecordFields& f) { f.dir = 26; })});
    refused.push_back({"direction -2", with([](RecordFields& f) { f.dir = -2; })});
    // Direction -1 is valid for a one-letter filler, but two letters need a direction to run in.
    refused.push_back({"no direction, two letters", with([](RecordFields& f) { f.dir = -1; })});
    refused.push_back({"begin outside", with([](RecordFields& f) { f.bz = 1; })});
    // Starting at x = 2 in a box 3 wide, the second letter would be at x = 3.
    refused.push_back({"runs off the box", with([](RecordFields& f) { f.bx = 2; })});
    // Direction 3 runs towards smaller x, so from x = 0 the second letter would be at -1.
    refused.push_back({"runs back out", with([](RecordFields& f) { f.dir = 3; })});
    refused.push_back({"empty solution", with(
                                             [](RecordFields& f)
                                             {
                                                 f.solution.clear();
                                                 f.typed.clear();
                                             })});
    // Cell 1 holds the B of AB. A word and a cell array that name different letters for one cell
    // can't both be right.
    refused.push_back(
        {"disagrees with the cells", with([](RecordFields& f) { f.cells[1] = 'C'; })});

    for (const auto& [name, bytes] : refused)
    {
        SCOPED_TRACE(name);
        CCW cw;
        Load(cw, LayoutCases()[1].expected); // the number crossword
        cw.OnSetTypedLetterUsedinCW(0, 'N');
        CCNBase view;
        cw.AddView(&view);
        // The saved bytes serve as the snapshot. They contain neither the views nor the letter
        // records, which is why those are checked one by one below.
        const std::string before = Save(cw);
        EXPECT_THROW(Load(cw, bytes), CArchiveException);
        EXPECT_EQ(Save(cw), before);
        ASSERT_EQ(cw.m_views.size(), 1u);
        EXPECT_EQ(cw.m_views[0], &view);
        ASSERT_NE(cw.GetLetterFromArray(CNPoint(0, 0, 0)), nullptr);
        EXPECT_EQ(cw.GetLetterFromArray(CNPoint(0, 0, 0))->m_letter, 'N');
        EXPECT_EQ(cw.GetLetterFromArray(CNPoint(0, 0, 0))->m_typed, 'N');
        // The view is declared after the crossword and so destroyed first. It is taken out here so
        // that the crossword does not keep a pointer to it.
        cw.RemoveView(&view);
    }
}

// Values a writer leaves behind that only point at nothing: the record opens
// and the value means "none" (or a blank typed text).
TEST(Archive, IndicesFromTheRecordAreNeutralised)
{
    // The members after change are the values expected after loading, not the ones written.
    struct Case
    {
        const char* name;
        std::function<void(RecordFields&)> change;
        int help, letterPos, lettersPos;
        std::string typed, typedLetters;
    };
    // With two words the help index may be 0 or 1, so 2 and -5 both become -1. The two search
    // positions stand or fall together: if one is out of range, both become -1. Typed texts of the
    // wrong length are replaced by blanks of the right length, so "XYZ" for a two-letter word
    // gives two blanks.
    const Case cases[] = {
        {"sound", [](RecordFields&) {}, 0, 1, 0, "  ", "  "},
        {"help index past the words", [](RecordFields& f) { f.help = 2; }, -1, 1, 0, "  ", "  "},
        {"help index below -1", [](RecordFields& f) { f.help = -5; }, -1, 1, 0, "  ", "  "},
        {"letter position past the word", [](RecordFields& f) { f.letterPos = 2; }, 0, -1, -1, "  ",
         "  "},
        {"letter position negative", [](RecordFields& f) { f.letterPos = -3; }, 0, -1, -1, "  ",
         "  "},
        {"search position past the search word", [](RecordFields& f) { f.lettersPos = 2; }, 0, -1,
         -1, "  ", "  "},
        {"search position negative", [](RecordFields& f) { f.lettersPos = -9; }, 0, -1, -1, "  ",
         "  "},
        {"typed text longer", [](RecordFields& f) { f.typed = "XYZ"; }, 0, 1, 0, "  ", "  "},
        {"typed text missing", [](RecordFields& f) { f.typed.clear(); }, 0, 1, 0, "  ", "  "},
        {"typed letters shorter", [](RecordFields& f) { f.typedLetters = "A"; }, 0, 1, 0, "  ",
         "  "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordFields f;
        c.change(f);
        CCW cw;
        Load(cw, f.Bytes_());
        EXPECT_EQ(cw.m_helpWordIndex, c.help);
        EXPECT_EQ(cw.m_pWordsArray->GetAt(0)->GetLetterPosInWord(), c.letterPos);
        EXPECT_EQ(cw.m_pWordsArray->GetAt(0)->GetLettersPosInWords(), c.lettersPos);
        EXPECT_EQ(Typed(cw, 0), c.typed);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(cw.m_typedLetters.m_pData),
                              static_cast<std::size_t>(cw.m_typedLetters.m_nLength)),
                  c.typedLetters);
        // the search word reads from the letter records without going astray
        CNStringD typed = cw.GetTypedSearchWord();
        // The result is as long as the search word, even when no word supplies a letter for it.
        // The caller owns the buffer and frees it.
        EXPECT_EQ(typed.m_nLength, 2);
        CNFree(typed.m_pData);
    }
}

// Views belong to the running program and not to the record, so a load that replaces the words
// must leave their list alone.
TEST(Archive, LoadingKeepsTheRegisteredViews)
{
    CCW cw;
    CCNBase view;
    cw.AddView(&view);
    Load(cw, LayoutCases()[0].expected);
    ASSERT_EQ(cw.m_views.size(), 1u);
    EXPECT_EQ(cw.m_views[0], &view);
    EXPECT_EQ(cw.WordsCount(), 2);
}
} // namespace

namespace
{
// A record never brings a word that leaves the box; words built by other
// means may lie anywhere in the 32-bit range, and geometry on them must stay
// defined (UBSan checks the arithmetic here).
TEST(Archive, ExtremeWordBeginsAreHarmless)
{
    const int32_t kMin = std::numeric_limits<int32_t>::min(),
                  kMax = std::numeric_limits<int32_t>::max();
    Bytes b;
    b.Header(3, 2, 1, 2, 0, 0, 0, 0, 1033, false).Raw(std::string("AB\0\0\0\0", 6)).I32(1);
    // The second letter would be at kMin + 1, which still fits in 32 bits but lies far outside the
    // box, so the record is refused.
    b.Word(1, -1, -1, kMin + 2, 0, 0, 3, "AB", "  ", "").U8(0);
    CCW refused;
    EXPECT_THROW(Load(refused, b.s), CArchiveException);

    // The using declaration makes SetOriginalWordToTyped callable from the test.
    struct Exposed : CCW
    {
        using CCW::SetOriginalWordToTyped;
    } cw;
    // Build accepts what loading refuses. The words start at or near the ends of the int32_t
    // range, so stepping along them or subtracting positions can leave that range.
    Build(cw, eTypeClassic, 3, 2, 1,
          {{"AB", {0, 0, 0}, eOrRight},
           {"AB", {kMin + 2, 0, 0}, eOrLeft},
           {"ABC", {kMax, kMax, kMax}, eOrLeftUpHeight},
           {"ABC", {0, kMin, 0}, eOrDown}});
    // Two points lie in the box and two at the corners of the range. The distance from kMin to
    // kMax is 4294967295, which a 32-bit int can't hold.
    for (CNPoint p :
         {CNPoint(0, 0, 0), CNPoint(1, 0, 0), CNPoint(kMax, kMax, kMax), CNPoint(kMin, kMin, kMin)})
    {
        // GetWordIndex may overwrite the direction, so it is set anew for each point. The results
        // are ignored here; the calls only have to get through.
        EFocusMove dir = eMoveHorizontal;
        cw.GetWordIndex(p, &dir);
        cw.CheckMove(p, eMoveVertical);
        cw.OnSetTypedLetterInPos(p, 'Q', eMoveHorizontal);
        cw.OnBackSpace(p, eMoveVertical);
        cw.OnMoveFocusRight(p, eMoveHorizontal);
        cw.HelpWord(p, eMoveHorizontal);
    }
    for (int i = 0; i < 4; ++i)
        cw.SetOriginalWordToTyped(i);
    EXPECT_EQ(cw.IsOccupy(CNPoint(0, 0, 0)), 'A');
    unsigned char typed = 0;
    // AB runs left from kMin + 2, so its B is found at kMin + 1.
    EXPECT_EQ(cw.m_pWordsArray->GetAt(1)->InWord(CNPoint(kMin + 1, 0, 0), &typed), 'B');
    EXPECT_EQ(cw.m_pWordsArray->GetAt(2)->InWord(CNPoint(kMax, kMax, kMax), &typed), 'A');
}
} // namespace
