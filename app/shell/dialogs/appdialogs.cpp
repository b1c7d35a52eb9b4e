/*
 * Connects the dialogs to the program's settings, dictionaries and views. InstallAppDialogs stores
 * callbacks in the main frame, which then opens the new crossword and options dialogs without
 * knowing their classes. The new crossword path may switch dictionary and draw random words; these
 * are gathered in a sink and reach the word list in one step, unless the draw was cancelled. The
 * options path hands its pages references to the live settings record and a set of callbacks for
 * redrawing, while the textures page edits a copy that is stored back on its notifications.
 */
#include "shell/dialogs/appdialogs.h"

#include <QMessageBox>
#include <QTabWidget>
#include <memory>

#include "controls/progressdisplay.h"
#include "dict/keyfile.h"
#include "document/crucinetdoc.h"
#include "flagpictures.h"
#include "fonts/qfontrecord.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/dialogs/newcrossworddlg.h"
#include "shell/dialogs/optionpages.h"
#include "shell/dialogs/statisticsdlg.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/wordlist/srcgridview.h"
#include "views/gldlg.h"
#include "wordsel/wordselection.h"

namespace
{

// Collects a dictionary draw, with its progress window; Cancel drops it.
class CDrawSink : public CWordListSink
{
public:
    explicit CDrawSink(QWidget* parent) : m_parent(parent) {}

    // Neither this answer nor the empty ClearWordList touches the visible list: drawn rows are
    // added after those already there.
    bool AskEmptyWordList() override { return false; }
    void ClearWordList() override {}
    void AddWord(const std::string& word, const std::string& puzzleword,
                 const std::string& description) override
    {
        m_rows.push_back({word, puzzleword, description});
    }
    void BeginProgress(std::uint32_t total) override
    {
        m_progress = std::make_unique<CProgressDisplay>(m_parent, CNText(51535), CNText(60321),
                                                        static_cast<int>(total));
    }
    void StepProgress(std::uint32_t done) override
    {
        // SetPos returning false means the user cancelled. The flag is never reset, and it does
        // not stop the draw by itself: words may still be collected, and the code that started the
        // draw discards them.
        if (m_progress && !m_progress->SetPos(static_cast<int>(done)))
            m_cancelled = true;
    }
    void EndProgress() override
    {
        // Asked before the window is destroyed, because a cancel made after the last step would
        // otherwise be lost.
        if (m_progress && m_progress->Cancelled())
            m_cancelled = true;
        m_progress.reset();
    }

    std::vector<CImportRow> m_rows;
    bool m_cancelled = false;

private:
    QWidget* m_parent;
    std::unique_ptr<CProgressDisplay> m_progress;
};

// The textures page works on the OpenGL settings of the views: a copy of
// the record's and the profile's values, stored back when it applies.
class CTexturesTarget : public CGLDlgTarget
{
public:
    // Takes a snapshot, so a target must be built afresh for each run of the sheet. The fields
    // copied here and those written in Store must stay in step: one missing here would be stored
    // back with its initial value.
    CTexturesTarget(CCrucinetApp& app, CMainFrame& frame) : m_app(app), m_frame(frame)
    {
        const CDisplaySettings& d = app.Settings().m_display;
        // Texture1 to Texture5 land at indexes 0 to 4, the order Store relies on.
        m_gl.Texture = {d.Texture1, d.Texture2, d.Texture3, d.Texture4, d.Texture5};
        for (size_t i = 0; i < m_gl.TextureTiling.size(); ++i)
            m_gl.TextureTiling[i] = {d.TextureTiling[i].x, d.TextureTiling[i].y};
        m_gl.GlOption1 = d.GlOption1;
        m_gl.GlOption2 = d.GlOption2;
        m_gl.GlOption3 = d.GlOption3;
        m_gl.GlLevel = d.GlLevel;
        // The record holds a yes or no while the page works with a number; Store turns any nonzero
        // value back into yes.
        m_gl.GlMode = d.GlMode ? 1 : 0;
        m_gl.PreviewTexture = app.GetPreviewTexture();
        app.GetPreviewTiling(m_gl.PreviewTextreTileX, m_gl.PreviewTextreTileY);
        m_gl.PaperTexture = app.GetPaperTexture();
    }

