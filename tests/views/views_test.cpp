// The views library without windows: drawing into an image, the solver's
// input, notifications, state bytes, fonts and code pages.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "viewfixture.h"
#include "views/cncodepage.h"
#include "views/cnedit.h"
#include "views/cngl3dview.h"
#include "views/cnglview.h"
#include "views/cnpreview.h"

Q_DECLARE_METATYPE(std::vector<unsigned char>)

namespace
{

std::string TypedOf(CCW& cw, int word)
{
    return Typed(cw, word);
}

QImage Paint(CCNView& view)
{
    const int sq = view.GetSquareSize();
    QImage image(sq * view.GetCWWidth(), sq * view.GetCWHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    view.DrawCrossWord(&p, CNPoint(0, 0, 0));
    return image;
}

// Dark pixels in the middle of a cell, where its letter goes.
int Ink(const QImage& image, const QRect& cell)
{
    const QRect inner =
        cell.adjusted(cell.width() / 4, cell.height() / 4, -cell.width() / 4, -cell.height() / 8);
    int n = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

// The background of a cell, away from rules, numbers and letter.
QColor Background(const QImage& image, const QRect& cell)
{
    return QColor(image.pixel(cell.right() - 3, cell.top() + cell.height() / 2));
}

// A record read into a fresh view of the same class and written again.
template <class V> std::vector<unsigned char> Reread(V& fresh, std::vector<unsigned char> bytes)
{
    if (!fresh.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())))
        return {};
    return StateOf(fresh);
}

} // namespace

class CViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsCellsLettersAndFocus();
    void typesAlongEachAxis_data();
    void typesAlongEachAxis();
    void backspaceRules();
    void focusWrapsAndClicksTurnTheAxis();
    void slicesAndLayers();
    void pageThroughTheLayers();
    void dragMarksAWordSearchWord_data();
    void dragMarksAWordSearchWord();
    void dragSetsMarksAndNeverToggles();
    void dragShowsItsMark();
    void helpRevealsTheWord();
    void controlCharactersNeverReachTheModel();
    void stateRoundTrip();
    void stateRecordsAsDocumentsHoldThem();
    void damagedStateChangesNothing_data();
    void damagedStateChangesNothing();
    void restoredFocusIsClampedOnAttach();
    void fontRecordsAreClamped_data();
    void fontRecordsAreClamped();
    void codePageOfTheLocale();
    void letterTable();
    void listMarksAndSelection();
    void listMarksFollowBackspace();
    void clipBesideTheGrid_data();
    void clipBesideTheGrid();
    void clueFollowsTheWord();
    void hostOperationsFollowTheBaseSlots();
};

void CViewsTest::drawsCellsLettersAndFocus()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    view.LetterTyped('c'); // upper-cased by the host, focus moves on to (1,0)
    QCOMPARE(TypedOf(cw, 0), std::string("C  "));

    const QImage image = Paint(view);
    const QRect typed = view.CellRect({0, 0, 0});
    const QRect untyped = view.CellRect({0, 1, 0});
    QVERIFY(Ink(image, typed) > 10);
    QCOMPARE(Ink(image, untyped), 0);
    QCOMPARE(Background(image, untyped), QColor(Qt::white));
    // a cell no word runs through is shaded
    QCOMPARE(Background(image, view.CellRect({1, 1, 0})), QColor(0x44, 0x44, 0x44));
    // focus cell in colour 1 (0x00FF0000: blue), the rest of its word in colour 2 (cyan)
    QCOMPARE(Background(image, view.CellRect({1, 0, 0})), QColor(0, 0, 255));
    QCOMPARE(Background(image, view.CellRect({2, 0, 0})), QColor(0, 255, 255));
    // a word begin carries its number in the upper left corner
    const QRect begin = view.CellRect({2, 0, 0});
    int numberInk = 0;
    for (int y = begin.top() + 2; y < begin.top() + begin.height() / 3; ++y)
        for (int x = begin.left() + 2; x < begin.left() + begin.width() / 3; ++x)
            numberInk += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY(numberInk > 0);

    // Without the focus shown nothing is coloured.
    view.SetShowFocus(false);
    QCOMPARE(Background(Paint(view), view.CellRect({1, 0, 0})), QColor(Qt::white));
}

void CViewsTest::typesAlongEachAxis_data()
{
    QTest::addColumn<bool>("cube");
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    // the focus stays on the last cell of a word whose next cell is empty
    QTest::newRow("right") << false << 0 << QByteArray("cat") << QByteArray("CAT") << 2 << 0 << 0;
    QTest::newRow("down") << false << 2 << QByteArray("to") << QByteArray("TO ") << 2 << 2 << 0;
    QTest::newRow("depth") << true << 1 << QByteArray("ten") << QByteArray("TEN") << 2 << 0 << 2;
}

