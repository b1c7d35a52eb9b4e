// Checking and revealing in the drawing views: what a check marks and how
// long a mark stays, the right and wrong ink of the flat view's picture, and
// the check and reveal commands of the flat window.
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "appviews/appcwview.h"
#include "appviews/solvecommands.h"
#include "lang/langpack.h"
#include "viewfixture.h"

namespace
{

constexpr COLORREF kWrong = 0x00FF00FF; // magenta
constexpr COLORREF kRight = 0x0000FF00; // green

QImage Picture(CCNView& view)
{
    const int sq = view.GetSquareSize();
    QImage image(sq * view.GetCWWidth(), sq * view.GetCWHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    view.DrawCrossWord(&p, CNPoint(0, 0, 0));
    return image;
}

// Pixels of the area (the whole image when empty) in nearly the colour c.
int InkOf(const QImage& image, COLORREF c, QRect area = QRect())
{
    if (area.isEmpty())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - CNRed(c)) < 60 && std::abs(qGreen(p) - CNGreen(c)) < 60 &&
                std::abs(qBlue(p) - CNBlue(c)) < 60)
                ++n;
        }
    return n;
}

void Type(CCW& cw, CNPoint p, char ch)
{
    cw.OnSetTypedLetterInPos(p, static_cast<unsigned char>(ch), eMoveHorizontal);
}

std::string Points(const std::vector<CNPoint>& cells)
{
    std::string s;
    for (const CNPoint& p : cells)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

} // namespace

class CCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void inkFollowsTheOptionAndTheMarks();
    void checksLookAtTheFocusLetterWordOrPuzzle();
    void wordSearchChecksMarksOnly();
    void flatWindowRunsTheCommands();
};

void CCheckTest::inkFollowsTheOptionAndTheMarks()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    view.SetShowFocus(false);
    Type(cw, {0, 0, 0}, 'C');
    Type(cw, {1, 0, 0}, 'X'); // wrong: CAT
    const QRect right = view.CellRect({0, 0, 0}), wrong = view.CellRect({1, 0, 0});

    // the option off and nothing checked: every letter in black
    QImage image = Picture(view);
    QCOMPARE(InkOf(image, kRight) + InkOf(image, kWrong), 0);

    // the option on: each typed letter in its colour
    view.SetRightWrong(true, kWrong, kRight);
    image = Picture(view);
    QVERIFY(InkOf(image, kRight, right) > 10);
    QCOMPARE(InkOf(image, kWrong, right), 0);
    QVERIFY(InkOf(image, kWrong, wrong) > 10);
    QCOMPARE(InkOf(image, kRight, wrong), 0);

    // the option off, the puzzle checked: the wrong letter only, until it changes
    view.SetRightWrong(false, kWrong, kRight);
    QCOMPARE(Points(view.Check(CCNSolverView::eCheckPuzzle)), std::string("(1,0)"));
    image = Picture(view);
    QVERIFY(InkOf(image, kWrong, wrong) > 10);
    QCOMPARE(InkOf(image, kRight), 0);
    QCOMPARE(InkOf(image, kWrong, right), 0);
    Type(cw, {1, 0, 0}, 'Y');
    QVERIFY(!view.IsCheckedWrong({1, 0, 0}));
    QCOMPARE(InkOf(Picture(view), kWrong), 0);
}

void CCheckTest::checksLookAtTheFocusLetterWordOrPuzzle()
{
    CCW cw;
    BuildFlat(cw);
    Type(cw, {1, 0, 0}, 'X'); // in CAT
    Type(cw, {0, 1, 0}, 'Q'); // in CUP
    Type(cw, {0, 2, 0}, 'P'); // right, in CUP and PEN
    struct Case
    {
        CCNSolverView::ECheck m_what;
        const char* m_found;
    };
    for (const Case& c :
         {Case{CCNSolverView::eCheckLetter, "(0,1)"}, Case{CCNSolverView::eCheckWord, "(0,1)"},
          Case{CCNSolverView::eCheckPuzzle, "(1,0)(0,1)"}})
    {
        CTestView view;
        view.AttachCW(&cw, true);
        cw.OnFocusChanged(nullptr, {0, 1, 0}, eMoveVertical); // on the U of CUP
        QCOMPARE(view.GetFocus().m_word, 1);
        QVERIFY(view.CanCheck(c.m_what));
        const unsigned revision = view.CheckRevision();
        QCOMPARE(Points(view.Check(c.m_what)), std::string(c.m_found));
        QVERIFY(view.CheckRevision() != revision);
        QCOMPARE(view.IsCheckedWrong({1, 0, 0}), c.m_what == CCNSolverView::eCheckPuzzle);
        QVERIFY(view.IsCheckedWrong({0, 1, 0}));
        QVERIFY(!view.IsCheckedWrong({0, 2, 0}));
    }

    // another view takes the marks a check found; blank cells give none
    CTestView other;
    other.AttachCW(&cw, true);
    const unsigned revision = other.CheckRevision();
    other.AddCheckMarks({{4, 4, 0}, {1, 1, 0}});
    QCOMPARE(other.CheckRevision(), revision);
    other.AddCheckMarks({{1, 0, 0}});
    QVERIFY(other.IsCheckedWrong({1, 0, 0}));
    QVERIFY(other.CheckRevision() != revision);
    // a crossword attached anew starts without marks
    other.AttachCW(&cw, false);
    QVERIFY(!other.IsCheckedWrong({1, 0, 0}));
}

