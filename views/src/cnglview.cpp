#include "views/cnglview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "glcommon.h"
#include "glscene.h"
#include "statebytes.h"
#include "views/cncodepage.h"

namespace
{

const char kTag[] = "CNGL";
constexpr int kFields = 11;

} // namespace

struct CCNGLView::CImpl
{
    cngl::CCamera m_camera;
    cngl::CFrame m_frame;
    int m_width = 0;
    int m_height = 0;
    bool m_ready = false;
    bool m_showFocus = true;
    CCNCodePage m_codePage;
    cngl::CResources m_res;
    cngl::CListKey m_boardKey;
    GLuint m_board = 0;
    unsigned m_content = 1; // grows with every change of what the board shows
};

CCNGLView::CCNGLView() : m_impl(std::make_unique<CImpl>())
{
    m_viewType = eViewOpenGL;
}

CCNGLView::~CCNGLView()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

bool CCNGLView::ShareLists()
{
    return false;
}

// ---------------------------------------------------------------------------
// The crossword

void CCNGLView::AttachCW(CCW* cw, bool reset)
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
        m_impl->m_camera = cngl::CCamera();
    }
    else
        m_focus.Clamp(*cw);
    ++m_impl->m_content;
    RedrawWait2();
}

CCW* CCNGLView::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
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
        m_impl->m_board = 0;
    }
    return cw;
}

bool CCNGLView::IsCrossWord()
{
    return m_pCW != nullptr;
}

void CCNGLView::RedrawAll()
{
    ++m_impl->m_content;
    RedrawWait2();
}

// ---------------------------------------------------------------------------
// State

unsigned CCNGLView::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNGLView::GetSaveData(unsigned char* data)
{
    const cngl::CCamera& c = m_impl->m_camera;
    cnstate::CWriter w(kTag, cnstate::kVersion);
    w.Int(m_focus.m_cell.x).Int(m_focus.m_cell.y).Int(m_focus.m_cell.z);
    w.Int(m_focus.m_dir).Int(m_focus.m_slice).Int(m_focus.m_layer);
    cngl::WriteCamera(w, c);
    w.CopyTo(data);
}

bool CCNGLView::SetSaveData(unsigned char* data, unsigned size)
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
    if (!r.Ok())
        return false;
    m_focus = f;
    m_impl->m_camera = camera;
    if (m_pCW != nullptr)
        m_focus.Clamp(*m_pCW);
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
    // A new context (the first, or after a move to another window): the
    // names of the old one are gone with it.
    m_impl->m_res.Forget();
    m_impl->m_board = 0;
    m_impl->m_boardKey = cngl::CListKey();
    m_impl->m_ready = true;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void CCNGLView::FreeGL()
{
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
    if (height <= 0 || width <= 0)
        return;
    m_impl->m_width = width;
    m_impl->m_height = height;
}

namespace
{

// The plane of the board: columns, rows, and where its cells lie. Cell
// (column c, row r) covers x [c, c + 1] and y [-(r + 1), -r].
struct CBoard
{
    int m_columns = 0;
    int m_rows = 0;
    ESlice m_slice = eSliceXY;
    int m_layer = 0;
};

} // namespace

