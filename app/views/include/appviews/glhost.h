// The host operations of the OpenGL views, answered from the settings of a
// CGLViewFrame, for the windows and for the offscreen pictures of
// crucinet-cli alike. What depends on the drawing surface (its context, how
// it repaints, whether its tab is shown) comes through CGLSurface.
#pragma once

#include <cstring>
#include <random>
#include <string>
#include <type_traits>

#include "appviews/glsettings.h"
#include "appviews/viewframe.h"
#include "views/cngl3dview.h"
#include "views/cnglview.h"
#include "views/cnpreview.h"

class CGLSurface
{
public:
    virtual ~CGLSurface() = default;
    virtual bool MakeCurrent() = 0;
    virtual void ReleaseCurrent() = 0;
    // Repaint; now: at once, else with the next paint.
    virtual void Redraw(bool now) = 0;
    virtual bool IsActiveTab() = 0;
    // Whether the surface's context shares its objects with the preview's.
    virtual bool ShareLists() = 0;
};

// Copies text into a buffer of size bytes with a NUL; nothing for size 0.
void CNCopyText(const std::string& text, char* buffer, int size);

// The rules the hosts share.
class CGLHost
{
public:
    CGLHost(CViewFrame& frame, CGLViewFrame& gl, CGLSurface& surface)
        : m_frame(frame), m_gl(gl), m_surface(surface)
    {
    }

    CViewFrame& Frame() { return m_frame; }
    CGLViewFrame& GL() { return m_gl; }
    CGLSurface& Surface() { return m_surface; }
    const CGLSettings& Settings() { return m_gl.GLSettings(); }

    // A texture file: a full path as it stands, a bare name (with the
    // directory flag) in the data directory.
    void TexturePath(const std::string& name, char* buffer, int size, bool withDirectory);
    // The label font file: a file of that name in the data directory when
    // there is one (as a full path), else the name, which the views look up
    // among the system's fonts.
    void LabelFontFile(char* buffer, int size);

    // The glyph lists of the label font for the code page of lcid: 256
    // lists, their base in *base, offsets from the glyphs' boxes. Nothing
    // when the label font record is unusable.
    void BuildFontLists(unsigned long lcid, unsigned* base, float* xOffsets, float* yOffsets);
    // The preview's two sets: B from the label font, A from Arial extruded
    // by 0.2 with offsets that centre each glyph's box.
    void BuildPreviewFontLists(unsigned long lcid, unsigned* baseA, unsigned* baseB,
                               float* xOffsets, float* yOffsets);

    // The preview's captions (UTF-8), answering their lengths.
    int TypeCaption(TCNType type, char* buffer, int size);
    int SizeCaption(int x, int y, int z, char* buffer, int size);
    int TimeCaption(int seconds, char* buffer, int size);
    int WordCountCaption(int words, char* buffer, int size);

    static void Bytes(COLORREF c, unsigned char* rgb);
    static void Floats(COLORREF c, float* rgb);
    static void Ints(COLORREF c, int* rgb);

private:
    int Caption(const std::string& text, char* buffer, int size);

    CViewFrame& m_frame;
    CGLViewFrame& m_gl;
    CGLSurface& m_surface;
};

