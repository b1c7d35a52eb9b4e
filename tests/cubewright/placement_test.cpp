// Situations built cell by cell: shifting the crossword for a new word,
// candidates longer than their template, the reported search-letter
// occurrence and alphabets of many letters.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "checker.h"
#include "source.h"

namespace
{
// Opens the generator's steps to a test that lays out words by hand.
class Harness : public CCNCubewright
{
public:
    Harness(TestSource& source, CCW& cw)
    {
        source.SetWords({});
        SetDocCallBack(&source);
        SetPlacementPause(0);
        Bind(&cw);
        InitValue();
        EXPECT_TRUE(PrepareToGen());
    }

    void Lay(const char* text, EWordOrientation3D o, CNPoint begin)
    {
        auto* w = new COneWord(static_cast<int>(std::strlen(text)),
                               reinterpret_cast<const unsigned char*>(text));
        w->SetOrientation(o);
        w->SetWordBegin(begin);
        (*m_ppWordsArray)->Add(w);
        SetAvailableLetter(-1);
        ++m_placedCount;
    }

    // Template for a word of direction o crossing at p.
    std::string TemplateAt(EWordOrientation3D o, CNPoint p, unsigned char* cross)
    {
        m_orientation = o;
        m_pos = p;
        RefreshSpaceForShift();
        if (!CreateTemplate(cross))
            return std::string();
        return std::string(reinterpret_cast<char*>(m_template.m_buf),
                           static_cast<std::size_t>(m_template.m_nLength));
    }

    bool TryWord(unsigned char cross)
    {
        m_pCallBack->ResetWordCursor();
        int cursor = -1;
        return Word(cross, &cursor);
    }

    bool VerifyWord(const char* text, unsigned char cross)
    {
        m_word.m_nLength = static_cast<int>(std::strlen(text));
        std::memcpy(m_word.m_buf, text, static_cast<std::size_t>(m_word.m_nLength) + 1);
        return Verify(cross);
    }

    std::string Row(int y)
    {
        std::string row;
        for (int x = 0; x < *m_pMaxX; ++x)
        {
            const unsigned char l = IsOccupy(CNPoint(x, y, 0));
            row += l != 0 ? static_cast<char>(l) : '.';
        }
        return row;
    }

    using CCNCubewright::m_crossIndex;
    using CCNCubewright::m_pos;
    using CCNCubewright::m_template;
    using CCNCubewright::PlaceWord;
};

// Down words HAT (column 0) and EMU (column 3), and UP along row 3. A word
// along row 2 that crosses the A of HAT with its second letter needs one
// cell left of the box: the whole crossword moves one column right.
//
//   . . . . . .        . . . . . .
//   H . . E . .        . H . . E .
//   A . . M . .   ->   T A P . M .
//   T . . U P .        . T . . U P
struct ShiftFixture
{
    TestSource source;
    CCW cw;
    ShiftFixture() { source.size = CNPoint(6, 5, 1); }
};

TEST(Shift, WordNeedingRoomBeforeTheEdgeMovesTheCrossword)
{
    ShiftFixture f;
    Harness h(f.source, f.cw);
    h.Lay("HAT", eOrDown, CNPoint(0, 1, 0));
    h.Lay("EMU", eOrDown, CNPoint(3, 1, 0));
    h.Lay("UP", eOrRight, CNPoint(3, 3, 0));
    unsigned char cross = 0;
    EXPECT_EQ(h.TemplateAt(eOrRight, CNPoint(0, 2, 0), &cross), "A  M");
    EXPECT_EQ(cross, 'A');
    EXPECT_EQ(h.m_crossIndex, 0);

    f.source.SetWords({"TAP"});
    ASSERT_TRUE(h.TryWord(cross));
    EXPECT_EQ(h.m_pos.x, 0); // begin of the new word
    ASSERT_TRUE(h.PlaceWord());
    EXPECT_EQ(h.Row(1), ".H..E.");
    EXPECT_EQ(h.Row(2), "TAP.M.");
    EXPECT_EQ(h.Row(3), ".T..UP");
    EXPECT_EQ(f.cw.m_pWordsArray->GetAt(0)->GetWordBegin().x, 1);
}

TEST(Shift, WordIsNeverPushedFlushAgainstALetterOutsideIt)
{
    // TAPE fills the template exactly once it is shifted; the M that the
    // shift pushed out of the template would then follow it: TAPEM.
    ShiftFixture f;
    Harness h(f.source, f.cw);
    h.Lay("HAT", eOrDown, CNPoint(0, 1, 0));
    h.Lay("EMU", eOrDown, CNPoint(3, 1, 0));
    h.Lay("UP", eOrRight, CNPoint(3, 3, 0));
    unsigned char cross = 0;
    h.TemplateAt(eOrRight, CNPoint(0, 2, 0), &cross);
    f.source.SetWords({"TAPE"});
    EXPECT_FALSE(h.TryWord(cross));
    EXPECT_EQ(h.Row(2), "A..M..") << "a rejected word moves nothing";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h.m_template.m_buf)), "A  M");
}

