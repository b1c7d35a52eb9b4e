/*
 * Handles the commands of the 3D view for slices, paper and resetting. UpdateOwnCommand reports
 * whether a command is enabled and checked, and OnOwnCommand carries it out; both return false for
 * an id they do not handle. They share the same lookups, so the state shown and the action taken
 * refer to the same plane or paper.
 */
#include "appviews/gl3dview.h"

#include "lang/stringids.h"

CGL3DView::CGL3DView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent)
    : CGLCrosswordWindow(frame, gl, parent)
{
    setObjectName(QStringLiteral("CGL3DView"));
    setAccessibleName(QString::fromStdString(frame.Text(eStrView3D)));
}

CGL3DView::~CGL3DView()
{
    // Runs here while the object is still a CGL3DView; in the base destructor, virtual calls would
    // no longer reach this class.
    ShutDownGL();
}

namespace
{

// The cube's planes by command: the same commands as in the flat views,
// other planes.
bool SliceOfCommand(int id, ESlice* slice)
{
    // The output is written only when the result is true, so the caller's initial value survives
    // an unknown id.
    switch (id)
    {
    case ID_SLICE_YZ:
        *slice = eSliceXY;
        return true;
    case ID_SLICE_XZ:
        *slice = eSliceXZ;
        return true;
    case ID_SLICE_XY:
        *slice = eSliceYZ;
        return true;
    default:
        return false;
    }
}

bool PaperOfCommand(int id, EPaperType* paper)
{
    // The paper ids must be consecutive and in the order of EPaperType, since the distance from
    // ID_PAPER_WHITE is used as the enum value.
    if (id < ID_PAPER_WHITE || id > ID_PAPER_NONE)
        return false;
    *paper = static_cast<EPaperType>(id - ID_PAPER_WHITE);
    return true;
}

} // namespace

bool CGL3DView::UpdateOwnCommand(int id, CCommandState& state)
{
    const bool attached = m_view.IsCrossWord();
    ESlice slice = eSliceXY;
    EPaperType paper = ePaperWhite;
    if (SliceOfCommand(id, &slice))
    {
        // The slice is asked for only when a crossword is attached, and a disabled command is
        // never shown as checked.
        state.m_enabled = attached && m_view.IsAvailableSlice(slice);
        state.m_checked = state.m_enabled && m_view.GetSlice() == slice;
        return true;
    }
    if (PaperOfCommand(id, &paper))
    {
        state.m_enabled = attached;
        state.m_checked = attached && m_view.GetPaperType() == paper;
        return true;
    }
    if (id == ID_SLICE_NONE || id == ID_RESET_VIEW)
    {
        state.m_enabled = attached;
        // These are one-time actions, not lasting choices, so they carry no check mark.
        state.m_checked = false;
        return true;
    }
    return false;
}

bool CGL3DView::OnOwnCommand(int id)
{
    ESlice slice = eSliceXY;
    EPaperType paper = ePaperWhite;
    if (SliceOfCommand(id, &slice))
        m_view.SetSlice(slice);
    else if (PaperOfCommand(id, &paper))
        m_view.SetPaperType(paper);
    else if (id == ID_SLICE_NONE)
        m_view.NoSliceChanged();
    else if (id == ID_RESET_VIEW)
        m_view.ResetCrossWordValues();
    else
        return false;
    return true;
}
