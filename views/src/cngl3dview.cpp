/*
 * Draws a crossword as a box of cells with OpenGL and keeps that picture in step with the
 * crossword. DrawCW runs a frame in a fixed order: settings, resources, paper, camera, shadows,
 * cells and labels, then the slice. Cells and labels come from display lists kept per layer, part
 * and face, and a list is compiled again when its key no longer matches the versions that Changed
 * and ChangedAll raise. Notification and camera methods change state and can ask for a redraw, but
 * leave the drawing to DrawCW. Lists no longer wanted are queued, because deleting them needs a
 * current context.
 */
#include "views/cngl3dview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "glcommon.h"
#include "glscene.h"
#include "statebytes.h"

namespace
{

// GetSaveData writes this tag and SetSaveData hands it to its reader, so both sides must go on
// using the same one.
const char kTag[] = "CNG3";
// Letters are left out while a cell is smaller on screen than this (in
// device pixels), the grid while it is smaller than kOutlinePixels: neither
// could be read, and they cost most of a frame.
constexpr float kLetterPixels = 9.0f;
constexpr float kOutlinePixels = 16.0f;
// Numbers need the biggest cells of the three: at 18 pixels a cell has its grid and its letter,
// but no number yet.
constexpr float kNumberPixels = 20.0f;

// The starting pose, shared by the constructor, AttachCW and ResetCrossWordValues so that a reset
// looks just like a fresh view.
cngl::CCamera DefaultCamera()
{
    cngl::CCamera c;
    c.m_rotX = 25.0f;
    c.m_rotY = -35.0f;
    return c;
}

// One compiled layer and the key it was compiled under. A zero m_list means nothing is compiled
// yet, whatever the key says.
struct CCachedList
{
    GLuint m_list = 0;
    cngl::CListKey m_key;
};

// One list per layer, part and face direction: a frame calls only the
// directions that can face the eye.
const cngl::EFace kFaces[6] = {cngl::eFaceLeft, cngl::eFaceRight, cngl::eFaceBottom,
                               cngl::eFaceTop,  cngl::eFaceBack,  cngl::eFaceFront};

// Where the eye is along the axis, in layers.
float EyeLayer(ESlice axis, const QVector3D& eye)
{
    // Layers count along +x but along -y and -z, hence the signs. An eye at z 5 gives -5 for the
    // XY axis, which is in front of layer 0.
    return axis == eSliceYZ ? eye.x() : axis == eSliceXZ ? -eye.y() : -eye.z();
}

// Which cells a frame shows solid: in slice mode the plane and the layers
// behind it, seen from the eye.
cngl::CCubeView CubeView(CCW& cw, const CCNFocus& focus, bool showSlice, const QVector3D& eye,
                         int plane)
{
    cngl::CCubeView view;
    // A slice the crossword does not offer falls back to the whole box along XY, the same choice
    // that Camera makes when it counts the layers.
    view.m_slice = showSlice && cw.IsAvailableSlice(focus.m_slice);
    view.m_axis = view.m_slice ? focus.m_slice : eSliceXY;
    view.m_plane = plane;
    // The eye is compared with the middle of the plane's layer. For plane 2 that is 2.5: an eye at
    // layer -5 gives -1, an eye at layer 9 gives 1.
    view.m_eyeSide = EyeLayer(view.m_axis, eye) > static_cast<float>(view.m_plane) + 0.5f ? 1 : -1;
    return view;
}

} // namespace

// The view's private state. The first fields last between frames; those under the frame heading
// are filled by DrawCW, Resources and Camera, and the passes rely on them, so no pass may run
// before Camera has answered true.
struct CCNGL3DView::CImpl : cngl::CSceneState
{
    bool m_showSlice = false;
    bool m_lettersDrawn = false;
    EPaperType m_paper = ePaperWhite;
    // Compiled layers by (kind, axis, layer).
    std::map<int, CCachedList> m_lists;
    // Content versions per axis and layer, and of the whole crossword.
    std::array<std::array<unsigned, cngl::kMaxBoxSide + 2>, 3> m_versions{};
    // Part of every list's key through m_common, so raising it makes all lists stale at once
    // without touching the map.
    unsigned m_all = 1;
    unsigned m_checkRevision = 0; // of the check marks the lists show

