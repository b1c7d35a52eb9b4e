/*
 * Drives small hand-built crosswords through the solving calls of CCW and checks both what changes
 * in the model and which views are told. Most tests build a puzzle, register recording views, make
 * a call and compare the recorded lines with the typed text, the letter array and the help count.
 * The same two crossing words, COW and CAT, serve for all four puzzle types, so differences in the
 * results come from the type. A recorded list keeps growing until it is cleared, so expectations
 * depend on the order of the calls before them.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// COW is word 0 and CAT is word 1, and they share the C at (0,0,0). The expected word indexes in
// the tests rest on this order.
void Classic(CCW& cw, TCNType type = eTypeClassic)
{
    // C A T . .
    // O . . . .
    // W . . . .
    Build(cw, type, 5, 5, 1,
          {{"COW", {0, 0, 0}, eOrDown, "moos", 1}, {"CAT", {0, 0, 0}, eOrRight, "purrs", 1}});
}

// One registered view of each kind 1 ... 7, in kind order.
struct ViewSet
{
    // The crossword is given raw pointers to the views. Holding them by unique_ptr keeps those
    // addresses valid while the vector grows.
    std::vector<std::unique_ptr<RecordingView>> views;
    explicit ViewSet(CCW& cw)
    {
        for (int k = 1; k <= 7; ++k)
        {
            views.push_back(std::make_unique<RecordingView>(static_cast<CCNBase::EViewType>(k)));
            cw.AddView(views.back().get());
        }
    }
    // Kinds count from 1 and the vector from 0, so k must lie in 1 ... 7.
    RecordingView* Kind(int k) { return views[static_cast<std::size_t>(k - 1)].get(); }
    // The kinds that received something since the last call, e.g. "1235".
    std::string Receivers()
    {
        // Reading also clears each view, so a test that wants the exact lines of one view has to
        // look at Kind(k)->calls first.
        std::string s;
        for (auto& v : views)
        {
            if (!v->calls.empty())
                s += std::to_string(v->GetViewType());
            v->calls.clear();
        }
        return s;
    }
};

// The digits in focus and item are the kinds of view that hear of each change, and an empty string
// means none. In a fill-in puzzle a focus change from view 1 reaches 1, 2, 3, 6 and 7, while a
// selection from it reaches view 1 alone. The sender is not left out of its own message.
TEST(Routing, WhoHearsOfFocusAndSelection)
{
    struct Case
    {
        TCNType type;
        int sender; // 0: no sender
        const char* focus;
        const char* item;
    };
    const Case cases[] = {
        {eTypeClassic, 0, "123567", "123567"},
        {eTypeClassic, 1, "123567", "123567"},
        {eTypeClassic, 4, "", ""},
        {eTypeZahlen, 0, "12367", "12367"},
        {eTypeZahlen, 4, "4", "4"},
        {eTypeZahlen, 5, "5", "5"},
        {eTypeZahlen, 2, "12367", "12367"},
        {eTypeFillIn, 0, "12367", "56"},
        {eTypeFillIn, 1, "12367", "1"},
        {eTypeFillIn, 2, "12367", "2"},
        {eTypeFillIn, 4, "", ""},
        {eTypeFillIn, 5, "5", "56"},
        {eTypeFillIn, 6, "12367", "56"},
        {eTypeKreuz, 0, "2367", "156"},
        {eTypeKreuz, 1, "1", "156"},
        {eTypeKreuz, 3, "2367", "3"},
        {eTypeKreuz, 4, "", ""},
        {eTypeKreuz, 5, "5", "156"},
        {eTypeNone, 0, "", ""},
        {eTypeNone, 2, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " sender " + std::to_string(c.sender));
        CCW cw;
        Classic(cw, c.type);
        ViewSet set(cw);
        CCNBase* sender = c.sender != 0 ? set.Kind(c.sender) : nullptr;
        // COW runs down through this cell, so a missing word along the axis cannot be the reason
        // for silence.
        cw.OnFocusChanged(sender, CNPoint(0, 0, 0), eMoveVertical);
        EXPECT_EQ(set.Receivers(), c.focus);
        cw.OnSelectItemChanged(sender, 1);
        EXPECT_EQ(set.Receivers(), c.item);
    }
}

TEST(Routing, FocusNamesTheWordAlongTheAxis)
{
    CCW cw;
    Classic(cw);
    RecordingView flat(CCNBase::eViewFlatGrid);
    cw.AddView(&flat);
    // Were the view held twice, the single focus change below would be recorded as two lines.
    cw.AddView(&flat); // registered once only
    cw.OnFocusChanged(nullptr, CNPoint(0, 1, 0), eMoveVertical);
    cw.OnFocusChanged(nullptr, CNPoint(0, 1, 0), eMoveHorizontal); // no horizontal word there
    cw.OnFocusChanged(nullptr, CNPoint(3, 3, 0), eMoveVertical);   // free cell
    // Only the first of the three calls gets through: word 0 is COW and 2 is the vertical move.
    // The other two find no word along their axis and send nothing.
    EXPECT_EQ(flat.calls, std::vector<std::string>{"SelectFocus null (0,1,0) 0 2"});

    CCW search;
    Classic(search, eTypeKreuz);
    RecordingView flat2(CCNBase::eViewFlatGrid);
    search.AddView(&flat2);
    // No word runs down through the A, yet in a word search the focus is still passed on, with -1
    // in place of a word index.
    search.OnFocusChanged(nullptr, CNPoint(1, 0, 0), eMoveVertical);
    EXPECT_EQ(flat2.calls, std::vector<std::string>{"SelectFocus null (1,0,0) -1 2"});
    search.RemoveView(&flat2);
    search.OnFocusChanged(nullptr, CNPoint(1, 0, 0), eMoveVertical);
    // Still the one line from before: after RemoveView the second focus change no longer arrives.
    EXPECT_EQ(flat2.calls.size(), 1u);
}

TEST(Solving, TypingMovesToTheNextCellOfTheWord)
{
    CCW cw;
    Classic(cw);
    RecordingView v(CCNBase::eViewFlatGrid);
    cw.AddView(&v);
    cw.OnSetTypedLetterInPos(CNPoint(1, 0, 0), 'A', eMoveHorizontal);
    cw.OnSetTypedLetterInPos(CNPoint(2, 0, 0), 'T', eMoveHorizontal); // next cell free: stays
    cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), 'C', eMoveVertical);
    // Each line gives the typed cell, the cell the focus goes to and the axis. After T the next
    // cell (3,0,0) is free, so both points are (2,0,0).
    EXPECT_EQ(v.calls, (std::vector<std::string>{"ChangeLetter (1,0,0) (2,0,0) 1",
                                                 "ChangeLetter (2,0,0) (2,0,0) 1",
                                                 "ChangeLetter (0,0,0) (0,1,0) 2"}));
    // The C was typed on the vertical axis but belongs to both words, so it completes CAT and also
    // opens COW.
    EXPECT_EQ(Typed(cw, 1), "CAT");
    EXPECT_EQ(Typed(cw, 0), "C  ");
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, 'A');
    EXPECT_EQ(cw.GetTypedLetterInPos(CNPoint(0, 0, 0)), 'C');

    // Backspace clears the cell before the focus ...
    v.calls.clear();
    cw.OnBackSpace(CNPoint(2, 0, 0), eMoveHorizontal);
    // The first point is the focus, the second the cleared cell. The T under the focus stays,
    // which leaves "C T".
    EXPECT_EQ(v.calls, std::vector<std::string>{"ChangeLetter (2,0,0) (1,0,0) 1"});
    EXPECT_EQ(Typed(cw, 1), "C T");
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, ' ');
    // ... but not at the first letter of a word whose previous cell is empty.
    v.calls.clear();
    // The focus is on the O in column 0, with no letter to its left in that row. The C above it
    // belongs to the other axis and must not be cleared.
    cw.OnBackSpace(CNPoint(0, 1, 0), eMoveHorizontal);
    EXPECT_TRUE(v.calls.empty());
    EXPECT_EQ(Typed(cw, 0), "C  ");
}

TEST(Solving, WordSearchIgnoresTypingAndTogglesMarks)
{
    CCW cw;
    Classic(cw, eTypeKreuz);
    RecordingView v(CCNBase::eViewFlatGrid);
    cw.AddView(&v);
    cw.OnSetTypedLetterInPos(CNPoint(1, 0, 0), 'X', eMoveHorizontal);
    EXPECT_TRUE(v.calls.empty());
    EXPECT_EQ(Typed(cw, 1), "   ");

    // Marking copies the solution letter of the cell into the typed letters, here the A, and into
    // the words through it. Marking the same cell again blanks it.
    cw.OnMarkKreuzLetterChanged(nullptr, CNPoint(1, 0, 0));
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, 'A');
    EXPECT_EQ(Typed(cw, 1), " A ");
    cw.OnMarkKreuzLetterChanged(nullptr, CNPoint(1, 0, 0));
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, ' ');
    EXPECT_EQ(Typed(cw, 1), "   ");
    cw.OnMarkKreuzLetterChanged(nullptr, CNPoint(4, 4, 0)); // free cell: nothing
    // Two lines for three calls: the free cell at (4,4,0) is not reported.
    EXPECT_EQ(v.calls, (std::vector<std::string>{"Mark (1,0,0)", "Mark (1,0,0)"}));
}

TEST(Solving, AxisWalksAndCheckMove)
{
    CCW cw;
    Classic(cw);
    CNPoint p(2, 0, 0);
    // The flag picks the direction: false steps right, true steps left. From x = 2 the cells 3 and
    // 4 are free, so the walk wraps to 0. Going left from 0 it passes 4 and 3 and stops at 2.
    cw.GetFirstLeftRightPos(&p, false); // wraps to the first occupied cell of the row
    EXPECT_TRUE(SamePoint(p, CNPoint(0, 0, 0)));
    cw.GetFirstLeftRightPos(&p, true);
    EXPECT_TRUE(SamePoint(p, CNPoint(2, 0, 0)));
    p = CNPoint(3, 3, 0); // an empty row: X steps bring it back
    cw.GetFirstLeftRightPos(&p, false);
    EXPECT_TRUE(SamePoint(p, CNPoint(3, 3, 0)));

    // CheckMove keeps an axis only if a word runs along it, and otherwise offers one that has a
    // word. At the shared C both would do and horizontal wins. On a free cell, or for eMoveNone,
    // the request comes back unchanged.
    EXPECT_EQ(cw.CheckMove(CNPoint(0, 1, 0), eMoveHorizontal), eMoveVertical);
    EXPECT_EQ(cw.CheckMove(CNPoint(1, 0, 0), eMoveVertical), eMoveHorizontal);
    EXPECT_EQ(cw.CheckMove(CNPoint(0, 0, 0), eMoveDepth), eMoveHorizontal);
    EXPECT_EQ(cw.CheckMove(CNPoint(4, 4, 0), eMoveDepth), eMoveDepth);
    EXPECT_EQ(cw.CheckMove(CNPoint(0, 0, 0), eMoveNone), eMoveNone);

    RecordingView v(CCNBase::eViewFlatGrid);
    cw.AddView(&v);
    // From the T the walk to the right wraps round to the C, where CAT, word 1, is named.
    cw.OnMoveFocusRight(CNPoint(2, 0, 0), eMoveHorizontal);
    // Asked for horizontally, but the cell reached, (0,1,0), has only COW through it, so the
    // message carries word 0 and the vertical axis 2.
    cw.OnMoveFocusDown(CNPoint(0, 0, 0), eMoveHorizontal); // continues vertically only
    EXPECT_EQ(v.calls, (std::vector<std::string>{"SelectFocus null (0,0,0) 1 1",
                                                 "SelectFocus null (0,1,0) 0 2"}));
}

TEST(Solving, ChangeMovementOnlyWhenAWordRunsAlongTheAxis)
{
    CCW cw;
    Classic(cw);
    ViewSet set(cw);
    // The A lies in CAT only, so a vertical axis is refused without any message.
    cw.OnTryChangeMovement(CNPoint(1, 0, 0), eMoveVertical);
    EXPECT_EQ(set.Receivers(), "");
    cw.OnTryChangeMovement(CNPoint(1, 0, 0), eMoveHorizontal);
    // Checked before Receivers, which would empty the list. The two numbers are the horizontal
    // axis and CAT, word 1.
    EXPECT_EQ(set.Kind(1)->calls, std::vector<std::string>{"ChangeMovement 1 1"});
    EXPECT_EQ(set.Receivers(), "123567");
}

TEST(Solving, HelpRevealsAWordOrALetter)
{
    CCW cw;
    Classic(cw);
    RecordingView v(CCNBase::eViewFlatGrid);
    cw.AddView(&v);
    cw.HelpWord(CNPoint(1, 0, 0), eMoveHorizontal);
    EXPECT_EQ(Typed(cw, 1), "CAT");
    EXPECT_EQ(Typed(cw, 0), "C  "); // the crossing word shows the shared letter
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(2, 0, 0))->m_typed, 'T');
    EXPECT_EQ(cw.m_helpCount, 1);
    EXPECT_EQ(v.calls, std::vector<std::string>{"ChangeWord"});
    cw.HelpWord(CNPoint(4, 4, 0), eMoveHorizontal); // no word: index -1 still counts
    EXPECT_EQ(cw.m_helpCount, 2);

    CCW number;
    Classic(number, eTypeZahlen);
    number.m_usedLetters = CNStringD{NewText("COWAT"), 5};
    number.m_typedLetters = CNStringD{NewText("     "), 5};
    // Build already made the letter array once, before there was an alphabet. It is made again now
    // that the letters and their five blanks are set.
    number.BuildLetterArray();
    ViewSet set(number);
    number.HelpWord(CNPoint(4, 4, 0), eMoveHorizontal); // empty cell: nothing at all
    EXPECT_EQ(number.m_helpCount, 0);
    EXPECT_EQ(set.Receivers(), "");
    // A number crossword reveals one letter of the alphabet, not a word: C is at position 0 of
    // COWAT, so both words show their C and CAT stays unfinished.
    number.HelpWord(CNPoint(0, 0, 0), eMoveHorizontal); // reveals C everywhere
    EXPECT_EQ(number.m_helpCount, 1);
    EXPECT_EQ(number.GetTypedLetterUsedinCW(0), 'C');
    EXPECT_EQ(Typed(number, 0), "C  ");
    EXPECT_EQ(Typed(number, 1), "C  ");
    // View 4 is told the position in the alphabet, not the cell.
    EXPECT_EQ(set.Kind(4)->calls, std::vector<std::string>{"ChangeLetter 0"});
    EXPECT_EQ(set.Receivers(), "123467"); // everyone but the clue text

    CCW search;
    Classic(search, eTypeKreuz);
    search.HelpWord(CNPoint(0, 0, 0), eMoveHorizontal);
    // A word search gives no help of this kind, so nothing is counted.
    EXPECT_EQ(search.m_helpCount, 0);
}

// A number crossword of COW and CAT with the alphabet COWAT, nothing typed.
void Numbers(CCW& number)
{
    Classic(number, eTypeZahlen);
    number.m_usedLetters = CNStringD{NewText("COWAT"), 5};
    number.m_typedLetters = CNStringD{NewText("     "), 5};
    number.BuildLetterArray();
}

// COW and CAT to be found among the filler letters X and Y.
void Search(CCW& search)
{
    Build(search, eTypeKreuz, 5, 5, 1,
          {{"COW", {0, 0, 0}, eOrDown}, {"CAT", {0, 0, 0}, eOrRight}, {"XY", {3, 3, 0}, eOrRight}},
          1);
}

// Joins the cells in the order given, so a comparison checks their order as well. No cells give an
// empty string.
std::string Points(const std::vector<CNPoint>& cells)
{
    std::string s;
    for (const CNPoint& p : cells)
        s +=
            "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
    return s;
}

TEST(Checking, WrongLettersAndTheSolvedPuzzle)
{
    for (const TCNType type : {eTypeClassic, eTypeFillIn})
    {
        CCW cw;
        Classic(cw, type);
        EXPECT_EQ(Points(cw.GetWrongLetters()), ""); // nothing typed is nothing wrong
        cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), 'C', eMoveHorizontal);
        cw.OnSetTypedLetterInPos(CNPoint(1, 0, 0), 'X', eMoveHorizontal);
        cw.OnSetTypedLetterInPos(CNPoint(0, 2, 0), 'Q', eMoveVertical);
        // The C is right and the untyped O and T do not count, which leaves X in place of A and Q
        // in place of W. The cell in the upper row comes first.
        EXPECT_EQ(Points(cw.GetWrongLetters()), "(1,0,0)(0,2,0)");
        cw.OnSetTypedLetterInPos(CNPoint(1, 0, 0), 'A', eMoveHorizontal);
        cw.OnSetTypedLetterInPos(CNPoint(2, 0, 0), 'T', eMoveHorizontal);
        cw.OnSetTypedLetterInPos(CNPoint(0, 1, 0), 'O', eMoveVertical);
        EXPECT_FALSE(cw.IsSolved()) << "W is still wrong";
        cw.OnSetTypedLetterInPos(CNPoint(0, 2, 0), 'W', eMoveVertical);
        EXPECT_TRUE(cw.IsSolved());
        EXPECT_EQ(Points(cw.GetWrongLetters()), "");
    }

    // a number crossword: a wrong letter is wrong in every cell of its number
    CCW number;
    Numbers(number);
    // Position 1 is the O, which occurs in a single cell, so just that one is wrong. The A at
    // position 3 is right and not listed.
    number.OnSetTypedLetterUsedinCW(1, 'Q'); // O
    number.OnSetTypedLetterUsedinCW(3, 'A');
    EXPECT_EQ(Points(number.GetWrongLetters()), "(0,1,0)");
    // Typing the alphabet itself, position by position, solves the puzzle and replaces the wrong Q
    // as well.
    for (int pos = 0; pos < 5; ++pos)
        number.OnSetTypedLetterUsedinCW(pos, number.m_usedLetters.m_pData[pos]);
    EXPECT_TRUE(number.IsSolved());

    // a word search: a marked letter is wrong when no word runs through it
    CCW search;
    Search(search);
    search.OnMarkKreuzLetterChanged(nullptr, CNPoint(1, 0, 0)); // A of CAT
    search.OnMarkKreuzLetterChanged(nullptr, CNPoint(4, 3, 0)); // Y of the filler
    // The A lies in CAT and is fine. Y belongs only to the filler, which does not count as a word
    // here.
    EXPECT_EQ(Points(search.GetWrongLetters()), "(4,3,0)");
    // found: COW ticked, CAT by its letters
    search.SetMarked(0, true);
    // A and T of CAT are now marked. COW needs no letters, because its tick is enough.
    search.OnMarkKreuzLetterChanged(nullptr, CNPoint(2, 0, 0));
    EXPECT_FALSE(search.IsSolved()) << "the C of CAT is not marked";
    search.OnMarkKreuzLetterChanged(nullptr, CNPoint(0, 0, 0));
    // The Y at (4,3,0) is still marked: a wrong mark does not keep a word search from being
    // solved, as only the puzzle words have to be found.
    EXPECT_TRUE(search.IsSolved());
    // Without its tick COW has just the C marked, so it no longer counts as found.
    search.SetMarked(0, false);
    EXPECT_FALSE(search.IsSolved());
}

TEST(Revealing, ALetterIsTypedForTheSolverAndCountsAHelp)
{
    CCW cw;
    Classic(cw);
    RecordingView v(CCNBase::eViewFlatGrid);
    cw.AddView(&v);
    cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), 'C', eMoveHorizontal);
    cw.OnSetTypedLetterInPos(CNPoint(2, 0, 0), 'T', eMoveHorizontal);
    v.calls.clear();
    // C and T are in place already, so this one letter finishes CAT.
    cw.RevealLetter(CNPoint(1, 0, 0), eMoveHorizontal);
    EXPECT_EQ(Typed(cw, 1), "CAT");
    EXPECT_EQ(cw.GetLetterFromArray(CNPoint(1, 0, 0))->m_typed, 'A');
    // told as a typed letter that leaves the focus where it was
    EXPECT_EQ(v.calls, std::vector<std::string>{"ChangeLetter (1,0,0) (1,0,0) 1"});
    // Starting at -1 shows that GetStatInfo really writes all three values, even a 0.
    long correct = -1, wrong = -1, helps = -1;
    cw.GetStatInfo(&correct, &wrong, &helps);
    EXPECT_EQ(correct, 1); // CAT
    // COW has only its C typed. An unfinished word is neither correct nor wrong.
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(helps, 1);
    cw.RevealLetter(CNPoint(4, 4, 0), eMoveHorizontal); // an empty cell: nothing at all
    EXPECT_EQ(cw.m_helpCount, 1);
    EXPECT_EQ(v.calls.size(), 1u);

    CCW number;
    Numbers(number);
    ViewSet set(number);
    // O is position 1 of the alphabet. The letter is revealed through that position, so view 4
    // hears of 1 and not of the cell.
    number.RevealLetter(CNPoint(0, 1, 0), eMoveVertical); // O everywhere
    EXPECT_EQ(number.GetTypedLetterUsedinCW(1), 'O');
    EXPECT_EQ(Typed(number, 0), " O ");
    EXPECT_EQ(number.m_helpCount, 1);
    EXPECT_EQ(set.Kind(4)->calls, std::vector<std::string>{"ChangeLetter 1"});

    CCW search;
    Search(search);
    search.RevealLetter(CNPoint(0, 0, 0), eMoveHorizontal);
    // Revealing is refused in a word search: the cell stays blank and no help is counted.
    EXPECT_EQ(search.GetLetterFromArray(CNPoint(0, 0, 0))->m_typed, ' ');
    EXPECT_EQ(search.m_helpCount, 0);
}

TEST(Revealing, ThePuzzleSolvesEveryTypeWithOneHelp)
{
    struct Case
    {
        TCNType type;
        // A function pointer carries no default arguments, so Classic is wrapped in lambdas that
        // supply its type. Numbers and Search fit as they are.
        void (*build)(CCW&);
    };
    const Case cases[] = {{eTypeClassic, [](CCW& cw) { Classic(cw); }},
                          {eTypeZahlen, Numbers},
                          {eTypeFillIn, [](CCW& cw) { Classic(cw, eTypeFillIn); }},
                          {eTypeKreuz, Search}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CCW cw;
        c.build(cw);
        // Starting at 2 shows that the whole solution adds a single help to the count, giving 3,
        // and does not reset it.
        cw.m_helpCount = 2;
        ViewSet set(cw);
        cw.RevealPuzzle();
        EXPECT_TRUE(cw.IsSolved());
        EXPECT_EQ(Points(cw.GetWrongLetters()), "");
        EXPECT_EQ(cw.m_helpCount, 3);
        // Has to come before Receivers, which clears the lists.
        EXPECT_EQ(set.Kind(2)->calls, std::vector<std::string>{"ChangeWord"});
        EXPECT_EQ(set.Receivers(), "1234567"); // one message, to every view
        if (c.type == eTypeKreuz)
        {
            // In a word search the solution both ticks the words and fills in their letters.
            EXPECT_TRUE(cw.IsMarked(0) && cw.IsMarked(1));
            EXPECT_EQ(Typed(cw, 1), "CAT");
            EXPECT_EQ(cw.GetLetterFromArray(CNPoint(3, 3, 0))->m_typed, ' '); // fillers stay
            const COneWord& filler = *cw.m_pWordsArray->GetAt(2);
            // Two blanks compared by length: the typed letters of the filler must stay untouched.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(filler.m_typed), 2), "  ");
            // The statistics below are checked for the other three types only.
            continue;
        }
        long correct = -1, wrong = -1, helps = -1;
        cw.GetStatInfo(&correct, &wrong, &helps);
        // Both COW and CAT are complete, and the help count is the 2 from before plus one.
        EXPECT_EQ(correct, 2);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(helps, 3);
        EXPECT_EQ(Typed(cw, 0), "COW");
    }
}

TEST(Solving, SlicesNotifyEveryView)
{
    CCW flat;
    Classic(flat);
    RecordingView v(CCNBase::eViewOpenGL3D);
    flat.AddView(&v);
    flat.OnNoSliceChanged(nullptr);
    flat.OnNoSliceChanged(nullptr);
    // A box of depth 1 has no slices to show, so toggling twice reports 0 both times.
    EXPECT_FALSE(flat.ShowSlice());
    flat.OnSliceChanged(nullptr, eSliceYZ); // not available on 5 x 5 x 1: stored, not sent
    EXPECT_EQ(flat.GetSlice(), eSliceYZ);
    EXPECT_EQ(v.calls, (std::vector<std::string>{"NoSlice 0", "NoSlice 0"}));

    CCW cube;
    Build(cube, eTypeClassic, 3, 3, 3, {{"ABC", {0, 0, 0}, eOrDepth}});
    RecordingView w(CCNBase::eViewOpenGL3D);
    cube.AddView(&w);
    cube.OnNoSliceChanged(nullptr);
    cube.OnNoSliceChanged(nullptr);
    cube.OnSliceChanged(nullptr, eSliceXZ);
    // In a cube the switch does toggle. It starts on, so the first call reports 0 and the second
    // 1, after which the new slice is sent.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"NoSlice 0", "NoSlice 1", "ChangeSlice 1"}));
}

TEST(Solving, PreviewGetsTheLastWordAsABuffer)
{
    CCW cw;
    Build(cw, eTypeKreuz, 5, 5, 1, {{"AB", {0, 0, 0}, eOrRight}, {"XYZ", {2, 2, 0}, eOrLeftUp}});
    RecordingView preview(CCNBase::eViewPreview), flat(CCNBase::eViewFlatGrid);
    cw.AddView(&flat);
    cw.AddView(&preview);
    cw.OnAddRemoveWord(true);
    cw.OnAddRemoveWord(false);
    // The buffer holds the step of the last word and then each of its cells. XYZ steps by
    // (-1,-1,0) through (2,2,0), (1,1,0) and (0,0,0), which makes 3 + 3 * 3 = 12 numbers. Removing
    // a word sends no data.
    EXPECT_EQ(preview.calls,
              (std::vector<std::string>{"NewWord -1 -1 0 2 2 0 1 1 0 0 0 0", "RemoveWord"}));
    // Only the preview follows words being added or removed, although the flat view was registered
    // first.
    EXPECT_TRUE(flat.calls.empty());

    CCW empty;
    RecordingView p2(CCNBase::eViewPreview);
    empty.AddView(&p2);
    // There is no last word to send in an empty crossword, so the preview hears nothing.
    empty.OnAddRemoveWord(true);
    EXPECT_TRUE(p2.calls.empty());
}
} // namespace
