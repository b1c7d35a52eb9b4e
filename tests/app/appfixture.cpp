/*
 * Runs the application inside a test process and supplies the main function of the test programs.
 * A fixture owns three temporary folders and steers the application to them through environment
 * variables and the data directory; Start installs hooks that turn messages and the save path into
 * plain members, then starts the instance, and Stop ends it. Suites and child scenarios enter two
 * name tables during static initialisation, and main picks from these. The environment belongs to
 * the whole process, so the fixture that set it last decides where settings go.
 */
#include "appfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <map>

#include "appviews/glsettings.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/mainframe.h"
#include "shell/settingdlg.h"

CAppFixture::CAppFixture(const QByteArray& locale, const QStringList& packs)
{
    SetEnvironment();
    // Both variables take precedence over LANG for the message language and would hide the locale
    // asked for.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", locale);
    QDir(m_data.path()).mkdir(QStringLiteral("lang"));
    for (const QString& code : packs)
        QFile::copy(QStringLiteral(CRUCINET_SOURCE_DIR "/lang/CNLang%1.txt").arg(code),
                    m_data.path() + QStringLiteral("/lang/CNLang%1.txt").arg(code));
    QFile::copy(QStringLiteral(CRUCINET_SOURCE_DIR "/data/Crucinet.ch"),
                m_data.path() + QStringLiteral("/Crucinet.ch"));
}

void CAppFixture::SetEnvironment()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // the kept word list and the recovery copies, apart from the person's own
    qputenv("XDG_DATA_HOME", m_userData.path().toLocal8Bit());
}

// Stops the application while its temporary folders still exist; they are removed with the members
// afterwards.
CAppFixture::~CAppFixture()
{
    Stop();
}

// The hooks go in before InitInstance, so messages during startup are caught too. m_messageBoxes
// is read only here and must be set before the call, while m_answer and m_savePath are read when a
// hook runs and may change between steps. To start again use Restart, since a plain second Start
// would drop the running application without ExitInstance.
bool CAppFixture::Start(const QStringList& arguments)
{
    m_app = std::make_unique<CCrucinetApp>();
    m_app->SetDataDirectory(m_data.path().toStdString());
    m_app->m_startupErrorHook = [this](const QString& message) { m_startupErrors << message; };
    if (!m_messageBoxes)
        m_app->m_messageHook = [this](int id, EMsgButtons buttons, const QString& text)
        {
            m_messages.push_back({id, text});
            return buttons == eMsgOk ? eAnswerOk : m_answer;
        };
    m_app->m_savePathHook = [this](std::string& path)
    {
        // An empty m_savePath makes the hook report that no path was chosen.
        if (m_savePath.empty())
            return false;
        path = m_savePath;
        return true;
    };
    return m_app->InitInstance(arguments);
}

// Does nothing when called twice. Afterwards App, Frame and Doc have no object to refer to until
// the next Start.
void CAppFixture::Stop()
{
    if (!m_app)
        return;
    m_app->ExitInstance();
    m_app.reset();
}

bool CAppFixture::Restart(const QStringList& arguments)
{
    Stop();
    return Start(arguments);
}

CMainFrame& CAppFixture::Frame()
{
    return *m_app->MainFrame();
}

CCrucinetDoc& CAppFixture::Doc()
{
    return *m_app->GetDocument();
}

// Folder and file name follow the organization and application names that main sets.
QString CAppFixture::ConfigFile() const
{
    return m_config.path() + QStringLiteral("/Morvane/Crucinet.conf");
}

bool CAppFixture::MakeCrossword(int type, int layers)
{
    if (Doc().WordList().Count() == 0 &&
        App().ImportWordList(QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt"), 2) <= 0)
        return false;
    CMainFrame& frame = Frame();
    frame.GenSettingPage()->SetSizes(12, 12, layers);
    frame.GenSettingPage()->SetMinutes(1);
    frame.GenSettingPage()->SetSequential(false);
    frame.SettingPage()->SetType(type);
    // Tries seeds 1 to 8 until one gives a crossword. A generation still running after two minutes
    // ends the whole call, not just that seed.
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        App().RunOptions().m_seed = seed;
        Doc().SetModifiedFlag(false);
        frame.OnCommand(ID_FILE_NEW);
        if (!QTest::qWaitFor([&] { return !frame.IsGenerating(); }, 120000))
            return false;
        if (Doc().GetCrossword() != nullptr)
            return true;
    }
    return false;
}

// Words are the index in base 26, lowest digit first: with length 4, index 0 is AAAA and 27 is
// BBAA. They repeat once n exceeds 26 to the power of length.
void CAppFixture::AddWords(int n, int length)
{
    for (int i = 0; i < n; ++i)
    {
        std::string word;
        for (int k = 0, v = i; k < length; ++k, v /= 26)
            word.push_back(static_cast<char>('A' + v % 26));
        Doc().WordList().Append(word, word, "clue " + std::to_string(i));
    }
}

#ifdef CRUCINET_CLI
QJsonObject CliSettings(const QString& configFile)
{
    QProcess cli;
    cli.start(QStringLiteral(CRUCINET_CLI), {QStringLiteral("settings"), configFile});
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0)
        return QJsonObject();
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}
#endif

void SaveScreenshot(QWidget* w, const QString& name)
{
    const QByteArray dir = qgetenv("CRUCINET_SCREENSHOT_DIR");
    if (dir.isEmpty() || w == nullptr)
        return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Qt forgets these patterns when a test function ends, so a suite calls this from its init().
void FailOnBadConnections()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("objectName")));
    // a timer started or stopped from the generation worker
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Timers cannot")));
}

namespace
{
// The table is a local static because suites register from static initialisers of other source
// files, whose order is not fixed; it is built on first use. Children() works the same way.
std::map<std::string, std::function<QObject*()>>& Suites()
{
    static std::map<std::string, std::function<QObject*()>> suites;
    return suites;
}
} // namespace

void RegisterSuite(const char* name, std::function<QObject*()> make)
{
    Suites()[name] = std::move(make);
}

namespace
{
std::map<std::string, std::function<int(const QStringList&)>>& Children()
{
    static std::map<std::string, std::function<int(const QStringList&)>> children;
    return children;
}
} // namespace

void RegisterChild(const char* name, std::function<int(const QStringList&)> run)
{
    Children()[name] = std::move(run);
}

int main(int argc, char* argv[])
{
    // as the program does: the OpenGL windows share their objects
    CNSetOpenGLDefaults();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Crucinet"));
    std::string only;
    QStringList args = QApplication::arguments();
    // --child NAME ARGS...: the program as a process of its own for a test
    if (args.size() > 2 && args[1] == QLatin1String("--child"))
    {
        const auto child = Children().find(args[2].toStdString());
        // An unknown scenario exits with 2.
        return child != Children().end() ? child->second(args.mid(3)) : 2;
    }
    if (args.size() > 1 && !args[1].startsWith(QLatin1Char('-')))
    {
        only = args[1].toStdString();
        // Removed because QTest would take the suite name for a test function.
        args.removeAt(1);
    }
    int status = 0;
    for (const auto& suite : Suites())
    {
        if (!only.empty() && suite.first != only)
            continue;
        std::unique_ptr<QObject> object(suite.second());
        // Suites run in name order. Combining the results keeps the status nonzero once one suite
        // has failed.
        status |= QTest::qExec(object.get(), args);
    }
    return status;
}
