/*
 * Checks a crossword word laid through a 3D grid and the growable array that keeps pointers to
 * such words. A word gets its letters when constructed and its place from a begin point plus a
 * direction; the direction tests pin the step vector that the cell lookup follows. The word tests
 * go on to the original, typed and clue texts, who owns their buffers, and copying. The array
 * tests cover refused indexes, capacity growth and element order, comparing addresses of words
 * that live outside the array. Each test builds its own objects, so none depends on another having
 * run.
 */
#include "fixture.h"

#include <gtest/gtest.h>

namespace
{
// Casts in place without copying, so the result lives as long as the literal. The length is passed
// separately and leaves out the terminating zero.
const unsigned char* U(const char* s)
{
    return reinterpret_cast<const unsigned char*>(s);
}

// Letter k lies at begin + k * step. With step (-1, -1, -1) from (5, 5, 5), B is at (4, 4, 4) and
// C at (3, 3, 3); (2, 2, 2) would be letter 3, past the end, and (4, 4, 5) fails because z
// disagrees with x and y.
TEST(DirectionTable, WalkingADiagonalWordVisitsItsCells)
{
    COneWord w(3, U("ABC"));
    w.SetWordBegin(CNPoint(5, 5, 5));
    w.SetOrientation(eOrLeftUpHeight);
    unsigned char typed = 0;
    EXPECT_EQ(w.InWord(CNPoint(5, 5, 5), &typed), 'A');
    EXPECT_EQ(w.InWord(CNPoint(4, 4, 4), &typed), 'B');
    EXPECT_EQ(w.InWord(CNPoint(3, 3, 3), &typed), 'C');
    EXPECT_EQ(w.InWord(CNPoint(2, 2, 2), &typed), 0);
    EXPECT_EQ(w.InWord(CNPoint(4, 4, 5), &typed), 0);
    // One step backwards on one axis and none on the other is off the line.
    w.SetOrientation(eOrLeftDown);
    EXPECT_EQ(w.InWord(CNPoint(6, 5, 5), &typed), 0);
    // The step is now (-1, 1, 0), so one step from (5, 5, 5) is (4, 6, 5).
    EXPECT_EQ(w.InWord(CNPoint(4, 6, 5), &typed), 'B');
}

TEST(DirectionTable, EveryDirectionStepsAsItsNameSays)
{
    struct Case
    {
        EWordOrientation3D dir;
        int dx, dy, dz;
    };
    // Each axis steps by -1, 0 or 1, which gives 27 combinations; without (0, 0, 0) the 26 rows
    // here remain. Down is y + 1, Depth is z + 1 and Height is z - 1.
    const Case cases[] = {{eOrDown, 0, 1, 0},
                          {eOrRight, 1, 0, 0},
                          {eOrUp, 0, -1, 0},
                          {eOrLeft, -1, 0, 0},
                          {eOrLeftDown, -1, 1, 0},
                          {eOrLeftUp, -1, -1, 0},
                          {eOrRightDown, 1, 1, 0},
                          {eOrRightUp, 1, -1, 0},
                          {eOrDownHeight, 0, 1, -1},
                          {eOrUpHeight, 0, -1, -1},
                          {eOrDownDepth, 0, 1, 1},
                          {eOrUpDepth, 0, -1, 1},
                          {eOrDepth, 0, 0, 1},
                          {eOrHeight, 0, 0, -1},
                          {eOrLeftDepth, -1, 0, 1},
                          {eOrLeftHeight, -1, 0, -1},
                          {eOrRightDepth, 1, 0, 1},
                          {eOrRightHeight, 1, 0, -1},
                          {eOrLeftDownDepth, -1, 1, 1},
                          {eOrLeftUpDepth, -1, -1, 1},
                          {eOrRightDownDepth, 1, 1, 1},
                          {eOrRightUpDepth, 1, -1, 1},
                          {eOrLeftDownHeight, -1, 1, -1},
                          {eOrLeftUpHeight, -1, -1, -1},
                          {eOrRightDownHeight, 1, 1, -1},
                          {eOrRightUpHeight, 1, -1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dir);
        // Two letters are enough: Y sits exactly one step from the begin, so finding it there
        // fixes all three components. Starting at (3, 3, 3) keeps each neighbour's coordinates
        // between 2 and 4.
        COneWord w(2, U("XY"));
        w.SetWordBegin(CNPoint(3, 3, 3));
        w.SetOrientation(c.dir);
        unsigned char typed = 0;
        EXPECT_EQ(w.InWord(CNPoint(3 + c.dx, 3 + c.dy, 3 + c.dz), &typed), 'Y');
    }
    int dx, dy, dz;
    // Only the return value is checked, since the three ints were never initialised.
    EXPECT_FALSE(CNDirectionVector(eOrNone, &dx, &dy, &dz));
    EXPECT_FALSE(CNDirectionVector(26, &dx, &dy, &dz));
}

TEST(OneWord, ConstructionAndTexts)
{
    COneWord w(4, U("WORD"));
    unsigned char* s = nullptr;
    EXPECT_EQ(w.GetOriginalWord(&s), 4);
    EXPECT_STREQ(reinterpret_cast<char*>(s), "WORD");
    EXPECT_EQ(w.GetTypedWord(&s), 4);
    // The typed text starts as blanks, as many as the word has letters.
    EXPECT_STREQ(reinterpret_cast<char*>(s), "    ");
    EXPECT_EQ(w.GetDescription(&s), 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(w.GetOrientation(), eOrNone);
    EXPECT_EQ(w.GetWordNumber(), -1);
    EXPECT_EQ(w.GetLetterPosInWord(), -1);
    EXPECT_EQ(w.GetLettersPosInWords(), -1);
    EXPECT_TRUE(SamePoint(w.GetWordBegin(), CNPoint(-1, -1, -1)));

    // Two ways to an empty word: length 0 with a text, and length 3 without one. Both must end
    // with length 0.
    for (COneWord* empty : {new COneWord(0, U("X")), new COneWord(3, nullptr)})
    {
        // A marker value: a miss must leave the caller's variable untouched.
        unsigned char typed = 'q';
        EXPECT_EQ(empty->GetWordLength(), 0);
        empty->SetOrientation(eOrNone);
        empty->SetWordBegin(CNPoint(0, 0, 0));
        EXPECT_EQ(empty->InWord(CNPoint(0, 0, 0), &typed), 0);
        EXPECT_EQ(typed, 'q');
        empty->SetLetter(CNPoint(0, 0, 0), 'Z'); // must not crash
        // The checks above are EXPECTs, which carry on after a failure, so the delete is reached
        // even then.
        delete empty;
    }
}

TEST(OneWord, SettersTakeOwnershipOnlyOfNonEmptyTexts)
{
    COneWord w(2, U("AB"));
    unsigned char* kept = NewText("CLUE");
    w.SetDescription(kept, 0); // length 0: the caller keeps the buffer
    unsigned char* out = nullptr;
    EXPECT_EQ(w.GetDescription(&out), 0);
    EXPECT_EQ(out, nullptr);
    w.SetDescription(kept, 4); // now the word owns it (ASan reports a leak otherwise)
    EXPECT_EQ(w.GetDescription(&out), 4);
    EXPECT_EQ(out, kept);
    // A null text makes the word empty, whatever length comes with it.
    w.SetOriginalWord(nullptr, 5);
    EXPECT_EQ(w.GetWordLength(), 0);
}

TEST(OneWord, GeometryTypingAndMarks)
{
    COneWord w(3, U("CAT"));
    // Running left from x = 2 puts C at x = 2, A at x = 1 and T at x = 0. So x = 3 is the cell
    // before the word.
    w.SetWordBegin(CNPoint(2, 3, 0));
    w.SetOrientation(eOrLeft);
    unsigned char typed = 0;
    EXPECT_EQ(w.InWord(CNPoint(0, 3, 0), &typed), 'T');
    EXPECT_EQ(w.InWord(CNPoint(3, 3, 0), &typed), 0);
    w.SetLetter(CNPoint(1, 3, 0), 'x');
    // The return value is the original letter, while the typed one comes back through the pointer;
    // typing x over A changes only the latter.
    EXPECT_EQ(w.InWord(CNPoint(1, 3, 0), &typed), 'A');
    EXPECT_EQ(typed, 'x');
    w.SetLetter(CNPoint(9, 3, 0), 'y'); // outside: nothing
    w.FillTypedWord();
    unsigned char* t = nullptr;
    // t points into the word's own buffer, so the clearing calls below show through it without
    // fetching it again.
    w.GetTypedWord(&t);
    EXPECT_STREQ(reinterpret_cast<char*>(t), "CAT");
    w.ClearLetter(1);
    // Valid indexes are 0 to 2, so 3 and -1 are ignored and only the A is blanked.
    w.ClearLetter(3);
    w.ClearLetter(-1);
    EXPECT_STREQ(reinterpret_cast<char*>(t), "C T");
    w.ClearWord();
    EXPECT_STREQ(reinterpret_cast<char*>(t), "   ");

    // Search-word letter: only along the three flat axes.
    w.SetLetterPosInWord(1);
    EXPECT_FALSE(w.IsMark(CNPoint(1, 3, 0))); // eOrLeft never marks
    w.SetOrientation(eOrRight);
    EXPECT_TRUE(w.IsMark(CNPoint(3, 3, 0)));
    EXPECT_FALSE(w.IsMark(CNPoint(2, 3, 0)));
    w.SetOrientation(eOrDepth);
    EXPECT_TRUE(w.IsMark(CNPoint(2, 3, 1)));
    w.SetOrientation(eOrRightUp);
    // Letter 1 does lie on (3, 2, 0), so it is the diagonal direction that rules out the mark, not
    // the cell.
    EXPECT_FALSE(w.IsMark(CNPoint(3, 2, 0)));
}

TEST(OneWord, CopyIsDeep)
{
    COneWord a(3, U("DOG"));
    a.SetDescription(NewText("barks"), 5);
    a.SetWordBegin(CNPoint(1, 2, 3));
    a.SetOrientation(eOrDepth);
    a.SetWordNumber(7);
    a.SetLetterPosInWord(2);
    a.SetLettersPosInWords(4);
    a.SetLetter(CNPoint(1, 2, 3), 'D');
    COneWord b(0, nullptr);
    ASSERT_TRUE(b.Copy(&a));
    unsigned char *sa, *sb;
    a.GetOriginalWord(&sa);
    b.GetOriginalWord(&sb);
    // Equal addresses would mean both words share one buffer, and a change to one would reach the
    // other.
    EXPECT_NE(sa, sb);
    EXPECT_STREQ(reinterpret_cast<char*>(sb), "DOG");
    b.GetTypedWord(&sb);
    EXPECT_STREQ(reinterpret_cast<char*>(sb), "D  ");
    EXPECT_EQ(b.GetDescription(&sb), 5);
    EXPECT_STREQ(reinterpret_cast<char*>(sb), "barks");
    EXPECT_TRUE(SamePoint(b.GetWordBegin(), CNPoint(1, 2, 3)));
    EXPECT_EQ(b.GetOrientation(), eOrDepth);
    EXPECT_EQ(b.GetWordNumber(), 7);
    EXPECT_EQ(b.GetLetterPosInWord(), 2);
    EXPECT_EQ(b.GetLettersPosInWords(), 4);
}

// Copying over a word that has texts frees them (the ASan build's leak check
// sees a leak); copying a word onto itself or from null changes nothing.
TEST(OneWord, CopyOntoAWordWithTextsReplacesThem)
{
    COneWord a(3, U("DOG"));
    COneWord b(5, U("HORSE"));
    b.SetDescription(NewText("neighs"), 6);
    b.SetWordNumber(2);
    // The target is longer than the source and has a clue and a number, so anything left over from
    // HORSE would show up in the checks below.
    ASSERT_TRUE(b.Copy(&a));
    unsigned char* text = nullptr;
    EXPECT_EQ(b.GetOriginalWord(&text), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "DOG");
    EXPECT_EQ(b.GetTypedWord(&text), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "   ");
    EXPECT_EQ(b.GetDescription(&text), 0) << "a has no clue";
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(b.GetWordNumber(), -1);

    // Copying onto itself reports success, so the texts must not be freed before they are read; a
    // null source reports failure.
    ASSERT_TRUE(a.Copy(&a));
    EXPECT_EQ(a.GetOriginalWord(&text), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "DOG");
    EXPECT_FALSE(a.Copy(nullptr));
    EXPECT_EQ(a.GetOriginalWord(&text), 3);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "DOG");

    COneWord empty(0, nullptr);
    ASSERT_TRUE(a.Copy(&empty));
    EXPECT_EQ(a.GetOriginalWord(&text), 0);
    EXPECT_EQ(text, nullptr);
}

// A removal outside the array removes nothing; the size never goes negative.
TEST(WordsArray, RemovalsOutsideTheArrayAreIgnored)
{
    COneWord w[3] = {{0, nullptr}, {0, nullptr}, {0, nullptr}};
    const struct
    {
        // Index and count. {2, 2} reaches one past the end and is refused whole, not cut down to
        // one element. In the last pair, 1 + 0x7FFFFFFF does not fit in an int, so a bounds check
        // that adds the two would overflow.
        int i, n;
    } cases[] = {{-1, 1}, {-5, 2}, {0, 0}, {1, -3}, {3, 1}, {2, 2}, {0, 4}, {1, 0x7FFFFFFF}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.i << ", " << c.n);
        CWordsArray a;
        for (COneWord& x : w)
            a.Add(&x);
        a.RemoveAt(c.i, c.n);
        // Must be an ASSERT: the loop below indexes three elements and would read outside a
        // shorter array.
        ASSERT_EQ(a.GetSize(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a[k], &w[k]);
    }
    CWordsArray empty;
    empty.Delete(0);
    EXPECT_EQ(empty.GetSize(), 0);
    // Growing works only upwards; a negative index stores nothing.
    empty.SetAtGrow(-1, &w[0]);
    empty.InsertAt(-2, &w[0]);
    EXPECT_EQ(empty.GetSize(), 0);
}

// Without a step of its own, an array that is full grows by an eighth of its size, but by at least
// 4: at size 1 the eighth rounds down to 0, so 4 is used. The first element of an empty array gets
// room for exactly one.
TEST(WordsArray, GrowthFollowsTheStepRule)
{
    CWordsArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.m_pData, nullptr);
    a.Add(nullptr);
    EXPECT_EQ(a.m_nMaxSize, 1);
    a.Add(nullptr);
    EXPECT_EQ(a.m_nMaxSize, 5); // 1 + step 4

