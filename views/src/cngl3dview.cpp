#include "views/cngl3dview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "glcommon.h"
#include "glscene.h"
#include "statebytes.h"
#include "views/cncodepage.h"

namespace
{

const char kTag[] = "CNG3";
constexpr int kFields = 12;
// Letters are left out while a cell is smaller on screen than this (in
// device pixels), the grid while it is smaller than kOutlinePixels: neither
// could be read, and they cost most of a frame.
constexpr float kLetterPixels = 9.0f;
constexpr float kOutlinePixels = 16.0f;
constexpr float kNumberPixels = 20.0f;

cngl::CCamera DefaultCamera()
{
    cngl::CCamera c;
    c.m_rotX = 25.0f;
    c.m_rotY = -35.0f;
    return c;
}

struct CCachedList
{
    GLuint m_list = 0;
    cngl::CListKey m_key;
};

} // namespace

struct CCNGL3DView::CImpl
{
    cngl::CCamera m_camera = DefaultCamera();
    cngl::CFrame m_frame;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false;
    bool m_showFocus = true;
    bool m_showSlice = false;
    bool m_lettersDrawn = false;
    EPaperType m_paper = ePaperWhite;
    CCNCodePage m_codePage;
    cngl::CResources m_res;
    // Compiled layers by (kind, axis, layer).
    std::map<int, CCachedList> m_lists;
    // Content versions per axis and layer, and of the whole crossword.
    std::array<std::array<unsigned, cngl::kMaxBoxSide + 2>, 3> m_versions{};
    unsigned m_all = 1;

    static int ListId(cngl::ECubeKind kind, cngl::ECubePart part, int face, ESlice axis, int layer)
    {
        return (((static_cast<int>(kind) * 4 + static_cast<int>(part)) * 6 + face) * 3 +
                static_cast<int>(axis)) *
                   64 +
               layer;
    }
    unsigned Version(ESlice axis, int layer) const
    {
        if (layer < 0 || layer >= cngl::kMaxBoxSide)
            return 0;
        return m_versions[static_cast<size_t>(axis)][static_cast<size_t>(layer)];
    }
    void DropLists(std::vector<std::pair<GLuint, int>>& pending)
    {
        for (auto& [id, cached] : m_lists)
            if (cached.m_list != 0)
                pending.push_back({cached.m_list, 1});
        m_lists.clear();
    }
};

CCNGL3DView::CCNGL3DView() : m_impl(std::make_unique<CImpl>())
{
    m_viewType = eViewOpenGL3D;
}

CCNGL3DView::~CCNGL3DView()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

bool CCNGL3DView::ShareLists()
{
    return false;
}

// ---------------------------------------------------------------------------
// The crossword

void CCNGL3DView::AttachCW(CCW* cw, bool reset)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (cw == nullptr)
        return;
    m_pCW = cw;
    cw->AddView(this);
    m_impl->m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    if (m_impl->m_res.m_fontLcid != cw->GetLCID())
        m_impl->m_res.m_fontDirty = true;
    if (reset)
    {
        m_focus.Reset(*cw);
        m_impl->m_camera = DefaultCamera();
    }
    else
        m_focus.Clamp(*cw);
    m_impl->m_showSlice = cw->ShowSlice();
    ChangedAll();
    RedrawWait2();
}

CCW* CCNGL3DView::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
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

bool CCNGL3DView::IsCrossWord()
{
    return m_pCW != nullptr;
}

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
// State

unsigned CCNGL3DView::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNGL3DView::GetSaveData(unsigned char* data)
{
    cnstate::CWriter w(kTag, cnstate::kVersion);
    w.Int(m_focus.m_cell.x).Int(m_focus.m_cell.y).Int(m_focus.m_cell.z);
    w.Int(m_focus.m_dir).Int(m_focus.m_slice).Int(m_focus.m_layer);
    cngl::WriteCamera(w, m_impl->m_camera);
    w.Int(m_impl->m_paper);
    w.CopyTo(data);
}

