// The main window's answers to the crossword windows: the language pack,
// the display settings of the settings record and the profile, the data
// directory, the generation the preview follows and where commands go.
// The main frame owns one; every crossword window it makes asks it.
//
// The OpenGL settings live in two places: the settings record (colours,
// textures, toggles, options) and the profile (preview texture and tiles,
// paper texture, transparency). The windows work on one CGLSettings copy of
// both: a change made through the windows (the show toggles) or through the
// textures page (CGLDlg, whose target this object also is) is stored back at
// once; a change made to the record by another page is taken in by
// ReloadSettings, which the frame calls from RefreshViews.
#pragma once

#include <QObject>
#include <optional>

#include "appviews/gldlg.h"
#include "appviews/glsettings.h"
#include "appviews/viewframe.h"
#include "dict/chartable.h"

class CCrucinetApp;
class CCrucinetDoc;
class CMainFrame;

class CFrameViews : public CViewFrame, public CGLViewFrame, public CGLDlgTarget
{
public:
    CFrameViews(CCrucinetApp& app, CCrucinetDoc& doc, CMainFrame& frame);
    CFrameViews(const CFrameViews&) = delete;
    CFrameViews& operator=(const CFrameViews&) = delete;

    // The settings record and the profile into the windows' copy.
    void ReloadSettings();
    // The windows' copy back into the settings record and the profile.
    void StoreSettings();

    // Whether OpenGL windows can be made on this display; decided once.
    // The offscreen platform cannot show them at all.
    static bool OpenGLPossible();

    // ---- CViewFrame
    std::string Text(unsigned id) override;
    std::string DialogText(unsigned dialog, unsigned control) override;
    CFontRecord GetViewFont() override;
    COLORREF GetViewColor1() override;
    COLORREF GetViewColor2() override;
    CFontRecord GetLabelFont() override;
    CFontRecord GetListFont(int which) override;
    void ViewActivated(QWidget* view) override;
    void ZoomChanged(QWidget* view) override;
    const CCharTable* CharTable() override;
    void StatusHint(const std::string& text) override;
    CRightWrong GetRightWrong() override;
    void CheckDone(QWidget* from, const std::vector<CNPoint>& wrong) override;
    bool ConfirmRevealPuzzle() override;

    // ---- CGLViewFrame
    CGLSettings& GLSettings() override { return m_gl; }
    std::string DataDirectory() override;
    void UpdateAllViews() override;
    bool IsGenerating() override;
    CRunInfo RunInfo() override;
    CPreviewChannel* PreviewChannel() override;
    int ElapsedSeconds() override;
    int GetSharedGlValue() override;
    void SetSharedGlValue(int value) override;
    void NoOpenGL() override;

    // ---- CGLDlgTarget (the textures page of the options sheet)
    CGLSettings& Settings() override { return m_gl; }
    void PreviewSourceChanged() override;
    void OpenGLSourceChanged() override;
    void Refused(const std::string& message) override;

private:
    // Every window that draws with OpenGL settings learns of a change:
    // the preview first, then (allWindows) the OpenGL views.
    void NotifySourceChanged(bool allWindows);

    CCrucinetApp& m_app;
    CCrucinetDoc& m_doc;
    CMainFrame& m_frame;
    CGLSettings m_gl;
    bool m_toldNoOpenGL = false;
    // Read once, at the first letter typed; empty when the file is missing.
    std::optional<CCharTable> m_charTable;
};