    CWordsArray b;
    b.SetSize(80);
    b.Add(nullptr);
    EXPECT_EQ(b.m_nMaxSize, 90); // step 80 / 8

    CWordsArray c;
    c.SetSize(8192);
    c.Add(nullptr);
    EXPECT_EQ(c.m_nMaxSize, 8192 + 1024);

    CWordsArray d;
    // The second argument sets a fixed step, so the capacity goes from 2 to 2 + 3 = 5 for the
    // third element. FreeExtra then trims it to the size, 3.
    d.SetSize(2, 3);
    d.Add(nullptr);
    EXPECT_EQ(d.m_nMaxSize, 5);
    d.FreeExtra();
    EXPECT_EQ(d.m_nMaxSize, 3);
    d.RemoveAll();
    EXPECT_EQ(d.m_pData, nullptr);
    EXPECT_EQ(d.m_nMaxSize, 0);
}

TEST(WordsArray, InsertRemoveAppendKeepOrder)
{
    COneWord w[5] = {{0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}};
    CWordsArray a;
    EXPECT_EQ(a.Add(&w[0]), 0);
    EXPECT_EQ(a.AppendL(&w[2]), 1);
    a.InsertL(1, &w[1]);
    a.InsertAt(5, &w[4]); // beyond the end: grows, the gap holds null
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[0], &w[0]);
    EXPECT_EQ(a[1], &w[1]);
    EXPECT_EQ(a[2], &w[2]);
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(a[5], &w[4]);
    // Takes out the two null slots 3 and 4, so w[4] moves from index 5 to 3.
    a.RemoveAt(3, 2);
    ASSERT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3], &w[4]);
    a.Delete(3); // the last element: nothing moves
    EXPECT_EQ(a.GetUpperBound(), 2);

    CWordsArray b;
    b.Add(&w[3]);
    b.Add(&w[4]);
    // Inserts all of b at index 1, giving w[0], w[3], w[4], w[1], w[2].
    a.InsertAt(1, &b);
    ASSERT_EQ(a.Count(), 5);
    EXPECT_EQ(a.GetAt(1), &w[3]);
    EXPECT_EQ(a.GetAt(2), &w[4]);
    EXPECT_EQ(a.GetAt(3), &w[1]);
    // Append returns the index of the first element added, which is the old size, 5; b's second
    // element lands at 6.
    EXPECT_EQ(a.Append(b), 5);
    EXPECT_EQ(a.GetAt(6), &w[4]);
    CWordsArray c;
    c.Copy(b);
    EXPECT_EQ(c.GetSize(), 2);
    EXPECT_EQ(c.ElementAt(0), &w[3]);
    // The size was 7, so storing at 9 grows it to 10 and leaves 7 and 8 null.
    a.SetAtGrow(9, &w[0]);
    EXPECT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a[8], nullptr);
}
} // namespace