void CViewsTest::typesAlongEachAxis()
{
    QFETCH(bool, cube);
    QFETCH(int, item);
    QFETCH(QByteArray, keys);
    QFETCH(QByteArray, typed);
    CCW cw;
    cube ? BuildCube(cw) : BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    cw.OnSelectItemChanged(nullptr, item); // the word list selects the word
    for (char c : keys)
        view.LetterTyped(static_cast<unsigned char>(c));
    QCOMPARE(TypedOf(cw, item), typed.toStdString());
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QVERIFY(SamePoint(view.GetFocus().m_cell, CNPoint(x, y, z)));
    // in a cube the plane shown follows the focus into the depth
    QCOMPARE(view.GetLayer(), z);
}

void CViewsTest::backspaceRules()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    view.LetterTyped('C');
    view.LetterTyped('A');
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 0}));
    // backspace deletes the letter before the focus and moves onto it
    view.LetterDeleted();
    QCOMPARE(TypedOf(cw, 0), std::string("C  "));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {1, 0, 0}));
    view.LetterDeleted();
    QCOMPARE(TypedOf(cw, 0), std::string("   "));
    QCOMPARE(TypedOf(cw, 1), std::string("   ")); // the crossing word lost its C too
    // at the first letter of the word (nothing before it) nothing happens
    const int redraws = view.m_redraws;
    view.LetterDeleted();
    QVERIFY(SamePoint(view.GetFocus().m_cell, {0, 0, 0}));
    QCOMPARE(view.m_redraws, redraws);
}

void CViewsTest::focusWrapsAndClicksTurnTheAxis()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    view.MoveFocusRight();
    view.MoveFocusRight();
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 0}));
    view.MoveFocusRight(); // past the row's last letter: back to its first
    QVERIFY(SamePoint(view.GetFocus().m_cell, {0, 0, 0}));
    QCOMPARE(view.GetFocus().m_dir, eMoveHorizontal);

    // a click on the focus cell turns the typing axis; elsewhere it moves
    const QRect start = view.CellRect({0, 0, 0});
    view.FocusChanged(CNPoint(start.center().x(), start.center().y(), 0));
    QCOMPARE(view.GetFocus().m_dir, eMoveVertical);
    QCOMPARE(view.GetFocus().m_word, 1);
    const QRect e = view.CellRect({1, 2, 0});
    view.FocusChanged(CNPoint(e.center().x(), e.center().y(), 0));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {1, 2, 0}));
    QCOMPARE(view.GetFocus().m_dir, eMoveHorizontal); // only PEN runs through it
    QCOMPARE(view.GetFocus().m_word, 3);
    // a shaded cell and the margin take no click
    const QRect block = view.CellRect({4, 4, 0});
    view.FocusChanged(CNPoint(block.center().x(), block.center().y(), 0));
    view.FocusChanged(CNPoint(1, 1, 0));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {1, 2, 0}));
}

void CViewsTest::slicesAndLayers()
{
    CCW flat;
    BuildFlat(flat);
    CTestView flatView;
    flatView.AttachCW(&flat, true);
    flatView.SliceChanged(eSliceYZ); // a flat crossword has no other plane
    QCOMPARE(flatView.GetSlice(), eSliceXY);
    QCOMPARE(flatView.GetCWWidth(), 6);
    QCOMPARE(flatView.GetCWHeight(), 6);

    CCW cw;
    BuildCube(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    QCOMPARE(view.GetSlice(), eSliceXY);
    QCOMPARE(view.GetCWHeight(), 3 + 1 + 1); // rows, margins, the slice line
    view.MoveFocusRight();
    view.MoveFocusRight();
    view.MoveFocusDepth(); // End: one layer back, along TEN
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 1}));
    QCOMPARE(view.GetLayer(), 1);
    view.MoveFocusHeight(); // Home: to the front again
    QCOMPARE(view.GetLayer(), 0);

    view.SliceChanged(eSliceYZ);
    QCOMPARE(view.GetSlice(), eSliceYZ);
    QCOMPARE(cw.GetSlice(), eSliceYZ);
    QCOMPARE(view.GetLayer(), 2); // the plane x = 2 through the focus
    // in the YZ plane the depth runs across: TEN lies in one row
    QCOMPARE(view.CellRect({2, 0, 1}).top(), view.CellRect({2, 0, 2}).top());
    QVERIFY(view.CellRect({0, 0, 0}).isEmpty()); // not in this plane
    QVERIFY(view.SetLayer(0));
    QVERIFY(!view.SetLayer(3));
    QCOMPARE(view.GetLayer(), 0);
}

