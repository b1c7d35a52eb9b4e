// The program started for a test: settings in a directory of its own, data
// (language packs, character table) in another, messages answered and
// recorded instead of shown.
#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "document/dochost.h"

class CCrucinetApp;
class CCrucinetDoc;
class CMainFrame;
class QWidget;

class CAppFixture
{
public:
    struct CShownMessage
    {
        int m_id;
        QString m_text;
    };

    // locale: the value of LANG; packs: the language packs present.
    explicit CAppFixture(const QByteArray& locale = "en_US.UTF-8",
                         const QStringList& packs = {"EN", "GE"});
    ~CAppFixture();

    bool Start(const QStringList& arguments = {});
    // Points XDG_CONFIG_HOME and XDG_DATA_HOME at this fixture's folders
    // again (another fixture made later moved them).
    void SetEnvironment();
    // ExitInstance and the end of the application object.
    void Stop();
    // A second start on the same settings, as a person starting again.
    bool Restart(const QStringList& arguments = {});

    CCrucinetApp& App() { return *m_app; }
    CMainFrame& Frame();
    CCrucinetDoc& Doc();
    QString ConfigFile() const;
    QString DataDirectory() const { return m_data.path(); }
    // $XDG_DATA_HOME of the test: the kept word list and recovery copies.
    QString UserDataDirectory() const { return m_userData.path(); }
    QString TempPath(const QString& name) const { return m_config.path() + "/" + name; }
    // Imports the English sample list (once) and generates from the window
    // until a crossword of type exists (a few seeds in a random search of a
    // 12 x 12 box of `layers` layers); false when none came.
    bool MakeCrossword(int type = 0, int layers = 1);
    // Adds n words "WORDnnn" with clues to the word list.
    void AddWords(int n, int length = 4);

    // Answer for questions (Yes/No/Cancel); OK messages answer OK.
    EMsgAnswer m_answer = eAnswerYes;
    // The program's own message boxes instead (the test answers them).
    bool m_messageBoxes = false;
    std::vector<CShownMessage> m_messages;
    QStringList m_startupErrors;
    std::string m_savePath;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
    QTemporaryDir m_userData;
    std::unique_ptr<CCrucinetApp> m_app;
};

// The settings record of a settings file as `crucinet-cli settings` decodes
// it (JSON); empty when the tool fails. Only in programs that know the tool.
QJsonObject CliSettings(const QString& configFile);

// Saves a picture of w as <CRUCINET_SCREENSHOT_DIR>/<name>.png when that
// variable is set.
void SaveScreenshot(QWidget* w, const QString& name);

// Makes the running test fail on a bad signal connection, a dock or toolbar
// without an object name, or a timer touched from another thread.
void FailOnBadConnections();

// A scenario run as a child process: `<test program> --child NAME ARGS...`
// runs it with ARGS and exits with its status.
void RegisterChild(const char* name, std::function<int(const QStringList&)> run);

// Test suites register themselves; main runs the one named on the command
// line (all without a name).
void RegisterSuite(const char* name, std::function<QObject*()> make);
#define CRUCINET_TEST_SUITE(Class)                                                                 \
    static const bool g_registered##Class = []                                                     \
    {                                                                                              \
        RegisterSuite(#Class, [] { return new Class; });                                           \
        return true;                                                                               \
    }()
