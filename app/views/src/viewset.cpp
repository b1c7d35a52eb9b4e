/*
 * Passes crossword, refresh and view-state calls on to a row of windows. Calls for all of them
 * skip empty slots. State calls name one slot and go through At, which checks the window first.
 */
#include "appviews/viewset.h"

// Null for a slot out of range, an empty one or a window of another kind, so a state cannot reach
// the wrong sort of view.
CDocViewWindow* CDocViewSet::At(int slot, EDocView view) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= m_windows.size())
        return nullptr;
    CDocViewWindow* w = m_windows[static_cast<size_t>(slot)];
    EDocView kind = eDocViewFlat;
    return w != nullptr && w->DocView(kind) && kind == view ? w : nullptr;
}

void CDocViewSet::DetachAll()
{
    for (CDocViewWindow* w : m_windows)
        if (w != nullptr)
            w->DetachCW();
}

void CDocViewSet::AttachAll(CCW* cw, bool reset)
{
    for (CDocViewWindow* w : m_windows)
    {
        if (w == nullptr)
            continue;
        w->AttachCW(cw, reset); // detaches from the previous crossword first
    }
}

bool CDocViewSet::GetViewState(int slot, EDocView view, CViewState& state)
{
    CDocViewWindow* w = At(slot, view);
    return w != nullptr && w->GetViewState(state);
}

void CDocViewSet::SetViewState(int slot, EDocView view, const CViewState& state)
{
    if (CDocViewWindow* w = At(slot, view))
        w->SetViewState(state);
}

void CDocViewSet::RefreshAll()
{
    for (CDocViewWindow* w : m_windows)
        if (w != nullptr)
            w->SourceDataChanged();
}