// Page Up and Page Down: the plane steps one layer and the focus keeps its
// row and column, or goes to the nearest letter; nothing past either end.
void CViewsTest::pageThroughTheLayers()
{
    CCW cw;
    BuildCube(cw); // layer 0: CAT; layer 1: the E of TEN; layer 2: NOD down from N
    CTestView view;
    view.AttachCW(&cw, true);
    QVERIFY(SamePoint(view.GetFocus().m_cell, {0, 0, 0}));
    QVERIFY(!view.CanStepLayer(-1));
    QVERIFY(!view.StepLayer(-1));
    QCOMPARE(view.GetLayer(), 0);
    QVERIFY(SamePoint(view.GetFocus().m_cell, {0, 0, 0}));

    // (0, 0) of layer 1 is a block: the E at (2, 0) is the nearest letter
    QVERIFY(view.StepLayer(1));
    QCOMPARE(view.GetLayer(), 1);
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 1}));
    QCOMPARE(view.GetFocus().m_word, 1); // TEN, the only word there
    // the same row and column hold N in the last layer
    QVERIFY(view.StepLayer(1));
    QCOMPARE(view.GetLayer(), 2);
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 2}));
    QVERIFY(!view.CanStepLayer(1));
    const int redraws = view.m_redraws;
    QVERIFY(!view.StepLayer(1));
    QCOMPARE(view.GetLayer(), 2);
    QCOMPARE(view.m_redraws, redraws);

    // from D at the bottom of NOD back to the front: E, then T
    view.MoveFocusDown();
    view.MoveFocusDown();
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 2, 2}));
    QVERIFY(view.StepLayer(-1));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 1}));
    QVERIFY(view.StepLayer(-1));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 0, 0}));
    QCOMPARE(view.GetLayer(), 0);

    // the plane across the X axis pages through x = 2, 1, 0
    view.SliceChanged(eSliceYZ);
    QCOMPARE(view.GetLayer(), 2);
    QVERIFY(view.StepLayer(-1));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {1, 0, 0})); // A, the only letter of x = 1

    // a flat crossword has one layer
    CCW flat;
    BuildFlat(flat);
    CTestView flatView;
    flatView.AttachCW(&flat, true);
    QVERIFY(!flatView.CanStepLayer(1) && !flatView.CanStepLayer(-1));
}

namespace
{

// A word search of three words and no fillers:
//   C A T . .    CAT right, COW down to the right from the C,
//   . O . . .    SUN written leftwards from (2, 4): the row reads N U S
//   . . W . .
//   . . . . .
//   N U S . .
void BuildSearch(CCW& cw)
{
    Build(cw, eTypeKreuz, 5, 5, 1,
          {{"CAT", {0, 0, 0}, eOrRight},
           {"COW", {0, 0, 0}, eOrRightDown},
           {"SUN", {2, 4, 0}, eOrLeft}});
    cw.SetLCID(1033);
}

CNPoint CentreOf(CCNView& view, CNPoint cell)
{
    const QPoint c = view.CellRect(cell).center();
    return CNPoint(c.x(), c.y(), 0);
}

// The letters of the word search marked, as 'x' and '.' in cell order.
std::string Marks(CCW& cw)
{
    std::string marks;
    for (int y = 0; y < cw.GetCWSizeY(); ++y)
        for (int x = 0; x < cw.GetCWSizeX(); ++x)
        {
            const tagLetter* l = cw.GetLetterFromArray(CNPoint(x, y, 0));
            marks += l != nullptr && l->m_typed != ' ' ? 'x' : '.';
        }
    return marks;
}

} // namespace

void CViewsTest::dragMarksAWordSearchWord_data()
{
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("fromY");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("toY");
    QTest::addColumn<int>("word"); // -1: no word is found
    QTest::addColumn<QByteArray>("marks");
    const QByteArray cat = "xxx.."
                           "....."
                           "....."
                           "....."
                           ".....";
    const QByteArray cow = "x...."
                           ".x..."
                           "..x.."
                           "....."
                           ".....";
    const QByteArray sun = "....."
                           "....."
                           "....."
                           "....."
                           "xxx..";
    const QByteArray none(25, '.');
    QTest::newRow("across") << 0 << 0 << 2 << 0 << 0 << cat;
    QTest::newRow("across, read backwards") << 2 << 0 << 0 << 0 << 0 << cat;
    QTest::newRow("diagonal") << 0 << 0 << 2 << 2 << 1 << cow;
    QTest::newRow("diagonal, read backwards") << 2 << 2 << 0 << 0 << 1 << cow;
    QTest::newRow("written leftwards, dragged rightwards") << 0 << 4 << 2 << 4 << 2 << sun;
    QTest::newRow("down, across no word") << 0 << 0 << 0 << 4 << -1 << none;
    QTest::newRow("part of a word") << 0 << 0 << 1 << 0 << -1 << none;
    QTest::newRow("past the end of a word") << 1 << 1 << 2 << 2 << -1 << none;
}

