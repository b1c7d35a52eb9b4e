/*
 * Shows a crossword as a box of small cubes, either word by word while it is being built or
 * finished as a whole. BeginRun or AttachCW sets up the box; NewWord, NewWordLetters and
 * RemoveWord then edit a list of words, and UpdateStateArray moves each of them on by one frame.
 * DrawCW leaves that list unchanged and derives size, colour and letter positions from the two
 * counters of a word. Settings, fonts and the texture are only marked as stale by the other
 * methods and are renewed inside DrawCW, where the context is at hand.
 */
#include "views/cnpreview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "glcommon.h"
#include "glscene.h"
#include "views/cnglfont.h"

namespace
{

// Frames a placed word takes to fly in, and a removed one to fade out.
constexpr int kGrowFrames = 6;
constexpr int kFadeFrames = 4;
// Caps the cells and the letters taken from one word.
constexpr int kMaxCells = 3 * cngl::kMaxBoxSide;

struct CPreviewWord
{
    // Only cells inside the box are stored, because Cells uses them as array indices without a
    // further check.
    std::vector<CNPoint> m_cells;
    // Matched to the cells by position: letter k stands on cell k. It may be shorter or empty, and
    // the remaining cells then stay blank.
    std::string m_letters;
    // Stops at kGrowFrames, the value that marks a settled word.
    int m_age = 0;    // frames since it was placed
    int m_fade = -1;  // frames since it was taken back; -1 while it stays
    QVector3D m_from; // where its letters fly in from
};

cngl::CCamera DefaultCamera()
{
    cngl::CCamera c;
    c.m_rotX = 35.0f;
    return c;
}

// The host's settings of the preview as last read: on attach, on
// SourceDataChanged and when CNGLSettingsChanged says so, never for each
// frame.
struct CPreviewSettings
{
    bool m_showLetters = true;
    bool m_textured = true; // the picture behind the box
    QString m_texture;
    int m_tilesX = 1;
    int m_tilesY = 1;
    QString m_labelFile;
    float m_light = 0.55f;
    std::array<bool, 4> m_captions{}; // type, time, words, size
    cngl::CColour m_background;
    cngl::CColour m_fresh;   // a word placed just now
    cngl::CColour m_settled; // a word in place
    cngl::CColour m_leaving; // a word taken back
};

} // namespace

struct CCNPreview::CImpl : cngl::CViewport
{
    TCNType m_type = eTypeNone;
    // Show keeps each side between 0 and kMaxBoxSide; a side of 0 means that no box is drawn.
    int m_x = 0, m_y = 0, m_z = 0;
    unsigned long m_lcid = 0;
    bool m_hasContent = false; // a run or a crossword is shown
    std::vector<CPreviewWord> m_words;

    float m_lightX = 0.0f, m_lightY = 0.0f;

    CPreviewSettings m_settings;
    unsigned m_settingsRevision = 0; // of m_settings; 0: to be read
    unsigned m_listA = 0;            // extruded Arial
    unsigned m_listB = 0;            // the label font
    std::array<float, 256> m_xOffsets{};
    std::array<float, 256> m_yOffsets{};
    bool m_fontDirty = true;
    unsigned long m_fontLcid = 0;
    cngl::CTexture m_texture;
    bool m_textureDirty = true;
    std::array<cngl::CTextPicture, 4> m_captions;

    CImpl() { m_camera = DefaultCamera(); }

    bool Inside(const CNPoint& p) const
    {
        return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < m_x && p.y < m_y && p.z < m_z;
    }
    void Clear() { m_words.clear(); }
    // A box of that type and size is shown from now on.
    void Show(TCNType type, int x, int y, int z, unsigned long lcid);

    void ReadSettings(CCNPreview& v);
    // ---- the passes of a frame
    // The glyph lists and the texture where their sources changed.
    void Resources(CCNPreview& v);
    void FreeLists(CCNPreview& v);
    // The background and its picture; answers whether dark ink reads on it.
    bool Paper();
    // The edges of the box.
    void Box(bool lightBackground);
    // Each occupied cell once, in the state of the newest word on it;
    // answers the settled letters to label.
    std::vector<std::pair<CNPoint, unsigned char>> Cells();
    // Flat letters on the settled cells, solid letters flying in.
    void Labels(const std::vector<std::pair<CNPoint, unsigned char>>& settled);
    // Type, time, words and size, each when wanted.
    void Captions(CCNPreview& v, bool lightBackground);
};

