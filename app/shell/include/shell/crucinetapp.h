// The application object: starts the program in its fixed order, loads the
// language pack of the user's locale, owns the settings (the record
// "CrucientData" and the named profile values), the dictionary services,
// the document and the main window, and writes the settings back at exit.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "dict/services.h"
#include "document/generationrequest.h"
#include "document/settingsrecord.h"
#include "lang/langpack.h"
#include "profile/profile.h"
#include "shell/appprompts.h"

class QPrinter;
class QTranslator;
class QWidget;
class CCrucinetDoc;
class CDocWindows;
class CRecentFiles;
class CMainFrame;
class CTerminationSignals;
class CWorkKeeper;
class CWordSelection;
class CWordSources;

class CCrucinetApp
{
public:
    CCrucinetApp();
    ~CCrucinetApp();
    CCrucinetApp(const CCrucinetApp&) = delete;
    CCrucinetApp& operator=(const CCrucinetApp&) = delete;

    // The one application object while it exists.
    static CCrucinetApp* Instance();

    // Start-up with the program's arguments (without the program name):
    // [FILE.cnq] [--import LIST.txt [--language N]]. False ends the program.
    bool InitInstance(const QStringList& arguments);
    // Shutdown: the settings record is written (only after a successful
    // start), then everything is taken down. Answers the exit code.
    int ExitInstance();

    bool LoadLanguageLibrary();
    // true when a record of the current version was read completely
    bool LoadSettingsRecord();
    bool SaveSettingsRecord();
    // The record as SaveSettingsRecord writes it, with the search mode kept
    // beside it (to tell whether anything changed).
    QByteArray SettingsRecordBytes();

    // SIGTERM, SIGINT and SIGHUP end the program in good order: a run is
    // stopped as Esc does, the settings are written and a modified document
    // stays as a recovery copy instead of a question; the exit status is 0.
    void InstallTerminationHandlers();
    void OnTerminationSignal();
    // Ending on such a signal: questions still open count as unanswered.
    bool IsTerminating() const { return m_terminating; }

    // The directory of the program's data (language packs, dictionaries,
    // Crucinet.ch), with a trailing '/'.
    std::string GetProgramDirectory() const { return m_dataDirectory; }
    // Tests point the program at data of their own.
    void SetDataDirectory(const std::string& directory);

    std::string GetLastFile() const;
    void SetLastFile(const std::string& path);
    void GetPreviewTiling(int& x, int& y) const;
    void SetPreviewTiling(int x, int y);
    std::string GetPreviewTexture() const;
    void SetPreviewTexture(const std::string& file);
    std::string GetPaperTexture() const;
    void SetPaperTexture(const std::string& file);
    uint32_t GetTransparencyColor() const;
    void SetTransparencyColor(uint32_t color);
    bool GetUseTransparency() const;
    void SetUseTransparency(bool use);
    // The value the generation preview shares with the other OpenGL
    // windows; it lives as long as the program and is not stored.
    int GetSharedGlValue() const { return m_sharedGlValue; }
    void SetSharedGlValue(int value) { m_sharedGlValue = value; }

    CCrucinetDoc* GetDocument() const { return m_doc.get(); }
    // The keeper of the word list, the settings and the recovery copies;
    // null outside InitInstance..ExitInstance.
    CWorkKeeper* Keeper() const { return m_keeper.get(); }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    CAppPrompts& Prompts() { return *m_prompts; }
    // The windows' side of the document (null outside InitInstance..ExitInstance).
    CDocWindows* Windows() const { return m_windows.get(); }
    CProfile& Profile() { return *m_profile; }
    CSettingsRecord& Settings() { return m_settings; }
    CDictionaryServices& Dictionaries() { return *m_dictionaries; }
    // Filling the word list from the dictionaries: the word-list origin, the
    // random word count and the random search word; the panes' shared state.
    CWordSelection& WordSelection() { return *m_wordSelection; }
    CWordSources& WordSources() { return *m_wordSources; }
    const CLangPack& Pack() const { return m_pack; }
    int LanguageId() const { return m_languageId; }
    const std::string& LanguageCode() const { return m_languageCode; }
    const std::string& LanguagePath() const { return m_languagePath; }

    // The framework's open: the document opens path; on success the file
    // joins the recent files and the title follows.
    bool OpenDocumentFile(const std::string& path);
    // Start-up: the last document opens again without a word about a
    // failure; a damaged one is forgotten, one that cannot be read now is
    // tried again at the next start.
    void ReopenLastFile();
    // The New command: reads the panes (the quick-start dialog for an empty
    // list), checks the request with the person and starts the run. False
    // when it did not start.
    bool RequestNewCrossword();
    // Run options of the next requests (fixed seed, limits, preview pause);
    // tests make runs reproducible here.
    CGenerationRequest& RunOptions() { return m_runOptions; }
    // The words' locale: the import's when fixed, else the dictionary's
    // (English without either).
    uint32_t WordLcid() const;
    // The last ten documents.
    CRecentFiles& Recent() { return *m_recent; }
    // Imports a word list (the import format) into the document; language is
    // a language code (0: the dictionary's, else the user interface's).
    // Answers the number of rows added, -1 when the file was refused.
    int ImportWordList(const QString& path, int language);
    void PrintSetup(QWidget* parent);
    // The printer of Print setup, Print and Print preview (made on first
    // use with the paper size of the user's locale).
    QPrinter& Printer();

    // Tests answer what would otherwise wait for a person: the start-up
    // errors, the numbered messages and file errors (text formatted), and
    // the file name of Save As.
    std::function<void(const QString& message)> m_startupErrorHook;
    std::function<EMsgAnswer(int id, EMsgButtons buttons, const QString& text)> m_messageHook;
    std::function<bool(std::string& path)> m_savePathHook;

private:
    void StartupError(const QString& message);

    std::string m_dataDirectory;
    std::unique_ptr<CProfile> m_profile;
    CLangPack m_pack;
    int m_languageId = 0;
    std::string m_languageCode;
    std::string m_languagePath;
    std::unique_ptr<QTranslator> m_qtTranslator;
    CSettingsRecord m_settings;
    std::unique_ptr<CDictionaryServices> m_dictionaries;
    std::unique_ptr<CWordSelection> m_wordSelection;
    std::unique_ptr<CWordSources> m_wordSources;
    std::unique_ptr<CAppPrompts> m_prompts;
    std::unique_ptr<CRecentFiles> m_recent;
    std::unique_ptr<CDocWindows> m_windows;
    CGenerationRequest m_runOptions;
    std::unique_ptr<CCrucinetDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CWorkKeeper> m_keeper;
    std::unique_ptr<CTerminationSignals> m_signals;
    bool m_terminating = false;
    bool m_terminationPending = false;
    bool m_started = false;
    bool m_exited = false;
    int m_sharedGlValue = 0;
};
