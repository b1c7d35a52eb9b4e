/*
 * Connects the application's dialogs with its settings, dictionaries and views. InstallAppDialogs
 * hands the frame callbacks for the new-crossword and options dialogs. The new-crossword path runs
 * the dialog, switches the dictionary if needed and then draws random words into a CDrawSink,
 * whose rows reach the word list only if the draw was not cancelled. The options path builds a
 * sheet of pages that work on the application's settings record and refresh the views through
 * callbacks. The statistics path decodes the search word before showing it.
 */
#include "shell/dialogs/appdialogs.h"

#include <QMessageBox>
#include <QTabWidget>
#include <memory>

#include "appviews/gldlg.h"
#include "controls/progressdisplay.h"
#include "dict/keyfile.h"
#include "document/crucinetdoc.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/dialogs/newcrossworddlg.h"
#include "shell/dialogs/optionpages.h"
#include "shell/dialogs/statisticsdlg.h"
#include "shell/frameviews.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/wordlist/srcgridview.h"
#include "shell/wordlist/wordliststrings.h"
#include "wordsel/wordselection.h"
#include "wordselui/filesdlg.h"
#include "wordselui/flagpictures.h"
#include "wordselui/wordsources.h"

namespace
{

// Collects a dictionary draw, with its progress window; Cancel drops it.
class CDrawSink : public CWordListSink
{
public:
    explicit CDrawSink(QWidget* parent) : m_parent(parent) {}