namespace
{
constexpr float kGap = 0.08f; // between the cells of the preview
} // namespace

void CCNPreview::CImpl::Show(TCNType type, int x, int y, int z, unsigned long lcid)
{
    // The old words must go before the size changes: their cells were checked against the old box
    // and could index outside the arrays of a smaller one.
    Clear();
    m_type = type;
    m_x = std::clamp(x, 0, cngl::kMaxBoxSide);
    m_y = std::clamp(y, 0, cngl::kMaxBoxSide);
    m_z = std::clamp(z, 0, cngl::kMaxBoxSide);
    // Only marked here, since no context needs to be current; the next DrawCW builds the glyph
    // lists for the new locale.
    if (lcid != m_lcid)
        m_fontDirty = true;
    m_lcid = lcid;
    m_settingsRevision = 0;
}

void CCNPreview::CImpl::ReadSettings(CCNPreview& v)
{
    CPreviewSettings s;
    s.m_showLetters = v.ShowOption1();
    s.m_textured = v.PreviewFlag();
    s.m_texture = cngl::HostPath(v, &CCNPreview::GetPreviewTexturePath);
    v.GetPreviewTextureTiling(&s.m_tilesX, &s.m_tilesY);
    s.m_labelFile = cngl::HostLabelFile(v);
    s.m_light = v.GetPreviewValue();
    // The order counts: Captions uses the same positions for type, time, words and size.
    s.m_captions = {v.PreviewOption1(), v.PreviewOption2(), v.PreviewOption3(), v.PreviewOption4()};
    float rgb[3];
    v.GetGlColor5f(rgb);
    s.m_background = cngl::CColour::FromFloats(rgb);
    // One buffer serves all three colours, so each has to be converted before the next call
    // overwrites it.
    unsigned char bytes[3];
    v.GetGlColor6b(bytes);
    s.m_fresh = cngl::CColour::FromBytes(bytes);
    v.GetGlColor2b(bytes);
    s.m_settled = cngl::CColour::FromBytes(bytes);
    v.GetGlColor3b(bytes);
    s.m_leaving = cngl::CColour::FromBytes(bytes);
    m_settings = s;
    m_settingsRevision = cngl::SettingsRevision();
}

CCNPreview::CCNPreview() : CCNViewBase(eViewPreview), m_impl(std::make_unique<CImpl>()) {}

CCNPreview::~CCNPreview() = default;

// ---------------------------------------------------------------------------
// What is shown

void CCNPreview::BeginRun(TCNType type, int x, int y, int z, unsigned long lcid)
{
    // DetachCW empties the preview and stops the animation, so it has to come before the new run
    // is set up.
    if (m_pCW != nullptr)
        DetachCW();
    CImpl& d = *m_impl;
    d.Show(type, x, y, z, lcid);
    // A run starts from the default view, while AttachCW keeps the camera as the user left it.
    d.m_camera = DefaultCamera();
    d.m_hasContent = true;
    StartAnimation();
}

void CCNPreview::AttachCW(CCW* cw, bool)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (!Register(cw))
        return;
    CImpl& d = *m_impl;
    d.Show(cw->GetCNType(), cw->GetCWSizeX(), cw->GetCWSizeY(), cw->GetCWSizeZ(), cw->GetLCID());
    // The finished crossword, every word in place.
    for (int i = 0; i < cw->WordsCount(); ++i)
    {
        CPreviewWord w;
        // Show may have cut the sides down, so cells of a very large crossword can lie outside the
        // box and are left out.
        for (const CNPoint& p : CCNFocus::WordCells(*cw, i))
            if (d.Inside(p))
                w.m_cells.push_back(p);
        unsigned char* text = nullptr;
        const int n = cw->GetCWWord(i, &text);
        // A word without text still gets its cubes, only without letters.
        if (text != nullptr && n > 0)
            w.m_letters.assign(reinterpret_cast<const char*>(text),
                               static_cast<size_t>(std::min(n, kMaxCells)));
        // Full age from the start: the word is drawn settled and does not fly in.
        w.m_age = kGrowFrames;
        d.m_words.push_back(std::move(w));
    }
    d.m_hasContent = true;
    StartAnimation();
}

CCW* CCNPreview::DetachCW()
{
    CCW* cw = Unregister();
    m_impl->Clear();
    // Type and size keep their last values; this flag is what stops DrawCW from drawing the box.
    m_impl->m_hasContent = false;
    StopAnimation();
    return cw;
}

