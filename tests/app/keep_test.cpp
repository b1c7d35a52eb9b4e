// Nothing a person does is lost: the word list, the settings and a modified
// crossword survive the program being killed, and come back at the next
// start. The program runs as a child process (this test program in child
// mode, on the same settings and data folders) that the test kills hard.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <string>
#include <vector>

#include "appfixture.h"
#include "controls/numberedit.h"
#include "dict/services.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/mainframe.h"
#include "shell/recentfiles.h"
#include "shell/settingdlg.h"
#include "shell/texts.h"
#include "shell/workkeeper.h"

namespace
{

// Rows the import format cannot carry: ';', '"', CR, LF and 8-bit bytes.
std::vector<std::vector<std::string>> NastyRows()
{
    return {{"semi;colon", "SEMICOLON", "a \"quoted\"; clue"},
            {"two\r\nlines", "TWOLINES", "first\r\nsecond\nthird\r"},
            {"\xE4rger", "\xC4RGER", "\xDF\xFC\xF6 \x80\xFF"}};
}

constexpr int kSizeX = 17, kSizeY = 13, kSizeZ = 2;

QString SampleList()
{
    return QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt");
}

// A small crossword made by the command-line tool.
bool MakeDocument(const QString& path)
{
    QProcess cli;
    cli.start(QStringLiteral(CRUCINET_CLI),
              {"generate", "--words", SampleList(), "--type", "classic", "--size", "9,9,1",
               "--random", "--seed", "7", "--out", path});
    return cli.waitForFinished(60000) && cli.exitCode() == 0;
}

// The first letter cell of word 0 and its solution letter.
CNPoint FirstCell(CCW& cw, unsigned char& letter)
{
    unsigned char* text = nullptr;
    cw.GetCWWord(0, &text);
    letter = text != nullptr ? text[0] : 0;
    return cw.GetWordBegin(0);
}

// ---------------------------------------------------------------------------
// The child: the program on the folders the parent gave it (through the
// environment), doing one scenario, then running until it is killed.

int RunKeepChild(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    const QString scenario = args[0];
    CCrucinetApp app;
    app.SetDataDirectory(args[1].toStdString());
    app.m_messageHook = [](int, EMsgButtons buttons, const QString&)
    { return buttons == eMsgOk ? eAnswerOk : eAnswerNo; };
    app.InstallTerminationHandlers();
    if (!app.InitInstance(args.size() > 2 ? QStringList{args[2]} : QStringList()))
        return 3;
    CMainFrame& frame = *app.MainFrame();
    CCrucinetDoc& doc = *app.GetDocument();
    QApplication::setActiveWindow(&frame);

    if (scenario == QLatin1String("list"))
    {
        // an import, a row removed, rows typed that no import could carry
        if (app.ImportWordList(SampleList(), 2) <= 0)
            return 4;
        doc.WordList().Remove(0);
        for (const auto& row : NastyRows())
            doc.WordList().Append(row[0], row[1], row[2]);
    }
    else if (scenario == QLatin1String("settings"))
    {
        // typed into the size fields and left with Tab, as a person does
        const int values[3] = {kSizeX, kSizeY, kSizeZ};
        for (int axis = 0; axis < 3; ++axis)
        {
            CNumberEdit* edit = frame.GenSettingPage()->SizeEdit(axis);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(values[axis]));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
    }
    else if (scenario == QLatin1String("type"))
    {
        // a letter typed into the crossword opened from the command line
        CCW* cw = doc.GetCrossword();
        if (cw == nullptr)
            return 5;
        unsigned char letter = 0;
        const CNPoint cell = FirstCell(*cw, letter);
        cw->OnSetTypedLetterInPos(cell, letter, eMoveHorizontal);
    }
    else if (scenario == QLatin1String("generate"))
    {
        // a long backtracking run, to be ended from outside
        if (app.ImportWordList(SampleList(), 2) <= 0)
            return 4;
        frame.GenSettingPage()->SetSizes(15, 15, 1);
        frame.GenSettingPage()->SetMinutes(10);
        frame.GenSettingPage()->SetSequential(true);
        frame.SettingPage()->SetType(0);
        frame.OnCommand(ID_FILE_NEW);
        if (!frame.IsGenerating())
            return 6;
        // some words placed before the parent ends the program
        if (!QTest::qWaitFor([&frame] { return frame.PreviewWordCount() >= 10; }, 30000))
            return 7;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}

const bool g_child = []
{
    RegisterChild("keep", RunKeepChild);
    return true;
}();

// The child started on the fixture's folders (inherited environment).
class CChild
{
public:
    CChild(CAppFixture& f, const QString& scenario, const QStringList& extra = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        QStringList{"--child", "keep", scenario, f.DataDirectory()} + extra);
    }
    ~CChild()
    {
        if (m_process.state() != QProcess::NotRunning)
        {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    bool Ready()
    {
        return QTest::qWaitFor(
                   [this]
                   {
                       m_process.waitForReadyRead(100);
                       m_out += m_process.readAllStandardOutput();
                       return m_out.contains("READY") || m_process.state() == QProcess::NotRunning;
                   },
                   60000) &&
               m_out.contains("READY");
    }
    // SIGKILL: no handler, no exit code, nothing written at the end.
    bool KillHard()
    {
        m_process.kill();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::CrashExit;
    }
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_out;
};

QString KeptDir(CAppFixture& f)
{
    return f.UserDataDirectory() + QStringLiteral("/Morvane/Crucinet");
}

QStringList RecoveryCopies(CAppFixture& f)
{
    return QDir(KeptDir(f) + QStringLiteral("/recovery")).entryList({"*.cnr"}, QDir::Files);
}

int CountMessages(CAppFixture& f, int id)
{
    int n = 0;
    for (const auto& m : f.m_messages)
        n += m.m_id == id ? 1 : 0;
    return n;
}

} // namespace

class KeepTest : public QObject
{
    Q_OBJECT
private slots:
    void WordListSurvivesAHardKillByteForByte()
    {
        CAppFixture f;
        {
            CChild child(f, QStringLiteral("list"));
            QVERIFY(child.Ready());
            // the list reaches the disk without the program ending
            const QString file = KeptDir(f) + QStringLiteral("/wordlist.txt");
            const auto written = [&file]
            {
                QFile in(file);
                return in.open(QIODevice::ReadOnly) && in.readAll().contains("TWOLINES");
            };
            QTRY_VERIFY_WITH_TIMEOUT(written(), 15000);
            QVERIFY(child.KillHard());
        }
        QVERIFY(f.Start());
        CCrucinetDoc& doc = f.Doc();
        const auto rows = NastyRows();
        QVERIFY(doc.WordList().Count() > static_cast<int>(rows.size()) + 100);
        const int first = doc.WordList().Count() - static_cast<int>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const int row = first + static_cast<int>(i);
            QCOMPARE(doc.WordList().Word(row), rows[i][0]);
            QCOMPARE(doc.WordList().Puzzleword(row), rows[i][1]);
            QCOMPARE(doc.WordList().Description(row), rows[i][2]);
        }
        // the removed first row stays removed; the import's locale is kept
        QVERIFY(doc.WordList().Word(0) != "painter");
        QCOMPARE(f.App().Dictionaries().FixedWordLocale(), 1033);
        QVERIFY(f.m_messages.empty());

        // what the next session changes is kept as well, Clear included
        doc.WordList().Clear();
        f.Stop();
        QVERIFY(f.Start());
        QCOMPARE(f.Doc().WordList().Count(), 0);
        QCOMPARE(f.App().Dictionaries().FixedWordLocale(), 0);
    }

    void ImportAtStartAddsToTheKeptList()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        f.AddWords(3);
        f.Stop();
        QVERIFY(f.Start({QStringLiteral("--import"), SampleList()}));
        QVERIFY(f.Doc().WordList().Count() > 100);
        QCOMPARE(f.Doc().WordList().Word(0), std::string("AAAA"));
    }

