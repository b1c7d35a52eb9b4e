// What the main window and the document ask of the windows that show the
// crossword: the crossword views of the tabs, of the view bars and of the
// word page and the generation preview (CDocViewWindow, the windows' own
// interface), and the word list grid of tab 0. The view factory
// (viewfactory.h) makes them.
#pragma once

#include "appviews/docviewwindow.h"

class QWidget;
class CCrucinetApp;
class CMainFrame;

// What a window may use of the program; the pointers outlive every window.
struct CViewContext
{
    CCrucinetApp* m_app = nullptr;
    CCrucinetDoc* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
};

// The word list grid of tab 0.
class CWordGridWindow
{
public:
    virtual ~CWordGridWindow() = default;
    virtual QWidget* Widget() = 0;
    // Row `row` was added or changed (-1: the whole list changed).
    virtual void WordGridChanged(int row, bool scroll) = 0;
    // The puzzle-word dialog for the last `rows` rows (-1: all); true when
    // it was confirmed.
    virtual bool PuzzlewordDialog(int /*rows*/) { return false; }
};