TEST(Shift, MirroredShiftAlsoKeepsTheCellBeforeTheWordFree)
{
    // The mirror image along the row: a word crossing the A of HAT (now at
    // the right edge) with its second-last letter needs a cell right of
    // the box; the shift moves the crossword left and would bring the M
    // directly in front of the word.
    ShiftFixture f;
    Harness h(f.source, f.cw);
    h.Lay("HAT", eOrDown, CNPoint(5, 1, 0));
    h.Lay("EMU", eOrDown, CNPoint(2, 1, 0));
    h.Lay("PU", eOrRight, CNPoint(1, 3, 0));
    unsigned char cross = 0;
    EXPECT_EQ(h.TemplateAt(eOrRight, CNPoint(5, 2, 0), &cross), "M  A");
    f.source.SetWords({"SEAT"}); // A at index 2 of 4
    EXPECT_FALSE(h.TryWord(cross));
    f.source.SetWords({"EAT"});
    ASSERT_TRUE(h.TryWord(cross));
    ASSERT_TRUE(h.PlaceWord());
    EXPECT_EQ(h.Row(2), ".M.EAT");
}

TEST(Candidate, WordLongerThanItsTemplateIsRejected)
{
    // Such a word would overhang the template at both ends.
    TestSource source;
    source.size = CNPoint(3, 3, 1);
    CCW cw;
    Harness h(source, cw);
    h.Lay("OX", eOrDown, CNPoint(1, 0, 0));
    unsigned char cross = 0;
    ASSERT_EQ(h.TemplateAt(eOrRight, CNPoint(1, 1, 0), &cross), " X ");
    EXPECT_FALSE(h.VerifyWord("BOXER", 'X'));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h.m_template.m_buf)), " X ");
    EXPECT_EQ(h.m_crossIndex, 1);

    source.ignoreLengthLimit = true;
    source.SetWords({"BOXER", "AXE"});
    ASSERT_TRUE(h.TryWord(cross));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h.m_template.m_buf)), "AXE");
}

TEST(Candidate, SourceIgnoringTheLengthLimitStillGivesASoundCrossword)
{
    for (TCNType type : {eTypeClassic, eTypeKreuz})
    {
        TestSource source(3);
        std::vector<std::string> words = FixtureWords();
        words.insert(words.begin(), {"ABCDEFGHIJKLMNOPQRST", "EXTRAORDINARILYLONG"});
        source.SetWords(words);
        source.type = type;
        source.size = CNPoint(9, 9, 1);
        source.ignoreLengthLimit = true;
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        EXPECT_GE(g.result->WordsCount(), 5);
        EXPECT_TRUE(CheckCrossword(*g.result, source));
    }
}

TEST(SearchLetter, SourceReportsTheOccurrenceSeenWhenBothLettersWereFound)
{
    struct Scan
    {
        const char* word;
        unsigned char cross, search;
        bool found;
        int position;
    };
    const Scan scans[] = {
        {"BBA", 'A', 'B', true, 1},   {"ABB", 'A', 'B', true, 1},   {"XAY", 'A', 'A', true, 1},
        {"HELLO", ' ', ' ', true, 0}, {"HELLO", 'L', ' ', true, 1}, {"HELLO", 'Q', 'L', false, -1},
    };
    for (const Scan& s : scans)
    {
        int position = -1;
        EXPECT_EQ(TestSource::Matches(s.word, s.cross, s.search, &position), s.found) << s.word;
        if (s.found)
        {
            EXPECT_EQ(position, s.position) << s.word;
        }
    }
}

