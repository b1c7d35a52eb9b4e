// What the OpenGL windows need of the program around them, beyond the
// language pack and the fonts of CViewFrame: the display settings they draw
// with, where the program's data lies, the generation the preview follows,
// and the one value the preview shares with the other OpenGL windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "crossword/crossword.h"
#include "views/cnviewtypes.h"

class CPreviewChannel;

// The settings of the OpenGL views and the preview, in the names of the
// settings record and the profile.
struct CGLSettings
{
    // view toggles (ID_SHOW_LETTERS, ID_SHOW_LETTER_NUMBERS,
    // ID_SHOW_WORD_NUMBERS, ID_SHOW_SEARCH_NUMBERS, ID_SHOW_GRID)
    bool ShowOption1 = true; // letters
    bool ShowZahlenNumbers = true;
    bool ShowBeginWordNumbers = true;
    bool ShowSearchWordNumbers = true;
    bool ShowOption2 = true; // grid
    int LabelFontQuality = 2;
    std::string LabelFontFile = "cour.ttf";
    COLORREF GlColor1 = 0x00FFFF00; // focus word
    COLORREF GlColor2 = 0x00FFC8C8; // cells
    COLORREF GlColor3 = 0x00C8FFC8; // search word and marked letters
    COLORREF GlColor4 = 0x00C0C0C0; // the cube's frame and faint cells
    COLORREF GlColor5 = 0x00FFFFFF; // background
    COLORREF GlColor6 = 0x00FF0000; // focus cell
    COLORREF GlColor7 = 0x00FF00FF; // a wrong letter
    COLORREF GlColor8 = 0x0000FF00; // a right letter
    bool GlFlag = false;            // letters shown right or wrong
    int GlValue1 = 0;               // 0-10: gap between the cells
    int GlValue2 = 0;               // 0-10: fog
    int GlValue3 = 11;              // 0-20: light
    bool GlOption1 = false;         // transparent blocks
    bool GlOption2 = false;         // sharp textures
    bool GlOption3 = false;         // shadows
    int GlLevel = 0;                // 0-5: relief
    int GlMode = 1;                 // 0 textures replace the colours, 1 tinted by them
    std::array<std::string, 5> Texture{"tex1.bmp", "tex2.bmp", "tex3.bmp", "tex4.bmp",
                                       "tex5.bmp"}; // Texture1 ... Texture5
    std::array<std::pair<int, int>, 5> TextureTiling{{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    bool PreviewFlag = true;   // textured background
    int PreviewAutoRotate = 1; // 0-3; on when not 0
    int PreviewValue = 11;     // 0-20: light
    bool PreviewOption1 = true;
    bool PreviewOption2 = true;
    bool PreviewOption3 = true;
    bool PreviewOption4 = true;
    // profile values of section "Settings"
    std::string PreviewTexture = "tex6.bmp";
    int PreviewTextreTileX = 1;
    int PreviewTextreTileY = 1;
    std::string PaperTexture = "tex7.bmp";
    COLORREF TransparencyColor = 0;
    int UseTransparencyColor = 1;
};

// The generation the preview shows.
struct CRunInfo
{
    TCNType m_type = eTypeClassic;
    int m_x = 5, m_y = 5, m_z = 5;
    unsigned long m_lcid = 0; // of the words being placed
};

class CGLViewFrame
{
public:
    virtual ~CGLViewFrame() = default;

    // The settings; the show toggles change them (then UpdateAllViews).
    virtual CGLSettings& GLSettings() = 0;
    // The program's data directory (textures, font files), ending in '/'.
    virtual std::string DataDirectory() = 0;
    // Repaint every view of the active document.
    virtual void UpdateAllViews() = 0;

    // ---- the generation the preview follows
    virtual bool IsGenerating() = 0;
    virtual CRunInfo RunInfo() = 0;
    // The document's channel of the run (null: none yet); drained by the
    // preview on the user-interface thread only.
    virtual CPreviewChannel* PreviewChannel() = 0;
    // Seconds of the run as the main window counts them; they stay when
    // the run has ended.
    virtual int ElapsedSeconds() = 0;

    // The application's shared value of the OpenGL windows.
    virtual int GetSharedGlValue() = 0;
    virtual void SetSharedGlValue(int value) = 0;

    // No OpenGL context could be made: tell the user (once a session).
    virtual void NoOpenGL() = 0;
};

// A frame with fixed answers, for the command-line tool and the tests.
class CFixedGLViewFrame : public CGLViewFrame
{
public:
    CGLSettings& GLSettings() override { return m_settings; }
    std::string DataDirectory() override { return m_dataDirectory; }
    void UpdateAllViews() override { ++m_updates; }
    bool IsGenerating() override { return m_generating; }
    CRunInfo RunInfo() override { return m_run; }
    CPreviewChannel* PreviewChannel() override { return m_channel; }
    int ElapsedSeconds() override { return m_elapsed; }
    int GetSharedGlValue() override { return m_shared; }
    void SetSharedGlValue(int value) override { m_shared = value; }
    void NoOpenGL() override { ++m_noOpenGL; }

    CGLSettings m_settings;
    std::string m_dataDirectory;
    int m_updates = 0;
    bool m_generating = false;
    CRunInfo m_run;
    CPreviewChannel* m_channel = nullptr;
    int m_elapsed = 0;
    int m_shared = 0;
    int m_noOpenGL = 0;
};

// Before the QApplication: every OpenGL context of the program is a
// compatibility-profile context with depth and stencil buffers, and all
// contexts share their objects.
void CNSetOpenGLDefaults();