    // ---- the frame being drawn
    CCW* m_cw = nullptr;
    // List dereferences this while compiling, so DrawCW sets it before any pass runs.
    const CCNSolverView* m_checks = nullptr; // whose check marks the letters show
    int m_x = 0, m_y = 0, m_z = 0;
    float m_radius = 1.0f;
    cngl::CCubeView m_view;
    int m_layers = 0;         // along the view's axis
    QVector3D m_eye;          // in the world
    std::vector<int> m_order; // the layers, nearest to the eye first
    cngl::CLabels m_labels;
    // Computed once per frame by Camera; List copies it and adds only what differs from one list
    // to the next.
    cngl::CListKey m_common; // what every list of the frame depends on
    float m_cellPixels = 0.0f;

    CImpl() { m_camera = DefaultCamera(); }

    // Packs the five values into one map key as mixed digits. Kind 1, part 2, face 3, axis 1,
    // layer 5 gives 6, then 39, then 118, then 118 * 64 + 5 = 7557. The ids stay distinct only
    // while part is below 4, face below 6, axis below 3 and layer below 64.
    static int ListId(cngl::ECubeKind kind, cngl::ECubePart part, int face, ESlice axis, int layer)
    {
        return (((static_cast<int>(kind) * 4 + static_cast<int>(part)) * 6 + face) * 3 +
                static_cast<int>(axis)) *
                   64 +
               layer;
    }
    // List also asks for the layers on both sides, so -1 and one past the last layer do come in
    // here; outside the range the answer is a constant 0.
    unsigned Version(ESlice axis, int layer) const
    {
        if (layer < 0 || layer >= cngl::kMaxBoxSide)
            return 0;
        return m_versions[static_cast<size_t>(axis)][static_cast<size_t>(layer)];
    }
    // Moves the list names to the pending queue instead of deleting them, so it can run without a
    // current context. The names are released later by FreePending.
    void DropLists(std::vector<std::pair<GLuint, int>>& pending)
    {
        for (auto& [id, cached] : m_lists)
            if (cached.m_list != 0)
                pending.push_back({cached.m_list, 1});
        m_lists.clear();
    }

    void ReadSettings(CCNGL3DView& v);
    // ---- the passes of a frame
    // Textures, glyph lists and digits where their sources changed.
    void Resources(CCNGL3DView& v);
    // The paper behind the cube; answers the colour it clears to, and
    // whether dark text reads on it.
    cngl::CColour Paper(bool* lightBackground);
    // Camera, light and fog for the cube, and which of its cells are solid;
    // false when the box is empty.
    bool Camera(CCW& cw, const CCNFocus& focus, const cngl::CColour& clear);
    // The floor and the shadow of the cells on it.
    void Shadows();
    // The faces of the cells (all of them for the shadow), and the grid
    // where a cell is big enough to show it.
    void Cells(bool allFaces);
    // Letters and numbers, where a cell is big enough to read them.
    void Labels();
    // In slice mode: the faint cells cut away, and the plane's caption.
    void Slice(bool lightBackground);

    // One part of the layers that are ghosts or not, in the order of m_order.
    void Part(cngl::ECubePart part, bool ghosts, bool allFaces);
    GLuint List(cngl::ECubeKind kind, cngl::ECubePart part, int face, int layer);
    // The world box of layer k along the view's axis.
    void Slab(int k, QVector3D* low, QVector3D* high) const;
};

void CCNGL3DView::CImpl::ReadSettings(CCNGL3DView& v)
{
    cngl::CViewSettings s = cngl::ReadHostSettings(v);
    unsigned char frame[3];
    v.GetGlColor4b(frame);
    s.m_frame = cngl::CColour::FromBytes(frame);
    s.m_paper = cngl::HostPath(v, &CCNGL3DView::GetPaperTexturePath);
    s.Clamp();
    // Applied after Clamp, so that it has the last word: a gap of 0 becomes 0.02, and a cell then
    // fills 0.98 of its unit.
    s.m_gap = std::max(s.m_gap, 0.02f);
    SetSettings(s);
}