bool CCNGL3DView::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFields);
    const int last = CCNFocus::kMaxSide - 1;
    CCNFocus f;
    f.m_cell.x = r.Int(0, last);
    f.m_cell.y = r.Int(0, last);
    f.m_cell.z = r.Int(0, last);
    f.m_dir = static_cast<EFocusMove>(r.Int(eMoveHorizontal, eMoveDepth));
    f.m_slice = static_cast<ESlice>(r.Int(eSliceYZ, eSliceXY));
    f.m_layer = r.Int(0, last);
    cngl::CCamera camera;
    cngl::ReadCamera(r, camera);
    const auto paper = static_cast<EPaperType>(r.Int(ePaperWhite, ePaperNone));
    if (!r.Ok())
        return false;
    m_focus = f;
    m_impl->m_camera = camera;
    m_impl->m_paper = paper;
    if (m_pCW != nullptr)
        m_focus.Clamp(*m_pCW);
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
    m_impl->m_res.Forget();
    m_impl->m_lists.clear();
    m_impl->m_ready = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void CCNGL3DView::FreeGL()
{
    CImpl& d = *m_impl;
    if (!d.m_ready)
        return;
    d.DropLists(d.m_res.m_pendingLists);
    d.m_res.Free();
    d.m_ready = false;
}

void CCNGL3DView::ResizeWinow(int width, int height)
{
    if (height <= 0 || width <= 0)
        return;
    m_impl->m_width = width;
    m_impl->m_height = height;
}

