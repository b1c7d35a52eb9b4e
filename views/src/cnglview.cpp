/*
 * Draws one plane of a crossword as a flat OpenGL board and turns clicks and typing into actions
 * on its cells. DrawCW runs a frame in a fixed order: old lists freed, settings, textures and
 * labels, background, camera, then the board from a display list, with highlights and caption on
 * top. The list is replayed until its key changes, so events that alter what the board shows raise
 * m_content before they ask for a redraw, while camera moves ask for the redraw alone. Clicks go
 * the other way: CellAtPixel sends a ray through the frame that Camera set up.
 */
#include "views/cnglview.h"

#include <algorithm>
#include <cmath>

#include "glcommon.h"
#include "glscene.h"
#include "statebytes.h"

namespace
{

const char kTag[] = "CNGL";

} // namespace

struct CCNGLView::CImpl : cngl::CSceneState
{
    // What m_board was compiled from. Assigning a default key makes the next Board call compile
    // again.
    cngl::CListKey m_boardKey;
    // 0 while there is no list; Board then tries to make one on each frame.
    GLuint m_board = 0;
    unsigned m_content = 1;       // grows with every change of what the board shows
    unsigned m_checkRevision = 0; // of the check marks the board shows

    void ReadSettings(CCNGLView& v)
    {
        cngl::CViewSettings s = cngl::ReadHostSettings(v);
        // The flat board has a fixed dark grey frame, whatever the host's settings hold.
        s.m_frame = cngl::CColour{0.25f, 0.25f, 0.25f};
        s.Clamp();
        SetSettings(s);
    }