// The host operations the flat and the three-dimensional OpenGL views
// share, for Base = CCNGLView or CCNGL3DView.
template <class Base> class CHostedGLView : public Base
{
public:
    explicit CHostedGLView(CGLHost& host) : m_host(host) {}

    bool ShareLists() override { return m_host.Surface().ShareLists(); }
    int GetSharedGlValue() override { return m_host.GL().GetSharedGlValue(); }
    void BuildFontLists(unsigned* listBase, float* xOffsets, float* yOffsets) override
    {
        m_host.BuildFontLists(this->GetCrossWordLCID(), listBase, xOffsets, yOffsets);
    }
    void RedrawWait1() override { m_host.Surface().Redraw(false); }
    void RedrawWait2() override { m_host.Surface().Redraw(false); }
    void RedrawWait3(int) override { m_host.Surface().Redraw(false); }
    void RedrawWait4(int, int, int) override { m_host.Surface().Redraw(true); }
    void RedrawWait5() override { m_host.Surface().Redraw(true); }
    void RedrawWait6() override { m_host.Surface().Redraw(false); }
    void GetLabelFontFile(char* buffer, int size) override { m_host.LabelFontFile(buffer, size); }
    void GetTexture1Path(char* b, int n, bool d) override { Texture(0, b, n, d); }
    void GetTexture2Path(char* b, int n, bool d) override { Texture(1, b, n, d); }
    void GetTexture3Path(char* b, int n, bool d) override { Texture(2, b, n, d); }
    void GetTexture4Path(char* b, int n, bool d) override { Texture(3, b, n, d); }
    void GetTexture5Path(char* b, int n, bool d) override { Texture(4, b, n, d); }
    void GetGlColor5f(float* rgb) override { CGLHost::Floats(S().GlColor5, rgb); }
    void GetGlColor5i(int* rgb) override { CGLHost::Ints(S().GlColor5, rgb); }
    void GetGlColor7f(float* rgb) override { CGLHost::Floats(S().GlColor7, rgb); }
    void GetGlColor8f(float* rgb) override { CGLHost::Floats(S().GlColor8, rgb); }
    void GetGlColor6b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor6, rgb); }
    void GetGlColor2b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor2, rgb); }
    void GetGlColor3b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor3, rgb); }
    void GetGlColor1b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor1, rgb); }
    void GetTransparencyColor(unsigned char* rgb) override
    {
        CGLHost::Bytes(S().TransparencyColor, rgb);
    }
    float GetGlConstant() override { return 2.0f; }
    bool GetGlFlag() override { return S().GlFlag; }
    bool GetGlOption1() override { return S().GlOption1; }
    bool GetGlOption2() override { return S().GlOption2; }
    bool GetGlOption3() override { return S().GlOption3; }
    int GetGlLevel() override { return S().GlLevel; }
    float GetGlValue3() override { return static_cast<float>(S().GlValue3) * 0.05f; }
    float GetGlValue1() override
    {
        // The cube's cells stand further apart than the board's tiles.
        const float step = std::is_base_of_v<CCNGL3DView, Base> ? 0.2f : 0.1f;
        const float v = static_cast<float>(S().GlValue1) * step;
        return v == 0.0f ? 0.07f : v;
    }
    float GetGlValue2() override { return static_cast<float>(S().GlValue2) * 0.02f; }
    int GetGlMode() override { return S().GlMode; }
    bool IsActiveTab() override { return m_host.Surface().IsActiveTab(); }
    bool GetTextureTiling(int index, int* x, int* y) override
    {
        if (index < 0 || index >= 5 || x == nullptr || y == nullptr)
            return false;
        *x = S().TextureTiling[static_cast<size_t>(index)].first;
        *y = S().TextureTiling[static_cast<size_t>(index)].second;
        return true;
    }
    bool ShowOption1() override { return S().ShowOption1; }
    bool ShowZahlenNumbers() override { return S().ShowZahlenNumbers; }
    bool ShowBeginWordNumbers() override { return S().ShowBeginWordNumbers; }
    bool ShowSearchWordNumbers() override { return S().ShowSearchWordNumbers; }
    bool ShowOption2() override { return S().ShowOption2; }
    bool UseTransparencyColor() override { return S().UseTransparencyColor != 0; }
    unsigned char ToUpperInCrosswordLocale(unsigned char ch) override;
    bool MakeCurrent() override { return m_host.Surface().MakeCurrent(); }
    void ReleaseCurrent() override { m_host.Surface().ReleaseCurrent(); }

protected:
    const CGLSettings& S() { return m_host.Settings(); }
    void Texture(size_t i, char* buffer, int size, bool withDirectory)
    {
        m_host.TexturePath(S().Texture[i], buffer, size, withDirectory);
    }

    CGLHost& m_host;
};

unsigned char CNUpperInLocale(unsigned char ch, unsigned long lcid);