void CCNGLView::DrawCW()
{
    CImpl& d = *m_impl;
    if (!d.m_ready || d.m_width <= 0 || d.m_height <= 0)
        return;
    d.m_res.FreePending();
    cngl::CViewSettings s = cngl::ReadHostSettings(*this);
    s.m_frame = cngl::CColour{0.25f, 0.25f, 0.25f};
    s.Clamp();

    // Textures, font lists and digits, when their sources changed.
    cngl::CResources& res = d.m_res;
    const cngl::CTextureOptions options = s.TextureOptions();
    if (res.m_texturesDirty || !(res.m_textureOptions == options))
    {
        char path[4096];
        void (CCNGLView::*getters[5])(char*, int, bool) = {
            &CCNGLView::GetTexture1Path, &CCNGLView::GetTexture2Path, &CCNGLView::GetTexture3Path,
            &CCNGLView::GetTexture4Path, &CCNGLView::GetTexture5Path};
        for (size_t i = 0; i < 5; ++i)
        {
            path[0] = 0;
            (this->*getters[i])(path, static_cast<int>(sizeof path), true);
            path[sizeof path - 1] = 0;
            res.m_textures[i].Load(QString::fromUtf8(path), options);
        }
        res.m_textureOptions = options;
        res.m_texturesDirty = false;
        d.m_boardKey = cngl::CListKey();
    }
    if (res.m_fontDirty)
    {
        res.FreeFont();
        const unsigned long lcid = m_pCW != nullptr ? m_pCW->GetLCID() : 0;
        BuildFontLists(&res.m_listBase, res.m_xOffsets.data(), res.m_yOffsets.data());
        res.m_fontLcid = lcid;
        res.m_fontDirty = false;
        d.m_boardKey = cngl::CListKey();
    }
    if (res.m_digitsDirty)
    {
        char file[4096] = {};
        GetLabelFontFile(file, static_cast<int>(sizeof file));
        file[sizeof file - 1] = 0;
        res.m_digits.Make(cngl::LabelFileFont(QString::fromUtf8(file), 48));
        res.m_labelFile = QString::fromUtf8(file);
        res.m_digitsDirty = false;
        d.m_boardKey = cngl::CListKey();
    }
    // Without lists of its own the view takes the preview's, when the
    // contexts share them.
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

    glViewport(0, 0, d.m_width, d.m_height);
    glClearColor(s.m_background.r, s.m_background.g, s.m_background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cngl::DrawBackdrop(res.m_textures[4], options, s.m_tiling[4].first, s.m_tiling[4].second,
                       cngl::CColour{1.0f, 1.0f, 1.0f});
    if (m_pCW == nullptr)
        return;
    CCW& cw = *m_pCW;
    const ESlice slice = m_focus.m_slice;
    const int columns = std::clamp(CCNFocus::Columns(cw, slice), 0, cngl::kMaxBoxSide);
    const int rows = std::clamp(CCNFocus::Rows(cw, slice), 0, cngl::kMaxBoxSide);
    if (columns <= 0 || rows <= 0)
        return;

    // The board fills the view; turned, its corners may leave it.
    const float radius =
        0.5f * std::max(static_cast<float>(columns), static_cast<float>(rows)) + 0.6f;
    const QVector3D centre(columns * 0.5f, -rows * 0.5f, 0.0f);
    d.m_frame.Set(d.m_width, d.m_height, d.m_camera, centre, radius);
    cngl::SetLight(s.m_light);
    cngl::SetFog(s.m_fog, s.m_background, d.m_frame.m_distance - radius,
                 d.m_frame.m_distance + radius);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    cngl::CPlane plane;
    plane.m_columns = columns;
    plane.m_rows = rows;
    plane.m_slice = slice;
    plane.m_layer = m_focus.m_layer;
    const cngl::CListKey key = cngl::CListKey::Of(s, plane, m_impl->m_content, listBase);
    if (!(key == d.m_boardKey) || d.m_board == 0)
    {
        if (d.m_board == 0)
            d.m_board = glGenLists(1);
        if (d.m_board != 0)
        {
            glNewList(d.m_board, GL_COMPILE);
            cngl::CLabels labels{listBase, xOffsets, yOffsets, &res.m_digits, meshes};
            cngl::DrawFlatBoard(cw, plane, s, res, labels);
            glEndList();
            d.m_boardKey = key;
        }
    }
    if (d.m_board != 0)
        glCallList(d.m_board);
    if (d.m_showFocus)
        cngl::DrawFlatHighlights(cw, plane, s, res, m_focus);

    if (cw.GetCWSizeZ() > 1)
        cngl::DrawPlaneCaption(res, plane, CCNFocus::Layers(cw, slice), d.m_width, d.m_height,
                               s.m_backgroundLight);
}

// ---------------------------------------------------------------------------
// Input

void CCNGLView::LetterTyped(unsigned char ch)
{
    if (m_pCW == nullptr || !CNIsLetterByte(ch))
        return;
    m_focus.LetterTyped(this, *m_pCW, ToUpperInCrosswordLocale(ch));
}

void CCNGLView::LetterDeleted()
{
    if (m_pCW != nullptr)
        m_focus.LetterDeleted(this, *m_pCW);
}

void CCNGLView::MarkKreuzLetter()
{
    if (m_pCW != nullptr)
        m_focus.MarkKreuzLetter(this, *m_pCW);
}

void CCNGLView::MoveFocusLeft()
{
    if (m_pCW != nullptr)
        m_focus.MoveLeft(*m_pCW);
}

void CCNGLView::MoveFocusRight()
{
    if (m_pCW != nullptr)
        m_focus.MoveRight(*m_pCW);
}

void CCNGLView::MoveFocusUp()
{
    if (m_pCW != nullptr)
        m_focus.MoveUp(*m_pCW);
}

void CCNGLView::MoveFocusDown()
{
    if (m_pCW != nullptr)
        m_focus.MoveDown(*m_pCW);
}

void CCNGLView::MoveFocusDepth()
{
    if (m_pCW != nullptr)
        m_focus.MoveDepth(*m_pCW);
}

void CCNGLView::MoveFocusHeight()
{
    if (m_pCW != nullptr)
        m_focus.MoveHeight(*m_pCW);
}

void CCNGLView::HelpWord()
{
    if (m_pCW != nullptr)
        m_focus.HelpWord(*m_pCW);
}

bool CCNGLView::CellAtPixel(int x, int y, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    QVector3D origin, direction;
    if (!m_impl->m_frame.Ray(x, y, &origin, &direction) || std::fabs(direction.z()) < 1e-6f)
        return false;
    CCW& cw = *m_pCW;
    const ESlice s = m_focus.m_slice;
    // The tops of the tiles.
    const float top = cngl::FlatTileTop(GetGlLevel());
    const float t = (top - origin.z()) / direction.z();
    if (t < 0.0f)
        return false;
    const QVector3D hit = origin + direction * t;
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
    CNPoint cell;
    if (m_pCW != nullptr && CellAtPixel(point.x, point.y, &cell))
        m_focus.CellClicked(this, *m_pCW, cell);
}

// ---------------------------------------------------------------------------
// Camera

void CCNGLView::RotateAroundX(int angle, bool redraw)
{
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
// Slices

void CCNGLView::SliceChanged(ESlice slice)
{
    if (m_pCW != nullptr)
        m_focus.ChangeSlice(this, *m_pCW, slice);
}

bool CCNGLView::IsAvailableSlice(ESlice slice)
{
    return m_pCW != nullptr && m_pCW->IsAvailableSlice(slice);
}

ESlice CCNGLView::GetSlice()
{
    return m_focus.m_slice;
}

bool CCNGLView::SetLayer(int layer)
{
    if (m_pCW == nullptr || layer < 0 || layer >= CCNFocus::Layers(*m_pCW, m_focus.m_slice))
        return false;
    if (layer != m_focus.m_layer)
    {
        m_focus.m_layer = layer;
        ++m_impl->m_content;
        RedrawWait6();
    }
    return true;
}

void CCNGLView::SetShowFocus(bool show)
{
    m_impl->m_showFocus = show;
}

bool CCNGLView::CanShowZahlenNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowZahlenNumber();
}

bool CCNGLView::CanShowBeginWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowBeginWordNumber();
}