    void ADamagedListIsSetAsideAndTheStartGoesOn()
    {
        CAppFixture f;
        const QString dir = KeptDir(f);
        QVERIFY(QDir().mkpath(dir));
        const QByteArray garbage("Crucinet word list 1\nlocales 0 0\norigin -1 0\n\nrows 9\n1 1");
        for (const QString& name :
             {QStringLiteral("wordlist.txt"), QStringLiteral("wordlist.txt.damaged")})
        {
            QFile out(dir + QLatin1Char('/') + name);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(garbage + name.toUtf8());
        }
        QVERIFY(f.Start());
        QCOMPARE(f.Doc().WordList().Count(), 0);
        QCOMPARE(CountMessages(f, eStrKeptListDamaged), 1);
        // the earlier damaged file is not overwritten either
        QFile aside(dir + QStringLiteral("/wordlist.txt.2.damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), garbage + "wordlist.txt");
        QFile older(dir + QStringLiteral("/wordlist.txt.damaged"));
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), garbage + "wordlist.txt.damaged");

        // the new list is kept from then on
        f.AddWords(2);
        f.Stop();
        QVERIFY(f.Start());
        QCOMPARE(f.Doc().WordList().Count(), 2);
        QCOMPARE(CountMessages(f, eStrKeptListDamaged), 1);
    }

