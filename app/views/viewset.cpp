/*
 * Forwards attach, detach, state and refresh requests to the view windows in m_windows, where a
 * null entry marks an empty slot. The per-slot calls find their window through At, which also
 * checks its kind, while the others walk the whole vector.
 */
#include "views/viewset.h"

CDocViewWindow* CDocViewSet::At(int slot, EDocView view) const
{
    // The sign is tested before the cast, because -1 as size_t would become a huge index.
    if (slot < 0 || static_cast<size_t>(slot) >= m_windows.size())
        return nullptr;
    CDocViewWindow* w = m_windows[static_cast<size_t>(slot)];
    return w != nullptr && w->DocViewKind() == view ? w : nullptr;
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
        if (cw != nullptr)
            w->AttachCW(cw, reset); // detaches from the previous crossword first
        else
            w->DetachCW();
    }
}

bool CDocViewSet::GetViewState(int slot, EDocView view, CViewState& state)
{
    CDocViewWindow* w = At(slot, view);
    if (w == nullptr)
        return false;
    w->GetViewState(state);
    return true;
}

// A slot that is empty, out of range or of another kind is ignored silently.
void CDocViewSet::SetViewState(int slot, EDocView view, const CViewState& state)
{
    if (CDocViewWindow* w = At(slot, view))
        w->SetViewState(state);
}

void CDocViewSet::RefreshAll()
{
    for (CDocViewWindow* w : m_windows)
        if (w != nullptr)
            w->RefreshView();
}