void CCNPreview::NewWord(char* buffer, int size)
{
    CImpl& d = *m_impl;
    CPreviewWord w;
    // The direction, then x, y, z of each cell; a buffer of any other shape
    // adds a word without cells, so a later RemoveWord still takes back the
    // right one.
    if (buffer != nullptr && size >= 6 && size % 3 == 0 && (size - 3) / 3 <= kMaxCells)
    {
        // The loop starts at 3 to step over the direction. Five cells take 3 + 5 * 3 = 18 bytes,
        // and the smallest buffer that passes, 6 bytes, holds one cell.
        const auto* b = reinterpret_cast<const unsigned char*>(buffer);
        for (int i = 3; i + 2 < size; i += 3)
        {
            // 0xFF stands for -1, which Inside then refuses. Other bytes are read as unsigned, so
            // 200 stays 200.
            const CNPoint p(b[i] == 0xFF ? -1 : b[i], b[i + 1] == 0xFF ? -1 : b[i + 1],
                            b[i + 2] == 0xFF ? -1 : b[i + 2]);
            if (d.Inside(p))
                w.m_cells.push_back(p);
        }
    }
    // Letters fly in from somewhere above the box.
    const float spread = static_cast<float>(std::max({d.m_x, d.m_y, d.m_z, 1}));
    // Gives values from -0.5 to 0.499 in steps of a thousandth.
    auto random = [&] { return static_cast<float>(std::abs(Random()) % 1000) / 1000.0f - 0.5f; };
    // With a spread of 10, x and z fall between -5 and 5 and y between 6 and 10. The top of the
    // box is at y = 0, so the start is always above it.
    w.m_from = QVector3D(random() * spread, spread * (0.8f + random() * 0.4f), random() * spread);
    d.m_words.push_back(std::move(w));
}

void CCNPreview::NewWordLetters(const unsigned char* letters, int length)
{
    CImpl& d = *m_impl;
    // The letters go to the word added last, so this has to be called before the next NewWord.
    if (d.m_words.empty() || letters == nullptr || length <= 0)
        return;
    d.m_words.back().m_letters.assign(reinterpret_cast<const char*>(letters),
                                      static_cast<size_t>(std::min(length, kMaxCells)));
}

void CCNPreview::RemoveWord()
{
    // The last word still standing fades out.
    for (auto it = m_impl->m_words.rbegin(); it != m_impl->m_words.rend(); ++it)
        if (it->m_fade < 0)
        {
            // The word stays in the list while it fades, so that its cubes can still be drawn. Two
            // calls in one frame take back two words, because the second call skips the one
            // already fading.
            it->m_fade = 0;
            return;
        }
}

void CCNPreview::UpdateStateArray()
{
    std::vector<CPreviewWord>& words = m_impl->m_words;
    for (CPreviewWord& w : words)
    {
        // Both counters run side by side: a word taken back while still growing keeps ageing, but
        // the drawing looks at the fade first.
        if (w.m_age < kGrowFrames)
            ++w.m_age;
        if (w.m_fade >= 0)
            ++w.m_fade;
    }
    // RemoveWord sets the fade to 0; the calls that follow raise it to 1, 2, 3 and 4, and the
    // fifth makes it 5 and drops the word.
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const CPreviewWord& w) { return w.m_fade > kFadeFrames; }),
                words.end());
}

TCNType CCNPreview::GetCNType()
{
    return m_impl->m_type;
}

int CCNPreview::GetCWSizeX()
{
    return m_impl->m_x;
}

int CCNPreview::GetCWSizeY()
{
    return m_impl->m_y;
}

int CCNPreview::GetCWSizeZ()
{
    return m_impl->m_z;
}

int CCNPreview::GetWordCount()
{
    // A fading word no longer counts, so the number falls at once although its cubes are still
    // visible.
    return static_cast<int>(std::count_if(m_impl->m_words.begin(), m_impl->m_words.end(),
                                          [](const CPreviewWord& w) { return w.m_fade < 0; }));
}

int CCNPreview::GetAnimatingCount() const
{
    // When this is 0, another UpdateStateArray would change nothing.
    return static_cast<int>(std::count_if(m_impl->m_words.begin(), m_impl->m_words.end(),
                                          [](const CPreviewWord& w)
                                          { return w.m_age < kGrowFrames || w.m_fade >= 0; }));
}

