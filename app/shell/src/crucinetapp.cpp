#include "shell/crucinetapp.h"
#include "shell/dialogs/appdialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "dict/chartable.h"
#include "document/crucinetdoc.h"
#include "export/exporter.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/appprompts.h"
#include "shell/crucinetview.h"
#include "shell/docwindows.h"
#include "shell/mainframe.h"
#include "shell/recentfiles.h"
#include "shell/texts.h"
#include "shell/viewwindow.h"
#include "shell/workkeeper.h"
#include "termsignals.h"
#include "wordlist/textimport.h"
#include "wordsel/wordselection.h"
#include "wordselui/wordsources.h"

namespace
{

CCrucinetApp* g_app = nullptr;

const QString kSettings = QStringLiteral("Settings");

// The locale of Qt's own texts for a pack code.
QString QtLocaleOfCode(const std::string& code)
{
    if (code == "GE")
        return QStringLiteral("de");
    if (code == "FR")
        return QStringLiteral("fr");
    if (code == "SP")
        return QStringLiteral("es");
    if (code == "IT")
        return QStringLiteral("it");
    if (code == "DU")
        return QStringLiteral("nl");
    return QString();
}

// Milliseconds since the process started and the resident memory in KiB,
// printed once the main window is shown and the event loop has run dry.
void ReportStartup()
{
    long long uptimeMs = -1, startMs = -1, rssKb = -1;
    if (std::FILE* f = std::fopen("/proc/uptime", "r"))
    {
        double up = 0;
        if (std::fscanf(f, "%lf", &up) == 1)
            uptimeMs = static_cast<long long>(up * 1000);
        std::fclose(f);
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly))
    {
        // field 22, counted after the command name in parentheses
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 19)
            startMs = fields[19].toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                rssKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    std::printf("startup-ms=%lld rss-kb=%lld\n",
                uptimeMs >= 0 && startMs >= 0 ? uptimeMs - startMs : -1, rssKb);
    std::fflush(stdout);
    QCoreApplication::quit();
}

} // namespace

// The icons are compiled into this static library; a program linking it
// registers them here.
static void InitIcons()
{
    Q_INIT_RESOURCE(icons);
}