void CCNGL3DView::CImpl::Resources(CCNGL3DView& v)
{
    // New resources make every compiled list stale. This has to come before Camera, which copies
    // m_all into the frame's common key.
    if (cngl::PrepareResources(v, m_res, m_settings, v.GetCrossWordLCID()))
        ++m_all;
    m_labels = cngl::LabelsOf(v, m_res);
}

cngl::CColour CCNGL3DView::CImpl::Paper(bool* lightBackground)
{
    const cngl::CViewSettings& s = m_settings;
    const cngl::CTextureOptions options = s.TextureOptions();
    const cngl::CColour white{1.0f, 1.0f, 1.0f};
    const cngl::CColour clear = m_paper == ePaperNone ? s.m_background : white;
    glViewport(0, 0, m_width, m_height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    // Shadows counts on a stencil cleared to 0. The depth clear obeys the depth mask, so each pass
    // that turns the mask off must turn it on again before the next frame.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    *lightBackground = true;
    if (m_paper == ePaperTexture)
        cngl::DrawBackdrop(m_res.m_paper, options, 1, 1, white);
    else if (m_paper == ePaperNone)
    {
        // Without paper the host's background is drawn, and only then does the setting decide
        // whether dark text can be read on it; the other papers keep the answer true.
        cngl::DrawBackdrop(m_res.m_textures[4], options, s.m_tiling[4].first, s.m_tiling[4].second,
                           white);
        *lightBackground = s.m_backgroundLight;
    }
    return clear;
}

bool CCNGL3DView::CImpl::Camera(CCW& cw, const CCNFocus& focus, const cngl::CColour& clear)
{
    m_cw = &cw;
    // The sides are cut to kMaxBoxSide because the version tables are sized by it. An empty side
    // ends the frame with only the paper drawn.
    m_x = std::clamp(cw.GetCWSizeX(), 0, cngl::kMaxBoxSide);
    m_y = std::clamp(cw.GetCWSizeY(), 0, cngl::kMaxBoxSide);
    m_z = std::clamp(cw.GetCWSizeZ(), 0, cngl::kMaxBoxSide);
    if (m_x <= 0 || m_y <= 0 || m_z <= 0)
        return false;
    const cngl::CViewSettings& s = m_settings;
    // Half the box's diagonal plus a margin. A box of 3 x 4 x 12 has the diagonal 13 and so the
    // radius 7. Fog and the floor's border are measured from this value too.
    m_radius = 0.5f * std::sqrt(static_cast<float>(m_x * m_x + m_y * m_y + m_z * m_z)) + 0.5f;
    const QVector3D centre(m_x * 0.5f, -m_y * 0.5f, -m_z * 0.5f);
    m_frame.Set(m_width, m_height, m_camera, centre, m_radius);
    cngl::SetLight(s.m_light);
    // Fog runs from the nearest to the farthest point of the sphere around the box: with radius 7
    // and distance 20, from 13 to 27. It fades to the clear colour, so distant cells sink into the
    // background.
    cngl::SetFog(s.m_fog, clear, m_frame.m_distance - m_radius, m_frame.m_distance + m_radius);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later pass draw on a surface of the same depth, which a strict
    // comparison would reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    bool invertible = false;
    // The eye is the origin of eye space, so mapping the origin through the inverse matrix gives
    // its place in the world.
    m_eye = m_frame.m_modelView.inverted(&invertible).map(QVector3D());
    const bool slice = m_showSlice && cw.IsAvailableSlice(focus.m_slice);
    m_layers = CCNFocus::Layers(cw, slice ? focus.m_slice : eSliceXY);
    m_view = CubeView(cw, focus, m_showSlice, m_eye,
                      std::clamp(focus.m_layer, 0, std::max(0, m_layers - 1)));
    // Nearest layers first: the software renderer then skips most hidden
    // pixels before shading them.
    m_order.resize(static_cast<size_t>(std::max(0, m_layers)));
    for (int k = 0; k < m_layers; ++k)
        m_order[static_cast<size_t>(k)] = k;
    // Sorted by distance from the eye to each layer's middle. With four layers and the eye at
    // layer 10 the order is 3, 2, 1, 0; with the eye at -5 it is 0, 1, 2, 3. An eye between the
    // layers of the box starts with the layer around it.
    const float eyeLayer = EyeLayer(m_view.m_axis, m_eye);
    std::sort(m_order.begin(), m_order.end(),
              [eyeLayer](int a, int b)
              { return std::fabs(a + 0.5f - eyeLayer) < std::fabs(b + 0.5f - eyeLayer); });
    // The plane record only carries the box sizes and the axis into the key here: its last field
    // holds the depth m_z, not a plane number. The camera is not part of the key, so turning the
    // box replays compiled lists.
    m_common =
        cngl::CListKey::Of(s, cngl::CPlane{m_x, m_y, m_view.m_axis, m_z}, m_all, m_labels.m_base);
    m_cellPixels = m_frame.PixelsPerUnit() * (1.0f - s.m_gap);
    return true;
}

// Answers the compiled list for one face direction of a layer and compiles it first when it is new
// or stale. It works lazily: a layer or direction that is not drawn costs nothing, even after
// ChangedAll.
GLuint CCNGL3DView::CImpl::List(cngl::ECubeKind kind, cngl::ECubePart part, int face, int layer)
{
    cngl::CListKey key = m_common;
    key.Add(kind).Add(part).Add(face).Add(layer);
    // The versions of both neighbours count as well, so a changed cell in layer 4 also renews the
    // lists of layers 3 and 5.
    for (int k = layer - 1; k <= layer + 1; ++k)
        key.Add(Version(m_view.m_axis, k));
    CCachedList& cached = m_lists[ListId(kind, part, face, m_view.m_axis, layer)];
    if (cached.m_list != 0 && cached.m_key == key)
        return cached.m_list;
    // A stale list keeps its name and gets new contents, so repeated edits do not use up list
    // names.
    if (cached.m_list == 0)
        cached.m_list = glGenLists(1);
    // No name could be had. Part skips a zero, and the next frame tries again because the key was
    // not stored.
    if (cached.m_list == 0)
        return 0;
    glNewList(cached.m_list, GL_COMPILE);
    cngl::DrawCubeLayer(*m_cw, m_view.m_axis, layer, kind, part, kFaces[face], m_settings, m_res,
                        m_labels, *m_checks);
    glEndList();
    cached.m_key = key;
    return cached.m_list;
}

void CCNGL3DView::CImpl::Slab(int k, QVector3D* low, QVector3D* high) const
{
    *low = QVector3D(0.0f, -static_cast<float>(m_y), -static_cast<float>(m_z));
    *high = QVector3D(static_cast<float>(m_x), 0.0f, 0.0f);
    // Starts from the whole box and narrows one axis to a single layer. Layer 2 of an XZ view
    // spans y from -3 to -2, because rows run downwards.
    switch (m_view.m_axis)
    {
    case eSliceYZ:
        low->setX(static_cast<float>(k));
        high->setX(static_cast<float>(k + 1));
        break;
    case eSliceXZ:
        low->setY(-static_cast<float>(k + 1));
        high->setY(-static_cast<float>(k));
        break;
    default:
        low->setZ(-static_cast<float>(k + 1));
        high->setZ(-static_cast<float>(k));
        break;
    }
}

void CCNGL3DView::CImpl::Part(cngl::ECubePart part, bool ghosts, bool allFaces)
{
    // Walks the layers nearest first and replays the lists of those that match the ghost flag. A
    // direction turned away from the eye is skipped before List is asked, so it is not compiled
    // either.
    for (const int k : m_order)
    {
        const cngl::ECubeKind kind = m_view.KindOf(k);
        if ((kind == cngl::eCubeGhost) != ghosts)
            continue;
        QVector3D low, high;
        Slab(k, &low, &high);
        for (int f = 0; f < 6; ++f)
            if (allFaces || cngl::FaceSeenFrom(kFaces[f], m_eye, low, high))
                if (const GLuint l = List(kind, part, f, k))
                    glCallList(l);
    }
}

void CCNGL3DView::CImpl::Cells(bool allFaces)
{
    Part(cngl::eCubeCells, false, allFaces);
    // allFaces marks the shadow pass, where colour is masked out and outlines would be wasted
    // work.
    if (m_settings.m_showGrid && m_cellPixels >= kOutlinePixels && !allFaces)
        Part(cngl::eCubeOutlines, false, false);
}

void CCNGL3DView::CImpl::Labels()
{
    const cngl::CViewSettings& s = m_settings;
    const bool letters = s.m_showLetters && m_cellPixels >= kLetterPixels;
    // One list holds the numbers for all three settings, so any one of them is enough to ask for
    // it.
    const bool numbers =
        (s.m_showBegin || s.m_showZahlen || s.m_showSearch) && m_cellPixels >= kNumberPixels;
    if (letters)
        Part(cngl::eCubeLetters, false, false);
    if (numbers)
        Part(cngl::eCubeNumbers, false, false);
    // Records the decision for LettersDrawn. DrawCW sets it to false first, so a frame that stops
    // early reports no letters.
    m_lettersDrawn = letters;
}

void CCNGL3DView::CImpl::Shadows()
{
    const cngl::CViewSettings& s = m_settings;
    if (!s.m_shadows)
        return;
    const float X = static_cast<float>(m_x), Z = static_cast<float>(m_z);
    // The floor lies 0.8 below the lowest cells, leaving room for the shadow to be seen, and
    // reaches m beyond the box on each side.
    const float floorY = -static_cast<float>(m_y) - 0.8f;
    const float m = m_radius * 0.6f;
    glEnable(GL_LIGHTING);
    m_res.m_textures[1].Bind(s.TextureOptions());
    cngl::CColour{0.82f, 0.76f, 0.64f}.Apply();
    // The tiling is spread over the floor's full width, border included: with X 3 and m 4.2 that
    // width is 11.4.
    const float fx = static_cast<float>(s.m_tiling[1].first) / (X + 2 * m);
    const float fz = static_cast<float>(s.m_tiling[1].second) / (Z + 2 * m);
    glBegin(GL_QUADS);
    cngl::Box(-m, floorY - 0.2f, -Z - m, X + m, floorY, m, cngl::eFaceTop, fx, fz);
    glEnd();
    cngl::CTexture::Unbind();
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // Without a stencil buffer the floor stays but gets no shadow.
    if (stencilBits <= 0)
        return;
    // Sunlight from above: the cells pressed flat onto the floor mark the
    // stencil, then one dark sheet darkens what was marked.
    const QVector3D sun(0.35f, 1.0f, 0.25f);
    const float kx = sun.x() / sun.y(), kz = sun.z() / sun.y();
    // Stored by columns. A point moves along the sun's direction until it meets the floor: x
    // becomes x + kx * (floorY - y), z likewise, and y becomes floorY. A point 2 above the floor
    // shifts by -0.7 in x and -0.5 in z.
    const GLfloat flatten[16] = {1.0f, 0.0f, 0.0f, 0.0f, -kx,         0.0f,   -kz,         0.0f,
                                 0.0f, 0.0f, 1.0f, 0.0f, kx * floorY, floorY, kz * floorY, 1.0f};
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Marks are set to 1 rather than counted, so places where several cells cast a shadow are
    // darkened only once. Only pixels that pass the depth test are marked.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // Flattening can reverse the winding of a face, so culling would drop parts of the shadow. For
    // the same reason Cells is asked for all directions, not just those the eye sees.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The flattened cells lie exactly in the floor's plane; the offset pulls them towards the eye
    // so they pass the depth test. It stays on for the dark sheet, which lies in that plane too.
    glPolygonOffset(-1.0f, -4.0f);
    glPushMatrix();
    glMultMatrixf(flatten);
    Cells(true);
    glPopMatrix();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.35f);
    glBegin(GL_QUADS);
    glVertex3f(-m, floorY, m);
    glVertex3f(X + m, floorY, m);
    glVertex3f(X + m, floorY, -Z - m);
    glVertex3f(-m, floorY, -Z - m);
    glEnd();
    // Puts back the state that the cell passes expect: culling, lighting and depth writes on,
    // blending and stencil off.
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
}