TEST(SearchLetter, GeneratorMarksTheReportedOccurrence)
{
    // The second word crosses the A of XA and carries the B of the search
    // word; its source reports the second B of BBA.
    for (bool sequential : {false, true})
    {
        TestSource source;
        source.SetWords({"XA", "BBA"});
        source.size = CNPoint(5, 5, 1);
        source.sequential = sequential;
        source.useSearchWord = true;
        source.searchWord = "XB";
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        ASSERT_EQ(g.result->WordsCount(), 2);
        ASSERT_TRUE(g.result->m_search);
        EXPECT_TRUE(CheckCrossword(*g.result, source));
        for (int i = 0; i < 2; ++i)
        {
            COneWord* w = g.result->m_pWordsArray->GetAt(i);
            if (std::string(reinterpret_cast<char*>(w->m_solution)) != "BBA")
                continue;
            EXPECT_EQ(w->GetLetterPosInWord(), 1);
            EXPECT_EQ(w->GetLettersPosInWords(), 1);
            CNPoint b = w->GetWordBegin();
            b.x += 1; // BBA runs right
            ASSERT_NE(g.result->GetLetterFromArray(b), nullptr);
            EXPECT_EQ(g.result->GetLetterFromArray(b)->m_searchPos, 1);
        }
    }
}

TEST(SearchLetter, TwoSearchLettersNeverShareACell)
{
    // Every word below crosses the others at E, and the search word repeats
    // E; a word whose search E would fall on the marked E of an earlier word
    // must cross elsewhere.
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        TestSource source(seed);
        source.SetWords({"EVE", "ERE", "EKE", "EYE", "EWE", "ENE", "EME", "ELE", "EGE", "EDE"});
        source.size = CNPoint(9, 9, 1);
        source.useSearchWord = true;
        source.searchWord = "EEEE";
        Generated g = Generate(source);
        ASSERT_NE(g.result, nullptr);
        EXPECT_TRUE(CheckCrossword(*g.result, source)) << "seed " << seed;
    }
}

TEST(Alphabet, NumberCrosswordWithMoreThanFiftyLetters)
{
    // Words E?E?E with two letters of their own each: 61 distinct bytes.
    std::vector<std::string> words;
    unsigned char next = 0xA0;
    for (int i = 0; i < 30; ++i)
    {
        std::string w = "E E E";
        w[1] = static_cast<char>(next++);
        w[3] = static_cast<char>(next++);
        words.push_back(w);
    }
    TestSource source(4);
    source.SetWords(words);
    source.type = eTypeZahlen;
    source.size = CNPoint(31, 31, 1);
    Generated g = Generate(source);
    ASSERT_NE(g.result, nullptr);
    EXPECT_TRUE(CheckCrossword(*g.result, source));
    EXPECT_EQ(g.result->m_usedLetters.m_nLength, 1 + 2 * g.result->WordsCount());
    EXPECT_GT(g.result->m_usedLetters.m_nLength, 50);
}
} // namespace

namespace
{
// A source that now and then answers nonsense: impossible lengths, zero
// bytes, search positions outside the word, clue buffers without length.
class ChaosSource : public TestSource
{
public:
    explicit ChaosSource(unsigned seed) : TestSource(seed), m_chaos(seed * 7919u) {}

    bool GetNextWord(CNStringS* word, unsigned char cross, unsigned char searchLetter,
                     int* searchPos) override
    {
        if (!TestSource::GetNextWord(word, cross, searchLetter, searchPos))
            return false;
        switch (m_chaos() % 8)
        {
        case 0:
            word->m_nLength = -3;
            break;
        case 1:
            word->m_nLength = 60;
            break;
        case 2:
            word->m_buf[0] = 0; // a zero byte inside the word
            break;
        case 3:
            *searchPos = static_cast<int>(m_chaos() % 200) - 100;
            break;
        default:
            break;
        }
        return true;
    }

    int FindDescription(unsigned char** clue, CNStringS word) override
    {
        switch (m_chaos() % 4)
        {
        case 0:
            *clue = nullptr;
            return 12;
        case 1:
            *clue = CNAlloc(4);
            return 0;
        default:
            return TestSource::FindDescription(clue, word);
        }
    }

private:
    std::mt19937 m_chaos;
};
} // namespace

TEST(Candidate, NonsenseFromTheSourceNeverReachesTheCrossword)
{
    for (TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
        for (unsigned seed = 1; seed <= 4; ++seed)
        {
            ChaosSource source(seed);
            source.SetWords(FixtureWords());
            source.type = type;
            source.size = CNPoint(11, 11, 2);
            source.sequential = seed % 2 == 0;
            source.stopAfterCalls = source.sequential ? 3000 : -1;
            source.useSearchWord = type == eTypeClassic;
            source.searchWord = "RED";
            Generated g = Generate(source);
            ASSERT_NE(g.result, nullptr);
            EXPECT_GE(g.result->WordsCount(), 2);
            EXPECT_TRUE(CheckCrossword(*g.result, source)) << "type " << type << " seed " << seed;
        }
}
