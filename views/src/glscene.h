// The scenes of the two crossword OpenGL views: the settings a frame is
// drawn with, the objects the views keep in their context, and the drawing
// of the flat board and of the cells of the cube.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "crossword/crossword.h"
#include "glcommon.h"
#include "statebytes.h"
#include "views/cnfocus.h"
#include "views/cnglfont.h"
#include "views/cnsolverview.h"

namespace cngl
{

// The host's settings of a view as last read: on attach, on
// SourceDataChanged and when CNGLSettingsChanged says so, never for each
// frame.
struct CViewSettings
{
    float m_gap = 0.07f;  // between neighbouring cells, in cell widths
    float m_light = 1.0f; // diffuse light, 0-1
    float m_fog = 0.0f;   // 0 none ... 0.2 thick
    int m_level = 0;      // relief 0-5
    float m_lineWidth = 2.0f;
    bool m_checkLetters = false;      // typed letters in their right or wrong colour
    bool m_transparentBlocks = false; // flat: no blocks; cube: see-through cells
    bool m_sharpTextures = false;     // no smoothing of the textures
    bool m_shadows = false;
    bool m_modulate = true; // textures tinted by the colours (else they replace them)
    bool m_showLetters = true;
    bool m_showZahlen = true;
    bool m_showBegin = true;
    bool m_showSearch = true;
    bool m_showGrid = true;
    CColour m_background;
    bool m_backgroundLight = true;
    CColour m_wrong{1.0f, 0.0f, 1.0f};
    CColour m_right{0.0f, 1.0f, 0.0f};
    CColour m_focusCell{0.0f, 0.0f, 1.0f};
    CColour m_tile{0.78f, 0.78f, 1.0f};
    CColour m_search{0.78f, 1.0f, 0.78f};
    CColour m_focusWord{0.0f, 1.0f, 1.0f};
    CColour m_frame{0.75f, 0.75f, 0.75f};
    bool m_useKey = true;
    std::array<unsigned char, 3> m_key{};
    std::array<std::pair<int, int>, 5> m_tiling{
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}; // Texture1 ... Texture5
    std::array<QString, 5> m_textures;             // their files, with the directory
    QString m_paper;                               // the cube view's paper texture
    QString m_labelFile;                           // the font of the numbers

    // Values from a damaged settings record are brought into range.
    void Clamp();
    CTextureOptions TextureOptions() const;
};

// The plane of the crossword a board shows.
struct CPlane
{
    int m_columns = 0;
    int m_rows = 0;
    ESlice m_slice = eSliceXY;
    int m_layer = 0;
};

// The OpenGL objects of one view's context.
struct CResources
{
    std::array<CTexture, 5> m_textures; // Texture1 ... Texture5
    CTexture m_paper;                   // the paper of the cube view
    CTextureOptions m_textureOptions;
    bool m_texturesDirty = true;

    unsigned m_listBase = 0; // 256 glyph lists, 0 when none were made
    std::array<float, 256> m_xOffsets{};
    std::array<float, 256> m_yOffsets{};
    bool m_fontDirty = true;
    unsigned long m_fontLcid = 0;

    CDigits m_digits;
    bool m_digitsDirty = true;
    QString m_labelFile;
    CTextPicture m_caption;

    // Lists to delete once the context is current again: (first, count).
    std::vector<std::pair<GLuint, int>> m_pendingLists;

    // Texture1 ... Texture5 and the paper from their files.
    void LoadTextures(const CViewSettings& s, const CTextureOptions& options);
    void MakeDigits(const QString& labelFile);
    void FreeFont();
    void FreePending();
    void Free();   // everything; the context is current
    void Forget(); // the context is gone
    void MarkAllDirty();
};

// The settings revision of the views library: it grows with every
// CNGLSettingsChanged.
unsigned SettingsRevision();

// What both crossword OpenGL views keep: the camera, the last frame and the
// size, their objects in the current context, the host's settings as last
// read, and whether the focus is shown.
struct CSceneState : CViewport
{
    CResources m_res;
    CViewSettings m_settings;
    unsigned m_settingsRevision = 0; // of m_settings; 0: to be read
    bool m_showFocus = true;

    // A new context: the names of the old one are gone with it.
    void InitGL();
    // The crossword taken over: its letters may need other glyph lists, and
    // the settings are read anew; reset puts the camera at start.
    void Attached(CCW& cw, bool reset, const CCamera& start);
    // The host's sources changed: settings, textures, lists and digits anew.
    void SourceChanged();
    bool SettingsStale() const { return m_settingsRevision != SettingsRevision(); }
    void SetSettings(const CViewSettings& s);
};

// Everything a compiled list of cells depends on; a list is made again when
// its key changes.
struct CListKey
{
    std::string m_bytes;

