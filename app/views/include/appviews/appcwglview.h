// CAppCWGLView: the window of the flat crossword drawn with OpenGL (layout
// kind 8). It owns a CCNGLView; the same menu command selects the slices
// of the flat views (ID_SLICE_YZ, ID_SLICE_XZ, ID_SLICE_XY).
#pragma once

#include "appviews/glwindow.h"

class CAppCWGLView : public CGLCrosswordWindow
{
public:
    CAppCWGLView(CViewFrame& frame, CGLViewFrame& gl, QWidget* parent = nullptr);
    ~CAppCWGLView() override;

    CCNGLView& View() { return m_view; }
    bool DocView(EDocView& view) const override
    {
        view = eDocViewGL;
        return true;
    }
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
    CHostedFlatGLView m_view{m_host};
    CGLOps<CCNGLView> m_ops{m_view};
};