void CViewsTest::dragMarksAWordSearchWord()
{
    QFETCH(int, fromX);
    QFETCH(int, fromY);
    QFETCH(int, toX);
    QFETCH(int, toY);
    QFETCH(int, word);
    QFETCH(QByteArray, marks);
    CCW cw;
    BuildSearch(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    RecordingView list(CCNBase::eViewWordList);
    cw.AddView(&list);
    QVERIFY(view.DragStart(CentreOf(view, {fromX, fromY, 0})));
    view.DragTo(CentreOf(view, {toX, toY, 0}));
    QCOMPARE(view.DragEnd(CentreOf(view, {toX, toY, 0})), word >= 0);
    QVERIFY(!view.IsDragging());
    QCOMPARE(QByteArray::fromStdString(Marks(cw)), marks);
    for (int i = 0; i < cw.WordsCount(); ++i)
        QCOMPARE(cw.IsMarked(i), i == word);
    // the list hears of the tick; a drag that finds nothing tells nobody
    if (word >= 0)
        QCOMPARE(list.calls.back(), std::string("ChangeWord"));
    else
        QVERIFY(list.calls.empty());
    cw.RemoveView(&list);
}

// Letters that found words share stay marked: a drag sets marks, where
// Space toggles them.
void CViewsTest::dragSetsMarksAndNeverToggles()
{
    CCW cw;
    BuildSearch(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    // true when the drag began and marked a word
    auto drag = [&](CNPoint from, CNPoint to)
    { return view.DragStart(CentreOf(view, from)) && view.DragEnd(CentreOf(view, to)); };
    QVERIFY(drag({0, 0, 0}, {2, 0, 0}));
    QVERIFY(drag({2, 2, 0}, {0, 0, 0})); // COW shares the C with CAT
    QVERIFY(drag({0, 0, 0}, {2, 0, 0})); // found again: nothing changes
    QCOMPARE(Marks(cw), std::string("xxx.."
                                    ".x..."
                                    "..x.."
                                    "....."
                                    "....."));
    QVERIFY(cw.IsMarked(0) && cw.IsMarked(1) && !cw.IsMarked(2));
    // a release where the press was is a click: the focus goes there
    QVERIFY(!drag({2, 4, 0}, {2, 4, 0}));
    QVERIFY(SamePoint(view.GetFocus().m_cell, {2, 4, 0}));
    QCOMPARE(Marks(cw), std::string("xxx.."
                                    ".x..."
                                    "..x.."
                                    "....."
                                    "....."));
    // no drag begins on a block, nor in a crossword of another type
    QVERIFY(!view.DragStart(CentreOf(view, {4, 4, 0})));
    CCW classic;
    BuildFlat(classic);
    CTestView other;
    other.AttachCW(&classic, true);
    QVERIFY(!other.DragStart(CentreOf(other, {0, 0, 0})));
}

// While dragging the view shows a band from the first letter to the letter
// under the pointer when the two are aligned, else only on the first.
void CViewsTest::dragShowsItsMark()
{
    CCW cw;
    BuildSearch(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    const QRect a = view.CellRect({1, 0, 0});
    QCOMPARE(Background(Paint(view), a), QColor(Qt::white));
    QVERIFY(view.DragStart(CentreOf(view, {0, 0, 0})));
    view.TakeUpdateRect();
    view.DragTo(CentreOf(view, {2, 0, 0}));
    QVERIFY(view.TakeUpdateRect().contains(view.CellRect({2, 0, 0})));
    QVERIFY(Background(Paint(view), a) != QColor(Qt::white));
    view.DragTo(CentreOf(view, {2, 4, 0})); // two across, four down: not aligned
    QCOMPARE(Background(Paint(view), a), QColor(Qt::white));
    view.DragEnd(CentreOf(view, {2, 4, 0}));
    QCOMPARE(Background(Paint(view), a), QColor(Qt::white));
    QCOMPARE(Marks(cw), std::string(25, '.'));
}

void CViewsTest::helpRevealsTheWord()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    const int redraws = view.m_redraws;
    view.HelpWord();
    QCOMPARE(TypedOf(cw, 0), std::string("CAT"));
    QCOMPARE(cw.m_helpCount, 1);
    QVERIFY(view.m_redraws > redraws);
}

void CViewsTest::controlCharactersNeverReachTheModel()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    RecordingView spy(CCNBase::eViewWordList);
    cw.AddView(&spy);
    for (unsigned char c : {0x08, 0x09, 0x0A, 0x0D, 0x1B, 0x00, 0x7F})
        view.LetterTyped(c);
    QCOMPARE(TypedOf(cw, 0), std::string("   "));
    QVERIFY(spy.calls.empty());
    cw.RemoveView(&spy);
}

void CViewsTest::stateRoundTrip()
{
    CCW cw;
    BuildCube(cw);
    CTestView a;
    a.AttachCW(&cw, true);
    a.MoveFocusRight();
    a.MoveFocusRight();
    a.MoveFocusDepth();
    a.SliceChanged(eSliceXZ);
    a.SetZoom(150);
    std::vector<unsigned char> bytes = StateOf(a);
    QCOMPARE(bytes.size(), size_t(36));

    CCW other;
    BuildCube(other);
    CTestView b;
    QVERIFY(b.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    b.AttachCW(&other, false);
    QVERIFY(SamePoint(b.GetFocus().m_cell, a.GetFocus().m_cell));
    QCOMPARE(b.GetFocus().m_dir, a.GetFocus().m_dir);
    QCOMPARE(b.GetSlice(), eSliceXZ);
    QCOMPARE(b.GetLayer(), a.GetLayer());
    QCOMPARE(b.GetZoom(), 150);
    QCOMPARE(StateOf(b), bytes);
}

// Documents keep these records: each class writes exactly these bytes for
// the state, and reads them back to the same state.
void CViewsTest::stateRecordsAsDocumentsHoldThem()
{
    CCW cube;
    BuildCube(cube);
    CTestView view;
    view.AttachCW(&cube, true);
    view.MoveFocusRight();
    view.MoveFocusRight();
    view.MoveFocusDepth();
    view.SliceChanged(eSliceXZ);
    view.SetZoom(150);
    // version 2: the focus, then the zoom (0 fits the window)
    const auto flat = Hex("434e4656 02000000 02000000 00000000 01000000 03000000 01000000 "
                          "00000000 96000000");
    QCOMPARE(StateOf(view), flat);
    CTestView flatCopy;
    QCOMPARE(Reread(flatCopy, flat), flat);
    // Documents of the first version keep the focus alone: read, the same
    // focus fits the window, whatever zoom the view had.
    const auto first =
        Hex("434e4656 01000000 02000000 00000000 01000000 03000000 01000000 00000000");
    CTestView firstCopy;
    firstCopy.SetZoom(200);
    QCOMPARE(Reread(firstCopy, first), Hex("434e4656 02000000 02000000 00000000 01000000 "
                                           "03000000 01000000 00000000 00000000"));
    QCOMPARE(firstCopy.GetZoom(), int(CCNView::kFitZoom));

    CCW numbers;
    BuildNumbers(numbers);
    CTestGrid grid;
    grid.AttachCW(&numbers, true);
    grid.SetCurrentLetter(3);
    const auto table = Hex("434e4752 01000000 03000000");
    QCOMPARE(StateOf(grid), table);
    CTestGrid gridCopy;
    QCOMPARE(Reread(gridCopy, table), table);

    CCW cw;
    BuildFlat(cw);
    CTestList list;
    list.AttachCW(&cw, eListSelectFirst, true);
    list.SetSelected(2);
    const auto words = Hex("434e4c53 01000000 02000000");
    QCOMPARE(StateOf(list), words);
    CTestList listCopy;
    QCOMPARE(Reread(listCopy, words), words);

    class CTestEdit : public CCNEdit
    {
    public:
        void ShowClueText() override {}
        void ShowClueText(int) override {}
    };
    CTestEdit edit;
    edit.AttachCW(&cw, true);
    cw.OnSelectItemChanged(nullptr, 3);
    const auto clue = Hex("434e4544 01000000 03000000");
    QCOMPARE(StateOf(edit), clue);
    CTestEdit editCopy;
    QCOMPARE(Reread(editCopy, clue), clue);
}

void CViewsTest::damagedStateChangesNothing_data()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    const std::vector<unsigned char> good = StateOf(view);
    auto with = [&](size_t at, int32_t value)
    {
        std::vector<unsigned char> b = good;
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
        return b;
    };
    QTest::addColumn<std::vector<unsigned char>>("bytes");
    std::vector<unsigned char> tag = good;
    tag[0] = 'X';
    QTest::newRow("wrong tag") << tag;
    QTest::newRow("short") << std::vector<unsigned char>(good.begin(), good.end() - 1);
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    QTest::newRow("oversized") << longer;
    QTest::newRow("version 3") << with(4, 3);
    QTest::newRow("version 1 with a zoom") << with(4, 1);
    QTest::newRow("zoom 9") << with(32, 9);
    QTest::newRow("zoom 1001") << with(32, 1001);
    QTest::newRow("zoom -1") << with(32, -1);
    QTest::newRow("x 50") << with(8, 50);
    QTest::newRow("y -1") << with(12, -1);
    QTest::newRow("axis 0") << with(20, 0);
    QTest::newRow("axis 4") << with(20, 4);
    QTest::newRow("slice 3") << with(24, 3);
    QTest::newRow("layer huge") << with(28, INT_MAX);
    CTestList list; // a record of another class
    std::vector<unsigned char> listBytes(list.GetSaveDataSize());
    list.GetSaveData(listBytes.data());
    QTest::newRow("a list's record") << listBytes;
}

void CViewsTest::damagedStateChangesNothing()
{
    QFETCH(std::vector<unsigned char>, bytes);
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    view.MoveFocusDown();
    const std::vector<unsigned char> before = StateOf(view);
    QVERIFY(!view.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    QCOMPARE(StateOf(view), before);
}

void CViewsTest::restoredFocusIsClampedOnAttach()
{
    // A sound record written for a bigger crossword: focus (40, 3, 0) on the
    // back layer's plane 9.
    CCW big;
    Build(big, eTypeClassic, 45, 5, 10, {{"WORD", {40, 3, 9}, eOrRight, nullptr, 1}});
    CTestView writer;
    writer.AttachCW(&big, true);
    std::vector<unsigned char> bytes = StateOf(writer);

    CCW cw;
    BuildFlat(cw);
    CTestView view;
    QVERIFY(view.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())));
    view.AttachCW(&cw, false);
    QVERIFY(cw.IsOccupy(view.GetFocus().m_cell) != 0);
    QCOMPARE(view.GetLayer(), 0);
    QVERIFY(view.GetFocus().m_word >= 0);
}