    static CListKey Of(const CViewSettings& s, const CPlane& plane, unsigned content,
                       unsigned listBase);
    CListKey& Add(const void* data, size_t size);
    template <typename T> CListKey& Add(const T& v) { return Add(&v, sizeof v); }
    bool operator==(const CListKey& o) const { return m_bytes == o.m_bytes; }
};

// The glyph lists the letters are drawn with.
struct CLabels
{
    unsigned m_base = 0;
    const float* m_x = nullptr;
    const float* m_y = nullptr;
    const CDigits* m_digits = nullptr;
    // The lists' triangles when they are known: many letters in one draw.
    const CNGlyphMeshes* m_meshes = nullptr;
};

// Offsets for glyph lists made by another view (the preview's), whose own
// offsets are unknown here.
const std::array<float, 256>& DefaultOffsets();

// ---- the resources pass of both views
// Makes anew what a frame draws with where its source changed: the
// textures, the glyph lists of the label font (the host builds them) and the
// digits. Answers whether anything was made anew: compiled lists that use
// them are stale then.
template <class V>
bool PrepareResources(V& v, CResources& res, const CViewSettings& s, unsigned long lcid)
{
    bool made = false;
    const CTextureOptions options = s.TextureOptions();
    if (res.m_texturesDirty || !(res.m_textureOptions == options))
    {
        res.LoadTextures(s, options);
        made = true;
    }
    if (res.m_fontDirty)
    {
        res.FreeFont();
        v.BuildFontLists(&res.m_listBase, res.m_xOffsets.data(), res.m_yOffsets.data());
        res.m_fontLcid = lcid;
        res.m_fontDirty = false;
        made = true;
    }
    if (res.m_digitsDirty)
    {
        res.MakeDigits(s.m_labelFile);
        made = true;
    }
    return made;
}

// The glyph lists the letters are drawn with: the view's own, or else the
// preview's when the contexts share them.
template <class V> CLabels LabelsOf(V& v, CResources& res)
{
    CLabels labels{res.m_listBase, res.m_xOffsets.data(), res.m_yOffsets.data(), &res.m_digits,
                   nullptr};
    if (labels.m_base == 0 && v.ShareLists())
    {
        const int shared = v.GetSharedGlValue();
        if (shared > 0 && glIsList(static_cast<GLuint>(shared)))
        {
            labels.m_base = static_cast<unsigned>(shared);
            labels.m_x = DefaultOffsets().data();
            labels.m_y = labels.m_x;
        }
    }
    labels.m_meshes = labels.m_base != 0 ? CNFindGlyphMeshes(labels.m_base) : nullptr;
    return labels;
}

// One glyph of the labels on a face: the em square mapped onto a square of
// `size` whose lower left corner is origin, along right and up.
void Glyph(const CLabels& labels, unsigned char byte, QVector3D origin, QVector3D right,
           QVector3D up, float size);

// The same glyph as triangles, inside glBegin(GL_TRIANGLES); nothing
// without meshes.
void GlyphTriangles(const CLabels& labels, unsigned char byte, QVector3D origin, QVector3D right,
                    QVector3D up, float size);

// The letter a cell shows: the solution letter in a word search, the typed
// one in the other types; 0 for none.
unsigned char ShownLetter(const CCW& cw, const tagLetter& letter);
// The ink of a letter: the wrong colour where a check found it wrong
// (checkedWrong), else its right or wrong colour when letters are checked.
CColour LetterInk(const CViewSettings& s, const CCW& cw, const tagLetter& letter,
                  const CColour& plain, bool checkedWrong);
// The number at the top left of a cell (word begin or letter number), 0
// for none; and the search word position at its bottom right, 0 for none.
int CellNumber(CCW& cw, const CViewSettings& s, const tagLetter& letter);
int SearchNumber(CCW& cw, const CViewSettings& s, const tagLetter& letter);

// ---- the flat board
// Height of the tiles' tops for a relief level.
float FlatTileTop(int level);
// checks: the view whose check marks the letters show.
void DrawFlatBoard(CCW& cw, const CPlane& plane, const CViewSettings& s, CResources& res,
                   const CLabels& labels, const CCNSolverView& checks);
// The focus cell and word over the compiled board.
void DrawFlatHighlights(CCW& cw, const CPlane& plane, const CViewSettings& s, CResources& res,
                        const CCNFocus& focus);
// "XY   z = 3 / 5" at the top of the view, as the flat view names its plane.
void DrawPlaneCaption(CResources& res, const CPlane& plane, int layers, int width, int height,
                      bool lightBackground);

// ---- the cube: cell (x, y, z) covers world x [x, x + 1], y [-(y + 1), -y],
// z [-(z + 1), -z]; the front (z 0) faces the viewer.
enum ECubeKind : int
{
    eCubeFull = 0, // opaque cells; faces between neighbours left out
    eCubePlane,    // the cells of the slice plane, cut free of the others, and its blocks
    eCubeGhost     // faint cells without letters, on the near side of the plane
};
// What one compiled list of a layer holds, for the faces of one direction.
enum ECubePart : int
{
    eCubeCells = 0, // the faces themselves
    eCubeOutlines,  // their outlines (the grid)
    eCubeLetters,   // the letters on them
    eCubeNumbers    // the numbers on them
};
void DrawCubeLayer(CCW& cw, ESlice axis, int layer, ECubeKind kind, ECubePart part, EFace face,
                   const CViewSettings& s, CResources& res, const CLabels& labels,
                   const CCNSolverView& checks);
// Whether faces of that direction inside the box low..high may face an eye
// at eye (world coordinates): the others are all turned away.
bool FaceSeenFrom(EFace face, QVector3D eye, const QVector3D& low, const QVector3D& high);
// Which cells a frame shows solid: all, or in slice mode those of the plane
// and of the far side of it.
struct CCubeView
{
    bool m_slice = false;
    ESlice m_axis = eSliceXY;
    int m_plane = 0;
    int m_eyeSide = -1; // the layers cut away: below the plane (-1) or above it (1)