    CGLSettings& Settings() override { return m_gl; }
    // Both notifications store the whole set, so a change to the preview source also writes the
    // OpenGL values, and the reverse.
    void PreviewSourceChanged() override { Store(); }
    void OpenGLSourceChanged() override { Store(); }
    void Refused(const std::string& message) override
    {
        const QString text = QString::fromStdString(message);
        // A hook, when set, receives the message in place of the box, so nothing waits for the
        // user here.
        if (m_app.m_messageHook)
            m_app.m_messageHook(0, eMsgOk, text);
        else
            QMessageBox::information(&m_frame, CNText(eStrProgramName), text);
    }

private:
    // Writes the display values into the record and the preview and paper values through the
    // application's setters. The refresh comes last so that the views redraw with the complete new
    // set.
    void Store()
    {
        CDisplaySettings& d = m_app.Settings().m_display;
        d.Texture1 = m_gl.Texture[0];
        d.Texture2 = m_gl.Texture[1];
        d.Texture3 = m_gl.Texture[2];
        d.Texture4 = m_gl.Texture[3];
        d.Texture5 = m_gl.Texture[4];
        for (size_t i = 0; i < m_gl.TextureTiling.size(); ++i)
            d.TextureTiling[i] = {m_gl.TextureTiling[i].first, m_gl.TextureTiling[i].second};
        d.GlOption1 = m_gl.GlOption1;
        d.GlOption2 = m_gl.GlOption2;
        d.GlOption3 = m_gl.GlOption3;
        d.GlLevel = m_gl.GlLevel;
        d.GlMode = m_gl.GlMode != 0;
        m_app.SetPreviewTexture(m_gl.PreviewTexture);
        m_app.SetPreviewTiling(m_gl.PreviewTextreTileX, m_gl.PreviewTextreTileY);
        m_app.SetPaperTexture(m_gl.PaperTexture);
        m_frame.RefreshViews();
    }

    CCrucinetApp& m_app;
    CMainFrame& m_frame;
    CGLSettings m_gl;
};

} // namespace

CSrcGridView* WordListView(CMainFrame& frame)
{
    // Callers must expect null: there may be no tab view yet, or its word grid may be of another
    // class.
    if (frame.TabView() == nullptr)
        return nullptr;
    return dynamic_cast<CSrcGridView*>(frame.TabView()->WordGrid());
}

void InstallAppDialogs(CCrucinetApp& app, CMainFrame& frame)
{
    // The lambdas hold references, so app and frame must outlive any call through these members.
    frame.m_newCrosswordDialog = [&app, &frame](GenerationSettings& settings)
    { return RunNewCrosswordDialog(app, frame, settings); };
    frame.m_optionsDialog = [&app, &frame] { RunOptionsDialog(app, frame); };
}