// The views read a record as the program's one conversion does: a negative
// height is the character height, a positive one the cell height, both up
// to 1000 pixels; 0 is the default of 16.
void CViewsTest::fontRecordsAreClamped_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pixels"); // character height, or cell height for height > 0
    QTest::newRow("unset") << 0 << 16;
    QTest::newRow("character height") << -13 << 13;
    QTest::newRow("cell height") << 20 << 20;
    QTest::newRow("tiny") << -2 << 2;
    QTest::newRow("absurd") << -1000000 << 1000;
    QTest::newRow("most negative") << INT_MIN << 1000;
    QTest::newRow("largest") << INT_MAX << 1000;
}

void CViewsTest::fontRecordsAreClamped()
{
    QFETCH(int, height);
    QFETCH(int, pixels);
    CNLogFont f;
    f.m_height = height;
    f.m_weight = INT_MAX;
    const QFont font = CNFontFromLogFont(f);
    QCOMPARE(CNFontPixelSize(f), font.pixelSize());
    if (height > 0)
    {
        const QFontMetricsF metrics(font);
        QVERIFY2(std::abs(metrics.ascent() + metrics.descent() - pixels) <= 1 + pixels / 50.0,
                 qPrintable(QString::number(metrics.ascent() + metrics.descent())));
    }
    else
        QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(static_cast<int>(font.weight()), 1000);
    QCOMPARE(font.family(), QStringLiteral("Arial")); // an empty face name takes the default
}

