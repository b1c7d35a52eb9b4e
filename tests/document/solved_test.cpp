// The document hears of the solver's changes: they make it modified, and the
// change that solves the puzzle is told once, for every type.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "fixtures.h"

namespace
{

// Counts instead of keeping a flag, so that a second notice for the same puzzle is seen. The
// document holds it by pointer, so it has to be removed before it goes out of scope.
class CSolvedCounter : public CDocObserver
{
public:
    void PuzzleSolved(CCrucinetDoc&) override { ++m_told; }
    int m_told = 0;
};

// The solver's moves that make the crossword right, one cell or letter each;
// the puzzle is solved after the last one and not before.
std::vector<std::function<void()>> SolvingMoves(CCW& cw)
{
    // The moves keep a reference to the crossword and, for some types, pointers to its cells. They
    // must be run while that crossword exists.
    std::vector<std::function<void()>> moves;
    const TCNType type = cw.GetCNType();
    // This type is solved by letter and not by cell: one move for each entry of the used letters.
    if (type == eTypeZahlen)
    {
        for (int pos = 0; pos < cw.m_usedLetters.m_nLength; ++pos)
            moves.push_back([&cw, pos]
                            { cw.OnSetTypedLetterUsedinCW(pos, cw.m_usedLetters.m_pData[pos]); });
        return moves;
    }
    // Crossing words share cells. A second move on the same cell would come too late to be the
    // solving one, and in the Kreuz type it would take the mark away again.
    std::set<int> seen;
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        if (type == eTypeKreuz && cw.IsMarked(i))
            continue; // found already
        CNPoint b;
        EWordOrientation3D o = eOrNone;
        int length = 0;
        cw.GetItemInfo(&b, &o, &length, i);
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(o, &dx, &dy, &dz);
        for (int k = 0; k < length; ++k)
        {
            const CNPoint p(b.x + k * dx, b.y + k * dy, b.z + k * dz);
            const tagLetter* l = cw.GetLetterFromArray(p);
            // Cells that are already right get no move, or the puzzle would be solved before the
            // last one.
            const bool done = type == eTypeKreuz ? l->m_typed != ' ' : l->m_typed == l->m_letter;
            // The key is unique for coordinates 0 to 4: (1, 2, 0) gives 1 + 5 * 2 = 11.
            if (done || !seen.insert(p.x + 5 * (p.y + 5 * p.z)).second)
                continue;
            if (type == eTypeKreuz)
                moves.push_back([&cw, p] { cw.OnMarkKreuzLetterChanged(nullptr, p); });
            else
                moves.push_back([&cw, p, l]
                                { cw.OnSetTypedLetterInPos(p, l->m_letter, eMoveHorizontal); });
        }
    }
    return moves;
}

} // namespace

TEST(Solving, TheSolvedPuzzleIsToldOncePerType)
{
    for (const TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
    {
        SCOPED_TRACE(type);
        CDocumentSettings settings;
        CRecordingHost host;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        settings.m_generation.m_type = type;
        doc.OnNewCrossword(MakeCrossword(type, true).release());
        CSolvedCounter counter;
        doc.AddObserver(&counter);
        // Taking over the crossword may have set the flag; cleared here, it can only be set again
        // by a move.
        doc.SetModifiedFlag(false);
        CCW& cw = *doc.GetCrossword();

        const std::vector<std::function<void()>> moves = SolvingMoves(cw);
        ASSERT_GT(moves.size(), 2u);
        for (size_t i = 0; i < moves.size(); ++i)
        {
            moves[i]();
            EXPECT_TRUE(doc.IsModified());
            // Expects silence up to the last move and exactly one notice with it.
            EXPECT_EQ(counter.m_told, i + 1 == moves.size() ? 1 : 0) << "move " << i;
        }
        ASSERT_TRUE(cw.IsSolved());
        // broken and solved again: no second time
        const std::function<void(unsigned char)> setC = [&](unsigned char ch)
        {
            if (type == eTypeZahlen)
                cw.OnSetTypedLetterUsedinCW(0, ch);
            else if (type == eTypeKreuz)
                cw.OnMarkKreuzLetterChanged(nullptr, CNPoint(0, 0, 0));
            else
                cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), ch, eMoveHorizontal);
        };
        setC('Z');
        EXPECT_FALSE(cw.IsSolved());
        setC('C');
        EXPECT_TRUE(cw.IsSolved());
        EXPECT_EQ(counter.m_told, 1);
        doc.RemoveObserver(&counter);
    }
}

// A crossword that arrives solved (a saved, finished puzzle) is no news.
TEST(Solving, ASolvedCrosswordTakenOverIsNotTold)
{
    CDocumentSettings settings;
    CRecordingHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    CSolvedCounter counter;
    doc.AddObserver(&counter);
    auto solved = MakeCrossword(eTypeClassic, true);
    // Solved before the document takes it over, so the document never sees the change from
    // unsolved to solved.
    solved->RevealPuzzle();
    doc.OnNewCrossword(solved.release());
    CCW& cw = *doc.GetCrossword();
    // Types the letter that is already there. The document hears of a move on a solved puzzle and
    // must still not announce it.
    cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), 'C', eMoveHorizontal);
    EXPECT_EQ(counter.m_told, 0);
    doc.RemoveObserver(&counter);
}