void CCNGL3DView::CImpl::Slice(bool lightBackground)
{
    if (!m_view.m_slice)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Ghosts are still tested against the solid cells' depth but write none of their own, so one
    // faint layer does not hide another.
    glDepthMask(GL_FALSE);
    Part(cngl::eCubeCells, true, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    CCW& cw = *m_cw;
    const cngl::CPlane plane{CCNFocus::Columns(cw, m_view.m_axis),
                             CCNFocus::Rows(cw, m_view.m_axis), m_view.m_axis, m_view.m_plane};
    cngl::DrawPlaneCaption(m_res, plane, m_layers, m_width, m_height, lightBackground);
}

CCNGL3DView::CCNGL3DView() : CCNSolverView(eViewOpenGL3D), m_impl(std::make_unique<CImpl>()) {}

// Defined here because destroying the unique_ptr needs the complete CImpl, which only this file
// has.
CCNGL3DView::~CCNGL3DView() = default;

bool CCNGL3DView::ShareLists()
{
    return false;
}

// ---------------------------------------------------------------------------
// The crossword

void CCNGL3DView::AttachCW(CCW* cw, bool reset)
{
    // The old crossword is let go before the new one is taken, so its lists are queued and the
    // view is never registered with two.
    if (m_pCW != nullptr)
        DetachCW();
    if (!AttachFocus(cw, reset))
        return;
    m_impl->Attached(*cw, reset, DefaultCamera());
    m_impl->m_showSlice = cw->ShowSlice();
    ChangedAll();
    RedrawWait2();
}

CCW* CCNGL3DView::DetachCW()
{
    // The crossword is unregistered first and handed back to the caller. If the context cannot be
    // made current, the queued names wait for FreePending in DrawCW.
    CCW* cw = Unregister();
    ChangedAll();
    // The layers of a big crossword hold much memory: free them now when the
    // context can be had, else with the next frame.
    CImpl& d = *m_impl;
    if (!d.m_lists.empty())
    {
        d.DropLists(d.m_res.m_pendingLists);
        if (d.m_ready && MakeCurrent())
        {
            d.m_res.FreePending();
            ReleaseCurrent();
        }
    }
    return cw;
}

// Raises one version for each of the three axes, since the cell lies in one layer of each.
// Switching the slice axis later then finds the right lists stale as well.
void CCNGL3DView::Changed(CNPoint cell)
{
    for (int a = 0; a < 3; ++a)
    {
        const int layer = CCNFocus::LayerOf(cell, static_cast<ESlice>(a));
        if (layer >= 0 && layer < cngl::kMaxBoxSide)
            ++m_impl->m_versions[static_cast<size_t>(a)][static_cast<size_t>(layer)];
    }
}

void CCNGL3DView::ChangedAll()
{
    ++m_impl->m_all;
}

// ---------------------------------------------------------------------------
// State: the focus, the camera, then the paper

unsigned CCNGL3DView::GetSaveDataSize()
{
    // The size is the focus, the camera and one field for the paper. GetSaveData and SetSaveData
    // must keep the same count and the same order.
    return cnstate::RecordSize(kFocusFields + cngl::kCameraFields + 1);
}

void CCNGL3DView::GetSaveData(unsigned char* data)
{
    cnstate::CWriter w(kTag, cnstate::kVersion);
    WriteFocus(w);
    cngl::WriteCamera(w, m_impl->m_camera);
    w.Int(m_impl->m_paper);
    w.CopyTo(data);
}

bool CCNGL3DView::SetSaveData(unsigned char* data, unsigned size)
{
    // Everything is read into locals and checked before anything is applied, so a record that
    // fails to read leaves the view as it was.
    cnstate::CReader r(data, size, kTag, kFocusFields + cngl::kCameraFields + 1);
    const CCNFocus focus = ReadFocus(r);
    cngl::CCamera camera;
    cngl::ReadCamera(r, camera);
    const auto paper = static_cast<EPaperType>(r.Int(ePaperWhite, ePaperNone));
    if (!r.Ok())
        return false;
    RestoreFocus(focus);
    m_impl->m_camera = camera;
    m_impl->m_paper = paper;
    ChangedAll();
    RedrawWait2();
    return true;
}

// ---------------------------------------------------------------------------
// Rendering

bool CCNGL3DView::IsGLReady() const
{
    return m_impl->m_ready;
}

bool CCNGL3DView::LettersDrawn() const
{
    return m_impl->m_lettersDrawn;
}

void CCNGL3DView::InitGL()
{
    // Forgets the names without queueing them, so every list is compiled anew after this call.
    m_impl->m_lists.clear();
    m_impl->InitGL();
}

void CCNGL3DView::FreeGL()
{
    CImpl& d = *m_impl;
    if (!d.m_ready)
        return;
    // The lists are handed to m_res before it is freed, and m_ready drops last. A second call
    // finds m_ready false and does nothing.
    d.DropLists(d.m_res.m_pendingLists);
    d.m_res.Free();
    d.m_ready = false;
}

void CCNGL3DView::ResizeWinow(int width, int height)
{
    m_impl->Resize(width, height);
}

void CCNGL3DView::DrawCW()
{
    CImpl& d = *m_impl;
    d.m_lettersDrawn = false;
    if (!d.CanDraw())
        return;
    // DrawCW runs with the context current, so this is where names queued by DetachCW are released
    // at the latest.
    d.m_res.FreePending();
    if (d.SettingsStale())
        d.ReadSettings(*this);
    d.Resources(*this);
    bool lightBackground = true;
    const cngl::CColour clear = d.Paper(&lightBackground);
    d.m_checks = this;
    // Check marks are compiled into the letter lists, so a new revision makes the lists stale.
    // This must happen before Camera builds the common key from m_all.
    if (CheckRevision() != d.m_checkRevision)
    {
        d.m_checkRevision = CheckRevision();
        ++d.m_all;
    }
    if (m_pCW == nullptr || !d.Camera(*m_pCW, m_focus, clear))
        return;
    d.Shadows();
    if (d.m_settings.m_transparentBlocks)
    {
        // See-through cells: letters first, then the glass over them.
        d.Labels();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The glass is blended over the letters and writes no depth, so nearer cells do not block
        // the ones behind them.
        glDepthMask(GL_FALSE);
        d.Cells(false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    else
    {
        d.Cells(false);
        if (d.m_showFocus)
            cngl::DrawCubeHighlights(*m_pCW, d.m_view, d.m_settings, d.m_res, m_focus);
        d.Labels();
    }
    cngl::DrawStrikes(*m_pCW, d.m_view, d.m_settings);
    if (d.m_settings.m_showGrid)
        cngl::DrawBoxFrame(*m_pCW, d.m_view, d.m_settings);
    // Last of all, because the ghosts are blended over what is already in the frame.
    d.Slice(lightBackground);
}

// ---------------------------------------------------------------------------
// Input

void CCNGL3DView::LetterTyped(unsigned char ch)
{
    if (TakesLetter(ch))
        TypeLetter(ToUpperInCrosswordLocale(ch));
}

bool CCNGL3DView::CellAtPixel(int x, int y, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    CImpl& d = *m_impl;
    QVector3D origin, direction;
    if (!d.m_frame.Ray(x, y, &origin, &direction))
        return false;
    bool invertible = false;
    // The view is worked out afresh rather than taken from m_view, because the focus or the slice
    // mode may have changed since the last frame. The ray and the eye still come from m_frame, the
    // camera last drawn.
    const QVector3D eye = d.m_frame.m_modelView.inverted(&invertible).map(QVector3D());
    const cngl::CCubeView view = CubeView(*m_pCW, m_focus, d.m_showSlice, eye, m_focus.m_layer);
    CNPoint found;
    if (!cngl::CubeCellAtRay(*m_pCW, view, origin, direction, &found))
        return false;
    // A caller may pass null when it only wants to know whether a cell was hit.
    if (cell != nullptr)
        *cell = found;
    return true;
}

void CCNGL3DView::ProcessSelection(CNPoint point)
{
    CNPoint cell;
    if (CellAtPixel(point.x, point.y, &cell))
        CellClicked(cell);
}

// ---------------------------------------------------------------------------
// Camera

void CCNGL3DView::RotateAroundX(int angle, bool redraw)
{
    // Callers that make several camera changes in a row pass false for redraw until the last one.
    // The same holds for the other camera methods.
    m_impl->m_camera.RotateX(angle);
    if (redraw)
        RedrawWait1();
}

void CCNGL3DView::RotateAroundY(int angle, bool redraw)
{
    m_impl->m_camera.RotateY(angle);
    if (redraw)
        RedrawWait1();
}

void CCNGL3DView::TranslateX(float distance, bool redraw)
{
    m_impl->m_camera.TranslateX(distance);
    if (redraw)
        RedrawWait1();
}

void CCNGL3DView::TranslateY(float distance, bool redraw)
{
    m_impl->m_camera.TranslateY(distance);
    if (redraw)
        RedrawWait1();
}

void CCNGL3DView::ScaleIn(float step, bool redraw)
{
    m_impl->m_camera.Scale(step);
    if (redraw)
        RedrawWait1();
}

void CCNGL3DView::ScaleOut(float step, bool redraw)
{
    m_impl->m_camera.Scale(-step);
    if (redraw)
        RedrawWait1();
}

float CCNGL3DView::GetScale()
{
    return m_impl->m_camera.m_scale;
}

void CCNGL3DView::ResetCrossWordValues()
{
    m_impl->m_camera = DefaultCamera();
    RedrawWait2();
}

// ---------------------------------------------------------------------------
// Slices and paper

void CCNGL3DView::SetSlice(ESlice slice)
{
    SliceChanged(slice);
}

void CCNGL3DView::NoSliceChanged()
{
    if (m_pCW != nullptr)
        m_pCW->OnNoSliceChanged(this);
}

void CCNGL3DView::SetPaperType(EPaperType paper)
{
    // Values outside the enum's range are ignored. No list depends on the paper, which Paper draws
    // each frame, so the versions stay as they are.
    if (paper < ePaperWhite || paper > ePaperNone)
        return;
    m_impl->m_paper = paper;
    RedrawWait7(paper);
}

EPaperType CCNGL3DView::GetPaperType()
{
    return m_impl->m_paper;
}

void CCNGL3DView::ViewActivated()
{
    // Another view may have switched the slice display meanwhile.
    if (m_pCW != nullptr && m_pCW->ShowSlice() != m_impl->m_showSlice)
    {
        m_impl->m_showSlice = m_pCW->ShowSlice();
        RedrawWait6();
    }
}

bool CCNGL3DView::SetLayer(int layer)
{
    return ChangeLayer(layer, [this] { RedrawWait6(); });
}

bool CCNGL3DView::IsSliceShown() const
{
    return m_impl->m_showSlice;
}

void CCNGL3DView::SetShowFocus(bool show)
{
    m_impl->m_showFocus = show;
}

// ---------------------------------------------------------------------------
// Notifications

void CCNGL3DView::SelectItem(CCNBase*, int item)
{
    if (FollowItem(item))
        RedrawWait1();
}

void CCNGL3DView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    if (FollowFocus(cell, word, dir))
        RedrawWait1();
}

// No cell is named here, so every list has to go stale. The overload with a cell renews only the
// layers around it.
void CCNGL3DView::ChangeLetter(int)
{
    ChangedAll();
    RedrawWait2();
}

void CCNGL3DView::ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    // The cell that changed is marked before the focus moves on to next, which may lie in another
    // layer.
    Changed(cell);
    FollowLetter(next, dir);
    RedrawWait5();
}

void CCNGL3DView::MarkKreuzLetterChanged(CNPoint cell)
{
    Changed(cell);
    RedrawWait4(cell.x, cell.y, cell.z);
}

void CCNGL3DView::ChangeWord()
{
    ChangedAll();
    RedrawWait2();
}

void CCNGL3DView::ChangeSlice(CCNBase*, ESlice slice)
{
    // The focus code decides whether the slice really changed; without a change no redraw is asked
    // for.
    if (FollowSlice(slice))
        RedrawWait3(m_focus.m_slice);
}

void CCNGL3DView::NoSlice(CCNBase*, bool showSlice)
{
    m_impl->m_showSlice = showSlice;
    RedrawWait6();
}

void CCNGL3DView::ChangeMovement(EFocusMove dir, int word)
{
    if (FollowMovement(dir, word))
        RedrawWait1();
}

void CCNGL3DView::SourceDataChanged()
{
    // The resources learn of the change first, then all lists go stale, so the next frame builds
    // both from the new data.
    m_impl->SourceChanged();
    ChangedAll();
    RedrawWait2();
}