void CViewsTest::codePageOfTheLocale()
{
    CCNCodePage polish;
    polish.SetLCID(1045); // windows-1250
    QCOMPARE(polish.ToUnicode(0xA5), QChar(0x0104));
    unsigned char byte = 0;
    QVERIFY(polish.FromUnicode(0x0104, &byte));
    QCOMPARE(int(byte), 0xA5);
    QVERIFY(!polish.FromUnicode(U'ñ', &byte)); // not in windows-1250
    for (char32_t control : {U'\t', U'\r', U'\n', char32_t(0x1B), char32_t(0x7F), char32_t(0x85)})
        QVERIFY(!polish.FromUnicode(control, &byte));
    const unsigned char text[] = {'Z', 0xB3, 'o', 0x9C, 0xE6};
    QCOMPARE(polish.ToUnicode(text, 5), QString::fromUtf8("Złość"));

    CCNCodePage western; // locale 0: windows-1252
    QVERIFY(western.FromUnicode(U'ñ', &byte));
    QCOMPARE(int(byte), 0xF1);
}

void CViewsTest::letterTable()
{
    CCW cw;
    BuildNumbers(cw);
    CTestGrid grid;
    grid.AttachCW(&cw, true);
    QCOMPARE(grid.m_rebuilt, 1);
    QCOMPARE(grid.GetLettersCount(), 5); // C A T E N
    grid.SetLetter(1, 'A');
    QCOMPARE(grid.GetLetter(1), 'A');
    QVERIFY(grid.IsTypedLetter(1) && grid.IsCorrectLetter(1));
    grid.SetLetter(2, 'X');
    QVERIFY(grid.IsTypedLetter(2) && !grid.IsCorrectLetter(2));
    QCOMPARE(grid.m_refreshed, (std::vector<int>{1, 2}));
    // the letter reaches every cell of its number
    QCOMPARE(cw.GetLetterFromArray({1, 0, 0})->m_typed, 'A');
    // refused: control characters, indices outside the alphabet
    grid.SetLetter(0, '\t');
    grid.SetLetter(5, 'Q');
    grid.SetLetter(-1, 'Q');
    QCOMPARE(grid.GetLetter(0), ' ');
    QCOMPARE(grid.m_refreshed.size(), size_t(2));

    // typing in the flat view of a number crossword fills the number everywhere
    CTestView view;
    view.AttachCW(&cw, true);
    view.LetterTyped('t'); // at C
    QCOMPARE(grid.GetLetter(0), 'T');
    QVERIFY(SamePoint(view.GetFocus().m_cell, {1, 0, 0}));
}