    // ---- the passes of a frame
    // Textures, glyph lists and digits where their sources changed.
    cngl::CLabels Resources(CCNGLView& v)
    {
        // A list compiled with the previous textures or glyphs must not be replayed, even if its
        // key would still match, so the key is dropped.
        if (cngl::PrepareResources(v, m_res, m_settings, v.GetCrossWordLCID()))
            m_boardKey = cngl::CListKey();
        return cngl::LabelsOf(v, m_res);
    }
    // The background and its picture.
    void Paper()
    {
        const cngl::CViewSettings& s = m_settings;
        glViewport(0, 0, m_width, m_height);
        glClearColor(s.m_background.r, s.m_background.g, s.m_background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cngl::DrawBackdrop(m_res.m_textures[4], s.TextureOptions(), s.m_tiling[4].first,
                           s.m_tiling[4].second, cngl::CColour{1.0f, 1.0f, 1.0f});
    }
    // The board fills the view; turned, its corners may leave it.
    void Camera(const cngl::CPlane& plane)
    {
        // Half the longer side and a margin: 15 by 11 cells give 7.5 + 0.6 = 8.1. Half the
        // diagonal is about 9.3, which is why turned corners can leave the view.
        const float radius =
            0.5f * std::max(static_cast<float>(plane.m_columns), static_cast<float>(plane.m_rows)) +
            0.6f;
        // Rows run downwards, so y is negative on the board; CellAtPixel turns the sign back.
        const QVector3D centre(plane.m_columns * 0.5f, -plane.m_rows * 0.5f, 0.0f);
        m_frame.Set(m_width, m_height, m_camera, centre, radius);
        cngl::SetLight(m_settings.m_light);
        // The fog spans the depth of the board. It needs m_distance, so it has to follow
        // m_frame.Set.
        cngl::SetFog(m_settings.m_fog, m_settings.m_background, m_frame.m_distance - radius,
                     m_frame.m_distance + radius);
        glEnable(GL_DEPTH_TEST);
        // With GL_LEQUAL a later drawing at the same depth still shows; the default GL_LESS would
        // reject it.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // Cells, letters and numbers: one compiled list, made anew when what it
    // shows changed.
    void Board(CCW& cw, const cngl::CPlane& plane, const cngl::CLabels& labels,
               const CCNSolverView& checks)
    {
        // The check marks count their own changes. A new revision is passed on to m_content, which
        // makes the key below differ.
        if (checks.CheckRevision() != m_checkRevision)
        {
            m_checkRevision = checks.CheckRevision();
            ++m_content;
        }
        const cngl::CListKey key = cngl::CListKey::Of(m_settings, plane, m_content, labels.m_base);
        if (!(key == m_boardKey) || m_board == 0)
        {
            // An existing name is reused, as glNewList replaces the contents. When glGenLists
            // answers 0, nothing is drawn and the key stays as it was.
            if (m_board == 0)
                m_board = glGenLists(1);
            if (m_board != 0)
            {
                glNewList(m_board, GL_COMPILE);
                cngl::DrawFlatBoard(cw, plane, m_settings, m_res, labels, checks);
                glEndList();
                m_boardKey = key;
            }
        }
        if (m_board != 0)
            glCallList(m_board);
    }
};

CCNGLView::CCNGLView() : CCNSolverView(eViewOpenGL), m_impl(std::make_unique<CImpl>()) {}

CCNGLView::~CCNGLView() = default;

bool CCNGLView::ShareLists()
{
    return false;
}

// ---------------------------------------------------------------------------
// The crossword

void CCNGLView::AttachCW(CCW* cw, bool reset)
{
    // The old crossword goes first, so it is gone even when AttachFocus refuses the new one.
    if (m_pCW != nullptr)
        DetachCW();
    if (!AttachFocus(cw, reset))
        return;
    m_impl->Attached(*cw, reset, cngl::CCamera());
    RedrawAll();
}

CCW* CCNGLView::DetachCW()
{
    CCW* cw = Unregister();
    // m_boardKey keeps its old value here; the raised counter and the zeroed list name each make
    // Board compile afresh for the next crossword.
    ++m_impl->m_content;
    // The board of a big crossword holds much memory: free it now when the
    // context can be had, else with the next frame.
    if (m_impl->m_board != 0)
    {
        if (m_impl->m_ready && MakeCurrent())
        {
            glDeleteLists(m_impl->m_board, 1);
            ReleaseCurrent();
        }
        else
            m_impl->m_res.m_pendingLists.push_back({m_impl->m_board, 1});
        // Zeroed on both paths, so that FreeGL cannot delete the same list a second time.
        m_impl->m_board = 0;
    }
    return cw;
}

void CCNGLView::RedrawAll()
{
    // Without the raised counter the redraw would only replay the old list.
    ++m_impl->m_content;
    RedrawWait2();
}

// ---------------------------------------------------------------------------
// State: the focus, then the camera

unsigned CCNGLView::GetSaveDataSize()
{
    // The field count must agree with what GetSaveData writes and with what SetSaveData expects.
    return cnstate::RecordSize(kFocusFields + cngl::kCameraFields);
}

void CCNGLView::GetSaveData(unsigned char* data)
{
    cnstate::CWriter w(kTag, cnstate::kVersion);
    // Focus first, then camera: SetSaveData reads them in this order.
    WriteFocus(w);
    cngl::WriteCamera(w, m_impl->m_camera);
    w.CopyTo(data);
}

bool CCNGLView::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFocusFields + cngl::kCameraFields);
    // Everything is read into locals and applied only once the reader is satisfied, so a damaged
    // record leaves focus and camera as they were.
    const CCNFocus focus = ReadFocus(r);
    cngl::CCamera camera;
    cngl::ReadCamera(r, camera);
    if (!r.Ok())
        return false;
    RestoreFocus(focus);
    m_impl->m_camera = camera;
    RedrawAll();
    return true;
}

// ---------------------------------------------------------------------------
// Rendering

bool CCNGLView::IsGLReady() const
{
    return m_impl->m_ready;
}

void CCNGLView::InitGL()
{
    // A list name from an earlier context means nothing in a new one, so it is forgotten here and
    // deleted only in FreeGL.
    m_impl->m_board = 0;
    m_impl->m_boardKey = cngl::CListKey();
    m_impl->InitGL();
}

