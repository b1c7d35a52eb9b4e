// The check and reveal commands of the windows that draw a crossword (the
// flat view and the OpenGL views): their state and their action on the
// window's views object. Reveal word is the help word command, which each
// window handles itself.
#pragma once

#include "appviews/viewframe.h"
#include "views/cnsolverview.h"

// The solving commands as menus list them; 0 separates checking from
// revealing.
inline constexpr int kSolveCommands[] = {ID_CHECK_LETTER,  ID_CHECK_WORD, ID_CHECK_PUZZLE, 0,
                                         ID_REVEAL_LETTER, ID_HELP_WORD,  ID_REVEAL_PUZZLE};

// The state of a check or reveal command; false when id is none of them.
bool UpdateSolveCommand(CCNSolverView& view, int id, CCommandState& state);
// Runs a check or reveal command; false when id is none of them. A check
// tells the frame what it found in `window`; revealing the puzzle asks the
// frame first. The window repaints afterwards: new marks do not repaint by
// themselves.
bool RunSolveCommand(CCNSolverView& view, CViewFrame& frame, QWidget* window, int id);
