/*
 * Draws a crossword with immediate-mode OpenGL, either as one flat slice or as a cube, and finds
 * the cube cell under a ray. Both pictures use cells one unit wide: columns run to +x, rows down
 * to -y and layers back to -z. CSceneState holds the camera, settings and CResources; dirty flags
 * and a process-wide revision counter tell when textures, fonts or settings have to be read again.
 * The flat board is drawn by CFlatBoard in ordered passes, the cube by layer, face direction and
 * part, with neighbouring faces joined into runs first. Highlights are separate calls that rebuild
 * the same boxes and tint them, so their geometry has to stay equal to that of the cells.
 */
#include "glscene.h"

#include <algorithm>
#include <cmath>

#include "views/cnglsettings.h"

namespace
{

unsigned& Revision()
{
    static unsigned revision = 1;
    return revision;
}

} // namespace

// Moves the counter on, so a revision stored earlier by SetSettings no longer equals
// SettingsRevision. After 4294967295 the unsigned value wraps to 0, which is replaced by 1;
// otherwise a state reset to 0 would look up to date.
void CNGLSettingsChanged()
{
    unsigned& revision = ++Revision();
    if (revision == 0) // 0 stands for "never read"
        revision = 1;
}

namespace cngl
{

unsigned SettingsRevision()
{
    return Revision();
}

// ---------------------------------------------------------------------------
// Settings and resources

void CViewSettings::Clamp()
{
    // std::clamp lets a NaN through, because both of its comparisons are false, so non-finite
    // values are replaced by the fallback first. A gap of 0.9 becomes 0.5, while NaN or infinity
    // becomes 0.07.
    auto finite = [](float v, float low, float high, float fallback)
    { return std::isfinite(v) ? std::clamp(v, low, high) : fallback; };
    // The upper limit keeps a tile's side, 1 - gap, at 0.5 or more; letters and numbers are sized
    // from that side.
    m_gap = finite(m_gap, 0.0f, 0.5f, 0.07f);
    m_light = finite(m_light, 0.0f, 1.0f, 1.0f);
    m_fog = finite(m_fog, 0.0f, 0.2f, 0.0f);
    m_level = std::clamp(m_level, 0, 5);
    m_lineWidth = finite(m_lineWidth, 1.0f, 8.0f, 2.0f);
}

CTextureOptions CViewSettings::TextureOptions() const
{
    CTextureOptions o;
    o.m_useKey = m_useKey;
    o.m_key = m_key;
    // The setting says sharp and the option says smooth, hence the negation.
    o.m_smooth = !m_sharpTextures;
    o.m_modulate = m_modulate;
    return o;
}

// The slots have fixed uses in the drawing code: 0 for letter tiles, 1 for the plate, 2 for blocks
// and 3 for highlights. The results of Load are not looked at and the flag is cleared either way,
// so a picture that failed counts as loaded until the textures are marked dirty again. The options
// are kept as a record of how these textures were made.
void CResources::LoadTextures(const CViewSettings& s, const CTextureOptions& options)
{
    for (size_t i = 0; i < m_textures.size(); ++i)
        m_textures[i].Load(s.m_textures[i], options);
    m_paper.Load(s.m_paper, options);
    m_textureOptions = options;
    m_texturesDirty = false;
}

// Makes the digits at 48 pixels; Draw scales them to the height it is given. The file name is kept
// as well, because DrawPlaneCaption takes its font from m_labelFile and so follows the last call
// made here.
void CResources::MakeDigits(const QString& labelFile)
{
    m_labelFile = labelFile;
    m_digits.Make(LabelFileFont(labelFile, 48));
    m_digitsDirty = false;
}

void CResources::FreeFont()
{
    CNDeleteOutlineLists(m_listBase);
    // The names have been given back and OpenGL may hand them out again, so the old base must not
    // be kept.
    m_listBase = 0;
}

// Deletes the display lists that were put aside as pairs of first name and count. Needs the
// context current. Name 0 is never a real list, so such pairs are skipped.
void CResources::FreePending()
{
    for (const auto& [first, count] : m_pendingLists)
        if (first != 0)
            glDeleteLists(first, count);
    m_pendingLists.clear();
}

// Gives back the OpenGL objects while their context is still current; once the context is gone,
// Forget is the one to call. Marking everything dirty at the end makes the next use build the
// resources anew instead of relying on names that were just deleted.
void CResources::Free()
{
    FreePending();
    FreeFont();
    for (CTexture& t : m_textures)
        t.Free();
    m_paper.Free();
    m_digits.Free();
    m_caption.Free();
    MarkAllDirty();
}

// Drops the names without any OpenGL call. They belonged to a context that no longer exists, and
// deleting them in a new one could hit unrelated objects that were given the same numbers.
void CResources::Forget()
{
    m_pendingLists.clear();
    m_listBase = 0;
    for (CTexture& t : m_textures)
        t.Forget();
    m_paper.Forget();
    m_digits.Forget();
    m_caption.Forget();
    MarkAllDirty();
}

// The caption has no flag here, since CTextPicture::Set compares text and font itself.
void CResources::MarkAllDirty()
{
    m_texturesDirty = true;
    m_fontDirty = true;
    m_digitsDirty = true;
}

// Runs once a new context is current. Forget comes first because the names still held belong to
// the previous context; it also marks the resources dirty, so they are built again in this one.
void CSceneState::InitGL()
{
    m_res.Forget();
    Init();
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// The glyphs are made again only if the crossword's LCID differs from the one they were made for.
// Without reset the user's present view is kept. Revision 0 is a value SettingsRevision does not
// return, so the settings count as outdated and are read again.
void CSceneState::Attached(CCW& cw, bool reset, const CCamera& start)
{
    if (m_res.m_fontLcid != cw.GetLCID())
        m_res.m_fontDirty = true;
    if (reset)
        m_camera = start;
    m_settingsRevision = 0;
}

// Unlike Attached, which checks whether the font still fits, this gives up textures, font and
// digits together. The camera stays as it is.
void CSceneState::SourceChanged()
{
    m_res.MarkAllDirty();
    m_settingsRevision = 0;
}

// The revision is taken at this moment and not when s was read, so the counter must not move
// between reading the settings and storing them here.
void CSceneState::SetSettings(const CViewSettings& s)
{
    m_settings = s;
    m_settingsRevision = SettingsRevision();
}

// Appends the raw bytes, so two keys are equal only if the values are equal bit by bit: 0.0f and
// -0.0f give different keys. There are no separators or lengths, which means keys can be compared
// only when they add the same fields in the same order.
CListKey& CListKey::Add(const void* data, size_t size)
{
    m_bytes.append(static_cast<const char*>(data), size);
    return *this;
}

// Collects what a compiled list was drawn from; a setting that changes the recorded drawing has to
// be added here, or an old list would be taken for a current one. listBase belongs to it because
// the recorded letters call lists by their number. Light, fog and the focus colours stay out,
// since neither DrawFlatBoard nor DrawCubeLayer reads them.
CListKey CListKey::Of(const CViewSettings& s, const CPlane& plane, unsigned content,
                      unsigned listBase)
{
    CListKey k;
    k.Add(s.m_gap).Add(s.m_level).Add(s.m_lineWidth).Add(s.m_checkLetters);
    k.Add(s.m_transparentBlocks).Add(s.m_shadows).Add(s.m_modulate);
    k.Add(s.m_showLetters).Add(s.m_showZahlen).Add(s.m_showBegin).Add(s.m_showSearch);
    k.Add(s.m_showGrid).Add(s.m_wrong).Add(s.m_right).Add(s.m_tile).Add(s.m_search);
    k.Add(s.m_frame).Add(s.m_tiling).Add(plane.m_columns).Add(plane.m_rows);
    k.Add(plane.m_slice).Add(plane.m_layer).Add(content).Add(listBase);
    return k;
}

// One offset for each byte value, in units of the letter size: at size 0.7 a glyph moves by 0.14.
// The array is built at the first call and lives until the program ends, so pointers into it stay
// valid.
const std::array<float, 256>& DefaultOffsets()
{
    static const std::array<float, 256> offsets = []
    {
        std::array<float, 256> a{};
        a.fill(0.2f);
        return a;
    }();
    return offsets;
}

// ---------------------------------------------------------------------------
// Labels

void Glyph(const CLabels& labels, unsigned char byte, QVector3D origin, QVector3D right,
           QVector3D up, float size)
{
    if (labels.m_base == 0 || labels.m_x == nullptr || labels.m_y == nullptr)
        return;
    // right, up and this normal form a right-handed frame, so a glyph faces the side from which
    // right and up read normally.
    const QVector3D normal = QVector3D::crossProduct(right, up);
    const QVector3D u = right * size, v = up * size, n = normal * size;
    // OpenGL reads the matrix by columns: the first three rows written here are the scaled axes
    // and the last is the origin. With size 0.7, right along x and offset 0.2, a glyph point at x
    // = 0.5 lands at origin.x + 0.7 * (0.5 + 0.2) = origin.x + 0.49.
    const GLfloat m[16] = {u.x(), u.y(), u.z(), 0.0f, v.x(),      v.y(),      v.z(),      0.0f,
                           n.x(), n.y(), n.z(), 0.0f, origin.x(), origin.y(), origin.z(), 1.0f};
    // Matrix calls are not allowed between glBegin and glEnd, so Glyph has to be called outside
    // such a pair. The push and pop keep one letter's placement from adding to the next.
    glPushMatrix();
    glMultMatrixf(m);
    glTranslatef(labels.m_x[byte], labels.m_y[byte], 0.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    // The lists must be numbered without gaps, since the byte value is added straight to the base.
    glCallList(labels.m_base + byte);
    glPopMatrix();
}

void GlyphTriangles(const CLabels& labels, unsigned char byte, QVector3D origin, QVector3D right,
                    QVector3D up, float size)
{
    // Puts the letter where Glyph would, but computes the vertices here instead of changing the
    // matrix. That lets a caller send many letters within one glBegin(GL_TRIANGLES), which it must
    // have opened.
    if (labels.m_meshes == nullptr || labels.m_x == nullptr || labels.m_y == nullptr)
        return;
    const std::vector<float>& v = (*labels.m_meshes)[byte].m_vertices;
    if (v.empty())
        return;
    const QVector3D normal = QVector3D::crossProduct(right, up);
    glNormal3f(normal.x(), normal.y(), normal.z());
    const QVector3D u = right * size, w = up * size;
    const QVector3D at = origin + u * labels.m_x[byte] + w * labels.m_y[byte];
    // The vertices come as triples of which the first two values are used, because the glyph lies
    // flat in the plane of right and up. The bound i + 2 drops an incomplete triple at the end
    // instead of reading past it.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
    {
        const QVector3D p = at + u * v[i] + w * v[i + 1];
        glVertex3f(p.x(), p.y(), p.z());
    }
}

// A word search shows the letters of the puzzle itself, the other types what has been typed. Blank
// becomes 0, which callers take as nothing to draw.
unsigned char ShownLetter(const CCW& cw, const tagLetter& letter)
{
    const unsigned char shown =
        const_cast<CCW&>(cw).GetCNType() == eTypeKreuz ? letter.m_letter : letter.m_typed;
    return shown == ' ' ? 0 : shown;
}

// The order of the tests sets the priority. A cell the solver view reports as wrong gets the wrong
// colour even when m_checkLetters is off. After that, a word search, a blank cell or checking
// switched off gives the plain ink, and only then is the typed letter compared with the solution.
CColour LetterInk(const CViewSettings& s, const CCW& cw, const tagLetter& letter,
                  const CColour& plain, bool checkedWrong)
{
    if (checkedWrong)
        return s.m_wrong;
    if (!s.m_checkLetters || const_cast<CCW&>(cw).GetCNType() == eTypeKreuz ||
        letter.m_typed == ' ')
        return plain;
    return letter.m_typed == letter.m_letter ? s.m_right : s.m_wrong;
}

// Returns 0 for no number, which callers skip. For eTypeZahlen the stored index counts from 0, so
// index 0 shows as 1 and a negative index shows nothing. The classic and fill-in types show the
// stored number, and only in cells flagged as the beginning of a word.
int CellNumber(CCW& cw, const CViewSettings& s, const tagLetter& letter)
{
    const TCNType type = cw.GetCNType();
    if (type == eTypeZahlen)
        return s.m_showZahlen && letter.m_letterIndex >= 0 ? letter.m_letterIndex + 1 : 0;
    if ((type == eTypeClassic || type == eTypeFillIn) && s.m_showBegin &&
        (letter.m_flags & CELL_WORD_BEGIN) != 0 && letter.m_number > 0)
        return letter.m_number;
    return 0;
}

// m_searchPos counts from 0 and is negative when unset, so position 0 is shown as 1 and the result
// 0 stays free to mean no number.
int SearchNumber(CCW& cw, const CViewSettings& s, const tagLetter& letter)
{
    if (!s.m_showSearch || !cw.CanShowSearchWordNumber() ||
        (letter.m_flags & CELL_SEARCH_LETTER) == 0 || letter.m_searchPos < 0)
        return 0;
    return letter.m_searchPos + 1;
}

// ---------------------------------------------------------------------------
// The flat board

float FlatTileTop(int level)
{
    // Height of a tile above the plate: 0.04 at level 0 and 0.29 at level 5. Board and highlights
    // both take it from here, so their surfaces coincide.
    return 0.04f + 0.05f * static_cast<float>(std::clamp(level, 0, 5));
}

namespace
{

const CColour kPlate{0.82f, 0.76f, 0.64f};
const CColour kBlock{0.42f, 0.42f, 0.45f};
const CColour kInk{0.06f, 0.06f, 0.08f};
const CColour kStrike{0.8f, 0.08f, 0.08f};
// How strongly the focus colours tint the cells.
constexpr float kHighlightAlpha = 0.6f;

bool SameCell(const CNPoint& a, const CNPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The colour of a tile: marked word search letters and search word letters
// have their own.
CColour TileColour(CCW& cw, const CViewSettings& s, const tagLetter& letter)
{
    if (cw.GetCNType() == eTypeKreuz && letter.m_typed != ' ')
        return s.m_search;
    // The colour depends on the crossword allowing the search word to be shown, not on
    // m_showSearch; switching the numbers off leaves the tint.
    if ((letter.m_flags & CELL_SEARCH_LETTER) != 0 && cw.CanShowSearchWordNumber())
        return s.m_search;
    return s.m_tile;
}

struct CTileRect
{
    float x0, y0, x1, y1;
};

// Cell (column, row) fills x from column to column + 1 and y from -(row + 1) to -row, and the tile
// is drawn in by half the gap on each side. Column 2, row 1 and gap 0.1 give x 2.05 to 2.95 and y
// -1.95 to -1.05. y0 is the lower edge.
CTileRect TileOf(int column, int row, float gap)
{
    const float g = gap * 0.5f;
    return CTileRect{static_cast<float>(column) + g, -static_cast<float>(row + 1) + g,
                     static_cast<float>(column + 1) - g, -static_cast<float>(row) - g};
}

// The back is left out: on a tile it would lie against the plate.
constexpr unsigned kTileFaces = eFaceFront | eFaceLeft | eFaceRight | eFaceTop | eFaceBottom;

} // namespace

namespace
{

// The flat board in passes, for one compiled list: the plate, the tiles and
// blocks, their shadows, the letters and numbers, the grid and the struck
// words of a word search.
class CFlatBoard
{
public:
    // Keeps references to its arguments, so it must not outlive them; DrawFlatBoard makes it on
    // the stack for one drawing. The options, the tile height and the tile side are worked out
    // once and shared by the passes.
    CFlatBoard(CCW& cw, const CPlane& plane, const CViewSettings& s, CResources& res,
               const CLabels& labels, const CCNSolverView& checks)
        : m_cw(cw), m_plane(plane), m_s(s), m_res(res), m_labels(labels), m_checks(checks),
          m_options(s.TextureOptions()), m_top(FlatTileTop(s.m_level)), m_tile(1.0f - s.m_gap)
    {
    }

    // The plate the tiles lie on.
    void Plate();
    // Tiles of the letters, and blocks where no word runs.
    void Tiles();
    // Shadows of the tiles on the plate, away from the light.
    void Shadows();
    // Letters and numbers lie on the tiles, nearer than the highlights.
    void Labels();
    // The grid between the cells, and the words found in a word search.
    void Lines();

private:
    // Turns a place on the board into a cell of the slice being shown. Null means that no letter
    // is there, and the passes treat such a place as a block.
    const tagLetter* LetterAt(int column, int row) const
    {
        return m_cw.GetLetterFromArray(
            CCNFocus::CellAt(column, row, m_plane.m_layer, m_plane.m_slice));
    }
    void Letters();
    void Numbers();

    CCW& m_cw;
    const CPlane& m_plane;
    const CViewSettings& m_s;
    CResources& m_res;
    const CLabels& m_labels;
    const CCNSolverView& m_checks;
    const CTextureOptions m_options;
    const float m_top;  // of the tiles
    const float m_tile; // a tile's side
    const QVector3D m_right{1.0f, 0.0f, 0.0f};
    const QVector3D m_up{0.0f, 1.0f, 0.0f};
};

void CFlatBoard::Plate()
{
    const int columns = m_plane.m_columns, rows = m_plane.m_rows;
    const float m = 0.4f;
    m_res.m_textures[1].Bind(m_options);
    kPlate.Apply();
    // Box multiplies world positions by this factor, so the divisor has to be the plate's full
    // width with both margins. With 10 columns and a tiling of 2 it is 2 / 10.8, and the width of
    // 10.8 units then holds exactly two repeats.
    const float sx = static_cast<float>(m_s.m_tiling[1].first) / (columns + 2 * m);
    const float sy = static_cast<float>(m_s.m_tiling[1].second) / (rows + 2 * m);
    glBegin(GL_QUADS);
    Box(-m, -rows - m, -0.3f, columns + m, m, 0.0f, kTileFaces, sx, sy);
    glEnd();
}

// Letters and blocks take separate loops, because a texture cannot be bound between glBegin and
// glEnd. The colour may change there, which is why it is set tile by tile. The texture spans the
// whole board, not one tile.
void CFlatBoard::Tiles()
{
    const int columns = m_plane.m_columns, rows = m_plane.m_rows;
    const float sx = static_cast<float>(m_s.m_tiling[0].first) / columns;
    const float sy = static_cast<float>(m_s.m_tiling[0].second) / rows;
    m_res.m_textures[0].Bind(m_options);
    glBegin(GL_QUADS);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (const tagLetter* letter = LetterAt(c, r))
            {
                TileColour(m_cw, m_s, *letter).Apply();
                const CTileRect t = TileOf(c, r, m_s.m_gap);
                Box(t.x0, t.y0, 0.0f, t.x1, t.y1, m_top, kTileFaces, sx, sy);
            }
    glEnd();
    // With transparent blocks nothing is drawn in these places and the plate shows instead.
    if (!m_s.m_transparentBlocks)
    {
        m_res.m_textures[2].Bind(m_options);
        kBlock.Apply();
        const float bx = static_cast<float>(m_s.m_tiling[2].first) / columns;
        const float by = static_cast<float>(m_s.m_tiling[2].second) / rows;
        glBegin(GL_QUADS);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (LetterAt(c, r) == nullptr)
                {
                    const CTileRect t = TileOf(c, r, m_s.m_gap);
                    // Blocks stand lower than the letter tiles: at level 2 the tiles reach 0.14
                    // and the blocks 0.084.
                    Box(t.x0, t.y0, 0.0f, t.x1, t.y1, m_top * 0.6f, kTileFaces, bx, by);
                }
        glEnd();
    }
    CTexture::Unbind();
}

// Has to run after Tiles: the shadows lie just above the plate, and the depth test hides the parts
// that fall under tiles already drawn. Depth writing is off, so this blended layer does not block
// anything drawn later.
void CFlatBoard::Shadows()
{
    if (!m_s.m_shadows)
        return;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4f(0.0f, 0.0f, 0.0f, 0.35f);
    // Higher tiles throw their shadow further: 0.14 at level 0 and 0.39 at level 5. It goes right
    // and down, because the light comes from the upper left.
    const float shift = 0.1f + m_top;
    glBegin(GL_QUADS);
    // The same places cast a shadow as got a box in Tiles: letters in any case, blocks only while
    // they are not transparent.
    for (int r = 0; r < m_plane.m_rows; ++r)
        for (int c = 0; c < m_plane.m_columns; ++c)
            if (LetterAt(c, r) != nullptr || !m_s.m_transparentBlocks)
            {
                const CTileRect t = TileOf(c, r, m_s.m_gap);
                glVertex3f(t.x0 + shift, t.y0 - shift, 0.002f);
                glVertex3f(t.x1 + shift, t.y0 - shift, 0.002f);
                glVertex3f(t.x1 + shift, t.y1 - shift, 0.002f);
                glVertex3f(t.x0 + shift, t.y1 - shift, 0.002f);
            }
    glEnd();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

// The negative offset pulls letters and numbers towards the viewer by more than the -1 and -2 used
// in DrawHighlights. A tint drawn later therefore fails the depth test against them and leaves
// them readable.
void CFlatBoard::Labels()
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -8.0f);
    if (m_s.m_showLetters && m_labels.m_base != 0)
        Letters();
    if (m_labels.m_digits != nullptr && m_labels.m_digits->IsValid())
        Numbers();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void CFlatBoard::Letters()
{
    const float size = m_tile * 0.7f;
    // With the glyphs' triangles at hand all letters are one draw.
    const bool flat = m_labels.m_meshes != nullptr;
    // The whole loop runs inside this glBegin, so only colours, normals and vertices may be sent
    // in it. The other branch uses Glyph, which changes the matrix and must stay outside such a
    // pair.
    if (flat)
        glBegin(GL_TRIANGLES);
    for (int r = 0; r < m_plane.m_rows; ++r)
        for (int c = 0; c < m_plane.m_columns; ++c)
        {
            const tagLetter* letter = LetterAt(c, r);
            if (letter == nullptr)
                continue;
            const unsigned char shown = ShownLetter(m_cw, *letter);
            if (shown == 0)
                continue;
            const bool wrong =
                m_checks.IsCheckedWrong(CCNFocus::CellAt(c, r, m_plane.m_layer, m_plane.m_slice));
            LetterInk(m_s, m_cw, *letter, kInk, wrong).Apply();
            // The lower left corner of the letter's square: the cell's centre less half the size,
            // and a little lower. With gap 0.1 the tile is 0.9 and the size 0.63, so column 2, row
            // 1 starts at x = 2.185 and y = -1.851. The 0.001 lifts it off the tile.
            const QVector3D origin(c + 0.5f - size * 0.5f, -r - 0.5f - size * 0.5f - m_tile * 0.04f,
                                   m_top + 0.001f);
            if (flat)
                GlyphTriangles(m_labels, shown, origin, m_right, m_up, size);
            else
                Glyph(m_labels, shown, origin, m_right, m_up, size);
        }
    if (flat)
        glEnd();
}

// Lighting is off and blending on for the digit texture, and both are set back at the end for the
// passes that follow. The cell's own number goes to the upper left corner and the search word
// number to the lower right, so a cell can carry both.
void CFlatBoard::Numbers()
{
    const CDigits& digits = *m_labels.m_digits;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    kInk.Apply();
    const float h = m_tile * 0.26f;
    digits.BeginNumbers();
    for (int r = 0; r < m_plane.m_rows; ++r)
        for (int c = 0; c < m_plane.m_columns; ++c)
        {
            const tagLetter* letter = LetterAt(c, r);
            if (letter == nullptr)
                continue;
            const CTileRect t = TileOf(c, r, m_s.m_gap);
            if (const int n = CellNumber(m_cw, m_s, *letter))
                digits.Draw(n,
                            QVector3D(t.x0 + m_tile * 0.05f, t.y1 - m_tile * 0.03f, m_top + 0.002f),
                            m_right, m_up, h);
            if (const int n = SearchNumber(m_cw, m_s, *letter))
            {
                // Draw takes the top left corner, so the width is subtracted to keep one and two
                // digits at the same distance from the right edge, and the height h is added above
                // the lower edge.
                const float w = digits.Width(n >= 10 ? 2 : 1, h);
                digits.Draw(
                    n,
                    QVector3D(t.x1 - m_tile * 0.05f - w, t.y0 + h + m_tile * 0.03f, m_top + 0.002f),
                    m_right, m_up, h);
            }
        }
    CDigits::EndNumbers();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

// Lines lie above letters and numbers and are not lit. The grid needs one line more than there are
// cells, so 3 columns give 4 vertical lines. Width is set before each glBegin, as OpenGL refuses
// it inside the pair.
void CFlatBoard::Lines()
{
    const int columns = m_plane.m_columns, rows = m_plane.m_rows;
    glDisable(GL_LIGHTING);
    if (m_s.m_showGrid)
    {
        glLineWidth(m_s.m_lineWidth * 0.5f);
        CColour{0.35f, 0.35f, 0.38f}.Apply();
        const float z = m_top + 0.003f;
        glBegin(GL_LINES);
        for (int c = 0; c <= columns; ++c)
        {
            glVertex3f(static_cast<float>(c), 0.0f, z);
            glVertex3f(static_cast<float>(c), -static_cast<float>(rows), z);
        }
        for (int r = 0; r <= rows; ++r)
        {
            glVertex3f(0.0f, -static_cast<float>(r), z);
            glVertex3f(static_cast<float>(columns), -static_cast<float>(r), z);
        }
        glEnd();
    }
    if (m_cw.GetCNType() == eTypeKreuz)
    {
        glLineWidth(std::max(2.0f, m_s.m_lineWidth * 1.5f));
        kStrike.Apply();
        const float z = m_top + 0.01f;
        const ESlice slice = m_plane.m_slice;
        glBegin(GL_LINES);
        for (int i = 0; i < m_cw.WordsCount(); ++i)
        {
            if (!m_cw.IsMarked(i))
                continue;
            // Only the part of the word that lies in the shown layer is struck; words without a
            // cell there are skipped. The line joins the first and last of these cells.
            std::vector<CNPoint> here;
            for (const CNPoint& p : CCNFocus::WordCells(m_cw, i))
                if (CCNFocus::LayerOf(p, slice) == m_plane.m_layer)
                    here.push_back(p);
            if (here.empty())
                continue;
            auto centre = [&](const CNPoint& p) {
                return QVector3D(CCNFocus::ColumnOf(p, slice) + 0.5f,
                                 -CCNFocus::RowOf(p, slice) - 0.5f, z);
            };
            QVector3D a = centre(here.front()), b = centre(here.back());
            // A word that runs across the slice can leave a single cell here. Both ends would then
            // coincide and nothing would show, so a short diagonal is drawn, 0.3 to either side of
            // the centre.
            if (here.size() == 1)
            {
                a += QVector3D(-0.3f, -0.3f, 0.0f);
                b += QVector3D(0.3f, 0.3f, 0.0f);
            }
            glVertex3f(a.x(), a.y(), a.z());
            glVertex3f(b.x(), b.y(), b.z());
        }
        glEnd();
    }
    // The passes leave line width 1 and lighting on behind them, the state other drawing code here
    // expects.
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

// A tint over the focus word and then over the focus cell: blended, just in
// front of the cells, leaving the depth alone, so that the letters and
// numbers, nearer still, stay as they are and readable. cell(p) draws the
// quads of cell p.
template <class F>
void DrawHighlights(CCW& cw, const CViewSettings& s, CResources& res, const CCNFocus& focus, F cell)
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    res.m_textures[3].Bind(s.TextureOptions());
    // cell(p) is called between glBegin and glEnd, so it may send quads but must not bind textures
    // or change other state.
    glBegin(GL_QUADS);
    if (focus.m_word >= 0)
    {
        s.m_focusWord.Apply(kHighlightAlpha);
        // The focus cell is left out here because it gets its own tint below; blending both would
        // colour it twice.
        for (const CNPoint& p : CCNFocus::WordCells(cw, focus.m_word))
            if (!SameCell(p, focus.m_cell))
                cell(p);
    }
    s.m_focusCell.Apply(kHighlightAlpha);
    cell(focus.m_cell);
    glEnd();
    CTexture::Unbind();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace

void DrawFlatBoard(CCW& cw, const CPlane& plane, const CViewSettings& s, CResources& res,
                   const CLabels& labels, const CCNSolverView& checks)
{
    CFlatBoard board(cw, plane, s, res, labels, checks);
    // Each pass expects lighting on and blending off and leaves them that way, so this is the one
    // place that sets them. The order of the calls matters: opaque boxes first, then the blended
    // shadows that need their depth, then labels and lines on top.
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    board.Plate();
    board.Tiles();
    board.Shadows();
    board.Labels();
    board.Lines();
}

void DrawFlatHighlights(CCW& cw, const CPlane& plane, const CViewSettings& s, CResources& res,
                        const CCNFocus& focus)
{
    // Height, rectangle, gap and faces must be the same as in CFlatBoard::Tiles. The tint then
    // covers exactly the tile, and the polygon offset alone decides that it wins.
    const float top = FlatTileTop(s.m_level);
    const float sx = static_cast<float>(s.m_tiling[3].first) / plane.m_columns;
    const float sy = static_cast<float>(s.m_tiling[3].second) / plane.m_rows;
    DrawHighlights(cw, s, res, focus,
                   [&](const CNPoint& p)
                   {
                       // The focus word may run through other layers; its cells there, and cells
                       // without a letter, get no tint.
                       if (CCNFocus::LayerOf(p, plane.m_slice) != plane.m_layer ||
                           cw.IsOccupy(p) == 0)
                           return;
                       const int c = CCNFocus::ColumnOf(p, plane.m_slice);
                       const int r = CCNFocus::RowOf(p, plane.m_slice);
                       const CTileRect t = TileOf(c, r, s.m_gap);
                       Box(t.x0, t.y0, 0.0f, t.x1, t.y1, top, kTileFaces, sx, sy);
                   });
}

void DrawPlaneCaption(CResources& res, const CPlane& plane, int layers, int width, int height,
                      bool lightBackground)
{
    static const char* const planes[] = {"YZ", "XZ", "XY"};
    static const char* const across[] = {"x", "y", "z"};
    // The slice is used as an index into both tables, so it is held within them. Index 0 with
    // layer 2 of 5 gives "YZ   x = 3 / 5": the plane shown, the axis across it and the layer
    // counted from 1.
    const int s = std::clamp(static_cast<int>(plane.m_slice), 0, 2);
    const QString text = QStringLiteral("%1   %2 = %3 / %4")
                             .arg(QLatin1String(planes[s]), QLatin1String(across[s]))
                             .arg(plane.m_layer + 1)
                             .arg(layers);
    // Set renews the picture only when text or font changed, so it can be called for each drawing.
    res.m_caption.Set(text, LabelFileFont(res.m_labelFile, 18));
    BeginOverlay(width, height);
    res.m_caption.Draw(10.0f, 8.0f,
                       lightBackground ? CColour{0.05f, 0.05f, 0.05f} : CColour{1.0f, 1.0f, 1.0f});
    EndOverlay();
}

// ---------------------------------------------------------------------------
// The cube

namespace
{

struct CNeighbour
{
    int dx, dy, dz;
    EFace face;
};

// World faces and the cell beside each: world +y is the row above, world +z
// the layer in front.
const CNeighbour kNeighbours[6] = {{-1, 0, 0, eFaceLeft},  {1, 0, 0, eFaceRight},
                                   {0, 1, 0, eFaceBottom}, {0, -1, 0, eFaceTop},
                                   {0, 0, 1, eFaceBack},   {0, 0, -1, eFaceFront}};

const CColour kGhost{0.75f, 0.75f, 0.78f};

// Lower and upper corner in world units, as arrays so that an axis can be picked by number: 0 for
// x, 1 for y, 2 for z.
struct CCellBox
{
    float lo[3];
    float hi[3];
};

// The cell's cube: drawn in from the cell's border by half the gap on its
// exposed faces only, so neighbours join into bars without cracks.
CCellBox CellBox(const CNPoint& p, unsigned exposed, float gap)
{
    // With gap 0.1, cell (2, 1, 0) exposed only left and front spans x 2.05 to 3, y -2 to -1 and z
    // -1 to -0.05. The sides that are not exposed stay on whole numbers, so neighbours share
    // exactly equal values; FaceRuns depends on that when it compares them with ==.
    const float h = gap * 0.5f;
    CCellBox b;
    b.lo[0] = static_cast<float>(p.x) + ((exposed & eFaceLeft) ? h : 0.0f);
    b.hi[0] = static_cast<float>(p.x + 1) - ((exposed & eFaceRight) ? h : 0.0f);
    b.lo[1] = -static_cast<float>(p.y + 1) + ((exposed & eFaceBottom) ? h : 0.0f);
    b.hi[1] = -static_cast<float>(p.y) - ((exposed & eFaceTop) ? h : 0.0f);
    b.lo[2] = -static_cast<float>(p.z + 1) + ((exposed & eFaceBack) ? h : 0.0f);
    b.hi[2] = -static_cast<float>(p.z) - ((exposed & eFaceFront) ? h : 0.0f);
    return b;
}

bool InPlane(ECubeKind kind)
{
    return kind == eCubePlane;
}

// Faces of an occupied cell that border no cell of the same list.
unsigned ExposedFaces(CCW& cw, const CNPoint& p, ESlice axis, int layer, ECubeKind kind,
                      const CViewSettings& s)
{
    // Cells one can look through are drawn apart, with all six faces. Ghost layers still go
    // through the neighbour test.
    if (s.m_transparentBlocks && kind != eCubeGhost)
        return eFaceAll;
    unsigned mask = 0;
    for (const CNeighbour& n : kNeighbours)
    {
        const CNPoint q(p.x + n.dx, p.y + n.dy, p.z + n.dz);
        // For a cell at the border this asks about a place outside the box, such as x = -1. The
        // outer faces are exposed because the answer there is 0.
        bool solid = cw.IsOccupy(q) != 0;
        // In the cutting plane, cells of the layers on either side count as empty, so the faces
        // towards them are drawn too. The other kinds accept a neighbour from any layer.
        if (solid && InPlane(kind))
            solid = CCNFocus::LayerOf(q, axis) == layer;
        if (!solid)
            mask |= n.face;
    }
    return mask;
}

struct CFaceFrame
{
    QVector3D m_centre;
    QVector3D m_right;
    QVector3D m_up;
    QVector3D m_normal;
};

// The place and directions for writing on a face. In each case right x up equals the outward
// normal, so text is not mirrored when seen from outside; a new or changed case has to keep this.
CFaceFrame FaceFrame(const CNPoint& p, EFace face, const CCellBox& b)
{
    // The middle of the cell, not of the box: a box drawn in on one side only would shift the
    // letter. The box supplies just the coordinate along the normal.
    const QVector3D c(p.x + 0.5f, -p.y - 0.5f, -p.z - 0.5f);
    switch (face)
    {
    case eFaceFront:
        return {{c.x(), c.y(), b.hi[2]}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    case eFaceBack:
        return {{c.x(), c.y(), b.lo[2]}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    case eFaceRight:
        return {{b.hi[0], c.y(), c.z()}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    case eFaceLeft:
        return {{b.lo[0], c.y(), c.z()}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
    case eFaceTop:
        return {{c.x(), b.hi[1], c.z()}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    default:
        return {{c.x(), b.lo[1], c.z()}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    }
}

// The outline of a face, just in front of it; across: the box is flat along
// one axis and only its two long sides are drawn (a line between cells).
void FaceOutline(EFace face, const CCellBox& b, bool across = false)
{
    // Grows the box a little on all sides, so the lines lie in front of the face instead of
    // competing with it for the same depth.
    const float e = 0.004f;
    const float x0 = b.lo[0] - e, x1 = b.hi[0] + e, y0 = b.lo[1] - e, y1 = b.hi[1] + e;
    const float z0 = b.lo[2] - e, z1 = b.hi[2] + e;
    auto quad = [across](QVector3D a, QVector3D b2, QVector3D c, QVector3D d)
    {
        const QVector3D q[4] = {a, b2, c, d};
        for (int i = 0; i < 4; ++i)
        {
            // A box flattened along one axis is 0.008 wide there after growing by 0.004 on both
            // sides, so those sides fall below 0.05 and are skipped, while the long sides stay.
            if (across && (q[i] - q[(i + 1) % 4]).length() < 0.05f)
                continue; // the short sides of a line between cells
            glVertex3f(q[i].x(), q[i].y(), q[i].z());
            glVertex3f(q[(i + 1) % 4].x(), q[(i + 1) % 4].y(), q[(i + 1) % 4].z());
        }
    };
    switch (face)
    {
    case eFaceFront:
        quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
        break;
    case eFaceBack:
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0});
        break;
    case eFaceRight:
        quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0});
        break;
    case eFaceLeft:
        quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});
        break;
    case eFaceTop:
        quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1});
        break;
    default:
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
        break;
    }
}

// The cells of one layer along axis, in a fixed order.
template <typename F> void ForEachCell(CCW& cw, ESlice axis, int layer, F f)
{
    // Both sides are capped at kMaxBoxSide, so of a larger crossword only the first 50 columns and
    // rows are visited.
    const int columns = std::min(CCNFocus::Columns(cw, axis), kMaxBoxSide);
    const int rows = std::min(CCNFocus::Rows(cw, axis), kMaxBoxSide);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            f(CCNFocus::CellAt(c, r, layer, axis));
}

// The cells of one layer with a letter and an exposed face of that
// direction: f(cell, letter, exposed faces).
template <typename F>
void ForEachShownFace(CCW& cw, ESlice axis, int layer, ECubeKind kind, unsigned face,
                      const CViewSettings& s, F f)
{
    // The complete mask is handed on, not just the face asked for, because CellBox needs it to
    // know on which sides the cell is drawn in.
    ForEachCell(cw, axis, layer,
                [&](const CNPoint& p)
                {
                    const tagLetter* letter = cw.GetLetterFromArray(p);
                    if (letter == nullptr)
                        return;
                    const unsigned exposed = ExposedFaces(cw, p, axis, layer, kind, s);
                    if ((exposed & face) != 0)
                        f(p, *letter, exposed);
                });
}

// The exposed faces of one direction in a layer, neighbours of one plane
// and one colour joined into runs: fewer vertices, the same picture
// (texture coordinates follow the world, the light is the same along a
// plane).
struct CFaceRun
{
    CCellBox m_box;
    CColour m_colour;
    int m_u = 0; // the world axis the run goes along
};

// Takes one rectangle for each shown face, sorts them so that neighbours in a row follow one
// another, and then joins those that touch. Three cells in a row along x with gap 0.1 have boxes
// 2.05 to 3, 3 to 4 and 4 to 4.95 and become one run from 2.05 to 4.95.
std::vector<CFaceRun> FaceRuns(CCW& cw, ESlice axis, int layer, ECubeKind kind, unsigned face,
                               const CViewSettings& s)
{
    struct CRect
    {
        float m_key[4]; // plane, v from, v to, then u from for sorting
        CColour m_colour;
        CCellBox m_box;
    };
    const bool ghost = kind == eCubeGhost;
    const int normalAxis = (face & (eFaceLeft | eFaceRight))   ? 0
                           : (face & (eFaceBottom | eFaceTop)) ? 1
                                                               : 2;
    const int layerAxis = axis == eSliceYZ ? 0 : axis == eSliceXZ ? 1 : 2;
    int u = (normalAxis + 1) % 3, v = (normalAxis + 2) % 3;
    // The runs go along u. One call handles a single layer, so no neighbours would be found along
    // the layer axis, and u must be the other one. For the front face u is x and v is y; when the
    // layers go along x the two are swapped and the runs go along y.
    if (u == layerAxis)
        std::swap(u, v);
    std::vector<CRect> rects;
    ForEachShownFace(cw, axis, layer, kind, face, s,
                     [&](const CNPoint& p, const tagLetter& letter, unsigned exposed)
                     {
                         CRect r;
                         r.m_colour = ghost ? s.m_frame : TileColour(cw, s, letter);
                         r.m_box = CellBox(p, exposed, s.m_gap);
                         const bool high = (face & (eFaceRight | eFaceTop | eFaceFront)) != 0;
                         // The position of the face itself along its normal; faces in different
                         // planes get different values and are not joined.
                         r.m_key[0] = high ? r.m_box.hi[normalAxis] : r.m_box.lo[normalAxis];
                         r.m_key[1] = r.m_box.lo[v];
                         r.m_key[2] = r.m_box.hi[v];
                         r.m_key[3] = r.m_box.lo[u];
                         rects.push_back(r);
                     });
    // Exact comparison works here because cells in one row compute these values in the same way
    // from the same numbers. Cells of different colour stay apart, as a run has a single colour.
    auto sameRow = [](const CRect& a, const CRect& b)
    {
        return a.m_key[0] == b.m_key[0] && a.m_key[1] == b.m_key[1] && a.m_key[2] == b.m_key[2] &&
               a.m_colour.r == b.m_colour.r && a.m_colour.g == b.m_colour.g &&
               a.m_colour.b == b.m_colour.b;
    };
    std::sort(rects.begin(), rects.end(),
              [](const CRect& a, const CRect& b)
              {
                  for (int i = 0; i < 4; ++i)
                      if (a.m_key[i] != b.m_key[i])
                          return a.m_key[i] < b.m_key[i];
                  return false;
              });
    std::vector<CFaceRun> runs;
    for (size_t i = 0; i < rects.size();)
    {
        CFaceRun run{rects[i].m_box, rects[i].m_colour, u};
        size_t j = i + 1;
        // Shared sides are whole numbers and match exactly. Exposed sides are drawn in, 2.95
        // against 3.05 at gap 0.1, so a run ends there. Along the normal the run keeps the first
        // cell's box, which is enough because callers use only the given face.
        while (j < rects.size() && sameRow(rects[i], rects[j]) &&
               rects[j].m_box.lo[u] == run.m_box.hi[u])
            run.m_box.hi[u] = rects[j++].m_box.hi[u];
        runs.push_back(run);
        i = j;
    }
    return runs;
}

// Draws the faces of one direction in one layer. Blending is not touched here: the alpha for
// ghosts and transparent cells takes effect only if the caller has switched it on.
void CubeCells(CCW& cw, ESlice axis, int layer, ECubeKind kind, unsigned face,
               const CViewSettings& s, CResources& res)
{
    const CTextureOptions options = s.TextureOptions();
    // The texture is spread over the whole crossword; the lower bound of 1 avoids a division by
    // zero for an empty one.
    const float sx = static_cast<float>(s.m_tiling[0].first) / std::max(1, cw.GetCWSizeX());
    const float sy = static_cast<float>(s.m_tiling[0].second) / std::max(1, cw.GetCWSizeY());
    const bool ghost = kind == eCubeGhost;
    if (ghost)
    {
        glDisable(GL_LIGHTING);
        CTexture::Unbind();
    }
    else
    {
        glEnable(GL_LIGHTING);
        res.m_textures[0].Bind(options);
    }
    const float alpha = ghost ? 0.13f : s.m_transparentBlocks ? 0.45f : 1.0f;
    glBegin(GL_QUADS);
    for (const CFaceRun& r : FaceRuns(cw, axis, layer, kind, face, s))
    {
        r.m_colour.Apply(alpha);
        Box(r.m_box.lo[0], r.m_box.lo[1], r.m_box.lo[2], r.m_box.hi[0], r.m_box.hi[1],
            r.m_box.hi[2], face, sx, sy);
    }
    glEnd();
    // The blocks of the plane where no word runs.
    if (kind == eCubePlane && !s.m_transparentBlocks)
    {
        res.m_textures[2].Bind(options);
        kBlock.Apply();
        const float bx = static_cast<float>(s.m_tiling[2].first) / std::max(1, cw.GetCWSizeX());
        const float by = static_cast<float>(s.m_tiling[2].second) / std::max(1, cw.GetCWSizeY());
        glBegin(GL_QUADS);
        ForEachCell(cw, axis, layer,
                    [&](const CNPoint& p)
                    {
                        if (cw.IsOccupy(p) != 0)
                            return;
                        // A slab in the plane, thin across it, as the
                        // flat board's blocks.
                        CCellBox b = CellBox(p, eFaceAll, s.m_gap);
                        // Flattens the block to 0.24 across the cutting plane. In layer 2 along z
                        // the cell's middle is -2.5, so the slab reaches from -2.62 to -2.38.
                        const int a = axis == eSliceYZ ? 0 : axis == eSliceXZ ? 1 : 2;
                        const float mid = (b.lo[a] + b.hi[a]) * 0.5f;
                        b.lo[a] = mid - 0.12f;
                        b.hi[a] = mid + 0.12f;
                        Box(b.lo[0], b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2], face, bx, by);
                    });
        glEnd();
    }
    CTexture::Unbind();
    glEnable(GL_LIGHTING);
}

void CubeOutlines(CCW& cw, ESlice axis, int layer, ECubeKind kind, unsigned face,
                  const CViewSettings& s)
{
    // The border of each run, and a line across it between its cells.
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    CColour{0.3f, 0.3f, 0.34f}.Apply();
    glBegin(GL_LINES);
    for (const CFaceRun& r : FaceRuns(cw, axis, layer, kind, face, s))
    {
        FaceOutline(static_cast<EFace>(face), r.m_box);
        // The small margins keep the run's own ends out. A run from 2.05 to 4.95 gets lines at 3
        // and 4; a run from 2 to 3 has first = 3 and last = 2 and gets none.
        const int first = static_cast<int>(std::ceil(r.m_box.lo[r.m_u] + 1e-3f));
        const int last = static_cast<int>(std::floor(r.m_box.hi[r.m_u] - 1e-3f));
        for (int k = first; k <= last; ++k)
        {
            CCellBox line = r.m_box;
            // Flattening the box at k leaves a strip that FaceOutline reduces to its two long
            // sides.
            line.lo[r.m_u] = line.hi[r.m_u] = static_cast<float>(k);
            FaceOutline(static_cast<EFace>(face), line, true);
        }
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

// One call draws either the letters or the numbers of a layer, depending on wantNumbers. Sizes and
// offsets repeat those of the flat board, expressed in the directions of the face instead of x and
// y.
void CubeLetters(CCW& cw, ESlice axis, int layer, ECubeKind kind, unsigned face,
                 const CViewSettings& s, const CLabels& labels, bool wantNumbers,
                 const CCNSolverView& checks)
{
    const float tile = 1.0f - s.m_gap;
    const float size = tile * 0.7f;
    // Letters stand off the face by 0.002 at level 0 and 0.152 at level 5.
    const float lift = 0.002f + 0.03f * static_cast<float>(s.m_level);
    struct CNumber
    {
        int m_value;
        QVector3D m_at, m_right, m_up;
    };
    // Numbers are collected during the walk and drawn after it, since they need another texture
    // and blending state, which is then set once for the layer.
    std::vector<CNumber> numbers;
    const bool digits = wantNumbers && labels.m_digits != nullptr && labels.m_digits->IsValid();
    const bool letters = !wantNumbers && s.m_showLetters;
    const float h = tile * 0.26f;
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -8.0f);
    // With the glyphs' triangles at hand the whole layer is one draw.
    const bool flat = letters && labels.m_meshes != nullptr;
    if (flat)
        glBegin(GL_TRIANGLES);
    ForEachShownFace(
        cw, axis, layer, kind, face, s,
        [&](const CNPoint& p, const tagLetter& letter, unsigned exposed)
        {
            const CCellBox b = CellBox(p, exposed, s.m_gap);
            const unsigned char shown = letters ? ShownLetter(cw, letter) : 0;
            const int number = digits ? CellNumber(cw, s, letter) : 0;
            const int search = digits ? SearchNumber(cw, s, letter) : 0;
            const CFaceFrame f = FaceFrame(p, static_cast<EFace>(face), b);
            if (shown != 0)
            {
                LetterInk(s, cw, letter, kInk, checks.IsCheckedWrong(p)).Apply();
                const QVector3D origin = f.m_centre + f.m_normal * lift -
                                         f.m_right * (size * 0.5f) -
                                         f.m_up * (size * 0.5f + tile * 0.04f);
                if (flat)
                    GlyphTriangles(labels, shown, origin, f.m_right, f.m_up, size);
                else
                    Glyph(labels, shown, origin, f.m_right, f.m_up, size);
            }
            // The same corner as on the flat board: 0.05 of a tile in from the left is 0.45 left
            // of the centre, and 0.03 down from the top is 0.47 above it.
            if (number > 0)
                numbers.push_back({number,
                                   f.m_centre + f.m_normal * (lift + 0.001f) -
                                       f.m_right * (tile * 0.45f) + f.m_up * (tile * 0.47f),
                                   f.m_right, f.m_up});
            if (search > 0)
            {
                const float w = labels.m_digits->Width(search >= 10 ? 2 : 1, h);
                numbers.push_back({search,
                                   f.m_centre + f.m_normal * (lift + 0.001f) +
                                       f.m_right * (tile * 0.45f - w) - f.m_up * (tile * 0.47f - h),
                                   f.m_right, f.m_up});
            }
        });
    if (flat)
        glEnd();
    if (!numbers.empty())
    {
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        kInk.Apply();
        labels.m_digits->BeginNumbers();
        for (const CNumber& n : numbers)
            labels.m_digits->Draw(n.m_value, n.m_at, n.m_right, n.m_up, h);
        CDigits::EndNumbers();
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace

// Draws one part of one layer for one face direction, which leaves the order of layers and parts
// to the caller. A part other than cells, outlines or letters is drawn as numbers.
void DrawCubeLayer(CCW& cw, ESlice axis, int layer, ECubeKind kind, ECubePart part, EFace face,
                   const CViewSettings& s, CResources& res, const CLabels& labels,
                   const CCNSolverView& checks)
{
    switch (part)
    {
    case eCubeCells:
        CubeCells(cw, axis, layer, kind, face, s, res);
        break;
    case eCubeOutlines:
        CubeOutlines(cw, axis, layer, kind, face, s);
        break;
    case eCubeLetters:
        CubeLetters(cw, axis, layer, kind, face, s, labels, false, checks);
        break;
    default:
        CubeLetters(cw, axis, layer, kind, face, s, labels, true, checks);
        break;
    }
}

// A rough test that drops a direction only when none of its faces can be seen. Right faces lie
// between low.x and high.x, so one may be visible as soon as the eye is beyond low.x. With x from
// 0 to 10, an eye at 12 sees right faces but no left ones, while at 5 both directions are kept.
bool FaceSeenFrom(EFace face, QVector3D eye, const QVector3D& low, const QVector3D& high)
{
    switch (face)
    {
    case eFaceRight:
        return eye.x() > low.x();
    case eFaceLeft:
        return eye.x() < high.x();
    case eFaceTop:
        return eye.y() > low.y();
    case eFaceBottom:
        return eye.y() < high.y();
    case eFaceFront:
        return eye.z() > low.z();
    default:
        return eye.z() < high.z();
    }
}

bool CCubeView::IsSolid(const CNPoint& p) const
{
    if (!m_slice)
        return true;
    // The sign of m_eyeSide tells on which side of the plane the eye is. With plane 2 and
    // m_eyeSide 1, layer 4 gives 2 * 1 > 0 and is not solid, while layer 1 gives -1 and is.
    // Picking, highlights and strikes all use this test.
    const int d = CCNFocus::LayerOf(p, m_axis) - m_plane;
    return d == 0 || d * m_eyeSide < 0;
}

ECubeKind CCubeView::KindOf(int layer) const
{
    if (!m_slice)
        return eCubeFull;
    const int d = layer - m_plane;
    if (d == 0)
        return eCubePlane;
    // Layers between the eye and the plane become ghosts so that the plane can be seen through
    // them; those behind it are drawn in full.
    return d * m_eyeSide > 0 ? eCubeGhost : eCubeFull;
}

void DrawCubeHighlights(CCW& cw, const CCubeView& view, const CViewSettings& s, CResources& res,
                        const CCNFocus& focus)
{
    const float sx = static_cast<float>(s.m_tiling[3].first) / std::max(1, cw.GetCWSizeX());
    const float sy = static_cast<float>(s.m_tiling[3].second) / std::max(1, cw.GetCWSizeY());
    DrawHighlights(cw, s, res, focus,
                   [&](const CNPoint& p)
                   {
                       // Ghost cells get no tint, so a highlight appears only on cells that can
                       // also be picked.
                       if (cw.IsOccupy(p) == 0 || !view.IsSolid(p))
                           return;
                       // Kind, exposed faces and box are worked out as for the cells themselves;
                       // the tint would otherwise not lie on their faces.
                       const int layer = CCNFocus::LayerOf(p, view.m_axis);
                       const ECubeKind kind = view.KindOf(layer);
                       const unsigned exposed = ExposedFaces(cw, p, view.m_axis, layer, kind, s);
                       const CCellBox b = CellBox(p, exposed, s.m_gap);
                       Box(b.lo[0], b.lo[1], b.lo[2], b.hi[0], b.hi[1], b.hi[2], exposed, sx, sy);
                   });
}

void DrawBoxFrame(CCW& cw, const CCubeView& view, const CViewSettings& s)
{
    const float X = static_cast<float>(cw.GetCWSizeX()), Y = static_cast<float>(cw.GetCWSizeY());
    const float Z = static_cast<float>(cw.GetCWSizeZ());
    auto box = [](float x0, float y0, float z0, float x1, float y1, float z1)
    {
        const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
        // Each of the four rounds adds one edge along x, one along y and one along z, which makes
        // the twelve edges of the box.
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
            {
                glVertex3f(x0, ys[a], zs[b]);
                glVertex3f(x1, ys[a], zs[b]);
                glVertex3f(xs[a], y0, zs[b]);
                glVertex3f(xs[a], y1, zs[b]);
                glVertex3f(xs[a], ys[b], z0);
                glVertex3f(xs[a], ys[b], z1);
            }
    };
    glDisable(GL_LIGHTING);
    glLineWidth(s.m_lineWidth);
    s.m_frame.Apply();
    glBegin(GL_LINES);
    box(0.0f, -Y, -Z, X, 0.0f, 0.0f);
    if (view.m_slice)
    {
        // The frame of the cutting plane is one cell thick. For layer 2 of an XZ slice it spans y
        // from -3 to -2, as rows go downwards.
        const float k = static_cast<float>(view.m_plane);
        s.m_focusCell.Apply();
        switch (view.m_axis)
        {
        case eSliceYZ:
            box(k, -Y, -Z, k + 1.0f, 0.0f, 0.0f);
            break;
        case eSliceXZ:
            box(0.0f, -k - 1.0f, -Z, X, -k, 0.0f);
            break;
        default:
            box(0.0f, -Y, -k - 1.0f, X, 0.0f, -k);
            break;
        }
    }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

void DrawStrikes(CCW& cw, const CCubeView& view, const CViewSettings& s)
{
    if (cw.GetCNType() != eTypeKreuz)
        return;
    glDisable(GL_LIGHTING);
    glLineWidth(std::max(2.0f, s.m_lineWidth * 1.5f));
    kStrike.Apply();
    glBegin(GL_LINES);
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        if (!cw.IsMarked(i))
            continue;
        const std::vector<CNPoint> cells = CCNFocus::WordCells(cw, i);
        // A word is struck only if both ends are solid. The solid cells are the plane and one side
        // of it, so a straight word with solid ends is solid in between as well.
        if (cells.empty() || !view.IsSolid(cells.front()) || !view.IsSolid(cells.back()))
            continue;
        const CNPoint& a = cells.front();
        const CNPoint& b = cells.back();
        // The line goes through the centres of the cubes, so with the depth test on opaque cubes
        // hide it; the depth state is left to the caller.
        glVertex3f(a.x + 0.5f, -a.y - 0.5f, -a.z - 0.5f);
        glVertex3f(b.x + 0.5f, -b.y - 0.5f, -b.z - 0.5f);
    }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

// Walks from cell to cell along the ray and returns the first one that is occupied and solid, so a
// click passes through ghosts and empty places. *cell is written only when the result is true.
bool CubeCellAtRay(CCW& cw, const CCubeView& view, QVector3D origin, QVector3D direction,
                   CNPoint* cell)
{
    const int X = cw.GetCWSizeX(), Y = cw.GetCWSizeY(), Z = cw.GetCWSizeZ();
    if (X <= 0 || Y <= 0 || Z <= 0)
        return false;
    // In cell coordinates: y and z run the other way than in the world.
    const QVector3D o(origin.x(), -origin.y(), -origin.z());
    // Turning two axes round leaves lengths unchanged, so distances along the ray mean the same as
    // in the world.
    const QVector3D d(direction.x(), -direction.y(), -direction.z());
    float entry = 0.0f, exit = 0.0f;
    if (!RayBox(o, d, QVector3D(0, 0, 0), QVector3D(X, Y, Z), &entry, &exit))
        return false;
    // The entry is negative when the ray starts inside the box, and the walk then begins at the
    // origin. The small step past the wall keeps floor from choosing the cell in front of it, and
    // the clamps below catch what rounding still leaves.
    const QVector3D start = o + d * (std::max(entry, 0.0f) + 1e-4f);
    int c[3] = {std::clamp(static_cast<int>(std::floor(start.x())), 0, X - 1),
                std::clamp(static_cast<int>(std::floor(start.y())), 0, Y - 1),
                std::clamp(static_cast<int>(std::floor(start.z())), 0, Z - 1)};
    const int size[3] = {X, Y, Z};
    int step[3];
    float next[3], delta[3];
    for (int a = 0; a < 3; ++a)
    {
        const float da = d[a];
        // A ray parallel to an axis does not cross its boundaries. The huge distance keeps that
        // axis from being chosen while another can be, and it avoids the division by almost zero.
        if (std::fabs(da) < 1e-9f)
        {
            step[a] = 0;
            next[a] = delta[a] = 1e30f;
            continue;
        }
        step[a] = da > 0 ? 1 : -1;
        const float boundary = static_cast<float>(da > 0 ? c[a] + 1 : c[a]);
        // next is the distance to the coming boundary on this axis and delta the distance from one
        // boundary to the next. From 2.3 with da = 0.5 the boundary is 3, next is 1.4 and delta is
        // 2; with da = -0.5 the boundary is 2 and next is 0.6.
        next[a] = (boundary - start[a]) / da;
        delta[a] = std::fabs(1.0f / da);
    }
    // A ray moves in one direction on each axis, so a box of side 50 has at most 3 * 49 + 1 = 148
    // cells on its way; the limit of 156 covers that and still ends the loop whatever the numbers
    // are.
    for (int guard = 0; guard < 3 * (kMaxBoxSide + 2); ++guard)
    {
        const CNPoint p(c[0], c[1], c[2]);
        if (cw.IsOccupy(p) != 0 && view.IsSolid(p))
        {
            *cell = p;
            return true;
        }
        // The axis whose boundary comes first is crossed next; on a tie the lower axis goes first.
        int a = 0;
        if (next[1] < next[a])
            a = 1;
        if (next[2] < next[a])
            a = 2;
        if (step[a] == 0)
            return false;
        c[a] += step[a];
        // Steps on an axis do not change sign, so a ray that has left the box cannot come back.
        if (c[a] < 0 || c[a] >= size[a])
            return false;
        next[a] += delta[a];
    }
    return false;
}

// ---------------------------------------------------------------------------
// Camera state

void WriteCamera(cnstate::CWriter& w, const CCamera& c)
{
    // Stored as whole numbers, hundredths of a degree and thousandths for translation and scale:
    // 12.34 degrees becomes 1234. lround rounds to the nearest, where a plain cast would cut off.
    // m_rotZ is not stored.
    w.Int(static_cast<std::int32_t>(std::lround(c.m_rotX * 100.0f)));
    w.Int(static_cast<std::int32_t>(std::lround(c.m_rotY * 100.0f)));
    w.Int(static_cast<std::int32_t>(std::lround(c.m_transX * 1000.0f)));
    w.Int(static_cast<std::int32_t>(std::lround(c.m_transY * 1000.0f)));
    w.Int(static_cast<std::int32_t>(std::lround(c.m_scale * 1000.0f)));
}

void ReadCamera(cnstate::CReader& r, CCamera& c)
{
    // Reads in the order in which WriteCamera wrote; both have to change together. The limits
    // passed are 180 degrees and 100 units of translation either way, and 100 to 10000 for the
    // scale, which is kMinScale to kMaxScale. m_rotZ keeps the value it had.
    c.m_rotX = static_cast<float>(r.Int(-18000, 18000)) / 100.0f;
    c.m_rotY = static_cast<float>(r.Int(-18000, 18000)) / 100.0f;
    c.m_transX = static_cast<float>(r.Int(-100000, 100000)) / 1000.0f;
    c.m_transY = static_cast<float>(r.Int(-100000, 100000)) / 1000.0f;
    c.m_scale = static_cast<float>(r.Int(static_cast<std::int32_t>(kMinScale * 1000.0f),
                                         static_cast<std::int32_t>(kMaxScale * 1000.0f))) /
                1000.0f;
}

} // namespace cngl
