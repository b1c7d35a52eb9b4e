/*
 * Answers what the crossword windows and the OpenGL dialogs ask of the program, passing questions
 * on to the application, the document or the main frame. The display values live twice: in the
 * stored settings and in m_gl, the working copy for the OpenGL views. ReloadSettings copies them
 * into m_gl, StoreSettings copies them back, and UpdateAllViews stores before it repaints. Code
 * that changes the stored settings directly has to call ReloadSettings before the next store, or
 * the old values in m_gl overwrite the change.
 */
#include "shell/frameviews.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStatusBar>
#include <QTimer>

#include "appviews/glstrings.h"
#include "appviews/glwindow.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/texts.h"

CFrameViews::CFrameViews(CCrucinetApp& app, CCrucinetDoc& doc, CMainFrame& frame)
    : m_app(app), m_doc(doc), m_frame(frame)
{
    ReloadSettings();
}

// ---------------------------------------------------------------------------
// Settings

void CFrameViews::ReloadSettings()
{
    // The two copy lists mirror each other: a display value added here needs its line in
    // StoreSettings too, or a change made in m_gl is lost at the next reload.
    const CDisplaySettings& d = m_app.Settings().m_display;
    CGLSettings& g = m_gl;
    g.ShowOption1 = d.ShowOption1;
    g.ShowZahlenNumbers = d.ShowZahlenNumbers;
    g.ShowBeginWordNumbers = d.ShowBeginWordNumbers;
    g.ShowSearchWordNumbers = d.ShowSearchWordNumbers;
    g.ShowOption2 = d.ShowOption2;
    g.LabelFontQuality = d.LabelFontQuality;
    g.LabelFontFile = d.LabelFontFile;
    g.GlColor1 = d.GlColor1;
    g.GlColor2 = d.GlColor2;
    g.GlColor3 = d.GlColor3;
    g.GlColor4 = d.GlColor4;
    g.GlColor5 = d.GlColor5;
    g.GlColor6 = d.GlColor6;
    g.GlColor7 = d.GlColor7;
    g.GlColor8 = d.GlColor8;
    g.GlFlag = d.GlFlag;
    g.GlValue1 = d.GlValue1;
    g.GlValue2 = d.GlValue2;
    g.GlValue3 = d.GlValue3;
    g.GlOption1 = d.GlOption1;
    g.GlOption2 = d.GlOption2;
    g.GlOption3 = d.GlOption3;
    g.GlLevel = d.GlLevel;
    // The stored flag is a bool and the working one an int, so only 0 and 1 come from here;
    // StoreSettings turns any value but 0 back into true.
    g.GlMode = d.GlMode ? 1 : 0;
    g.Texture = {d.Texture1, d.Texture2, d.Texture3, d.Texture4, d.Texture5};
    for (size_t i = 0; i < g.TextureTiling.size(); ++i)
        g.TextureTiling[i] = {d.TextureTiling[i].x, d.TextureTiling[i].y};
    g.PreviewFlag = d.PreviewFlag;
    g.PreviewAutoRotate = d.PreviewAutoRotate;
    g.PreviewValue = d.PreviewValue;
    g.PreviewOption1 = d.PreviewOption1;
    g.PreviewOption2 = d.PreviewOption2;
    g.PreviewOption3 = d.PreviewOption3;
    g.PreviewOption4 = d.PreviewOption4;
    // From here on the values come from the application's own getters and not from m_display,
    // which is why StoreSettings writes them back through setters.
    g.PreviewTexture = m_app.GetPreviewTexture();
    m_app.GetPreviewTiling(g.PreviewTextreTileX, g.PreviewTextreTileY);
    g.PaperTexture = m_app.GetPaperTexture();
    g.TransparencyColor = m_app.GetTransparencyColor();
    g.UseTransparencyColor = m_app.GetUseTransparency() ? 1 : 0;
}