void CCNGLView::FreeGL()
{
    // A second call ends here. Otherwise the context must be current, as glDeleteLists works on
    // that one.
    if (!m_impl->m_ready)
        return;
    if (m_impl->m_board != 0)
        glDeleteLists(m_impl->m_board, 1);
    m_impl->m_board = 0;
    m_impl->m_boardKey = cngl::CListKey();
    m_impl->m_res.Free();
    m_impl->m_ready = false;
}

void CCNGLView::ResizeWinow(int width, int height)
{
    m_impl->Resize(width, height);
}

void CCNGLView::DrawCW()
{
    CImpl& d = *m_impl;
    if (!d.CanDraw())
        return;
    // DetachCW may have left lists here because it could not get the context.
    d.m_res.FreePending();
    // Settings come before Resources, which prepares the textures and labels from them.
    if (d.SettingsStale())
        d.ReadSettings(*this);
    const cngl::CLabels labels = d.Resources(*this);
    // Painted before the test for a crossword, so an empty view still gets its background.
    d.Paper();
    if (m_pCW == nullptr)
        return;
    CCW& cw = *m_pCW;
    const ESlice slice = m_focus.m_slice;
    cngl::CPlane plane;
    plane.m_columns = std::clamp(CCNFocus::Columns(cw, slice), 0, cngl::kMaxBoxSide);
    plane.m_rows = std::clamp(CCNFocus::Rows(cw, slice), 0, cngl::kMaxBoxSide);
    plane.m_slice = slice;
    plane.m_layer = m_focus.m_layer;
    if (plane.m_columns <= 0 || plane.m_rows <= 0)
        return;
    d.Camera(plane);
    d.Board(cw, plane, labels, *this);
    // Highlights stay out of the compiled list; moving the focus within a layer therefore costs no
    // new list.
    if (d.m_showFocus)
        cngl::DrawFlatHighlights(cw, plane, d.m_settings, d.m_res, m_focus);
    // A crossword one cell deep in Z gets no caption.
    if (cw.GetCWSizeZ() > 1)
        cngl::DrawPlaneCaption(d.m_res, plane, CCNFocus::Layers(cw, slice), d.m_width, d.m_height,
                               d.m_settings.m_backgroundLight);
}

// ---------------------------------------------------------------------------
// Input

void CCNGLView::LetterTyped(unsigned char ch)
{
    // The test sees the character as typed; only an accepted one is put into upper case.
    if (TakesLetter(ch))
        TypeLetter(ToUpperInCrosswordLocale(ch));
}

// Cuts the ray through the pixel with the plane at the height of the tile tops, then turns the hit
// into a column and a row of the shown layer. cell may be null when only the answer matters.
bool CCNGLView::CellAtPixel(int x, int y, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    QVector3D origin, direction;
    // A ray almost parallel to the board has no usable hit, and the division below would run off
    // to huge values.
    if (!m_impl->m_frame.Ray(x, y, &origin, &direction) || std::fabs(direction.z()) < 1e-6f)
        return false;
    CCW& cw = *m_pCW;
    const ESlice s = m_focus.m_slice;
    // The tops of the tiles.
    const float top = cngl::FlatTileTop(m_impl->m_settings.m_level);
    // With top at 0.2, an origin at z = 10.2 and a direction of z = -0.5, t is -10 / -0.5 = 20. A
    // negative t puts the plane behind the start of the ray.
    const float t = (top - origin.z()) / direction.z();
    if (t < 0.0f)
        return false;
    const QVector3D hit = origin + direction * t;
    // floor, not a plain cast: a hit at x = -0.3 becomes -1 and is refused, where a cast would
    // give column 0. A hit at y = -2.4 is row 2.
    const int column = static_cast<int>(std::floor(hit.x()));
    const int row = static_cast<int>(std::floor(-hit.y()));
    if (column < 0 || row < 0 || column >= CCNFocus::Columns(cw, s) || row >= CCNFocus::Rows(cw, s))
        return false;
    if (cell != nullptr)
        *cell = CCNFocus::CellAt(column, row, m_focus.m_layer, s);
    return true;
}