    bool IsSolid(const CNPoint& p) const;
    ECubeKind KindOf(int layer) const;
};
void DrawCubeHighlights(CCW& cw, const CCubeView& view, const CViewSettings& s, CResources& res,
                        const CCNFocus& focus);
// The box's edges, and in slice mode the plane's frame.
void DrawBoxFrame(CCW& cw, const CCubeView& view, const CViewSettings& s);
// Words found in a word search, struck through.
void DrawStrikes(CCW& cw, const CCubeView& view, const CViewSettings& s);
// The first solid occupied cell along a ray (world coordinates).
bool CubeCellAtRay(CCW& cw, const CCubeView& view, QVector3D origin, QVector3D direction,
                   CNPoint* cell);

// ---- the camera in the state bytes: angles x 100, translation, scale x 1000
constexpr int kCameraFields = 5;
void WriteCamera(cnstate::CWriter& w, const CCamera& c);
void ReadCamera(cnstate::CReader& r, CCamera& c);

// A file name a host operation answers (buffer, size, with directory).
template <class V> QString HostPath(V& v, void (V::*get)(char*, int, bool))
{
    char path[4096] = {};
    (v.*get)(path, static_cast<int>(sizeof path), true);
    path[sizeof path - 1] = 0;
    return QString::fromUtf8(path);
}

// The label font file a host operation answers.
template <class V> QString HostLabelFile(V& v)
{
    char file[4096] = {};
    v.GetLabelFontFile(file, static_cast<int>(sizeof file));
    file[sizeof file - 1] = 0;
    return QString::fromUtf8(file);
}

// What both OpenGL views read from their hosts the same way; the frame colour
// and the paper differ between them and are set by the caller, before Clamp.
template <class V> CViewSettings ReadHostSettings(V& v)
{
    CViewSettings s;
    s.m_gap = v.GetGlValue1();
    s.m_light = v.GetGlValue3();
    s.m_fog = v.GetGlValue2();
    s.m_level = v.GetGlLevel();
    s.m_lineWidth = v.GetGlConstant();
    s.m_checkLetters = v.GetGlFlag();
    s.m_transparentBlocks = v.GetGlOption1();
    s.m_sharpTextures = v.GetGlOption2();
    s.m_shadows = v.GetGlOption3();
    s.m_modulate = v.GetGlMode() != 0;
    s.m_showLetters = v.ShowOption1();
    s.m_showZahlen = v.ShowZahlenNumbers();
    s.m_showBegin = v.ShowBeginWordNumbers();
    s.m_showSearch = v.ShowSearchWordNumbers();
    s.m_showGrid = v.ShowOption2();
    float rgb[3];
    v.GetGlColor5f(rgb);
    s.m_background = CColour::FromFloats(rgb);
    int ints[3] = {255, 255, 255};
    v.GetGlColor5i(ints);
    s.m_backgroundLight = 0.299 * ints[0] + 0.587 * ints[1] + 0.114 * ints[2] >= 128.0;
    v.GetGlColor7f(rgb);
    s.m_wrong = CColour::FromFloats(rgb);
    v.GetGlColor8f(rgb);
    s.m_right = CColour::FromFloats(rgb);
    unsigned char bytes[3];
    v.GetGlColor6b(bytes);
    s.m_focusCell = CColour::FromBytes(bytes);
    v.GetGlColor2b(bytes);
    s.m_tile = CColour::FromBytes(bytes);
    v.GetGlColor3b(bytes);
    s.m_search = CColour::FromBytes(bytes);
    v.GetGlColor1b(bytes);
    s.m_focusWord = CColour::FromBytes(bytes);
    s.m_useKey = v.UseTransparencyColor();
    v.GetTransparencyColor(bytes);
    s.m_key = {bytes[0], bytes[1], bytes[2]};
    for (int i = 0; i < 5; ++i)
    {
        int x = 1, y = 1;
        if (v.GetTextureTiling(i, &x, &y))
            s.m_tiling[static_cast<size_t>(i)] = {std::clamp(x, 1, 100), std::clamp(y, 1, 100)};
    }
    s.m_textures = {HostPath(v, &V::GetTexture1Path), HostPath(v, &V::GetTexture2Path),
                    HostPath(v, &V::GetTexture3Path), HostPath(v, &V::GetTexture4Path),
                    HostPath(v, &V::GetTexture5Path)};
    s.m_labelFile = HostLabelFile(v);
    return s;
}

} // namespace cngl
