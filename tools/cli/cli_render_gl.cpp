/*
 * Renders a crossword with the program's OpenGL views, without a window, and saves the picture as
 * a PNG. PrepareOpenGL has to run first, because it picks the Qt platform while no application
 * object exists yet. RenderOpenGL then makes a context, an offscreen surface and a framebuffer,
 * chooses the cube or the flat view and hands it to Draw. Draw takes the view through its whole
 * life, from InitGL to DetachCW, and reads the pixels back in between. The surface class is how a
 * view gets at that context and framebuffer.
 */
#include "cli_render_gl.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include "appviews/glhost.h"
#include "command.h"
#include "lang/langpack.h"

namespace cli
{

namespace
{

// The offscreen framebuffer the views draw into.
class COffscreenSurface : public CGLSurface
{
public:
    COffscreenSurface(QOpenGLContext& context, QOffscreenSurface& surface,
                      QOpenGLFramebufferObject& fbo)
        : m_context(context), m_surface(surface), m_fbo(fbo)
    {
    }
    bool MakeCurrent() override
    {
        if (!m_context.makeCurrent(&m_surface))
            return false;
        // Making the context current does not select this framebuffer by itself; without the bind
        // the views would draw into the surface's own buffer and toImage would not see it.
        m_fbo.bind();
        return true;
    }
    // The context stays current on purpose: glFinish, the read-back and FreeGL in Draw still need
    // it after the view has drawn.
    void ReleaseCurrent() override {}
    void Redraw(bool) override {}
    bool IsActiveTab() override { return true; }
    bool ShareLists() override { return false; }

private:
    QOpenGLContext& m_context;
    QOffscreenSurface& m_surface;
    QOpenGLFramebufferObject& m_fbo;
};

// setup chooses the slice and layer once the crossword is attached.
template <class V, class F>
QImage Draw(V& view, CCW& cw, const CGLPicture& p, COffscreenSurface& surface,
            QOpenGLFramebufferObject& fbo, F setup)
{
    surface.MakeCurrent();
    view.InitGL();
    view.ResizeWinow(p.m_width, p.m_height);
    view.AttachCW(&cw, true);
    view.SetShowFocus(false);
    setup(view);
    // An angle of 0 makes no call, so the view keeps the orientation it has after setup.
    if (p.m_rotateX != 0)
        view.RotateAroundX(p.m_rotateX, false);
    if (p.m_rotateY != 0)
        view.RotateAroundY(p.m_rotateY, false);
    view.DrawCW();
    QOpenGLContext::currentContext()->functions()->glFinish();
    // The pixels are copied into ordinary memory here, so the image outlives both the view's GL
    // objects and the framebuffer.
    QImage image = fbo.toImage();
    view.FreeGL();
    view.DetachCW();
    return image;
}

} // namespace

bool PrepareOpenGL()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == 0)
    {
        std::fprintf(stderr, "crucinet-cli render: the OpenGL views need a display (an X server "
                             "or Xvfb, e.g. xvfb-run); DISPLAY is not set\n");
        return false;
    }
    // When the display cannot be reached Qt falls back to the offscreen
    // platform, where no context is made; that is reported, not a crash.
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    CNSetOpenGLDefaults();
    return true;
}

int RenderOpenGL(CCW& cw, CViewFrame& frame, const CGLPicture& p)
{
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    // The platform test comes first, so on the offscreen fallback no context is even tried.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !context.create())
    {
        std::fprintf(stderr, "crucinet-cli render: no OpenGL context can be made on display '%s'\n",
                     std::getenv("DISPLAY"));
        return eExitUsage;
    }
    surface.create();
    // Core profiles and OpenGL ES have no fixed-function pipeline, so a context of either kind is
    // turned away although it was made current.
    if (!context.makeCurrent(&surface) ||
        context.format().profile() == QSurfaceFormat::CoreProfile || context.isOpenGLES())
    {
        std::fprintf(stderr, "crucinet-cli render: the OpenGL context cannot draw the views\n");
        return eExitUsage;
    }
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    // Four samples per pixel smooth the edges; toImage resolves them to one.
    format.setSamples(4);
    QOpenGLFramebufferObject fbo(p.m_width, p.m_height, format);
    if (!fbo.isValid())
    {
        std::fprintf(stderr, "crucinet-cli render: no framebuffer of %d x %d\n", p.m_width,
                     p.m_height);
        return eExitUsage;
    }
    COffscreenSurface target(context, surface, fbo);
    CFixedGLViewFrame gl;
    gl.m_dataDirectory = CNDataDirectory();
    gl.m_settings.GlFlag = p.m_check;
    CGLHost host(frame, gl, target);

    QImage image;
    if (p.m_cube)
    {
        // Without a slice the whole cube; with one, cut open at its layer.
        CHosted3DView view(host);
        // Written to the caller's crossword before Draw attaches it, and not put back afterwards.
        cw.m_showSlice = p.m_slice;
        image = Draw(view, cw, p, target, fbo,
                     [&](CCNGL3DView& v)
                     {
                         if (!p.m_slice)
                             return;
                         v.SetSlice(p.m_sliceAxis);
                         v.SetLayer(p.m_layer);
                     });
    }
    else
    {
        CHostedFlatGLView view(host);
        image = Draw(view, cw, p, target, fbo,
                     [&](CCNGLView& v)
                     {
                         // The flat view is given an axis and a layer even when no slice was asked
                         // for; the defaults then show layer 0 of the XY plane.
                         v.SliceChanged(p.m_sliceAxis);
                         v.SetLayer(p.m_layer);
                     });
    }
    context.doneCurrent();
    if (image.isNull() || !image.save(QString::fromStdString(p.m_out), "PNG"))
    {
        std::fprintf(stderr, "%s: the picture cannot be written\n", p.m_out.c_str());
        return eExitUsage;
    }
    return eExitOk;
}

} // namespace cli