void CCNGL3DView::DrawCW()
{
    CImpl& d = *m_impl;
    d.m_lettersDrawn = false;
    if (!d.m_ready || d.m_width <= 0 || d.m_height <= 0)
        return;
    d.m_res.FreePending();
    cngl::CViewSettings s = cngl::ReadHostSettings(*this);
    unsigned char frame[3];
    GetGlColor4b(frame);
    s.m_frame = cngl::CColour::FromBytes(frame);
    s.Clamp();
    s.m_gap = std::max(s.m_gap, 0.02f);

    cngl::CResources& res = d.m_res;
    const cngl::CTextureOptions options = s.TextureOptions();
    if (res.m_texturesDirty || !(res.m_textureOptions == options))
    {
        char path[4096];
        void (CCNGL3DView::*getters[6])(char*, int, bool) = {
            &CCNGL3DView::GetTexture1Path, &CCNGL3DView::GetTexture2Path,
            &CCNGL3DView::GetTexture3Path, &CCNGL3DView::GetTexture4Path,
            &CCNGL3DView::GetTexture5Path, &CCNGL3DView::GetPaperTexturePath};
        for (size_t i = 0; i < 6; ++i)
        {
            path[0] = 0;
            (this->*getters[i])(path, static_cast<int>(sizeof path), true);
            path[sizeof path - 1] = 0;
            cngl::CTexture& t = i < 5 ? res.m_textures[i] : res.m_paper;
            t.Load(QString::fromUtf8(path), options);
        }
        res.m_textureOptions = options;
        res.m_texturesDirty = false;
        ChangedAll();
    }
    if (res.m_fontDirty)
    {
        res.FreeFont();
        const unsigned long lcid = m_pCW != nullptr ? m_pCW->GetLCID() : 0;
        BuildFontLists(&res.m_listBase, res.m_xOffsets.data(), res.m_yOffsets.data());
        res.m_fontLcid = lcid;
        res.m_fontDirty = false;
        ChangedAll();
    }
    if (res.m_digitsDirty)
    {
        char file[4096] = {};
        GetLabelFontFile(file, static_cast<int>(sizeof file));
        file[sizeof file - 1] = 0;
        res.m_labelFile = QString::fromUtf8(file);
        res.m_digits.Make(cngl::LabelFileFont(res.m_labelFile, 48));
        res.m_digitsDirty = false;
        ChangedAll();
    }
    unsigned listBase = res.m_listBase;
    const float* xOffsets = res.m_xOffsets.data();
    const float* yOffsets = res.m_yOffsets.data();
    if (listBase == 0 && ShareLists())
    {
        const int shared = GetSharedGlValue();
        if (shared > 0 && glIsList(static_cast<GLuint>(shared)))
        {
            listBase = static_cast<unsigned>(shared);
            xOffsets = cngl::DefaultOffsets().data();
            yOffsets = xOffsets;
        }
    }
    const CNGlyphMeshes* meshes = listBase != 0 ? CNFindGlyphMeshes(listBase) : nullptr;

    // The paper behind the cube.
    const cngl::CColour white{1.0f, 1.0f, 1.0f};
    const cngl::CColour clear = d.m_paper == ePaperNone ? s.m_background : white;
    glViewport(0, 0, d.m_width, d.m_height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    bool lightBackground = true;
    if (d.m_paper == ePaperTexture)
        cngl::DrawBackdrop(res.m_paper, options, 1, 1, white);
    else if (d.m_paper == ePaperNone)
    {
        cngl::DrawBackdrop(res.m_textures[4], options, s.m_tiling[4].first, s.m_tiling[4].second,
                           white);
        lightBackground = s.m_backgroundLight;
    }
    if (m_pCW == nullptr)
        return;
    CCW& cw = *m_pCW;
    const int X = std::clamp(cw.GetCWSizeX(), 0, cngl::kMaxBoxSide);
    const int Y = std::clamp(cw.GetCWSizeY(), 0, cngl::kMaxBoxSide);
    const int Z = std::clamp(cw.GetCWSizeZ(), 0, cngl::kMaxBoxSide);
    if (X <= 0 || Y <= 0 || Z <= 0)
        return;

    const float radius = 0.5f * std::sqrt(static_cast<float>(X * X + Y * Y + Z * Z)) + 0.5f;
    const QVector3D centre(X * 0.5f, -Y * 0.5f, -Z * 0.5f);
    d.m_frame.Set(d.m_width, d.m_height, d.m_camera, centre, radius);
    cngl::SetLight(s.m_light);
    cngl::SetFog(s.m_fog, clear, d.m_frame.m_distance - radius, d.m_frame.m_distance + radius);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Which layers are solid: in slice mode the plane and those behind it,
    // seen from the eye.
    cngl::CCubeView view;
    view.m_slice = d.m_showSlice && cw.IsAvailableSlice(m_focus.m_slice);
    view.m_axis = view.m_slice ? m_focus.m_slice : eSliceXY;
    const int layers = CCNFocus::Layers(cw, view.m_axis);
    view.m_plane = std::clamp(m_focus.m_layer, 0, std::max(0, layers - 1));
    bool invertible = false;
    const QVector3D eye = d.m_frame.m_modelView.inverted(&invertible).map(QVector3D());
    {
        float along = 0.0f;
        switch (view.m_axis)
        {
        case eSliceYZ:
            along = eye.x();
            break;
        case eSliceXZ:
            along = -eye.y();
            break;
        default:
            along = -eye.z();
            break;
        }
        view.m_eyeSide = along > static_cast<float>(view.m_plane) + 0.5f ? 1 : -1;
    }

    const cngl::CListKey common =
        cngl::CListKey::Of(s, cngl::CPlane{X, Y, view.m_axis, Z}, d.m_all, listBase);
    cngl::CLabels labels{listBase, xOffsets, yOffsets, &res.m_digits, meshes};
    // One list per layer, part and face direction: a frame calls only the
    // directions that can face the eye.
    static const cngl::EFace kFaces[6] = {cngl::eFaceLeft, cngl::eFaceRight, cngl::eFaceBottom,
                                          cngl::eFaceTop,  cngl::eFaceBack,  cngl::eFaceFront};
    auto list = [&](cngl::ECubeKind kind, cngl::ECubePart part, int face, int layer) -> GLuint
    {
        cngl::CListKey key = common;
        key.Add(kind).Add(part).Add(face).Add(layer);
        for (int k = layer - 1; k <= layer + 1; ++k)
            key.Add(d.Version(view.m_axis, k));
        CCachedList& cached = d.m_lists[CImpl::ListId(kind, part, face, view.m_axis, layer)];
        if (cached.m_list != 0 && cached.m_key == key)
            return cached.m_list;
        if (cached.m_list == 0)
            cached.m_list = glGenLists(1);
        if (cached.m_list == 0)
            return 0;
        glNewList(cached.m_list, GL_COMPILE);
        cngl::DrawCubeLayer(cw, view.m_axis, layer, kind, part, kFaces[face], s, res, labels);
        glEndList();
        cached.m_key = key;
        return cached.m_list;
    };
    // The world box of layer k along the axis.
    auto slab = [&](int k, QVector3D* low, QVector3D* high)
    {
        *low = QVector3D(0.0f, -static_cast<float>(Y), -static_cast<float>(Z));
        *high = QVector3D(static_cast<float>(X), 0.0f, 0.0f);
        switch (view.m_axis)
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
    };
    // Nearest layers first: the software renderer then skips most hidden
    // pixels before shading them.
    std::vector<int> order(static_cast<size_t>(std::max(0, layers)));
    for (int k = 0; k < layers; ++k)
        order[static_cast<size_t>(k)] = k;
    {
        const float eyeLayer = view.m_axis == eSliceYZ   ? eye.x()
                               : view.m_axis == eSliceXZ ? -eye.y()
                                                         : -eye.z();
        std::sort(order.begin(), order.end(),
                  [eyeLayer](int a, int b)
                  { return std::fabs(a + 0.5f - eyeLayer) < std::fabs(b + 0.5f - eyeLayer); });
    }
    auto drawPart = [&](cngl::ECubePart part, bool ghosts, bool allFaces)
    {
        for (const int k : order)
        {
            const cngl::ECubeKind kind = view.KindOf(k);
            if ((kind == cngl::eCubeGhost) != ghosts)
                continue;
            QVector3D low, high;
            slab(k, &low, &high);
            for (int f = 0; f < 6; ++f)
                if (allFaces || cngl::FaceSeenFrom(kFaces[f], eye, low, high))
                    if (const GLuint l = list(kind, part, f, k))
                        glCallList(l);
        }
    };
    const float cellPixels = d.m_frame.PixelsPerUnit() * (1.0f - s.m_gap);
    const bool letters = s.m_showLetters && cellPixels >= kLetterPixels;
    const bool numbers =
        (s.m_showBegin || s.m_showZahlen || s.m_showSearch) && cellPixels >= kNumberPixels;
    auto drawCells = [&](bool allFaces)
    {
        drawPart(cngl::eCubeCells, false, allFaces);
        // The grid only where a cell is big enough to show it.
        if (s.m_showGrid && cellPixels >= kOutlinePixels && !allFaces)
            drawPart(cngl::eCubeOutlines, false, false);
    };
    auto drawLetters = [&]
    {
        if (letters)
            drawPart(cngl::eCubeLetters, false, false);
        if (numbers)
            drawPart(cngl::eCubeNumbers, false, false);
        d.m_lettersDrawn = letters;
    };

    // The floor and the shadow of the cells on it.
    if (s.m_shadows)
    {
        const float floorY = -static_cast<float>(Y) - 0.8f;
        const float m = radius * 0.6f;
        glEnable(GL_LIGHTING);
        res.m_textures[1].Bind(options);
        cngl::CColour{0.82f, 0.76f, 0.64f}.Apply();
        const float fx = static_cast<float>(s.m_tiling[1].first) / (X + 2 * m);
        const float fz = static_cast<float>(s.m_tiling[1].second) / (Z + 2 * m);
        glBegin(GL_QUADS);
        cngl::Box(-m, floorY - 0.2f, -Z - m, X + m, floorY, m, cngl::eFaceTop, fx, fz);
        glEnd();
        cngl::CTexture::Unbind();
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (stencilBits > 0)
        {
            // Sunlight from above: the cells pressed flat onto the floor mark
            // the stencil, then one dark sheet darkens what was marked.
            const QVector3D sun(0.35f, 1.0f, 0.25f);
            const float kx = sun.x() / sun.y(), kz = sun.z() / sun.y();
            const GLfloat flatten[16] = {1.0f,        0.0f,   0.0f,        0.0f, -kx,  0.0f,
                                         -kz,         0.0f,   0.0f,        0.0f, 1.0f, 0.0f,
                                         kx * floorY, floorY, kz * floorY, 1.0f};
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 1);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            glPushMatrix();
            glMultMatrixf(flatten);
            drawCells(true);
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
            glDisable(GL_BLEND);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_STENCIL_TEST);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glEnable(GL_LIGHTING);
        }
    }

    if (s.m_transparentBlocks)
    {
        // See-through cells: letters first, then the glass over them.
        drawLetters();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawCells(false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    else
    {
        drawCells(false);
        if (d.m_showFocus)
            cngl::DrawCubeHighlights(cw, view, s, res, m_focus);
        drawLetters();
    }
    cngl::DrawStrikes(cw, view, s);
    if (s.m_showGrid)
        cngl::DrawBoxFrame(cw, view, s);
    if (view.m_slice)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawPart(cngl::eCubeCells, true, false);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        cngl::CPlane plane{CCNFocus::Columns(cw, view.m_axis), CCNFocus::Rows(cw, view.m_axis),
                           view.m_axis, view.m_plane};
        cngl::DrawPlaneCaption(res, plane, layers, d.m_width, d.m_height, lightBackground);
    }
}