void CViewsTest::listMarksAndSelection()
{
    CCW cw;
    BuildFlat(cw, eTypeFillIn);
    CTestView view;
    view.AttachCW(&cw, true);
    CTestList list;
    list.AttachCW(&cw, eListSelectFirst, true);
    QCOMPARE(list.GetSelected(), 0);

    const int redraws = view.m_redraws;
    list.SetMarked(true, 3);
    QVERIFY(cw.IsMarked(3));
    QVERIFY(view.m_redraws > redraws); // the flat view hears of the tick
    list.SetMarked(false, 3);
    QVERIFY(!cw.IsMarked(3));

    // a fill-in puzzle hides the word's place: selecting in the list moves
    // no focus in the drawing views
    const CNPoint before = view.GetFocus().m_cell;
    list.SetSelected(3);
    QCOMPARE(list.GetSelected(), 3);
    QVERIFY(SamePoint(view.GetFocus().m_cell, before));
    QCOMPARE(list.m_selected.back(), 3); // the list itself shows it

    CCW classic;
    BuildFlat(classic);
    CTestList classicList;
    classicList.AttachCW(&classic, eListSelectFirst, true);
    classicList.SetMarked(true, 0); // a classic crossword is not ticked
    QVERIFY(!classic.IsMarked(0));
    CTestView classicView;
    classicView.AttachCW(&classic, true);
    classicList.SetSelected(3); // but its list leads the focus
    QVERIFY(SamePoint(classicView.GetFocus().m_cell, {0, 2, 0}));
}

// A backspace clears the cell before the focus: the words through that
// cell lose their "typed and correct" mark in the list too, also a word that
// does not run through the focus.
void CViewsTest::listMarksFollowBackspace()
{
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    CTestList list;
    list.AttachCW(&cw, eListSelectFirst, true);
    const auto shownAsTyped = [&]
    {
        for (int i = 0; i < list.GetItemsCount(); ++i)
            if (list.m_shownCorrect[i] != list.IsWordCorrectTyped(i))
                return false;
        return true;
    };
    for (const char c : {'c', 'a', 't'})
        view.LetterTyped(static_cast<unsigned char>(c));
    QCOMPARE(TypedOf(cw, 0), std::string("CAT"));
    int correct = 0;
    for (int i = 0; i < list.GetItemsCount(); ++i)
        correct += list.m_shownCorrect[i] ? 1 : 0;
    QCOMPARE(correct, 1);
    QVERIFY(shownAsTyped());

    cw.OnSelectItemChanged(nullptr, 1); // CUP, down from the C
    view.LetterTyped('c');
    QVERIFY(SamePoint(view.GetFocus().m_cell, {0, 1, 0}));
    view.LetterDeleted(); // clears the C of CAT and CUP; CAT does not run through the focus
    QCOMPARE(TypedOf(cw, 0), std::string(" AT"));
    QVERIFY(shownAsTyped());
}