unsigned long CCNPreview::GetLCID() const
{
    return m_impl->m_lcid;
}

void CCNPreview::SourceDataChanged()
{
    // Nothing is loaded here; the next DrawCW does it with the context current.
    m_impl->m_fontDirty = true;
    m_impl->m_textureDirty = true;
    m_impl->m_settingsRevision = 0;
}

// ---------------------------------------------------------------------------
// Camera and light

void CCNPreview::Redraw()
{
    // Drawn at once, in the host's context.
    if (m_impl->m_ready && MakeCurrent())
    {
        DrawCW();
        ReleaseCurrent();
    }
}

void CCNPreview::RotateAroundX(int angle, bool redraw)
{
    m_impl->m_camera.RotateX(angle);
    if (redraw)
        Redraw();
}

void CCNPreview::RotateAroundY(int angle, bool redraw)
{
    m_impl->m_camera.RotateY(angle);
    if (redraw)
        Redraw();
}

void CCNPreview::RotateAroundZ(int angle, bool redraw)
{
    m_impl->m_camera.RotateZ(angle);
    if (redraw)
        Redraw();
}

void CCNPreview::RotateLightAroundX(int angle, bool redraw)
{
    // The angle is subtracted: from 0, a turn of 10 leads to -10 before Wrap.
    m_impl->m_lightX = cngl::CCamera::Wrap(m_impl->m_lightX - static_cast<float>(angle));
    if (redraw)
        Redraw();
}

void CCNPreview::RotateLightAroundY(int angle, bool redraw)
{
    m_impl->m_lightY = cngl::CCamera::Wrap(m_impl->m_lightY - static_cast<float>(angle));
    if (redraw)
        Redraw();
}

void CCNPreview::TranslateX(float distance, bool redraw)
{
    m_impl->m_camera.TranslateX(distance);
    if (redraw)
        Redraw();
}

void CCNPreview::TranslateY(float distance, bool redraw)
{
    m_impl->m_camera.TranslateY(distance);
    if (redraw)
        Redraw();
}

void CCNPreview::ScaleIn(float step, bool redraw)
{
    m_impl->m_camera.Scale(step);
    if (redraw)
        Redraw();
}

void CCNPreview::ScaleOut(float step, bool redraw)
{
    m_impl->m_camera.Scale(-step);
    if (redraw)
        Redraw();
}

float CCNPreview::GetScale()
{
    return m_impl->m_camera.m_scale;
}

// ---------------------------------------------------------------------------
// Rendering

bool CCNPreview::IsGLReady() const
{
    return m_impl->m_ready;
}

void CCNPreview::InitGL()
{
    CImpl& d = *m_impl;
    // Names from an earlier context could belong to other objects in this one, so lists, texture
    // and caption pictures are forgotten instead of freed.
    d.m_listA = d.m_listB = 0;
    d.m_texture.Forget();
    for (cngl::CTextPicture& c : d.m_captions)
        c.Forget();
    // Makes the next DrawCW build everything again in the new context.
    d.m_fontDirty = d.m_textureDirty = true;
    d.Init();
}

void CCNPreview::FreeGL()
{
    CImpl& d = *m_impl;
    // A second call ends here, so nothing is freed twice. The first needs the context to be
    // current.
    if (!d.m_ready)
        return;
    d.FreeLists(*this);
    d.m_texture.Free();
    for (cngl::CTextPicture& c : d.m_captions)
        c.Free();
    d.m_fontDirty = d.m_textureDirty = true;
    d.m_ready = false;
}

void CCNPreview::ResizeWinow(int width, int height)
{
    m_impl->Resize(width, height);
}

void CCNPreview::CImpl::FreeLists(CCNPreview& v)
{
    // Withdraws the shared value only while it still names this preview's list, as it may have
    // been replaced since. This comes before the deletion, so the other views are not left with a
    // deleted list.
    if (m_listB != 0 && v.GetSharedGlValue() == static_cast<int>(m_listB))
        v.SetSharedGlValue(0);
    if (m_listA != 0)
        CNDeleteOutlineLists(m_listA);
    if (m_listB != 0)
        CNDeleteOutlineLists(m_listB);
    m_listA = m_listB = 0;
}

