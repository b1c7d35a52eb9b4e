// Generating from the window: the run, the timer, Stop by Esc, the refused
// commands and the hand-over, with the program's real frame.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <chrono>

#include "appfixture.h"
#include "controls/workpane.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/settingdlg.h"
#include "shell/texts.h"

namespace
{

const QString kWords = QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt");

// A run that lasts until it is stopped: a big box searched in word order.
void PrepareLongRun(CAppFixture& f)
{
    QVERIFY(f.App().ImportWordList(kWords, 2) > 100);
    f.Frame().GenSettingPage()->SetSizes(30, 30, 30);
    f.Frame().GenSettingPage()->SetMinutes(30);
    f.Frame().GenSettingPage()->SetSequential(true);
}

} // namespace

class GenerationTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { FailOnBadConnections(); }

    void RunFromTheWindow()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.App().ImportWordList(kWords, 2) > 100);
        CMainFrame& frame = f.Frame();
        frame.GenSettingPage()->SetSizes(12, 12, 1);
        frame.GenSettingPage()->SetSequential(false);
        frame.SettingPage()->SetType(eTypeClassic);
        f.App().RunOptions().m_seed = 5; // a seed that gives a crossword with the sample list
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(frame.IsGenerating());
        // while it runs: the preview in front, bars off, only Stop on
        QCOMPARE(frame.TabView()->count(), 2);
        QCOMPARE(frame.TabView()->currentIndex(), 1);
        QVERIFY(!frame.menuBar()->isEnabled());
        QVERIFY(!frame.OptionPane()->isEnabled());
        frame.UpdateCommands();
        const auto enabled = [&](int id) { return frame.Commands().Action(id)->isEnabled(); };
        QVERIFY(enabled(ID_STOP));
        for (const int id : {ID_FILE_NEW, ID_GENERATE, ID_FILE_OPEN, ID_FILE_SAVE, ID_VIEW_LAYOUT,
                             ID_STATISTICS, ID_APP_ABOUT})
            QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        QCOMPARE(frame.SearchField()->text(), CNText(51492));
        QVERIFY(!frame.SearchField()->isEnabled());
        SaveScreenshot(&frame, QStringLiteral("generating-EN"));

        QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 120000);
        QVERIFY(f.Doc().GetCrossword() != nullptr);
        QVERIFY(f.Doc().IsModified());
        QCOMPARE(frame.TabView()->count(), 5);
        QVERIFY(frame.menuBar()->isEnabled());
        QVERIFY(frame.OptionPane()->isEnabled());
        QCOMPARE(frame.OptionPane()->ActivePage(), 1); // the word page
        QVERIFY(frame.windowTitle().endsWith(QStringLiteral("Crucinet - Crossword")));
        QVERIFY(frame.isWindowModified());
        frame.UpdateCommands();
        QVERIFY(enabled(ID_FILE_SAVE));
        QVERIFY(enabled(ID_STATISTICS));
        QVERIFY(!enabled(ID_STOP));
        QCOMPARE(frame.StatusWords()->text(),
                 CNTextF(51526, {f.Doc().GetCrossword()->WordsCount()}));
        frame.resize(1180, 780);
        SaveScreenshot(&frame, QStringLiteral("generated-EN"));
        // the crossword reaches every window
        for (CDocViewWindow* w : frame.DocumentWindows(true))
            QVERIFY(w != nullptr);
    }

    void EscStopsTheRunAndClosingWaits()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        PrepareLongRun(f);
        CMainFrame& frame = f.Frame();
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(frame.IsGenerating());
        // the timer ticks on the user-interface thread
        QTRY_VERIFY_WITH_TIMEOUT(frame.Clock().IsRunning(), 5000);
        QSignalSpy ticks(&frame, &CMainFrame::GenerationTick);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 5000);
        QVERIFY(frame.StatusTime()->text().startsWith(CNTextF(51525, {0, 0, 0}).left(4)));

        // closing is ignored while the run goes on
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        QVERIFY(frame.IsGenerating());

        frame.UpdateCommands();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame,
                        Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 30000);
        // a clock an hour ahead: the time of the ended run stays
        const int frozen = frame.ElapsedSeconds();
        frame.Clock().SetNow([]
                             { return std::chrono::steady_clock::now() + std::chrono::hours(1); });
        QCOMPARE(frame.ElapsedSeconds(), frozen);
        QVERIFY(frame.menuBar()->isEnabled());
        f.Doc().SetModifiedFlag(false);
        QVERIFY(frame.close());
    }

    // New and Stop in quick turns while closing is tried: never two runs,
    // never a crash, and the program ends cleanly.
    void NewStopAndCloseInQuickTurns()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        PrepareLongRun(f);
        CMainFrame& frame = f.Frame();
        f.m_answer = eAnswerNo; // "save the changes?" - no
        for (int round = 0; round < 6; ++round)
        {
            frame.OnCommand(ID_FILE_NEW);
            QVERIFY(frame.IsGenerating());
            frame.OnCommand(ID_FILE_NEW); // refused while running
            QCOMPARE(frame.TabView()->count(), 2);
            QVERIFY(!frame.close());
            frame.OnCommand(ID_STOP);
            QVERIFY(!frame.close() || !frame.IsGenerating());
            QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 30000);
        }
        QVERIFY(frame.close());
    }

    // Ending the program in the middle of a run returns.
    void EndDuringARunReturns()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        PrepareLongRun(f);
        f.Frame().OnCommand(ID_FILE_NEW);
        QVERIFY(f.Frame().IsGenerating());
        QTRY_VERIFY(f.Frame().Clock().IsRunning()); // the worker is under way
        f.Stop();
    }

    // The best of many tries: chosen on the generation page beside the word
    // order, it runs until Stop and hands over the best crossword so far; it
    // is kept as a profile value of its own while the record keeps the word
    // order.
    void BestOfTriesFromTheWindow()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.App().ImportWordList(kWords, 2) > 100);
        CMainFrame& frame = f.Frame();
        frame.GenSettingPage()->SetSizes(15, 15, 1);
        frame.GenSettingPage()->SetMinutes(30);
        frame.GenSettingPage()->SetSequential(true);
        frame.GenSettingPage()->SetSearchMode(SEARCH_MODE_BEST);
        QCOMPARE(frame.GenSettingPage()->SearchMode(), SEARCH_MODE_BEST);
        QVERIFY(frame.GenSettingPage()->Sequential());
        frame.SettingPage()->SetType(eTypeClassic);
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(frame.IsGenerating());
        // many crosswords built already, and no end before the limit or Stop
        QTRY_VERIFY_WITH_TIMEOUT(frame.PreviewWordCount() >= 15, 20000);
        QVERIFY(frame.IsGenerating());
        frame.OnCommand(ID_STOP);
        QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 30000);
        QVERIFY(f.Doc().GetCrossword() != nullptr);
        QVERIFY(f.Doc().GetCrossword()->WordsCount() >= 15);
        f.Doc().SetModifiedFlag(false);
        QVERIFY(frame.close());
        f.Stop();
        {
            QSettings settings(f.ConfigFile(), QSettings::IniFormat);
            QCOMPARE(settings.value(QStringLiteral("Settings/SearchMode")).toInt(),
                     SEARCH_MODE_BEST);
        }

        QVERIFY(f.Start());
        QCOMPARE(f.Frame().GenSettingPage()->SearchMode(), SEARCH_MODE_BEST);
        QVERIFY(f.Frame().GenSettingPage()->Sequential());
        // back to a word order: the best of many tries is left
        f.Frame().GenSettingPage()->SetSearchMode(SEARCH_MODE_BY_FLAG);
        QCOMPARE(f.Frame().GenSettingPage()->SearchMode(), SEARCH_MODE_BY_FLAG);
        QVERIFY(f.Frame().GenSettingPage()->Sequential());
    }

    // A run that finds too few words leaves only the word list tab.
    void FailedRunLeavesTheWordList()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        f.AddWords(12, 9);
        f.Frame().GenSettingPage()->SetSizes(9, 2, 1);
        f.Frame().GenSettingPage()->SetMinutes(1);
        f.Frame().GenSettingPage()->SetSequential(false);
        f.Frame().SettingPage()->SetType(2);
        f.Frame().OnCommand(ID_FILE_NEW);
        QTRY_VERIFY_WITH_TIMEOUT(!f.Frame().IsGenerating(), 60000);
        QVERIFY(f.Doc().GetCrossword() == nullptr);
        QCOMPARE(f.Frame().TabView()->count(), 1);
        QVERIFY(!f.m_messages.empty());
        QCOMPARE(f.m_messages.back().m_id, 51565);
    }
};

CRUCINET_TEST_SUITE(GenerationTest);
#include "generation_test.moc"