// ---------------------------------------------------------------------------
// Input

void CCNGL3DView::LetterTyped(unsigned char ch)
{
    if (m_pCW == nullptr || !CNIsLetterByte(ch))
        return;
    m_focus.LetterTyped(this, *m_pCW, ToUpperInCrosswordLocale(ch));
}

void CCNGL3DView::LetterDeleted()
{
    if (m_pCW != nullptr)
        m_focus.LetterDeleted(this, *m_pCW);
}

void CCNGL3DView::MarkKreuzLetter()
{
    if (m_pCW != nullptr)
        m_focus.MarkKreuzLetter(this, *m_pCW);
}

void CCNGL3DView::MoveFocusLeft()
{
    if (m_pCW != nullptr)
        m_focus.MoveLeft(*m_pCW);
}

void CCNGL3DView::MoveFocusRight()
{
    if (m_pCW != nullptr)
        m_focus.MoveRight(*m_pCW);
}

void CCNGL3DView::MoveFocusUp()
{
    if (m_pCW != nullptr)
        m_focus.MoveUp(*m_pCW);
}

void CCNGL3DView::MoveFocusDown()
{
    if (m_pCW != nullptr)
        m_focus.MoveDown(*m_pCW);
}

void CCNGL3DView::MoveFocusDepth()
{
    if (m_pCW != nullptr)
        m_focus.MoveDepth(*m_pCW);
}

