// CGL3DView: the window of the crossword as a cube of cells (layout kind
// 7). It owns a CCNGL3DView. Its slice commands name the planes the other
// way round than the flat views (ID_SLICE_YZ shows XY, ID_SLICE_XZ XZ, ID_SLICE_XY YZ); it adds
// the slice display (ID_SLICE_NONE), the camera reset (ID_RESET_VIEW) and
// the paper types (ID_PAPER_WHITE, ID_PAPER_TEXTURED, ID_PAPER_NONE).
#pragma once

#include "appviews/glwindow.h"

class CGL3DView : public CGLCrosswordWindow
{
public:
    CGL3DView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent = nullptr);
    ~CGL3DView() override;

    CCNGL3DView& View() { return m_view; }
    bool DocView(EDocView& view) const override
    {
        view = eDocView3D;
        return true;
    }
    void ViewActivated() override { m_view.ViewActivated(); }
    QSize sizeHint() const override { return QSize(400, 300); }

protected:
    COps& Ops() override { return m_ops; }
    bool UpdateOwnCommand(int id, CCommandState& state) override;
    bool OnOwnCommand(int id) override;
    void InitView() override { m_view.InitGL(); }
    void ResizeView(int width, int height) override { m_view.ResizeWinow(width, height); }
    void DrawView() override { m_view.DrawCW(); }
    void FreeView() override { m_view.FreeGL(); }

private:
    CHosted3DView m_view{m_host};
    CGLOps<CCNGL3DView> m_ops{m_view};
};