// Returns false only when the dialog is cancelled, before any dictionary is switched. Once
// accepted it returns true even if no words could be added or the draw was cancelled, since the
// settings still stand.
bool RunNewCrosswordDialog(CCrucinetApp& app, CMainFrame& frame, GenerationSettings& settings)
{
    CDictionaryServices& services = app.Dictionaries();
    const CFlagPictures flags(CFlagPictures::DefaultDirectory());
    std::vector<CNewCrosswordDlg::CDictionary> dictionaries;
    const CDictCatalog& catalog = services.Catalog();
    for (int i = 0; i < catalog.Count(); ++i)
    {
        CKeyFile key;
        // A key file that cannot be opened gives -1 and an empty icon, but its entry is still
        // listed. Skipping it would shift the later ones, and the dialog's selection is used below
        // as a catalog index.
        const int id = key.Open(catalog.KeyPath(i)) ? key.DictionaryId() : -1;
        dictionaries.push_back({QString::fromStdString(catalog.CatalogName(i)),
                                id >= 0 ? flags.PairIcon(id) : QIcon()});
    }
    CNewCrosswordDlg dialog(settings, dictionaries, services.CurrentIndex(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const int chosen = dialog.SelectedDictionary();
    if (chosen < 0)
        return true; // no catalog: the settings are taken, no words are added
    // The second test covers an index that already matches while no dictionary is loaded; without
    // it the draw would have nothing to read.
    if (chosen != services.CurrentIndex() || !services.HasDictionary())
    {
        services.SelectDictionary(chosen);
        frame.RefreshSourcePages();
    }
    app.Settings().m_mainDictionary = services.CatalogName(chosen);
    CSrcGridView* view = WordListView(frame);
    // Checked again because selecting a dictionary may have left none loaded.
    if (view == nullptr || !services.HasDictionary())
        return true;
    CWordSelection selection(services);
    CDrawSink sink(&frame);
    selection.AddRandomWords(sink, app.Settings().m_display.RandomWordCount);
    // The rows are moved out of the sink, which is not used again, and go in with the languages of
    // the dictionary they were drawn from.
    if (!sink.m_cancelled)
        view->Model().AppendRows(std::move(sink.m_rows),
                                 {services.FixedWordLocale(), services.FixedTranslationLocale()});
    return true;
}

void RunStatisticsDialog(CCrucinetApp& app, QWidget* parent)
{
    CCrucinetDoc* doc = app.GetDocument();
    CStatistics statistics;
    if (doc == nullptr || !doc->GetStatistics(statistics))
        return;
    std::string word;
    // A negative code page is raised to 0 first; cast directly, -1 would become 4294967295.
    const unsigned codePage =
        NlsEffectiveCodePage(static_cast<unsigned>(std::max(0, app.Dictionaries().WordCodePage())));
    // The search word is held in the dictionary's code page. If it cannot be converted, its bytes
    // are shown as Latin-1, so the dialog still has some text to display.
    const QString searchWord = NlsToUtf8(statistics.m_typedSearchWord, codePage, word)
                                   ? QString::fromStdString(word)
                                   : QString::fromLatin1(statistics.m_typedSearchWord.c_str());
    CStatisticsDlg dialog(statistics, searchWord,
                          QFontFromRecord(app.Settings().m_document.LabelFont), parent);
    dialog.exec();
}

void RunOptionsDialog(CCrucinetApp& app, CMainFrame& frame)
{
    COptionTargets targets;
    // This callback also refreshes through the document when there is one; the two after it redraw
    // through the frame alone.
    targets.m_refreshViews = [&app, &frame]
    {
        if (app.GetDocument() != nullptr)
            app.GetDocument()->RefreshViews();
        frame.RefreshViews();
    };
    targets.m_redrawFlatViews = [&frame] { frame.RefreshViews(); };
    targets.m_previewChanged = [&frame] { frame.RefreshViews(); };
    targets.m_getTransparency = [&app]
    { return std::make_pair(app.GetUseTransparency(), app.GetTransparencyColor()); };
    // The flag and the colour live in the application, not in the record, so the page reaches them
    // through this pair of callbacks.
    targets.m_setTransparency = [&app](bool use, uint32_t color)
    {
        app.SetUseTransparency(use);
        app.SetTransparencyColor(color);
    };

    CSettingsRecord& record = app.Settings();
    // the textures page's frame and target outlive the sheet that shows it
    CFixedViewFrame texts(&app.Pack(), &record.m_document);
    CTexturesTarget textures(app, frame);
    CCNPropertyDlg sheet(&frame);
    sheet.AddPage(new CFontDlg(record.m_document, record.m_display, targets));

    auto* glPage = new CGLDlg(texts, textures);
    // This page is added with its caption and two callbacks, through which the sheet can apply it
    // and ask whether it has changes; the other pages are passed alone. The lambdas copy the
    // pointer, so they must not be called once the page is deleted.
    sheet.AddPage(
        glPage, glPage->Caption(), [glPage] { return glPage->Apply(); },
        [glPage] { return glPage->IsModified(); });

    sheet.AddPage(new COptExtDlg(record.m_display, targets));
    sheet.AddPage(new COptPrevDlg(record.m_display, targets));
    sheet.exec();
}