    // the quick start runs with an empty list: nothing to ask about
    bool AskEmptyWordList() override { return true; }
    // Nothing to clear: the rows gather in this sink, and the caller appends them to the list
    // afterwards.
    void ClearWordList() override {}
    void AddWord(const std::string& word, const std::string& puzzleword,
                 const std::string& description) override
    {
        // Kept here until the draw has ended, so a cancelled draw leaves the word list untouched.
        m_rows.push_back({word, puzzleword, description});
    }
    void BeginProgress(std::uint32_t total) override
    {
        m_progress = std::make_unique<CProgressDisplay>(
            m_parent, CNText(eStrRandomWordsProgress), CNText(eStrCancel), static_cast<int>(total));
    }
    void StepProgress(std::uint32_t done) override
    {
        // SetPos returning false counts as Cancel. The flag is not set back, so a sink serves a
        // single draw.
        if (m_progress && !m_progress->SetPos(static_cast<int>(done)))
            m_cancelled = true;
    }
    void EndProgress() override
    {
        // Asked before the window is destroyed, to catch a Cancel that came after the last step.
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

} // namespace

// Returns null when the frame has no tab view or its word grid is not a CSrcGridView, so callers
// must check the result.
CSrcGridView* WordListView(CMainFrame& frame)
{
    if (frame.TabView() == nullptr)
        return nullptr;
    return dynamic_cast<CSrcGridView*>(frame.TabView()->WordGrid());
}

// The callbacks hold app and frame by reference, so both must live as long as the frame may call
// them.
void InstallAppDialogs(CCrucinetApp& app, CMainFrame& frame)
{
    frame.m_newCrosswordDialog = [&app, &frame](GenerationSettings& settings)
    { return RunNewCrosswordDialog(app, frame, settings); };
    frame.m_optionsDialog = [&app, &frame] { RunOptionsDialog(app, frame); };
}

// Returns false only when the dialog is cancelled. The later exits return true even if no words
// were added, because the dialog has already written the chosen size and type into settings.
bool RunNewCrosswordDialog(CCrucinetApp& app, CMainFrame& frame, GenerationSettings& settings)
{
    CDictionaryServices& services = app.Dictionaries();
    const CFlagPictures flags(CFlagPictures::DefaultDirectory());
    std::vector<CNewCrosswordDlg::CDictionary> dictionaries;
    const CDictCatalog& catalog = services.Catalog();
    // One entry per catalog index, in catalog order, so the index chosen in the dialog can be used
    // as a catalog index below. A key file that does not open gives id -1 and an empty icon, but
    // keeps its entry; skipping it would shift the later ones.
    for (int i = 0; i < catalog.Count(); ++i)
    {
        CKeyFile key;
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
    // through the word sources, so the panes and the frame follow and a
    // pronunciation still downloading for the old dictionary is dropped
    if (chosen != services.CurrentIndex() || !services.HasDictionary())
        app.WordSources().SelectDictionary(chosen);
    app.Settings().m_mainDictionary = services.CatalogName(chosen);
    CSrcGridView* view = WordListView(frame);
    if (view == nullptr || !services.HasDictionary())
        return true;
    // the panes' own selection: it keeps the word list's origin
    CWordSelection& selection = app.WordSelection();
    // The draw fills the sink while its progress window is up; the view's model is touched only
    // afterwards, in one AppendRows call that takes over the rows.
    CDrawSink sink(&frame);
    selection.AddRandomWords(sink, CNewCrosswordDlg::kRandomWords);
    if (!sink.m_cancelled)
        view->Model().AppendRows(std::move(sink.m_rows),
                                 {services.FixedWordLocale(), services.FixedTranslationLocale()});
    return true;
}

// Shows nothing when there is no document or GetStatistics returns false.
void RunStatisticsDialog(CCrucinetApp& app, QWidget* parent)
{
    CCrucinetDoc* doc = app.GetDocument();
    CStatistics statistics;
    if (doc == nullptr || !doc->GetStatistics(statistics))
        return;
    // the letters were typed into the crossword: its language, whatever
    // dictionary is open now
    std::string word;
    // Without a crossword, code page 0 goes into NlsEffectiveCodePage, which picks the page to
    // decode with.
    CCW* cw = doc->GetCrossword();
    const unsigned codePage = NlsEffectiveCodePage(
        cw != nullptr ? NlsCodePageOfLcid(static_cast<uint32_t>(cw->GetLCID())) : 0u);
    // The conversion fills word before the first branch reads it. If it fails, Latin-1 stands in,
    // which maps every byte to a character, so the text is still shown.
    const QString searchWord = NlsToUtf8(statistics.m_typedSearchWord, codePage, word)
                                   ? QString::fromStdString(word)
                                   : QString::fromLatin1(statistics.m_typedSearchWord.c_str());
    CStatisticsDlg dialog(statistics, searchWord,
                          QFontFromRecord(app.Settings().m_document.LabelFont), parent);
    dialog.exec();
}

// Runs the options sheet modally. The callbacks and pages refer to app, frame and the settings
// record, which outlive the sheet; the page order here is both the tab order and the order of
// applying.
void RunOptionsDialog(CCrucinetApp& app, CMainFrame& frame)
{
    COptionTargets targets;
    targets.m_refreshViews = [&frame] { frame.RefreshViews(); };
    targets.m_redrawFlatViews = [&frame] { frame.RefreshViews(); };
    targets.m_previewChanged = [&frame] { frame.RefreshViews(); };
    targets.m_getTransparency = [&app]
    { return std::make_pair(app.GetUseTransparency(), app.GetTransparencyColor()); };
    targets.m_setTransparency = [&app](bool use, uint32_t color)
    {
        app.SetUseTransparency(use);
        app.SetTransparencyColor(color);
    };

    CSettingsRecord& record = app.Settings();
    CCNPropertyDlg sheet(&frame);
    sheet.AddPage(new CFontDlg(record.m_document, record.m_display, targets));
    // the textures page works on the windows' copy of the OpenGL settings,
    // which the main window keeps and stores back
    frame.Views().ReloadSettings();
    // The tab widget takes ownership of the pages, so the plain pointers caught by the callbacks
    // stay valid as long as the sheet.
    auto* textures = new CGLDlg(frame.Views(), frame.Views());
    sheet.AddPage(
        textures, textures->Caption(), [textures] { return textures->Apply(); },
        [textures] { return textures->IsModified(); });

    sheet.AddPage(new COptExtDlg(record.m_display, targets));
    auto* files = new CFilesDlg(app.WordSources());
    sheet.AddPage(
        files, CNText(eStrDictionariesPage),
        [files]
        {
            // This Apply gives no result to pass on, so the page reports success and does not hold
            // the sheet open.
            files->Apply();
            return true;
        },
        [files] { return files->IsModified(); });
    sheet.AddPage(new COptPrevDlg(record.m_display, targets));
    // The result is not needed: the pages store their values when applied, and Cancel does not
    // undo an earlier Apply.
    sheet.exec();
}