bool CCNGLView::CanShowSearchWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowSearchWordNumber();
}

unsigned long CCNGLView::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

// ---------------------------------------------------------------------------
// Notifications

void CCNGLView::SelectItem(CCNBase*, int item)
{
    if (m_pCW == nullptr)
        return;
    const int layer = m_focus.m_layer;
    m_focus.OnSelectItem(*m_pCW, item);
    if (layer != m_focus.m_layer)
        ++m_impl->m_content;
    RedrawWait1();
}

void CCNGLView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    const int layer = m_focus.m_layer;
    m_focus.OnSelectFocus(*m_pCW, cell, word, dir);
    if (layer != m_focus.m_layer)
        ++m_impl->m_content;
    RedrawWait1();
}

void CCNGLView::ChangeLetter(int)
{
    RedrawAll();
}

void CCNGLView::ChangeLetter(CNPoint, CNPoint next, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    m_focus.OnChangeLetter(*m_pCW, next, dir);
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
    if (m_pCW == nullptr)
        return;
    const ESlice before = m_focus.m_slice;
    m_focus.OnChangeSlice(*m_pCW, slice);
    if (before != m_focus.m_slice)
    {
        ++m_impl->m_content;
        RedrawWait3(m_focus.m_slice);
    }
}

void CCNGLView::NoSlice(CCNBase*, bool)
{
    // The flat view always shows one plane.
    RedrawWait6();
}

void CCNGLView::ChangeMovement(EFocusMove dir, int word)
{
    if (m_pCW == nullptr)
        return;
    m_focus.OnChangeMovement(*m_pCW, dir, word);
    RedrawWait1();
}

void CCNGLView::SourceDataChanged()
{
    m_impl->m_res.MarkAllDirty();
    RedrawAll();
}