void CFrameViews::StoreSettings()
{
    CDisplaySettings& d = m_app.Settings().m_display;
    const CGLSettings& g = m_gl;
    d.ShowOption1 = g.ShowOption1;
    d.ShowZahlenNumbers = g.ShowZahlenNumbers;
    d.ShowBeginWordNumbers = g.ShowBeginWordNumbers;
    d.ShowSearchWordNumbers = g.ShowSearchWordNumbers;
    d.ShowOption2 = g.ShowOption2;
    d.LabelFontQuality = g.LabelFontQuality;
    d.LabelFontFile = g.LabelFontFile;
    d.GlColor1 = g.GlColor1;
    d.GlColor2 = g.GlColor2;
    d.GlColor3 = g.GlColor3;
    d.GlColor4 = g.GlColor4;
    d.GlColor5 = g.GlColor5;
    d.GlColor6 = g.GlColor6;
    d.GlColor7 = g.GlColor7;
    d.GlColor8 = g.GlColor8;
    d.GlFlag = g.GlFlag;
    d.GlValue1 = g.GlValue1;
    d.GlValue2 = g.GlValue2;
    d.GlValue3 = g.GlValue3;
    d.GlOption1 = g.GlOption1;
    d.GlOption2 = g.GlOption2;
    d.GlOption3 = g.GlOption3;
    d.GlLevel = g.GlLevel;
    d.GlMode = g.GlMode != 0;
    d.Texture1 = g.Texture[0];
    d.Texture2 = g.Texture[1];
    d.Texture3 = g.Texture[2];
    d.Texture4 = g.Texture[3];
    d.Texture5 = g.Texture[4];
    for (size_t i = 0; i < g.TextureTiling.size(); ++i)
        d.TextureTiling[i] = {g.TextureTiling[i].first, g.TextureTiling[i].second};
    d.PreviewFlag = g.PreviewFlag;
    d.PreviewAutoRotate = g.PreviewAutoRotate;
    d.PreviewValue = g.PreviewValue;
    d.PreviewOption1 = g.PreviewOption1;
    d.PreviewOption2 = g.PreviewOption2;
    d.PreviewOption3 = g.PreviewOption3;
    d.PreviewOption4 = g.PreviewOption4;
    // the profile values only when they changed: a toggle rewrites nothing
    if (g.PreviewTexture != m_app.GetPreviewTexture())
        m_app.SetPreviewTexture(g.PreviewTexture);
    int x = 0, y = 0;
    m_app.GetPreviewTiling(x, y);
    if (x != g.PreviewTextreTileX || y != g.PreviewTextreTileY)
        m_app.SetPreviewTiling(g.PreviewTextreTileX, g.PreviewTextreTileY);
    if (g.PaperTexture != m_app.GetPaperTexture())
        m_app.SetPaperTexture(g.PaperTexture);
    if (g.TransparencyColor != m_app.GetTransparencyColor())
        m_app.SetTransparencyColor(g.TransparencyColor);
    // The int is brought to a bool before the comparison, so 2 against a stored true counts as no
    // change.
    if ((g.UseTransparencyColor != 0) != m_app.GetUseTransparency())
        m_app.SetUseTransparency(g.UseTransparencyColor != 0);
}

bool CFrameViews::OpenGLPossible()
{
    // Minus 1 means not probed yet, 0 no and 1 yes. The answer holds until the program ends, so
    // the probe runs once.
    static int possible = -1;
    if (possible >= 0)
        return possible == 1;
    // No is recorded before the tests, so that each early return below leaves an answer behind and
    // the probe isn't tried again.
    possible = 0;
    // A QOpenGLWidget shown on these platforms takes the program down.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    // A desktop OpenGL context that is not core profile is needed; OpenGL ES or a core profile
    // counts as no. Creating the context isn't enough, so it is also made current on an offscreen
    // surface.
    QOpenGLContext probe;
    if (!probe.create() || probe.isOpenGLES() ||
        probe.format().profile() == QSurfaceFormat::CoreProfile)
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, which may differ from the one asked
    // for, because makeCurrent needs the two to be compatible.
    surface.setFormat(probe.format());
    surface.create();
    if (!surface.isValid() || !probe.makeCurrent(&surface))
        return false;
    // The surface is destroyed before the context, being declared later, so the context lets go of
    // it first.
    probe.doneCurrent();
    possible = 1;
    return true;
}

// ---------------------------------------------------------------------------
// CViewFrame

std::string CFrameViews::Text(unsigned id)
{
    return m_app.Pack().GetString(id);
}

std::string CFrameViews::DialogText(unsigned dialog, unsigned control)
{
    return m_app.Pack().GetDialogText(dialog, control);
}

CFontRecord CFrameViews::GetViewFont()
{
    return m_app.Settings().m_document.ViewFont;
}

COLORREF CFrameViews::GetViewColor1()
{
    return m_app.Settings().m_display.ViewColor1;
}

COLORREF CFrameViews::GetViewColor2()
{
    return m_app.Settings().m_display.ViewColor2;
}

CFontRecord CFrameViews::GetLabelFont()
{
    return m_app.Settings().m_document.LabelFont;
}

CFontRecord CFrameViews::GetListFont(int which)
{
    // The first list font is the clues' (the translations'), the second the
    // puzzle words' (the dictionary words').
    CDictionaryServices& dict = m_app.Dictionaries();
    return which == 0 ? dict.WordListTranslationFont() : dict.WordListWordFont();
}

void CFrameViews::ViewActivated(QWidget* view)
{
    m_frame.ViewActivated(view);
}

