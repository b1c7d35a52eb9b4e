// What the main window and the document ask of the windows that show the
// crossword: the crossword views of the tabs, of the view bars and of the
// word page, the generation preview, and the word list grid of tab 0. The
// windows are QWidgets that also implement one of these interfaces; the
// view factory (viewfactory.h) makes them.
#pragma once

#include "document/crucinetdoc.h"
#include "document/dochost.h"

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

class CDocViewWindow
{
public:
    virtual ~CDocViewWindow() = default;

    virtual QWidget* Widget() = 0;
    // The kind of document view; false for the preview, which keeps no state.
    virtual bool DocView(EDocView& view) const = 0;

    // The document attaches its crossword (null: none) and detaches it
    // before the crossword changes. notify: draw it as new.
    virtual void AttachCW(CCW* crossword, bool notify) = 0;
    virtual void DetachCW() = 0;

    // The state kept in the document file; false when the window has none.
    virtual bool GetViewState(CViewState& state) = 0;
    virtual void SetViewState(const CViewState& state) = 0;

    // The settings the window draws with have changed.
    virtual void SourceDataChanged() {}
    // The window has become the active view.
    virtual void ViewActivated() {}

    // Commands routed to the active view: false when the window does not
    // handle id.
    virtual bool UpdateCommand(int /*id*/, CCommandState& /*state*/) { return false; }
    virtual bool OnCommand(int /*id*/) { return false; }
    // Zoom in percent; false when the window has no zoom.
    virtual bool GetZoom(int& /*percent*/) const { return false; }
    virtual void SetZoom(int /*percent*/) {}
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