void CCNGL3DView::MoveFocusHeight()
{
    if (m_pCW != nullptr)
        m_focus.MoveHeight(*m_pCW);
}

void CCNGL3DView::HelpWord()
{
    if (m_pCW != nullptr)
        m_focus.HelpWord(*m_pCW);
}

bool CCNGL3DView::CellAtPixel(int x, int y, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    CImpl& d = *m_impl;
    QVector3D origin, direction;
    if (!d.m_frame.Ray(x, y, &origin, &direction))
        return false;
    CCW& cw = *m_pCW;
    cngl::CCubeView view;
    view.m_slice = d.m_showSlice && cw.IsAvailableSlice(m_focus.m_slice);
    view.m_axis = view.m_slice ? m_focus.m_slice : eSliceXY;
    view.m_plane = m_focus.m_layer;
    bool invertible = false;
    const QVector3D eye = d.m_frame.m_modelView.inverted(&invertible).map(QVector3D());
    const float along = view.m_axis == eSliceYZ   ? eye.x()
                        : view.m_axis == eSliceXZ ? -eye.y()
                                                  : -eye.z();
    view.m_eyeSide = along > static_cast<float>(view.m_plane) + 0.5f ? 1 : -1;
    CNPoint found;
    if (!cngl::CubeCellAtRay(cw, view, origin, direction, &found))
        return false;
    if (cell != nullptr)
        *cell = found;
    return true;
}