    void SettingsTypedIntoThePaneSurviveAHardKill()
    {
        CAppFixture f;
        {
            CChild child(f, QStringLiteral("settings"));
            QVERIFY(child.Ready());
            QTRY_VERIFY_WITH_TIMEOUT(CliSettings(f.ConfigFile())
                                             .value(QStringLiteral("values"))
                                             .toObject()
                                             .value(QStringLiteral("m_sizeX"))
                                             .toInt() == kSizeX,
                                     20000);
            QVERIFY(child.KillHard());
        }
        const QJsonObject values =
            CliSettings(f.ConfigFile()).value(QStringLiteral("values")).toObject();
        QCOMPARE(values.value(QStringLiteral("m_sizeX")).toInt(), kSizeX);
        QCOMPARE(values.value(QStringLiteral("m_sizeY")).toInt(), kSizeY);
        QCOMPARE(values.value(QStringLiteral("m_sizeZ")).toInt(), kSizeZ);
        QVERIFY(f.Start());
        QCOMPARE(f.Frame().GenSettingPage()->X(), kSizeX);
        QCOMPARE(f.Frame().GenSettingPage()->Z(), kSizeZ);
    }

    void TypedLettersComeBackAfterACrash()
    {
        CAppFixture f;
        const QString path = f.TempPath(QStringLiteral("solving & more.cnq"));
        QVERIFY(MakeDocument(path));
        {
            CChild child(f, QStringLiteral("type"), {path});
            QVERIFY(child.Ready());
            QTRY_VERIFY_WITH_TIMEOUT(RecoveryCopies(f).size() == 1, 15000);

            // a copy of a running program is neither offered nor deleted
            {
                CAppFixture other; // its own settings, the same kept data
                qputenv("XDG_DATA_HOME", f.UserDataDirectory().toLocal8Bit());
                QVERIFY(other.Start());
                QVERIFY(other.m_messages.empty());
            }
            f.SetEnvironment();
            QCOMPARE(RecoveryCopies(f).size(), 1);

            QVERIFY(child.KillHard());
        }
        // the question as a person sees it: Enter restores
        f.m_messageBoxes = true;
        QString question;
        QTimer::singleShot(0,
                           [&question]
                           {
                               QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
                               auto* box =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               QVERIFY(box != nullptr);
                               question = box->text();
                               SaveScreenshot(box, QStringLiteral("recovery-question"));
                               QTest::keyClick(box, Qt::Key_Return);
                           });
        QVERIFY(f.Start());
        QVERIFY(question.contains(QStringLiteral("solving & more.cnq")));
        CCW* cw = f.Doc().GetCrossword();
        QVERIFY(cw != nullptr);
        unsigned char letter = 0;
        const CNPoint cell = FirstCell(*cw, letter);
        QCOMPARE(cw->GetTypedLetterInPos(cell), letter);
        QVERIFY(f.Doc().IsModified());
        QCOMPARE(QString::fromStdString(f.Doc().GetPathName()), path);
        // the restored changes are kept by this program now
        QCOMPARE(RecoveryCopies(f).size(), 1);

        // saving ends the need for a copy
        QVERIFY(f.Doc().OnSaveDocument(path.toStdString()));
        QCOMPARE(RecoveryCopies(f).size(), 0);
    }

