/*
 * Adds three slice commands to an OpenGL crossword window; both command handlers answer false for
 * other ids, leaving those to the caller.
 */
#include "appviews/appcwglview.h"

#include "lang/stringids.h"

CAppCWGLView::CAppCWGLView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent)
    : CGLCrosswordWindow(frame, gl, parent)
{
    setObjectName(QStringLiteral("CAppCWGLView"));
    setAccessibleName(QString::fromStdString(frame.Text(eStrViewGL)));
}

CAppCWGLView::~CAppCWGLView()
{
    // Runs while this class is still whole; after the body ends, virtual calls no longer reach its
    // overrides.
    ShutDownGL();
}

namespace
{

ESlice SliceOfCommand(int id)
{
    // Falls back to eSliceXY, so callers test the id first.
    return id == ID_SLICE_YZ ? eSliceYZ : id == ID_SLICE_XZ ? eSliceXZ : eSliceXY;
}

} // namespace

bool CAppCWGLView::UpdateOwnCommand(int id, CCommandState& state)
{
    if (id != ID_SLICE_YZ && id != ID_SLICE_XZ && id != ID_SLICE_XY)
        return false;
    const ESlice s = SliceOfCommand(id);
    state.m_enabled = m_view.IsCrossWord() && m_view.IsAvailableSlice(s);
    state.m_checked = state.m_enabled && m_view.GetSlice() == s;
    return true;
}

bool CAppCWGLView::OnOwnCommand(int id)
{
    if (id != ID_SLICE_YZ && id != ID_SLICE_XZ && id != ID_SLICE_XY)
        return false;
    m_view.SliceChanged(SliceOfCommand(id));
    return true;
}
