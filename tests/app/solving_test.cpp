// Checking and revealing in the program: the Solve menu and the solving
// toolbar, a check's marks in every flat view with its message, the
// question before the whole puzzle is revealed, the helps counted, and the
// message of a solved puzzle, said once.
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "appfixture.h"
#include "appviews/appcwview.h"
#include "appviews/applistctrlview.h"
#include "appviews/solvecommands.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/shellstrings.h"
#include "shell/texts.h"

namespace
{

int Told(const CAppFixture& f, int id)
{
    return static_cast<int>(std::count_if(f.m_messages.begin(), f.m_messages.end(),
                                          [id](const auto& m) { return m.m_id == id; }));
}

std::vector<CAppCWView*> FlatViews(CMainFrame& frame)
{
    std::vector<CAppCWView*> views;
    for (CDocViewWindow* w : frame.DocumentWindows(false))
        if (auto* flat = dynamic_cast<CAppCWView*>(w))
            views.push_back(flat);
    return views;
}

// A letter cell of the crossword and a letter that is wrong there.
CNPoint FirstLetter(CCW& cw, unsigned char* wrong)
{
    const CNPoint p = cw.GetWordBegin(0);
    *wrong = cw.GetLetterFromArray(p)->m_letter == 'Q' ? 'Z' : 'Q';
    return p;
}

} // namespace

class SolvingTest : public QObject
{
    Q_OBJECT

private slots:
    void SolveMenuAndToolbar()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        auto* solve = frame.menuBar()->findChild<QMenu*>(QStringLiteral("SolveMenu"));
        QVERIFY(solve != nullptr);
        QList<int> ids;
        for (QAction* a : solve->actions())
            ids << (a->isSeparator() ? 0 : a->data().toInt());
        const QList<int> first{ID_CHECK_LETTER,  ID_CHECK_WORD, ID_CHECK_PUZZLE,  0,
                               ID_REVEAL_LETTER, ID_HELP_WORD,  ID_REVEAL_PUZZLE, 0};
        QCOMPARE(ids.mid(0, first.size()), first);
        const QList<QAction*> bar = frame.ToolBar(184)->actions();
        for (const int id : kSolveCommands)
            if (id != 0)
            {
                QVERIFY2(bar.contains(frame.Commands().Action(id)),
                         qPrintable(QString::number(id)));
                QVERIFY(!frame.Commands().Action(id)->icon().isNull());
            }

        // nothing to check without a crossword; everything with one
        frame.UpdateCommands();
        for (const int id : first)
            if (id != 0)
                QVERIFY2(!frame.Commands().Action(id)->isEnabled(),
                         qPrintable(QString::number(id)));
        QVERIFY(f.MakeCrossword(eTypeClassic));
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CAppCWView* flat = FlatViews(frame).front();
        frame.TabView()->setCurrentWidget(flat);
        flat->setFocus();
        QTRY_COMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(flat));
        frame.UpdateCommands();
        for (const int id : first)
            if (id != 0)
                QVERIFY2(frame.Commands().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        solve->popup(frame.mapToGlobal(QPoint(300, 30)));
        QTest::qWait(50);
        SaveScreenshot(solve, QStringLiteral("solve-menu"));
        solve->hide();
        SaveScreenshot(&frame, QStringLiteral("solving-toolbar"));
    }

    void ChecksMarkEveryFlatViewAndRevealsCountAsHelps()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CTabLayout twoFlat;
        twoFlat.m_count = 2;
        twoFlat.m_entries[0].m_kind = twoFlat.m_entries[1].m_kind = 9;
        f.App().Settings().m_document.m_layoutTables[0] = twoFlat;
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CCW& cw = *f.Doc().GetCrossword();
        const std::vector<CAppCWView*> flats = FlatViews(frame);
        QCOMPARE(flats.size(), size_t{2});
        frame.TabView()->setCurrentWidget(flats[0]);
        flats[0]->setFocus();
        QTRY_COMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(flats[0]));

        // nothing typed: nothing is wrong, and the person is told
        frame.OnCommand(ID_CHECK_PUZZLE);
        QCOMPARE(Told(f, eStrCheckNoneWrong), 1);

        // a wrong letter: marked in both flat views, counted in the status bar
        unsigned char wrong = 0;
        const CNPoint cell = FirstLetter(cw, &wrong);
        cw.OnSetTypedLetterInPos(cell, wrong, eMoveHorizontal);
        frame.OnCommand(ID_CHECK_PUZZLE);
        for (CAppCWView* v : flats)
            QVERIFY(v->View().IsCheckedWrong(cell));
        QCOMPARE(frame.statusBar()->currentMessage(), CNText(eStrCheckWrongCount).arg(1));
        QCOMPARE(Told(f, eStrCheckNoneWrong), 1);
        SaveScreenshot(&frame, QStringLiteral("checked-puzzle"));

        // the whole puzzle only after a Yes; one help
        CStatistics before;
        QVERIFY(f.Doc().GetStatistics(before));
        f.m_answer = eAnswerNo;
        frame.OnCommand(ID_REVEAL_PUZZLE);
        QCOMPARE(Told(f, eStrRevealPuzzleAsk), 1);
        QVERIFY(!cw.IsSolved());
        f.m_answer = eAnswerYes;
        frame.OnCommand(ID_REVEAL_PUZZLE);
        QVERIFY(cw.IsSolved());
        CStatistics after;
        QVERIFY(f.Doc().GetStatistics(after));
        QCOMPARE(after.m_helps, before.m_helps + 1);
        QCOMPARE(after.m_correct, static_cast<long>(cw.WordsCount()));
        QCOMPARE(after.m_wrong, 0L);
        for (CAppCWView* v : flats)
            QVERIFY(!v->View().IsCheckedWrong(cell)); // its letter changed
        // solved: said in the status bar and once in a message
        QCOMPARE(frame.statusBar()->currentMessage(), CNText(eStrPuzzleSolved));
        QTRY_COMPARE(Told(f, eStrPuzzleSolved), 1);
        cw.OnSetTypedLetterInPos(cell, wrong, eMoveHorizontal);
        cw.OnSetTypedLetterInPos(cell, cw.GetLetterFromArray(cell)->m_letter, eMoveHorizontal);
        QTest::qWait(20);
        QCOMPARE(Told(f, eStrPuzzleSolved), 1);
    }

    // A word search is solved when its last word is ticked in the word list.
    void WordSearchSolvedByTheList()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeKreuz));
        CMainFrame& frame = f.Frame();
        CCW& cw = *f.Doc().GetCrossword();
        auto* list = dynamic_cast<CAppListCtrlView*>(frame.WordPageWindows().front());
        QVERIFY(list != nullptr);
        for (int i = 0; i < cw.WordsCount(); ++i)
        {
            QCOMPARE(Told(f, eStrWordSearchSolved), 0);
            list->List().SetMarked(true, i);
        }
        QTRY_COMPARE(Told(f, eStrWordSearchSolved), 1);
        QCOMPARE(Told(f, eStrPuzzleSolved), 0);
    }
};

CRUCINET_TEST_SUITE(SolvingTest);
#include "solving_test.moc"