void CFrameViews::ZoomChanged(QWidget*)
{
    m_frame.RequestUpdate();
}

const CCharTable* CFrameViews::CharTable()
{
    if (!m_charTable)
    {
        // The table is loaded at the first call and kept in this object, so the pointer returned
        // stays valid as long as the object does. The file name is appended as it stands, so the
        // program directory has to end in a separator.
        m_charTable.emplace();
        m_charTable->Load(m_app.GetProgramDirectory() + "Crucinet.ch");
    }
    return &*m_charTable;
}

void CFrameViews::StatusHint(const std::string& text)
{
    m_frame.statusBar()->showMessage(QString::fromStdString(text), 5000);
}

CRightWrong CFrameViews::GetRightWrong()
{
    // the OpenGL views' option and colours, for the flat view too
    CRightWrong rightWrong;
    rightWrong.m_show = m_gl.GlFlag;
    rightWrong.m_wrong = m_gl.GlColor7;
    rightWrong.m_right = m_gl.GlColor8;
    return rightWrong;
}

void CFrameViews::CheckDone(QWidget* from, const std::vector<CNPoint>& wrong)
{
    m_frame.CheckDone(from, wrong);
}

bool CFrameViews::ConfirmRevealPuzzle()
{
    return m_frame.ConfirmRevealPuzzle();
}

// ---------------------------------------------------------------------------
// CGLViewFrame

std::string CFrameViews::DataDirectory()
{
    return m_app.GetProgramDirectory();
}

void CFrameViews::UpdateAllViews()
{
    StoreSettings();
    for (CDocViewWindow* w : m_frame.DocumentWindows(true))
        if (w != nullptr)
            w->Widget()->update();
    m_frame.RequestUpdate();
}

bool CFrameViews::IsGenerating()
{
    return m_doc.Busy();
}

CRunInfo CFrameViews::RunInfo()
{
    // The option pane is off while a run goes on: these are its settings.
    const GenerationSettings& s = m_app.Settings().m_document.m_generation;
    CRunInfo run;
    run.m_type = s.m_type;
    run.m_x = s.m_sizeX;
    run.m_y = s.m_sizeY;
    run.m_z = s.m_sizeZ;
    run.m_lcid = m_app.WordLcid();
    return run;
}

CPreviewChannel* CFrameViews::PreviewChannel()
{
    return m_doc.GetPreviewChannel();
}

int CFrameViews::ElapsedSeconds()
{
    return m_frame.ElapsedSeconds();
}

int CFrameViews::GetSharedGlValue()
{
    return m_app.GetSharedGlValue();
}

void CFrameViews::SetSharedGlValue(int value)
{
    m_app.SetSharedGlValue(value);
}

void CFrameViews::NoOpenGL()
{
    if (m_toldNoOpenGL)
        return;
    // The flag is set before the box is queued, so several views that fail in one go still bring
    // up a single message.
    m_toldNoOpenGL = true;
    // Not inside the paint or resize that found out, nor inside a rebuild of
    // the tabs: once the event at hand is done.
    QTimer::singleShot(0, &m_frame,
                       [this] { m_app.Prompts().Message(eStrGLNoOpenGL, eMsgOk, {}); });
}

// ---------------------------------------------------------------------------
// CGLDlgTarget

void CFrameViews::NotifySourceChanged(bool allWindows)
{
    // Stored ahead of the null check, so a change is kept even while there is no tab view. With
    // tabs, UpdateAllViews stores once more after the windows have been told.
    StoreSettings();
    CCrucinetView* tabs = m_frame.TabView();
    if (tabs == nullptr)
        return;
    if (CDocViewWindow* preview = tabs->Preview())
        preview->SourceDataChanged();
    // Only the layout's OpenGL windows are told; a flat window fails the cast and just gets the
    // repaint from UpdateAllViews.
    if (allWindows)
        for (CDocViewWindow* w : tabs->LayoutWindows())
            if (w != nullptr && dynamic_cast<CGLWindowBase*>(w->Widget()) != nullptr)
                w->SourceDataChanged();
    UpdateAllViews();
}

void CFrameViews::PreviewSourceChanged()
{
    NotifySourceChanged(false);
}

void CFrameViews::OpenGLSourceChanged()
{
    NotifySourceChanged(true);
}

void CFrameViews::Refused(const std::string& message)
{
    const QString text = QString::fromStdString(message);
    if (m_app.m_messageHook)
    {
        // The text arrives finished, without a string id, so it can't go through
        // Prompts().Message, which takes an id. A hook that is set receives it in place of the
        // box.
        m_app.m_messageHook(0, eMsgOk, text);
        return;
    }
    QMessageBox::warning(&m_frame, CNText(eStrProgramName), text);
}