void CCNPreview::CImpl::Resources(CCNPreview& v)
{
    if (m_fontDirty)
    {
        // The build below overwrites both names, so the old lists have to be deleted first or they
        // would be lost.
        FreeLists(v);
        v.BuildPreviewFontLists(&m_listA, &m_listB, m_xOffsets.data(), m_yOffsets.data());
        // The label font lists serve the other views when theirs fail.
        if (m_listB != 0)
            v.SetSharedGlValue(static_cast<int>(m_listB));
        m_fontLcid = m_lcid;
        // Cleared even when the build gave no lists, so a failing font is not tried again on each
        // frame. Cells and Labels test the list names and leave the letters out.
        m_fontDirty = false;
    }
    if (m_textureDirty)
    {
        m_texture.Load(m_settings.m_texture, cngl::CTextureOptions());
        // Likewise cleared after a failed load; Paper then falls back to the plain background.
        m_textureDirty = false;
    }
}

bool CCNPreview::CImpl::Paper()
{
    const cngl::CColour& background = m_settings.m_background;
    glViewport(0, 0, m_width, m_height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a picture, the background colour alone decides between dark and light ink.
    if (!m_settings.m_textured || !m_texture.IsValid())
        return background.IsLight();
    cngl::DrawBackdrop(m_texture, cngl::CTextureOptions(), m_settings.m_tilesX, m_settings.m_tilesY,
                       cngl::CColour{1.0f, 1.0f, 1.0f});
    // Over a picture dark ink is used, whatever the picture looks like.
    return true;
}

void CCNPreview::CImpl::Box(bool lightBackground)
{
    // The board lies flat, its layers stacked downwards from the top; Z
    // turns it like a turntable.
    const float X = static_cast<float>(m_x), Y = static_cast<float>(m_y);
    const float Z = static_cast<float>(m_z);
    // Half the space diagonal and a margin, so the corners stay inside however the box is turned:
    // 5 by 4 by 3 gives about 3.54 + 0.5 = 4.04.
    const float radius = 0.5f * std::sqrt(X * X + Y * Y + Z * Z) + 0.5f;
    // Works on a copy: the turn about Z is added to the one about Y, the upright axis here, while
    // m_camera keeps the two angles apart.
    cngl::CCamera camera = m_camera;
    camera.m_rotY = cngl::CCamera::Wrap(camera.m_rotY + camera.m_rotZ);
    camera.m_rotZ = 0.0f;
    // Crossword x stays x, its z becomes -y and its y becomes z. A box of 5 by 4 by 3 has its
    // centre at 2.5, -1.5, 2. Cells and Labels place their drawing by the same mapping.
    m_frame.Set(m_width, m_height, camera, QVector3D(X * 0.5f, -Z * 0.5f, Y * 0.5f), radius);
    cngl::SetLight(m_settings.m_light, m_lightX, m_lightY);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // The edges are to show in their plain colour; the cubes drawn next need the lighting back.
    glDisable(GL_LIGHTING);
    glLineWidth(1.5f);
    (lightBackground ? cngl::CColour{0.3f, 0.3f, 0.35f} : cngl::CColour{0.8f, 0.8f, 0.85f}).Apply();
    glBegin(GL_LINES);
    const float xs[2] = {0.0f, X}, ys[2] = {-Z, 0.0f}, zs[2] = {0.0f, Y};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
        {
            // Each of the four passes draws one edge along each axis, which makes the twelve edges
            // of the box.
            glVertex3f(0.0f, ys[a], zs[b]);
            glVertex3f(X, ys[a], zs[b]);
            glVertex3f(xs[a], -Z, zs[b]);
            glVertex3f(xs[a], 0.0f, zs[b]);
            glVertex3f(xs[a], ys[b], 0.0f);
            glVertex3f(xs[a], ys[b], Y);
        }
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_LIGHTING);
}

