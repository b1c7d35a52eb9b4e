/*
 * Maps the check and reveal command ids to calls on a solver view. UpdateSolveCommand says whether
 * a command can be used now, and RunSolveCommand asks it first. Both return false for an id that
 * is not theirs.
 */
#include "appviews/solvecommands.h"

namespace
{
// Writes *what only when it returns true.
bool CheckOf(int id, CCNSolverView::ECheck* what)
{
    switch (id)
    {
    case ID_CHECK_LETTER:
        *what = CCNSolverView::eCheckLetter;
        return true;
    case ID_CHECK_WORD:
        *what = CCNSolverView::eCheckWord;
        return true;
    case ID_CHECK_PUZZLE:
        *what = CCNSolverView::eCheckPuzzle;
        return true;
    default:
        return false;
    }
}
} // namespace

bool UpdateSolveCommand(CCNSolverView& view, int id, CCommandState& state)
{
    state.m_checked = false;
    CCNSolverView::ECheck what;
    if (CheckOf(id, &what))
        state.m_enabled = view.CanCheck(what);
    else if (id == ID_REVEAL_LETTER)
        state.m_enabled = view.CanRevealLetter();
    else if (id == ID_REVEAL_PUZZLE)
        state.m_enabled = view.CanRevealPuzzle();
    else
        return false;
    return true;
}

bool RunSolveCommand(CCNSolverView& view, CViewFrame& frame, QWidget* window, int id)
{
    CCommandState state;
    if (!UpdateSolveCommand(view, id, state))
        return false;
    // Still true: the id is known, so the caller must not try it elsewhere.
    if (!state.m_enabled)
        return true;
    // Only ID_REVEAL_PUZZLE can reach the last branch, where the frame has to confirm.
    CCNSolverView::ECheck what;
    if (CheckOf(id, &what))
        frame.CheckDone(window, view.Check(what));
    else if (id == ID_REVEAL_LETTER)
        view.RevealLetter();
    else if (frame.ConfirmRevealPuzzle())
        view.RevealPuzzle();
    return true;
}