CCrucinetApp::CCrucinetApp() : m_dataDirectory(CNDataDirectory())
{
    InitIcons();
    g_app = this;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CCrucinetApp::~CCrucinetApp()
{
    ExitInstance();
    if (g_app == this)
        g_app = nullptr;
}

CCrucinetApp* CCrucinetApp::Instance()
{
    return g_app;
}

void CCrucinetApp::SetDataDirectory(const std::string& directory)
{
    m_dataDirectory = directory;
    if (!m_dataDirectory.empty() && m_dataDirectory.back() != '/')
        m_dataDirectory.push_back('/');
}

void CCrucinetApp::StartupError(const QString& message)
{
    if (m_startupErrorHook)
        m_startupErrorHook(message);
    else
        QMessageBox::critical(nullptr, QStringLiteral("Crucinet"), message);
}

// ---------------------------------------------------------------------------
// Start and end

bool CCrucinetApp::InitInstance(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("crossword to open"),
                                 QStringLiteral("[FILE.cnq]"));
    const QCommandLineOption import(QStringLiteral("import"), QStringLiteral("word list to import"),
                                    QStringLiteral("LIST.txt"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("language code of the imported words"),
                                      QStringLiteral("N"));
    // for the start-up benchmark: report time and memory once idle, then end
    QCommandLineOption report(QStringLiteral("startup-report"),
                              QStringLiteral("print start time and memory, then quit"));
    report.setFlags(QCommandLineOption::HiddenFromHelp);
    // for scripts that drive the program: say "ready" once idle, and go on
    QCommandLineOption ready(QStringLiteral("report-ready"),
                             QStringLiteral("print ready once the window is shown"));
    ready.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(import);
    parser.addOption(language);
    parser.addOption(report);
    parser.addOption(ready);
    QStringList args = arguments;
    args.prepend(QStringLiteral("crucinet"));
    if (!parser.parse(args) || parser.positionalArguments().size() > 1)
    {
        StartupError(parser.errorText().isEmpty() ? parser.helpText() : parser.errorText());
        return false;
    }
    int importLanguage = 0;
    if (parser.isSet(language))
    {
        bool ok = false;
        importLanguage = parser.value(language).toInt(&ok);
        if (!ok || NlsLanguageByCode(importLanguage) == nullptr || importLanguage >= 96)
        {
            StartupError(QStringLiteral("--language takes a language code (1-30, 64)"));
            return false;
        }
    }

    // the settings store under the company key
    m_profile = std::make_unique<CProfile>();
    m_recent = std::make_unique<CRecentFiles>(*m_profile);

    if (!LoadLanguageLibrary())
        return false;

    // A new language's button texts do not fit the saved bar layout.
    if (m_profile->GetInt(kSettings, QStringLiteral("DeleteWorkbarSettings"), 1, INT_MIN,
                          INT_MAX) != 0)
    {
        m_profile->RemoveSection(QStringLiteral("WorkSpace"));
        m_profile->WriteInt(kSettings, QStringLiteral("DeleteWorkbarSettings"), 0);
    }

    m_dictionaries = std::make_unique<CDictionaryServices>(*m_profile, m_dataDirectory);
    m_dictionaries->ScanCatalog();
    LoadSettingsRecord();
    // A first start opens a dictionary in the user's own language, when one
    // is there; the catalog keeps its order.
    if (m_settings.m_mainDictionary.empty())
        m_dictionaries->SelectByWordLanguage(CNUserLocaleName());
    m_wordSelection = std::make_unique<CWordSelection>(*m_dictionaries);
    // the words pane reads the count when it is made
    m_wordSelection->SetRandomWordCount(m_settings.m_display.RandomWordCount);
    m_wordSources =
        std::make_unique<CWordSources>(*m_dictionaries, *m_wordSelection, m_pack, *m_profile);

    m_prompts = std::make_unique<CAppPrompts>(*this);
    m_doc = std::make_unique<CCrucinetDoc>(*m_prompts, &m_settings.m_document);
    m_wordSources->SetDocument(m_doc.get());
    // the word list of the last session, before any window shows it
    m_keeper = std::make_unique<CWorkKeeper>(*this);
    const QString listMessage = m_keeper->RestoreWordList();
    m_frame = std::make_unique<CMainFrame>(*this, *m_doc);
    m_prompts->SetParent(m_frame.get());
    m_windows = std::make_unique<CDocWindows>(*this, *m_doc);
    m_windows->SetFrame(m_frame.get());
    m_keeper->WatchFrame(m_frame.get());
    m_wordSources->SetDialogParent(m_frame.get());
    if (!m_frame->Create())
        return false;
    InstallAppDialogs(*this, *m_frame);
    m_started = true;

    const QStringList files = parser.positionalArguments();
    // a document kept from a program that ended without saving comes first;
    // an explicit file replaces the reopening of the last one
    if (!m_keeper->OfferRecovery())
    {
        if (!files.isEmpty())
            OpenDocumentFile(QFileInfo(files.first()).absoluteFilePath().toStdString());
        else
            ReopenLastFile();
    }
    if (parser.isSet(import))
        ImportWordList(parser.value(import), importLanguage);

    m_frame->show();
    m_frame->RefreshSourcePages();
    m_frame->UpdateTitle();
    m_frame->RequestUpdate();
    if (!listMessage.isEmpty())
        m_prompts->MessageText(eStrKeptListDamaged, eMsgOk, listMessage);
    if (m_terminationPending)
        QTimer::singleShot(0, m_frame.get(), [this] { OnTerminationSignal(); });
    if (parser.isSet(report))
        QTimer::singleShot(0, m_frame.get(),
                           [frame = m_frame.get()]
                           {
                               frame->repaint(); // the first picture is on screen
                               ReportStartup();
                           });
    if (parser.isSet(ready))
        QTimer::singleShot(0, m_frame.get(),
                           [frame = m_frame.get()]
                           {
                               frame->repaint();
                               std::printf("ready\n");
                               std::fflush(stdout);
                           });
    return true;
}

int CCrucinetApp::ExitInstance()
{
    if (m_exited)
        return 0;
    m_exited = true;
    if (m_keeper)
    {
        if (m_started)
            m_keeper->Finish();
        m_keeper.reset();
    }
    m_signals.reset();
    if (m_windows)
    {
        // a run still going posts nowhere from now on; the windows let go of
        // the crossword before the document deletes it
        m_windows->Shutdown();
        m_windows->DetachAllViews();
    }
    if (m_wordSources)
        m_wordSources->SetDocument(nullptr);
    m_windows.reset();
    m_doc.reset(); // stops and joins a run still going
    // the words pane hands its random word count back as it goes, so the
    // record is written after the window
    m_frame.reset();
    if (m_started)
        SaveSettingsRecord();
    m_wordSources.reset();
    m_wordSelection.reset();
    m_dictionaries.reset();
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    if (m_profile)
        m_profile->Flush();
    if (TextPack() == &m_pack)
        SetTextPack(nullptr);
    return 0;
}

bool CCrucinetApp::LoadLanguageLibrary()
{
    std::string message;
    if (CNLoadLanguagePack(m_pack, m_dataDirectory, CNUserLocaleName(), &message) !=
        ELangLoad::eLoaded)
    {
        StartupError(QString::fromStdString(message));
        return false;
    }
    SetTextPack(&m_pack);
    m_languageId = m_pack.LanguageId();
    m_languageCode = m_pack.Code();
    m_languagePath = m_pack.Path();

    // Qt's own dialogs in the same language
    const QString qtLocale = QtLocaleOfCode(m_languageCode);
    if (!qtLocale.isEmpty() && QCoreApplication::instance() != nullptr)
    {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_") + qtLocale,
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        {
            QCoreApplication::installTranslator(translator.get());
            m_qtTranslator = std::move(translator);
        }
    }

    const QString code = QString::fromStdString(m_languageCode);
    if (!m_profile->Contains(kSettings, QStringLiteral("LastLangDLL")) ||
        m_profile->GetText(kSettings, QStringLiteral("LastLangDLL"), QString()) != code)
    {
        m_profile->WriteInt(kSettings, QStringLiteral("DeleteWorkbarSettings"), 1);
        m_profile->WriteText(kSettings, QStringLiteral("LastLangDLL"), code);
    }
    return true;
}

bool CCrucinetApp::LoadSettingsRecord()
{
    // The search mode lives beside the record, whose one-byte word order
    // flag it leaves as it is.
    m_settings.m_document.m_searchMode =
        m_profile->GetInt(kSettings, QStringLiteral("SearchMode"), SEARCH_MODE_BY_FLAG,
                          SEARCH_MODE_BY_FLAG, SEARCH_MODE_BEST);
    QByteArray bytes;
    if (!m_profile->GetBytes(kSettings, QStringLiteral("CrucientData"), bytes))
        return false;
    const CSettingsReadResult result =
        DecodeSettingsRecord(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<size_t>(bytes.size()), m_settings);
    // the main dictionary is chosen by its catalog name
    if (result.m_fieldsRead >= 35 && !m_settings.m_mainDictionary.empty() && m_dictionaries)
        for (int i = 0; i < m_dictionaries->CatalogCount(); ++i)
            if (m_dictionaries->CatalogName(i) == m_settings.m_mainDictionary)
            {
                if (i != m_dictionaries->CurrentIndex() || !m_dictionaries->HasDictionary())
                    m_dictionaries->SelectDictionary(i);
                break;
            }
    return result.m_status == ESettingsRead::eComplete;
}

QByteArray CCrucinetApp::SettingsRecordBytes()
{
    // Without an open dictionary the name read at start stays, so a
    // dictionary directory that is away for a while is not forgotten.
    if (m_dictionaries && m_dictionaries->HasDictionary())
        m_settings.m_mainDictionary = m_dictionaries->CatalogName(m_dictionaries->CurrentIndex());
    if (m_wordSelection)
        m_settings.m_display.RandomWordCount = m_wordSelection->RandomWordCount();
    const std::vector<unsigned char> bytes = EncodeSettingsRecord(m_settings);
    QByteArray record(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    record += QByteArray::number(m_settings.m_document.m_searchMode);
    return record;
}

bool CCrucinetApp::SaveSettingsRecord()
{
    QByteArray record = SettingsRecordBytes();
    record.chop(QByteArray::number(m_settings.m_document.m_searchMode).size());
    m_profile->WriteInt(kSettings, QStringLiteral("SearchMode"),
                        m_settings.m_document.m_searchMode);
    m_profile->WriteBytes(kSettings, QStringLiteral("CrucientData"), record);
    return m_profile->Flush();
}

void CCrucinetApp::InstallTerminationHandlers()
{
    if (m_signals)
        return;
    m_signals = std::make_unique<CTerminationSignals>();
    QObject::connect(m_signals.get(), &CTerminationSignals::Received,
                     [this](int) { OnTerminationSignal(); });
}

void CCrucinetApp::OnTerminationSignal()
{
    if (m_terminating)
        return;
    if (!m_started)
    {
        // a question during start-up: handled once the start is complete
        m_terminationPending = true;
        return;
    }
    m_terminating = true;
    if (m_doc && m_doc->Busy())
    {
        // Stop as Esc does and give the run a moment to hand its best
        // crossword over; a run that does not end in time is left behind.
        m_doc->RequestStop();
        QElapsedTimer waited;
        waited.start();
        while (m_doc->Busy() && waited.elapsed() < 3000)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
    }
    if (m_frame)
    {
        if (m_doc && !m_doc->Busy())
            m_frame->ReadSettings(m_settings.m_document.m_generation, true);
        m_frame->SaveWorkspace();
    }
    if (m_doc && !m_doc->GetPathName().empty())
        SetLastFile(m_doc->GetPathName());
    if (m_keeper)
        m_keeper->FlushNow();
    SaveSettingsRecord();
    // ExitInstance keeps the modified document as a recovery copy
    QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------
// Profile values

std::string CCrucinetApp::GetLastFile() const
{
    return m_profile->GetText(kSettings, QStringLiteral("LastCrucinetFile"), QString())
        .toStdString();
}

void CCrucinetApp::SetLastFile(const std::string& path)
{
    m_profile->WriteText(kSettings, QStringLiteral("LastCrucinetFile"),
                         QString::fromStdString(path));
}

void CCrucinetApp::GetPreviewTiling(int& x, int& y) const
{
    x = m_profile->GetInt(kSettings, QStringLiteral("PreviewTextreTileX"), 1, 1, 100);
    y = m_profile->GetInt(kSettings, QStringLiteral("PreviewTextreTileY"), 1, 1, 100);
}

void CCrucinetApp::SetPreviewTiling(int x, int y)
{
    m_profile->WriteInt(kSettings, QStringLiteral("PreviewTextreTileX"), x);
    m_profile->WriteInt(kSettings, QStringLiteral("PreviewTextreTileY"), y);
}

std::string CCrucinetApp::GetPreviewTexture() const
{
    return m_profile
        ->GetText(kSettings, QStringLiteral("PreviewTexture"), QStringLiteral("tex6.bmp"))
        .toStdString();
}

void CCrucinetApp::SetPreviewTexture(const std::string& file)
{
    m_profile->WriteText(kSettings, QStringLiteral("PreviewTexture"), QString::fromStdString(file));
}

std::string CCrucinetApp::GetPaperTexture() const
{
    return m_profile->GetText(kSettings, QStringLiteral("PaperTexture"), QStringLiteral("tex7.bmp"))
        .toStdString();
}

void CCrucinetApp::SetPaperTexture(const std::string& file)
{
    m_profile->WriteText(kSettings, QStringLiteral("PaperTexture"), QString::fromStdString(file));
}

uint32_t CCrucinetApp::GetTransparencyColor() const
{
    return static_cast<uint32_t>(
        m_profile->GetInt(kSettings, QStringLiteral("TransparencyColor"), 0, 0, 0x00FFFFFF));
}

void CCrucinetApp::SetTransparencyColor(uint32_t color)
{
    m_profile->WriteInt(kSettings, QStringLiteral("TransparencyColor"),
                        static_cast<int>(color & 0x00FFFFFFu));
}

bool CCrucinetApp::GetUseTransparency() const
{
    return m_profile->GetInt(kSettings, QStringLiteral("UseTransparencyColor"), 1, INT_MIN,
                             INT_MAX) != 0;
}

void CCrucinetApp::SetUseTransparency(bool use)
{
    m_profile->WriteInt(kSettings, QStringLiteral("UseTransparencyColor"), use ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Documents and word lists

bool CCrucinetApp::OpenDocumentFile(const std::string& path)
{
    if (!m_doc || m_doc->Busy())
        return false;
    // the document open so far is closed when another file replaces it
    if (!m_doc->GetPathName().empty() && m_doc->GetPathName() != path)
        SetLastFile(m_doc->GetPathName());
    const bool opened = m_doc->OnOpenDocument(path);
    if (opened)
        m_recent->Add(QString::fromStdString(path));
    else if (!QFileInfo::exists(QString::fromStdString(path)))
        m_recent->Remove(QString::fromStdString(path));
    if (m_frame)
    {
        m_frame->UpdateTitle();
        m_frame->RequestUpdate();
    }
    return opened;
}

void CCrucinetApp::ReopenLastFile()
{
    const std::string last = GetLastFile();
    if (last.empty() || !m_doc)
        return;
    switch (m_doc->Open(last, true))
    {
    case eOpened:
        m_recent->Add(QString::fromStdString(last));
        break;
    case eOpenDamaged:
        SetLastFile(std::string()); // it will never open again
        break;
    default:
        break; // perhaps on a drive not mounted: tried again next time
    }
    if (m_frame)
    {
        m_frame->UpdateTitle();
        m_frame->RequestUpdate();
    }
}

uint32_t CCrucinetApp::WordLcid() const
{
    const int locale = m_dictionaries ? m_dictionaries->WordLocale() : 0;
    // without a dictionary or an import the words count as English
    return locale > 0 ? static_cast<uint32_t>(locale) : 1033u;
}

bool CCrucinetApp::RequestNewCrossword()
{
    if (!m_doc || !m_frame || m_doc->Busy())
        return false;
    CMainFrame& frame = *m_frame;
    frame.ShowOptionPane(true);
    CDocumentSettings& settings = m_settings.m_document;
    if (m_doc->WordList().IsEmpty())
    {
        // the quick start: without the dialog the request goes on with the
        // settings as they are, and the checks say what is missing
        if (frame.m_newCrosswordDialog && !frame.m_newCrosswordDialog(settings.m_generation))
            return false;
        frame.ShowSettings(settings.m_generation);
    }
    if (!frame.ReadSettings(settings.m_generation, false))
        return false;

    CRequestChecks checks(m_doc->WordList(), *m_prompts);
    checks.m_deriveDialog = [&frame](int rows)
    {
        // the derivation dialog belongs to the word list grid
        CWordGridWindow* grid = frame.TabView()->WordGrid();
        return grid != nullptr && grid->PuzzlewordDialog(rows);
    };
    checks.m_showWordList = [&frame] { frame.TabView()->ShowWordListTab(); };
    CGenerationRequest request = m_runOptions;
    if (!MakeGenerationRequest(
            settings, checks, *m_prompts, [&frame] { return frame.ValidateSizePage(); },
            [this] { return m_wordSelection->RandomSearchWord(); }, WordLcid(), request))
        return false;
    request.m_lcid = WordLcid();
    // the crossword takes the fonts of its language
    request.m_font.reset();
    if (m_dictionaries->FixedWordLocale() > 0)
        request.m_font = m_dictionaries->WordListWordFont();
    else if (m_dictionaries->HasDictionary())
        request.m_font = m_dictionaries->WordFont();
    return m_doc->StartGeneration(request);
}

int CCrucinetApp::ImportWordList(const QString& path, int language)
{
    if (!m_doc || m_doc->Busy())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        m_prompts->FileError(eFileCannotOpen, path.toStdString(), file.errorString().toStdString());
        return -1;
    }
    // one byte more than allowed, so a file too large is known
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxImportBytes) + 1);

    // the words' language: as asked, else the dictionary's, else the user's
    if (language == 0)
    {
        const int dictionaryLanguage = m_dictionaries->WordLanguage();
        language = NlsLanguageByCode(dictionaryLanguage) != nullptr && dictionaryLanguage < 96
                       ? dictionaryLanguage
                       : (m_languageCode == "GE" ? 1 : 2);
    }
    const CNLanguage* lang = NlsLanguageByCode(language);
    const uint32_t lcid = lang != nullptr ? lang->lcid : 1033;

    const CImportResult result = ImportWordListText(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), lcid);
    const CImportVerdict verdict = ImportVerdict(result);
    const auto tell = [this, &verdict]
    {
        for (const CImportMessage& message : verdict.m_messages)
            m_prompts->Message(static_cast<int>(message.m_id), eMsgOk, message.m_values);
    };
    if (verdict.m_refused)
    {
        tell();
        return -1;
    }
    m_doc->WordList().Append(result.rows);
    m_dictionaries->SetFixedLocales(static_cast<int>(lcid), static_cast<int>(lcid));
    // the panes show the dictionary's words in the fixed locale's code page
    if (m_frame)
        m_frame->RefreshSourcePages();
    if (!result.HasPuzzlewordColumn() && !result.rows.empty())
    {
        // puzzle words from the character table of the words' language
        CCharTable table;
        std::vector<unsigned char> from, to;
        if (table.Load(m_dataDirectory + "Crucinet.ch"))
            table.ByteLists(language, from, to);
        m_doc->WordList().Derive(from, to, static_cast<int>(result.rows.size()), WordLcid());
    }
    tell();
    if (m_frame)
        m_frame->statusBar()->showMessage(
            CNTextF(eStrImportedRows, {static_cast<long long>(result.rows.size())}), 5000);
    return static_cast<int>(result.rows.size());
}

QPrinter& CCrucinetApp::Printer()
{
    if (!m_printer)
    {
        m_printer = std::make_unique<QPrinter>();
        m_printer->setPageLayout(QPageLayout(CNLocalePageSize(), QPageLayout::Portrait,
                                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    }
    return *m_printer;
}

void CCrucinetApp::PrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(CNText(eStrPageSetupTitle));
    dialog.exec();
}