std::vector<std::pair<CNPoint, unsigned char>> CCNPreview::CImpl::Cells()
{
    const size_t cells = static_cast<size_t>(m_x * m_y * m_z);
    // Index of the newest word on each cell, or -1 where the cell is empty.
    std::vector<int> owner(cells, -1);
    std::vector<unsigned char> letter(cells, 0);
    for (size_t i = 0; i < m_words.size(); ++i)
    {
        const CPreviewWord& w = m_words[i];
        for (size_t k = 0; k < w.m_cells.size(); ++k)
        {
            const CNPoint& p = w.m_cells[k];
            // x runs fastest, then y, then z: in a box of 5 by 4 by 3, the cell 2, 1, 1 is at 2 +
            // 5 * (1 + 4 * 1) = 27.
            const size_t at = static_cast<size_t>(p.x + m_x * (p.y + m_y * p.z));
            // Words run from oldest to newest, so the later one wins a crossing. If it is fading,
            // the shared cell shrinks with it and returns to the older word once it is dropped.
            owner[at] = static_cast<int>(i);
            // 0 means no letter. A newer word without letters thus also blanks the crossing until
            // its letters arrive.
            letter[at] = k < w.m_letters.size() ? static_cast<unsigned char>(w.m_letters[k]) : 0;
        }
    }
    const bool showLetters = m_settings.m_showLetters && m_listB != 0;
    std::vector<std::pair<CNPoint, unsigned char>> labels;
    // All cubes share one glBegin. Glyphs cannot open primitives of their own inside it, so the
    // labels are collected here and drawn by Labels after glEnd.
    glBegin(GL_QUADS);
    for (int z = 0; z < m_z; ++z)
        for (int y = 0; y < m_y; ++y)
            for (int x = 0; x < m_x; ++x)
            {
                const size_t at = static_cast<size_t>(x + m_x * (y + m_y * z));
                if (owner[at] < 0)
                    continue;
                const CPreviewWord& w = m_words[static_cast<size_t>(owner[at])];
                float size = 1.0f - kGap;
                cngl::CColour colour = m_settings.m_settled;
                if (w.m_fade >= 0)
                {
                    colour = m_settings.m_leaving;
                    // From 0.92, a fade of 2 gives 0.46. At a fade of 4 the factor would be 0, and
                    // the lower bound of 0.1 keeps a small cube of 0.092.
                    size *= std::max(0.1f, 1.0f - static_cast<float>(w.m_fade) / kFadeFrames);
                }
                else if (w.m_age < kGrowFrames)
                {
                    colour = m_settings.m_fresh;
                    // A new word starts at 0.92 * 0.3 = 0.276, reaches 0.598 at age 3 and full
                    // size at age 6, so there is no jump when it settles.
                    size *= 0.3f + 0.7f * static_cast<float>(w.m_age) / kGrowFrames;
                }
                colour.Apply();
                const float cx = x + 0.5f, cy = -z - 0.5f, cz = y + 0.5f, h = size * 0.5f;
                cngl::Box(cx - h, cy - h, cz - h, cx + h, cy + h, cz + h, cngl::eFaceAll, 1.0f,
                          1.0f);
                // Cubes that still change size get no flat letter: their letters are in flight, or
                // the word is on its way out.
                if (showLetters && letter[at] != 0 && w.m_fade < 0 && w.m_age >= kGrowFrames)
                    labels.emplace_back(CNPoint(x, y, z), letter[at]);
            }
    glEnd();
    return labels;
}