template <class Base> unsigned char CHostedGLView<Base>::ToUpperInCrosswordLocale(unsigned char ch)
{
    return CNUpperInLocale(ch, this->GetCrossWordLCID());
}

class CHostedFlatGLView : public CHostedGLView<CCNGLView>
{
public:
    using CHostedGLView<CCNGLView>::CHostedGLView;
};

class CHosted3DView : public CHostedGLView<CCNGL3DView>
{
public:
    using CHostedGLView<CCNGL3DView>::CHostedGLView;
    void RedrawWait7(int) override { m_host.Surface().Redraw(false); }
    void GetPaperTexturePath(char* buffer, int size, bool withDirectory) override
    {
        m_host.TexturePath(S().PaperTexture, buffer, size, withDirectory);
    }
    void GetGlColor4b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor4, rgb); }
};

// The preview's host operations. Its random numbers come from a generator
// of its own, seeded from the clock, so a seeded generation stays
// reproducible.
class CHostedPreview : public CCNPreview
{
public:
    explicit CHostedPreview(CGLHost& host);

    void BuildPreviewFontLists(unsigned* listBaseA, unsigned* listBaseB, float* xOffsets,
                               float* yOffsets) override
    {
        m_host.BuildPreviewFontLists(GetLCID(), listBaseA, listBaseB, xOffsets, yOffsets);
    }
    bool MakeCurrent() override { return m_host.Surface().MakeCurrent(); }
    void ReleaseCurrent() override { m_host.Surface().ReleaseCurrent(); }
    int Random() override;
    bool ShowOption1() override { return S().ShowOption1; }
    void GetPreviewTexturePath(char* buffer, int size, bool withDirectory) override
    {
        m_host.TexturePath(S().PreviewTexture, buffer, size, withDirectory);
    }
    void GetPreviewTextureTiling(int* x, int* y) override;
    void GetLabelFontFile(char* buffer, int size) override { m_host.LabelFontFile(buffer, size); }
    void GetGlColor5f(float* rgb) override { CGLHost::Floats(S().GlColor5, rgb); }
    void GetGlColor6b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor6, rgb); }
    void GetGlColor2b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor2, rgb); }
    void GetGlColor3b(unsigned char* rgb) override { CGLHost::Bytes(S().GlColor3, rgb); }
    int GetTypeCaption(char* buffer, int size) override
    {
        return m_host.TypeCaption(GetCNType(), buffer, size);
    }
    int GetSizeCaption(char* buffer, int size) override
    {
        return m_host.SizeCaption(GetCWSizeX(), GetCWSizeY(), GetCWSizeZ(), buffer, size);
    }
    int GetTimeCaption(char* buffer, int size) override
    {
        return m_host.TimeCaption(GetElapsedSeconds(), buffer, size);
    }
    int GetWordCountCaption(char* buffer, int size) override
    {
        return m_host.WordCountCaption(GetWordCount(), buffer, size);
    }
    void StartAnimation() override { m_animating = true; }
    void StopAnimation() override { m_animating = false; }
    bool PreviewAutoRotate() override { return S().PreviewAutoRotate != 0; }
    bool PreviewFlag() override { return S().PreviewFlag; }
    float GetPreviewValue() override { return static_cast<float>(S().PreviewValue) * 0.05f; }
    bool PreviewOption1() override { return S().PreviewOption1; }
    bool PreviewOption2() override { return S().PreviewOption2; }
    bool PreviewOption3() override { return S().PreviewOption3; }
    bool PreviewOption4() override { return S().PreviewOption4; }
    int GetElapsedSeconds() override { return m_host.GL().ElapsedSeconds(); }
    bool IsActiveTab() override { return m_host.Surface().IsActiveTab(); }
    void SetSharedGlValue(int value) override { m_host.GL().SetSharedGlValue(value); }
    int GetSharedGlValue() override { return m_host.GL().GetSharedGlValue(); }

    bool IsAnimating() const { return m_animating; }

private:
    const CGLSettings& S() { return m_host.Settings(); }

    CGLHost& m_host;
    std::mt19937 m_random;
    bool m_animating = false;
};