void CCNGL3DView::ProcessSelection(CNPoint point)
{
    CNPoint cell;
    if (m_pCW != nullptr && CellAtPixel(point.x, point.y, &cell))
        m_focus.CellClicked(this, *m_pCW, cell);
}

// ---------------------------------------------------------------------------
// Camera

void CCNGL3DView::RotateAroundX(int angle, bool redraw)
{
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

// ---------------------------------------------------------------------------
// Slices and paper

void CCNGL3DView::SetSlice(ESlice slice)
{
    if (m_pCW != nullptr)
        m_focus.ChangeSlice(this, *m_pCW, slice);
}

void CCNGL3DView::NoSliceChanged()
{
    if (m_pCW != nullptr)
        m_pCW->OnNoSliceChanged(this);
}

void CCNGL3DView::SetPaperType(EPaperType paper)
{
    if (paper < ePaperWhite || paper > ePaperNone)
        return;
    m_impl->m_paper = paper;
    RedrawWait7(paper);
}

EPaperType CCNGL3DView::GetPaperType()
{
    return m_impl->m_paper;
}

void CCNGL3DView::ResetCrossWordValues()
{
    m_impl->m_camera = DefaultCamera();
    RedrawWait2();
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

bool CCNGL3DView::IsAvailableSlice(ESlice slice)
{
    return m_pCW != nullptr && m_pCW->IsAvailableSlice(slice);
}

ESlice CCNGL3DView::GetSlice()
{
    return m_focus.m_slice;
}

bool CCNGL3DView::SetLayer(int layer)
{
    if (m_pCW == nullptr || layer < 0 || layer >= CCNFocus::Layers(*m_pCW, m_focus.m_slice))
        return false;
    if (layer != m_focus.m_layer)
    {
        m_focus.m_layer = layer;
        RedrawWait6();
    }
    return true;
}

bool CCNGL3DView::IsSliceShown() const
{
    return m_impl->m_showSlice;
}

void CCNGL3DView::SetShowFocus(bool show)
{
    m_impl->m_showFocus = show;
}

bool CCNGL3DView::CanShowZahlenNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowZahlenNumber();
}

bool CCNGL3DView::CanShowBeginWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowBeginWordNumber();
}

bool CCNGL3DView::CanShowSearchWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowSearchWordNumber();
}

unsigned long CCNGL3DView::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

// ---------------------------------------------------------------------------
// Notifications

void CCNGL3DView::SelectItem(CCNBase*, int item)
{
    if (m_pCW == nullptr)
        return;
    m_focus.OnSelectItem(*m_pCW, item);
    RedrawWait1();
}

void CCNGL3DView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    m_focus.OnSelectFocus(*m_pCW, cell, word, dir);
    RedrawWait1();
}

void CCNGL3DView::ChangeLetter(int)
{
    ChangedAll();
    RedrawWait2();
}

void CCNGL3DView::ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    Changed(cell);
    m_focus.OnChangeLetter(*m_pCW, next, dir);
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
    if (m_pCW == nullptr)
        return;
    const ESlice before = m_focus.m_slice;
    m_focus.OnChangeSlice(*m_pCW, slice);
    if (before != m_focus.m_slice)
        RedrawWait3(m_focus.m_slice);
}

void CCNGL3DView::NoSlice(CCNBase*, bool showSlice)
{
    m_impl->m_showSlice = showSlice;
    RedrawWait6();
}

void CCNGL3DView::ChangeMovement(EFocusMove dir, int word)
{
    if (m_pCW == nullptr)
        return;
    m_focus.OnChangeMovement(*m_pCW, dir, word);
    RedrawWait1();
}

void CCNGL3DView::SourceDataChanged()
{
    m_impl->m_res.MarkAllDirty();
    ChangedAll();
    RedrawWait2();
}