void CCNPreview::CImpl::Labels(const std::vector<std::pair<CNPoint, unsigned char>>& settled)
{
    // Cells returns letters only when the label font exists, so m_listB needs no test here.
    if (!settled.empty())
    {
        // Flat letters on the top and the front of the settled cells.
        cngl::CLabels flat{m_listB, m_xOffsets.data(), m_yOffsets.data(), nullptr};
        // The letter is 0.92 * 0.7 = 0.644 high. h is 0.46, half of a full cube, which fits
        // because only settled cells come here.
        const float size = (1.0f - kGap) * 0.7f, h = (1.0f - kGap) * 0.5f;
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The negative offset pulls the letters towards the viewer. Together with the lift of
        // 0.002 below, it keeps them from flickering against the face they lie on.
        glPolygonOffset(-2.0f, -8.0f);
        glColor3f(0.05f, 0.05f, 0.08f);
        for (const auto& [p, byte] : settled)
        {
            const QVector3D c(p.x + 0.5f, -p.z - 0.5f, p.y + 0.5f);
            // First the letter on the top, with its upright side pointing to the back, then the
            // one on the front.
            cngl::Glyph(flat, byte, c + QVector3D(-size * 0.5f, h + 0.002f, size * 0.5f),
                        QVector3D(1, 0, 0), QVector3D(0, 0, -1), size);
            cngl::Glyph(flat, byte, c + QVector3D(-size * 0.5f, -size * 0.5f, h + 0.002f),
                        QVector3D(1, 0, 0), QVector3D(0, 1, 0), size);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // The letters of new words fly in as solid letters.
    if (!m_settings.m_showLetters || m_listA == 0)
        return;
    cngl::CLabels solid{m_listA, m_xOffsets.data(), m_yOffsets.data(), nullptr};
    // Shows the faces of the solid letters whichever way they are wound; culling is switched on
    // again at the end.
    glDisable(GL_CULL_FACE);
    m_settings.m_fresh.Scaled(0.7f).Apply();
    for (const CPreviewWord& w : m_words)
    {
        // A word taken back in mid-flight loses its flying letters at once, while its cubes fade.
        if (w.m_age >= kGrowFrames || w.m_fade >= 0)
            continue;
        const float t = static_cast<float>(w.m_age) / kGrowFrames;
        for (size_t k = 0; k < w.m_cells.size() && k < w.m_letters.size(); ++k)
        {
            const CNPoint& p = w.m_cells[k];
            const QVector3D target(p.x + 0.1f, -p.z + 0.2f, p.y + 0.5f);
            // A straight path: all letters of a word leave from one point and spread out to their
            // cells. Age 3 is halfway, and at age 6 the flat letters take over.
            const QVector3D at = w.m_from * (1.0f - t) + target * t;
            cngl::Glyph(solid, static_cast<unsigned char>(w.m_letters[k]), at, QVector3D(1, 0, 0),
                        QVector3D(0, 1, 0), 0.8f);
        }
    }
    glEnable(GL_CULL_FACE);
}

void CCNPreview::CImpl::Captions(CCNPreview& v, bool lightBackground)
{
    // The text grows with the view: a height of 560 gives 20 pixels, while 200 would give 7 and is
    // raised to 12.
    const int pixels = std::clamp(m_height / 28, 12, 28);
    const QFont font = cngl::LabelFileFont(m_settings.m_labelFile, pixels);
    int (CCNPreview::*captions[4])(char*, int) = {
        &CCNPreview::GetTypeCaption, &CCNPreview::GetTimeCaption, &CCNPreview::GetWordCountCaption,
        &CCNPreview::GetSizeCaption};
    // A soft shadow keeps the text readable on any background.
    const cngl::CColour ink =
        lightBackground ? cngl::CColour{0.05f, 0.05f, 0.1f} : cngl::CColour{1.0f, 1.0f, 1.0f};
    const cngl::CColour shade =
        lightBackground ? cngl::CColour{1.0f, 1.0f, 1.0f} : cngl::CColour{0.0f, 0.0f, 0.0f};
    cngl::BeginOverlay(m_width, m_height);
    float y = 8.0f;
    for (size_t i = 0; i < 4; ++i)
    {
        cngl::CTextPicture& picture = m_captions[i];
        // Zeroed, so the text is empty if the call writes nothing.
        char text[512] = {};
        const int n =
            m_settings.m_captions[i] ? (v.*captions[i])(text, static_cast<int>(sizeof text)) : 0;
        // Guarantees an end to the text even when the call fills the whole buffer.
        text[sizeof text - 1] = 0;
        // The length is cut to 511, so an answer larger than the buffer cannot read past it. A
        // caption that is switched off becomes an empty text.
        picture.Set(n > 0 ? QString::fromUtf8(text, static_cast<int>(std::min<size_t>(
                                                        static_cast<size_t>(n), sizeof text - 1)))
                          : QString(),
                    font);
        // An empty caption takes up no line, so the next ones move up.
        if (picture.Width() <= 0)
            continue;
        // The shadow lies one pixel to the right and below, and is drawn first so that the ink
        // covers it.
        picture.Draw(11.0f, y + 1.0f, shade);
        picture.Draw(10.0f, y, ink);
        y += static_cast<float>(picture.Height()) + 2.0f;
    }
    cngl::EndOverlay();
}

void CCNPreview::DrawCW()
{
    CImpl& d = *m_impl;
    if (!d.CanDraw())
        return;
    // Settings come before Resources, which takes the path of the texture from them.
    if (d.m_settingsRevision != cngl::SettingsRevision())
        d.ReadSettings(*this);
    d.Resources(*this);
    const bool lightBackground = d.Paper();
    if (d.m_hasContent && d.m_x > 0 && d.m_y > 0 && d.m_z > 0)
    {
        d.Box(lightBackground);
        // The argument is evaluated first: Cells draws the cubes, then Labels puts the letters on
        // them.
        d.Labels(d.Cells());
    }
    // Outside the test above, so the captions appear even when there is no box to draw.
    d.Captions(*this, lightBackground);
}
