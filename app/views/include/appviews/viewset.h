// The document's crossword windows in the order of its file (the word page's
// views, then the views of the layout entries), for the parts of CDocHost
// that reach every window: attach, detach, state records, refresh.
#pragma once

#include <vector>

#include "appviews/viewframe.h"

class CDocViewSet
{
public:
    // Windows in slot order (CCrucinetDoc::ViewList); null slots are windows
    // not built yet and keep no state.
    void SetWindows(std::vector<CDocViewWindow*> windows) { m_windows = std::move(windows); }
    const std::vector<CDocViewWindow*>& Windows() const { return m_windows; }

    void DetachAll();
    void AttachAll(CCW* cw, bool reset);
    // False when the slot holds no window of that kind.
    bool GetViewState(int slot, EDocView view, CViewState& state);
    void SetViewState(int slot, EDocView view, const CViewState& state);
    void RefreshAll(); // the settings changed

private:
    CDocViewWindow* At(int slot, EDocView view) const;

    std::vector<CDocViewWindow*> m_windows;
};
