/*
 * Exercises a CCW crossword in memory: cell lookup, word queries, typed text and statistics, the
 * search word, the alphabet, slices and fillers. Most tests place words with Build, change members
 * directly where a case needs it, and then ask the public queries. BuildLetterArray derives one
 * record per occupied cell from the words, so it has to run again after direct changes before the
 * records are read. The last tests resize the box under existing records and compare the records
 * with WhatThis on random crosswords.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A 5 x 5 x 1 classic crossword:
//   x: 0 1 2 3 4
// y0:  C A T . .
// y1:  O . . . .
// y2:  W . . . .
// CAT right and COW down begin in (0,0,0); CAT is the later word.
void Classic(CCW& cw)
{
    // The order sets the indices used by the tests: COW is word 0 with number 1, CAT is word 1
    // with number 2.
    Build(cw, eTypeClassic, 5, 5, 1,
          {{"COW", {0, 0, 0}, eOrDown, "moos", 1}, {"CAT", {0, 0, 0}, eOrRight, "purrs", 2}});
}

TEST(Crossword, FreshCrosswordGivesNeutralAnswers)
{
    CCW cw;
    EXPECT_EQ(cw.GetCNType(), eTypeNone);
    EXPECT_EQ(cw.WordsCount(), 0);
    // -1 means that there are no cells to count, as opposed to 0 for a full box.
    EXPECT_EQ(cw.GetCountOfFreePos(), -1);
    EXPECT_TRUE(SamePoint(cw.GetWordBegin(0), CNPoint(-1, -1, 0)));
    EXPECT_TRUE(cw.IsDescription());
    EXPECT_EQ(cw.GetWordOrientation(0), eOrNone);
    EXPECT_EQ(cw.GetWordNumber(0), -1);
    EXPECT_FALSE(cw.IsWordCorrect(0));
    EXPECT_FALSE(cw.IsMarked(0));
    EXPECT_TRUE(cw.ShowSlice());
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(0, 0, 0)), nullptr);
    CNStringD typed = cw.GetTypedSearchWord();
    EXPECT_EQ(typed.m_pData, nullptr);
    // The 9s are markers that show whether GetStatInfo writes to its arguments.
    long c = 9, w = 9, h = 9;
    cw.GetStatInfo(&c, &w, &h);
    EXPECT_EQ(c, 9); // nothing written without words
}

TEST(Crossword, CellIndexAndBounds)
{
    CCW cw;
    Build(cw, eTypeClassic, 3, 4, 5, {{"AB", {2, 3, 4}, eOrLeft}});
    EXPECT_EQ(cw.IsOccupy(CNPoint(2, 3, 4)), 'A');
    // The index is x + maxX * (y + maxY * z). For (2,3,4) that is 2 + 3 * (3 + 4 * 4) = 59, the
    // last of the 60 cells; the B one step to the left is at 58.
    EXPECT_EQ(cw.m_pOccupyArray[3 * 4 * 5 - 1], 'A');
    EXPECT_EQ(cw.m_pOccupyArray[1 + 3 * (3 + 4 * 4)], 'B');
    // Each point is one step outside on one axis. The axes must be checked singly: (3,0,0) would
    // otherwise give index 3, which is the valid cell (0,1,0).
    for (CNPoint p : {CNPoint(-1, 0, 0), CNPoint(3, 0, 0), CNPoint(0, 4, 0), CNPoint(0, 0, 5),
                      CNPoint(0, 0, -1)})
    {
        EXPECT_EQ(cw.IsOccupy(p), 0);
        EXPECT_EQ(cw.GetLetterFromArray(p), nullptr);
        int n = 0, s = 0;
        unsigned char t = 0;
        EXPECT_EQ(cw.WhatThis(p, &n, &s, &t), 0);
    }
    EXPECT_EQ(cw.GetCountOfFreePos(), 60 - 2);
}

TEST(Crossword, WordQueries)
{
    CCW cw;
    Classic(cw);
    EXPECT_EQ(cw.WordsCount(), 2);
    unsigned char* s = nullptr;
    EXPECT_EQ(cw.GetCWWord(1, &s), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(s), "CAT");
    EXPECT_EQ(cw.GetWordDescription(0, &s), 4);
    EXPECT_STREQ(reinterpret_cast<char*>(s), "moos");
    int len = 0;
    // The return value is the length of the listed text, while len receives the length of the
    // word, 3, even when the clue is listed.
    EXPECT_EQ(cw.GetTextForList(1, &s, &len), 5); // classic lists clues
    EXPECT_EQ(len, 3);
    cw.m_type = eTypeFillIn; // fill-in lists the words themselves
    EXPECT_EQ(cw.GetTextForList(1, &s, &len), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(s), "CAT");
    cw.m_type = eTypeClassic;
    CNPoint b;
    EWordOrientation3D d = eOrNone;
    cw.GetItemInfo(&b, &d, &len, 0);
    EXPECT_EQ(d, eOrDown);
    EXPECT_EQ(len, 3);
    EXPECT_EQ(cw.GetWordDescription(CNPoint(0, 2, 0), &s, eMoveVertical), 4);
    // Only COW covers this cell, and it runs down. The lookup by cell does not fall back to a word
    // in another direction.
    EXPECT_EQ(cw.GetWordDescription(CNPoint(0, 2, 0), &s, eMoveHorizontal), 0);
    // Two words cover this cell, but without a direction neither of them is chosen.
    EXPECT_EQ(cw.GetWordDescription(CNPoint(0, 0, 0), &s, eMoveNone), 0);
}

TEST(Crossword, CorrectnessAndStatistics)
{
    CCW cw;
    Classic(cw);
    EXPECT_FALSE(cw.IsWordTyped(0));
    EXPECT_FALSE(cw.IsWordCorrect(0));
    cw.m_pWordsArray->GetAt(0)->FillTypedWord(); // COW right
    // SetLetter takes the cell in the box, not the position in the word, and finds the letter from
    // that.
    cw.m_pWordsArray->GetAt(1)->SetLetter(CNPoint(0, 0, 0), 'C');
    cw.m_pWordsArray->GetAt(1)->SetLetter(CNPoint(1, 0, 0), 'U');
    cw.m_pWordsArray->GetAt(1)->SetLetter(CNPoint(2, 0, 0), 'T'); // CUT wrong
    EXPECT_TRUE(cw.IsWordCorrect(0));
    EXPECT_TRUE(cw.IsWordTyped(1));
    EXPECT_FALSE(cw.IsWordCorrect(1));
    cw.m_helpCount = 3;
    long c = -1, w = -1, h = -1;
    // COW counts as correct and CUT as wrong; the third value is the help count as it stands.
    cw.GetStatInfo(&c, &w, &h);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 3);
    // A word without typed text counts as correct.
    cw.m_pWordsArray->GetAt(1)->SetTypedWord(nullptr, 0);
    EXPECT_TRUE(cw.IsWordCorrect(1));
    EXPECT_TRUE(cw.IsWordTyped(1));
}

TEST(Crossword, WhatThisReportsTheLaterWordAtASharedBegin)
{
    CCW cw;
    Classic(cw);
    // Makes COW the help word. At the shared cell the help flag then comes from COW while the
    // number comes from CAT, so the flags of both words must be merged.
    cw.m_helpWordIndex = 0;
    int number = 0, searchPos = -1;
    unsigned char typed = 0;
    const long flags = cw.WhatThis(CNPoint(0, 0, 0), &number, &searchPos, &typed);
    EXPECT_EQ(flags, CELL_IN_WORD | CELL_WORD_BEGIN | CELL_IN_HELP_WORD);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(typed, ' ');
    EXPECT_EQ(cw.WhatThis(CNPoint(1, 0, 0), &number, &searchPos, &typed), CELL_IN_WORD);
    // The letter array carries the same flags.
    const tagLetter* l = cw.GetLetterFromArray(CNPoint(0, 0, 0));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_letter, 'C');
    EXPECT_EQ(l->m_number, 2);
    EXPECT_EQ(l->m_letterIndex, -1); // no alphabet in a classic crossword
    // The cell is inside the box but holds no letter, and empty cells have no record.
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(3, 0, 0)), nullptr);
}

TEST(Crossword, GetWordIndexFallsBackToTheLastCoveringWord)
{
    CCW cw;
    Classic(cw);
    EFocusMove dir = eMoveVertical;
    // COW runs vertically and matches the wanted direction, so it wins although CAT comes later in
    // the list.
    EXPECT_EQ(cw.GetWordIndex(CNPoint(0, 0, 0), &dir), 0);
    EXPECT_EQ(dir, eMoveVertical);
    dir = eMoveDepth;
    // Neither word runs in depth, so the last one covering the cell is taken and dir is changed to
    // that word's direction.
    EXPECT_EQ(cw.GetWordIndex(CNPoint(0, 0, 0), &dir), 1);
    EXPECT_EQ(dir, eMoveHorizontal);
    dir = eMoveDepth;
    EXPECT_EQ(cw.GetWordIndex(CNPoint(4, 4, 0), &dir), -1);
    // When no word covers the cell, dir stays as the caller set it.
    EXPECT_EQ(dir, eMoveDepth);
}

TEST(Crossword, SearchWordAndAlphabet)
{
    CCW cw;
    Build(cw, eTypeZahlen, 5, 5, 1, {{"COW", {0, 0, 0}, eOrDown}, {"CAT", {0, 0, 0}, eOrRight}});
    cw.m_usedLetters = CNStringD{NewText("COWAT"), 5};
    cw.m_typedLetters = CNStringD{NewText("  W  "), 5};
    cw.BuildLetterArray();
    // GetLetterNo counts from 1, with 0 for a letter that is not in the alphabet. m_letterIndex
    // counts from 0, so the T of "COWAT" is 4 there.
    EXPECT_EQ(cw.GetLetterNo('W'), 3);
    EXPECT_EQ(cw.GetLetterNo('Z'), 0);
    EXPECT_EQ(cw.GetUsedLetterCount(), 5);
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(2, 0, 0))->m_letterIndex, 4);
    EXPECT_TRUE(cw.IsTypedLetter(2));
    EXPECT_TRUE(cw.IsCorrectLetter(2));
    // Index 0 is still blank in the typed letters, and a blank is not correct.
    EXPECT_FALSE(cw.IsCorrectLetter(0));
    EXPECT_FALSE(cw.IsTypedLetter(5));
    // An index outside the alphabet gives a blank and must not read in front of the buffer.
    EXPECT_EQ(cw.GetTypedLetterUsedinCW(-1), ' ');
    EXPECT_TRUE(cw.CanShowZahlenNumber());
    EXPECT_FALSE(cw.CanShowSearchWordNumber());

    // Search word "TO": T is letter 2 of CAT, O letter 1 of COW.
    cw.m_type = eTypeClassic;
    cw.m_search = true;
    cw.m_searchWord = CNStringD{NewText("TO"), 2};
    cw.m_pWordsArray->GetAt(1)->SetLetterPosInWord(2);
    cw.m_pWordsArray->GetAt(1)->SetLettersPosInWords(0);
    cw.m_pWordsArray->GetAt(0)->SetLetterPosInWord(1);
    cw.m_pWordsArray->GetAt(0)->SetLettersPosInWords(1);
    cw.m_pWordsArray->GetAt(1)->SetLetter(CNPoint(2, 0, 0), 'T');
    // The search positions were set after the records were built, so the records have to be built
    // again before the search word is read from them.
    cw.BuildLetterArray();
    EXPECT_TRUE(cw.IsSearchLetter(CNPoint(2, 0, 0)));
    EXPECT_TRUE(cw.CanShowSearchWordNumber());
    CNStringD typed = cw.GetTypedSearchWord();
    ASSERT_EQ(typed.m_nLength, 2);
    // The T was typed in CAT. The O of COW was not, so its place stays blank and the length stays
    // 2.
    EXPECT_STREQ(reinterpret_cast<char*>(typed.m_pData), "T ");
    CNFree(typed.m_pData);
    cw.m_search = false;
    EXPECT_EQ(cw.GetTypedSearchWord().m_pData, nullptr);
}

TEST(Crossword, SlicesAndInitValue)
{
    struct Case
    {
        int x, y, z;
        bool yz, xz, xy;
        ESlice initial;
        bool show;
    };
    // A slice is available when both sides that span it are longer than 1, so 5 x 5 x 1 offers
    // only XY. The slice is shown only if there is a choice; 1 x 1 x 1 offers none and falls back
    // to YZ.
    const Case cases[] = {
        {5, 5, 1, false, false, true, eSliceXY, false},
        {1, 5, 5, true, false, false, eSliceYZ, false},
        {5, 5, 5, true, true, true, eSliceYZ, true},
        {1, 1, 1, false, false, false, eSliceYZ, false},
        {5, 1, 5, false, true, false, eSliceXZ, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.y) + "x" + std::to_string(c.z));
        CCW cw;
        // Only the sides are set, without words or cells, because InitValue picks the slice from
        // the sides alone.
        cw.m_maxX = c.x;
        cw.m_maxY = c.y;
        cw.m_maxZ = c.z;
        EXPECT_EQ(cw.IsAvailableSlice(eSliceYZ), c.yz);
        EXPECT_EQ(cw.IsAvailableSlice(eSliceXZ), c.xz);
        EXPECT_EQ(cw.IsAvailableSlice(eSliceXY), c.xy);
        EXPECT_FALSE(cw.IsAvailableSlice(static_cast<ESlice>(3)));
        cw.InitValue();
        EXPECT_EQ(cw.GetSlice(), c.initial);
        EXPECT_EQ(cw.ShowSlice(), c.show);
    }
}

TEST(Crossword, WordSearchFillersAreNotPuzzleWords)
{
    CCW cw;
    // AB runs diagonally over (0,0) and (1,1). The two fillers take the other cells, so the box is
    // full and no position is free.
    std::vector<PlacedWord> words = {{"AB", {0, 0, 0}, eOrRightDown}};
    const char* fill[] = {"Q", "R", "S"};
    words.push_back({fill[0], {1, 0, 0}, eOrNone});
    words.push_back({fill[1], {0, 1, 0}, eOrNone});
    // The final 2 tells Build that the last two words are fillers. They must come after the puzzle
    // words, as WordsCount then stops in front of them.
    Build(cw, eTypeKreuz, 2, 2, 1, words, 2);
    EXPECT_EQ(cw.WordsCount(), 1);
    EXPECT_EQ(cw.GetWordNumber(1), -1);
    int n = 0, s = 0;
    unsigned char t = 0;
    // A filler cell counts as part of a word but carries no begin flag.
    EXPECT_EQ(cw.WhatThis(CNPoint(1, 0, 0), &n, &s, &t), CELL_IN_WORD);
    EXPECT_EQ(cw.GetCountOfFreePos(), 0);
    unsigned char* text = nullptr;
    EXPECT_EQ(cw.GetWordDescription(CNPoint(0, 0, 0), &text, eMoveHorizontal), 0);
}
} // namespace

namespace
{
// The letter array keeps the size it was built with, so a box resized
// through the member pointers (a reused crossword) reads and frees exactly
// its records. Freeing is checked by the sanitizer build only: ASan reports
// an overflow when growing and LSan a leak when shrinking if it did not.
TEST(Crossword, LetterArrayFreedAfterTheBoxIsResized)
{
    // The records are built for 25 cells. Side 1 makes the box smaller than that and kCNMaxSide
    // makes it larger.
    for (int side : {1, kCNMaxSide})
    {
        SCOPED_TRACE(side);
        // Held by pointer so that reset can destroy the crossword at a chosen point while the box
        // still has the wrong size.
        auto cw = std::make_unique<CCW>();
        Build(*cw, eTypeZahlen, 5, 5, 1,
              {{"COW", {0, 0, 0}, eOrDown}, {"CAT", {0, 0, 0}, eOrRight}});
        cw->m_usedLetters = CNStringD{NewText("COWAT"), 5};
        cw->m_typedLetters = CNStringD{NewText("     "), 5};
        cw->BuildLetterArray();
        *cw->GetPointerToMaxX() = side;
        *cw->GetPointerToMaxY() = side;
        // cells the records were never built for have none
        EXPECT_EQ(cw->GetLetterFromArray(CNPoint(side - 1, side - 1, 0)) != nullptr, side == 1)
            << "only the first cell's record";
        // Typing a letter of the alphabet goes through the letter records. It has to stop at the
        // records that exist, not at the new sides.
        cw->OnSetTypedLetterUsedinCW(0, 'C');
        if (side == 1)
        {
            EXPECT_EQ(cw->GetLetterFromArray(CNPoint(0, 0, 0))->m_typed, 'C');
        }
        CNStringD typed = cw->GetTypedSearchWord();
        CNFree(typed.m_pData);
        cw.reset();
    }
}
} // namespace

namespace
{
// The letter records must say what WhatThis says of each cell, for words in
// every direction, overlapping words, fillers, marks, help and typed text.
TEST(Crossword, LetterRecordsAgreeWithWhatThis)
{
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same crosswords on
    // each run, so a failing round can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](int bound)
    {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits because the low bits of such a generator repeat after few steps. The
        // result is from 0 to bound - 1.
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(bound));
    };
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        const int x = 1 + next(6), y = 1 + next(6), z = 1 + next(4);
        std::vector<std::string> texts;
        std::vector<PlacedWord> words;
        const int count = 1 + next(12);
        // The words keep pointers into these strings. Without the reserve a growing vector would
        // move the strings and leave earlier pointers dangling.
        texts.reserve(static_cast<std::size_t>(count) + 1);
        for (int i = 0; i < count; ++i)
        {
            std::string t;
            for (int k = 0, len = 1 + next(5); k < len; ++k)
                t += static_cast<char>('A' + next(26));
            texts.push_back(t);
            // Gives -1 to 25, that is no direction or one of the 26 directions to a neighbouring
            // cell. Words may run out of the box.
            const int dir = next(27) - 1;
            words.push_back({texts.back().c_str(),
                             {next(x), next(y), next(z)},
                             static_cast<EWordOrientation3D>(dir),
                             nullptr,
                             next(9)});
        }
        CCW cw;
        Build(cw, eTypeClassic, x, y, z, words);
        for (int i = 0; i < count; ++i)
        {
            COneWord* w = cw.m_pWordsArray->GetAt(i);
            w->SetLetterPosInWord(next(4) - 1);
            w->SetLettersPosInWords(next(5));
            // The typed letters are lower case and the solutions upper case, so a record that
            // mixes up the two is noticed. Words that cross may hold different typed letters for
            // the same cell.
            w->SetLetter(w->GetWordBegin(), static_cast<unsigned char>('a' + next(3)));
        }
        // The range is -1 to count - 1, so some rounds can have no help word.
        cw.m_helpWordIndex = next(count + 1) - 1;
        // Must come after the last change above; otherwise the records would describe the state
        // before it and differ from WhatThis, which is asked afterwards.
        cw.BuildLetterArray();
        for (int cz = 0; cz < z; ++cz)
            for (int cy = 0; cy < y; ++cy)
                for (int cx = 0; cx < x; ++cx)
                {
                    const CNPoint p(cx, cy, cz);
                    const tagLetter* l = cw.GetLetterFromArray(p);
                    if (cw.IsOccupy(p) == 0)
                    {
                        EXPECT_EQ(l, nullptr);
                        continue;
                    }
                    ASSERT_NE(l, nullptr);
                    int number = 0, searchPos = 0;
                    unsigned char typed = 0;
                    // WhatThis works out the cell anew from the words, which makes it the
                    // reference for the stored record.
                    const long flags = cw.WhatThis(p, &number, &searchPos, &typed);
                    EXPECT_EQ(l->m_flags, flags);
                    EXPECT_EQ(l->m_number, number);
                    EXPECT_EQ(l->m_searchPos, searchPos);
                    EXPECT_EQ(l->m_typed, typed);
                    EXPECT_EQ(l->m_letter, cw.IsOccupy(p));
                }
    }
}
} // namespace
