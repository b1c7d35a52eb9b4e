// What the main window and the document ask of every window that shows the
// crossword (the crossword views of the tabs, of the view bars and of the
// word page, and the generation preview). The windows are QWidgets that also
// implement this interface.
#pragma once

#include <vector>

#include "document/crucinetdoc.h"
#include "document/dochost.h"

class QWidget;

// The zoom factors of the zoom box in percent, largest first; Zoom in and
// Zoom out step along them.
inline constexpr int kZoomFactors[] = {500, 400, 300, 200, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10};

// The next factor above percent (in) or below it; percent itself past the
// end of the list.
inline int NextZoomFactor(int percent, bool in)
{
    int next = percent;
    for (const int f : kZoomFactors)
    {
        if (in && f > percent)
            next = f;
        if (!in && f < percent && next == percent)
            next = f;
    }
    return next;
}

class CDocViewWindow
{
public:
    virtual ~CDocViewWindow() = default;

    virtual QWidget* Widget() = 0;
    // The kind of document view; false for the preview, which keeps no state.
    virtual bool DocView(EDocView& view) const = 0;

    // The document attaches its crossword (null: none) and detaches it
    // before the crossword changes. notify: draw it as new (after a
    // generation); false after loading, once the state was restored.
    virtual void AttachCW(CCW* crossword, bool notify) = 0;
    virtual void DetachCW() = 0;
    // The crossword the window shows (null: none).
    virtual CCW* AttachedCW() = 0;

    // The state kept in the document file; false when the window has none.
    virtual bool GetViewState(CViewState& state) = 0;
    // A record of size 0 leaves the window as it is; a damaged one is
    // refused and changes nothing either.
    virtual void SetViewState(const CViewState& state) = 0;

    // The settings the window draws with have changed.
    virtual void SourceDataChanged() {}
    // The window has become the active view.
    virtual void ViewActivated() {}

    // Commands routed to the active view: false when the window does not
    // handle id.
    virtual bool UpdateCommand(int /*id*/, CCommandState& /*state*/) { return false; }
    virtual bool OnCommand(int /*id*/) { return false; }
    // Letters a check in another window found wrong: a window that draws
    // the crossword marks them too.
    virtual void ShowCheckMarks(const std::vector<CNPoint>& /*wrong*/) {}
    // Zoom in percent; false when the window has no zoom.
    virtual bool GetZoom(int& /*percent*/) const { return false; }
    virtual void SetZoom(int /*percent*/) {}
};