void CCNGLView::ProcessSelection(CNPoint point)
{
    // The point holds pixels in x and y, not a cell; a click beside the board changes nothing.
    CNPoint cell;
    if (CellAtPixel(point.x, point.y, &cell))
        CellClicked(cell);
}

// ---------------------------------------------------------------------------
// Camera

void CCNGLView::RotateAroundX(int angle, bool redraw)
{
    // The camera moves around the compiled list, so m_content stays. With redraw false, several
    // moves can share one frame.
    m_impl->m_camera.RotateX(angle);
    if (redraw)
        RedrawWait1();
}

void CCNGLView::RotateAroundY(int angle, bool redraw)
{
    m_impl->m_camera.RotateY(angle);
    if (redraw)
        RedrawWait1();
}

void CCNGLView::TranslateX(float distance, bool redraw)
{
    m_impl->m_camera.TranslateX(distance);
    if (redraw)
        RedrawWait1();
}

void CCNGLView::TranslateY(float distance, bool redraw)
{
    m_impl->m_camera.TranslateY(distance);
    if (redraw)
        RedrawWait1();
}

void CCNGLView::ScaleIn(float step, bool redraw)
{
    m_impl->m_camera.Scale(step);
    if (redraw)
        RedrawWait1();
}

void CCNGLView::ScaleOut(float step, bool redraw)
{
    m_impl->m_camera.Scale(-step);
    if (redraw)
        RedrawWait1();
}

float CCNGLView::GetScale()
{
    return m_impl->m_camera.m_scale;
}

// ---------------------------------------------------------------------------
// The plane

bool CCNGLView::SetLayer(int layer)
{
    return ChangeLayer(layer,
                       [this]
                       {
                           ++m_impl->m_content;
                           RedrawWait6();
                       });
}

void CCNGLView::SetShowFocus(bool show)
{
    // Asks for no redraw: the change shows with the next frame.
    m_impl->m_showFocus = show;
}

// ---------------------------------------------------------------------------
// Notifications

void CCNGLView::FocusMoved(int layerBefore)
{
    // Another layer shows other cells and needs a new list; within the layer only the highlights
    // move.
    if (layerBefore != m_focus.m_layer)
        ++m_impl->m_content;
    RedrawWait1();
}

void CCNGLView::SelectItem(CCNBase*, int item)
{
    // Kept before FollowItem can change the focus, so that FocusMoved can compare the two layers.
    const int layer = m_focus.m_layer;
    if (FollowItem(item))
        FocusMoved(layer);
}

void CCNGLView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    const int layer = m_focus.m_layer;
    if (FollowFocus(cell, word, dir))
        FocusMoved(layer);
}

void CCNGLView::ChangeLetter(int)
{
    RedrawAll();
}

void CCNGLView::ChangeLetter(CNPoint, CNPoint next, EFocusMove dir)
{
    if (!FollowLetter(next, dir))
        return;
    ++m_impl->m_content;
    RedrawWait5();
}

void CCNGLView::MarkKreuzLetterChanged(CNPoint cell)
{
    ++m_impl->m_content;
    RedrawWait4(cell.x, cell.y, cell.z);
}

void CCNGLView::ChangeWord()
{
    RedrawAll();
}

void CCNGLView::ChangeSlice(CCNBase*, ESlice slice)
{
    if (!FollowSlice(slice))
        return;
    ++m_impl->m_content;
    RedrawWait3(m_focus.m_slice);
}

void CCNGLView::NoSlice(CCNBase*, bool)
{
    // The flat view always shows one plane.
    RedrawWait6();
}

void CCNGLView::ChangeMovement(EFocusMove dir, int word)
{
    // The typing axis turns in the cell: the plane stays.
    if (FollowMovement(dir, word))
        RedrawWait1();
}

void CCNGLView::SourceDataChanged()
{
    m_impl->SourceChanged();
    RedrawAll();
}