    void NoDeletesTheCopyAndTheLastFileOpensInstead()
    {
        CAppFixture f;
        const QString path = f.TempPath(QStringLiteral("kept.cnq"));
        QVERIFY(MakeDocument(path));
        {
            CChild child(f, QStringLiteral("type"), {path});
            QVERIFY(child.Ready());
            QTRY_VERIFY_WITH_TIMEOUT(RecoveryCopies(f).size() == 1, 15000);
            QVERIFY(child.KillHard());
        }
        f.m_answer = eAnswerNo;
        QVERIFY(f.Start());
        QCOMPARE(CountMessages(f, eStrRecoveryQuestion), 1);
        QCOMPARE(RecoveryCopies(f).size(), 0);
        QVERIFY(!f.Doc().IsModified());
        f.Stop();
        QVERIFY(f.Start());
        QCOMPARE(CountMessages(f, eStrRecoveryQuestion), 1);
    }

    // SIGTERM during a run: the run stops as Esc does, the program ends with
    // status 0 in a few seconds, and the crossword it made is kept.
    void TerminationStopsTheRunAndKeepsItsCrossword()
    {
        CAppFixture f;
        {
            CChild child(f, QStringLiteral("generate"));
            QVERIFY(child.Ready());
            child.Process().terminate();
            QVERIFY(child.Process().waitForFinished(5000));
            QCOMPARE(child.Process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.Process().exitCode(), 0);
        }
        QCOMPARE(RecoveryCopies(f).size(), 1);
        f.m_answer = eAnswerYes;
        QVERIFY(f.Start());
        QCOMPARE(CountMessages(f, eStrRecoveryQuestion), 1);
        QVERIFY(f.Doc().GetCrossword() != nullptr);
        QVERIFY(f.Doc().GetCrossword()->WordsCount() >= 5);
        QVERIFY(f.Doc().WordList().Count() > 100); // and the list of the run
    }

    // A last document that is missing or damaged does not stop the start
    // with an error box; a damaged one is forgotten, a missing one kept.
    void TheSilentReopenStaysSilent()
    {
        CAppFixture f;
        const QString missing = f.TempPath(QStringLiteral("away/missing.cnq"));
        const QString damaged = f.TempPath(QStringLiteral("damaged.cnq"));
        QVERIFY(MakeDocument(damaged));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
        file.close();
        for (const QString& last : {missing, damaged})
        {
            QVERIFY(f.Start());
            f.App().SetLastFile(last.toStdString());
            f.App().Recent().Add(last);
            f.Stop();
            f.m_messages.clear();
            QVERIFY(f.Start());
            QVERIFY2(f.m_messages.empty(),
                     qPrintable(f.m_messages.empty() ? QString() : f.m_messages.front().m_text));
            QVERIFY(f.Doc().GetCrossword() == nullptr);
            const bool kept = last == missing;
            QCOMPARE(f.App().GetLastFile() == last.toStdString(), kept);
            QVERIFY(f.App().Recent().Files().contains(last));
            f.Stop();
        }
    }
};

CRUCINET_TEST_SUITE(KeepTest);
#include "keep_test.moc"