void CViewsTest::clipBesideTheGrid_data()
{
    QTest::addColumn<int>("dx"); // the clip's place in squares from the grid's lower right corner
    QTest::addColumn<int>("dy");
    QTest::newRow("right of the rows") << 1 << -3;
    QTest::newRow("far right") << 12 << -3;
    QTest::newRow("below the columns") << -3 << 1;
    QTest::newRow("right and below") << 2 << 2;
}

// A window larger than its crossword paints the space beside the grid with
// a clip that reaches no cell: nothing of the grid is drawn there, and the
// paint does not fail.
void CViewsTest::clipBesideTheGrid()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    CCW cw;
    BuildFlat(cw);
    CTestView view;
    view.AttachCW(&cw, true);
    const int sq = view.GetSquareSize();
    const QRect last = view.CellRect({4, 4, 0});
    QImage image(last.right() + 16 * sq, last.bottom() + 16 * sq, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect clip(last.right() + 2 + dx * sq, last.bottom() + 2 + dy * sq, 2 * sq, 2 * sq);
    {
        QPainter p(&image);
        p.setClipRect(clip);
        QVERIFY_THROWS_NO_EXCEPTION(view.DrawCrossWord(&p, CNPoint(0, 0, 0)));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
}

void CViewsTest::clueFollowsTheWord()
{
    class CTestEdit : public CCNEdit
    {
    public:
        int m_shown = 0;
        void ShowClueText() override { ++m_shown; }
        void ShowClueText(int) override { ++m_shown; }
    };
    CCW cw;
    BuildFlat(cw);
    CTestEdit edit;
    edit.AttachCW(&cw, true);
    unsigned char* text = nullptr;
    QCOMPARE(edit.GetText(&text), 5);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(text)), QByteArray("a pet"));
    CTestView view;
    view.AttachCW(&cw, true);
    view.MoveFocusDown(); // CUP: the focus moves down from C
    QCOMPARE(edit.GetWord(), 1);
    cw.OnSelectItemChanged(nullptr, 2); // TON has no clue
    QCOMPARE(edit.GetText(&text), 0);
    QCOMPARE(text[0], '\0');
}

namespace
{

// The slot of a virtual function in its class's table: under the Itanium
// C++ ABI a pointer to a virtual member holds 1 + the slot's byte offset.
template <class F> std::ptrdiff_t Slot(F function)
{
    std::uintptr_t raw[2] = {};
    static_assert(sizeof function == sizeof raw);
    std::memcpy(raw, &function, sizeof raw);
    return static_cast<std::ptrdiff_t>((raw[0] - 1) / sizeof(void*));
}

} // namespace

// The hosts implement the library's host operations in slots of a fixed
// order right after CCNBase's: the classes between CCNBase and the views
// add no slot of their own.
void CViewsTest::hostOperationsFollowTheBaseSlots()
{
    const std::ptrdiff_t last = Slot(&CCNBase::IsCrossWord);
    QCOMPARE(Slot(&CCNView::Redraw1), last + 1);
    QCOMPARE(Slot(&CCNView::GetViewColor2), last + 12);
    QCOMPARE(Slot(&CCNGLView::ShareLists), last + 1);
    QCOMPARE(Slot(&CCNGLView::ReleaseCurrent), last + 45);
    QCOMPARE(Slot(&CCNGL3DView::ShareLists), last + 1);
    QCOMPARE(Slot(&CCNGL3DView::ReleaseCurrent), last + 48);
    QCOMPARE(Slot(&CCNPreview::BuildPreviewFontLists), last + 1);
    QCOMPARE(Slot(&CCNPreview::GetSharedGlValue), last + 29);
    QCOMPARE(Slot(&CCNGrid::RebuildTable), last + 1);
    QCOMPARE(Slot(&CCNGrid::RefreshLetter), last + 2);
    QCOMPARE(Slot(&CCNList::SelectListItem), last + 1);
    QCOMPARE(Slot(&CCNList::RefreshListItem), last + 3);
    QCOMPARE(Slot(static_cast<void (CCNEdit::*)()>(&CCNEdit::ShowClueText)), last + 1);
    QCOMPARE(Slot(static_cast<void (CCNEdit::*)(int)>(&CCNEdit::ShowClueText)), last + 2);
}

QTEST_MAIN(CViewsTest)
#include "views_test.moc"