void CCheckTest::wordSearchChecksMarksOnly()
{
    CCW cw;
    BuildFlat(cw, eTypeKreuz);
    CTestView view;
    view.AttachCW(&cw, true);
    view.SetRightWrong(true, kWrong, kRight);
    cw.OnMarkKreuzLetterChanged(nullptr, {1, 0, 0});
    // no word to check or letter to reveal; marks are never judged by the option
    QVERIFY(!view.CanCheck(CCNSolverView::eCheckWord));
    QVERIFY(!view.CanRevealLetter());
    QVERIFY(view.CanCheck(CCNSolverView::eCheckPuzzle));
    QCOMPARE(InkOf(Picture(view), kRight) + InkOf(Picture(view), kWrong), 0);
    QCOMPARE(Points(view.Check(CCNSolverView::eCheckPuzzle)), std::string());
    view.RevealPuzzle();
    QVERIFY(cw.IsSolved());
}

void CCheckTest::flatWindowRunsTheCommands()
{
    CLangPack pack;
    QVERIFY(pack.LoadFromFile(CRUCINET_LANG_DIR "/CNLangEN.txt"));
    CFixedViewFrame frame(&pack, nullptr);
    CCW cw;
    BuildFlat(cw);
    CAppCWView window(frame);
    window.resize(420, 320);
    window.AttachCW(&cw, true);

    // the context menu: checking, then revealing, among the view's commands
    QMenu* menu = window.CreateContextMenu(nullptr);
    QStringList shown, wanted;
    for (QAction* a : menu->actions())
        shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    delete menu;
    for (const int id : kSolveCommands)
        wanted << (id == 0 ? QStringLiteral("-")
                           : QString::fromStdString(pack.GetString(static_cast<unsigned>(id))));
    const qsizetype at = shown.indexOf(wanted.front());
    QVERIFY(at > 0);
    QCOMPARE(shown.mid(at - 1, wanted.size() + 2),
             QStringList{QStringLiteral("-")} + wanted + QStringList{QStringLiteral("-")});

    // a check tells the frame what it found and marks it in the window
    Type(cw, {1, 0, 0}, 'X');
    QVERIFY(window.OnCommand(ID_CHECK_PUZZLE));
    QCOMPARE(frame.m_checks, 1);
    QCOMPARE(Points(frame.m_lastCheck), std::string("(1,0)"));
    QVERIFY(window.View().IsCheckedWrong({1, 0, 0}));
    CAppCWView other(frame);
    other.AttachCW(&cw, false);
    other.ShowCheckMarks(frame.m_lastCheck);
    QVERIFY(other.View().IsCheckedWrong({1, 0, 0}));

    // revealing a letter and the puzzle, each one help; the puzzle only
    // when the person agrees
    cw.OnFocusChanged(nullptr, {2, 0, 0}, eMoveHorizontal);
    QVERIFY(window.OnCommand(ID_REVEAL_LETTER));
    QCOMPARE(cw.GetTypedLetterInPos({2, 0, 0}), static_cast<unsigned char>('T'));
    QCOMPARE(cw.m_helpCount, 1);
    frame.m_revealPuzzle = false;
    QVERIFY(window.OnCommand(ID_REVEAL_PUZZLE));
    QVERIFY(!cw.IsSolved());
    QCOMPARE(cw.m_helpCount, 1);
    frame.m_revealPuzzle = true;
    QVERIFY(window.OnCommand(ID_REVEAL_PUZZLE));
    QVERIFY(cw.IsSolved());
    QCOMPARE(cw.m_helpCount, 2);

    // the right/wrong option comes from the frame with the settings
    QCOMPARE(InkOf(window.viewport()->grab().toImage(), kRight), 0);
    frame.m_rightWrong.m_show = true;
    window.SourceDataChanged();
    QVERIFY(InkOf(window.viewport()->grab().toImage(), kRight) > 50);

    // without a crossword every one of them is off
    window.DetachCW();
    for (const int id : kSolveCommands)
    {
        CCommandState state;
        if (id != 0 && window.UpdateCommand(id, state))
            QVERIFY2(!state.m_enabled, qPrintable(QString::number(id)));
    }
}

QTEST_MAIN(CCheckTest)
#include "check_test.moc"
