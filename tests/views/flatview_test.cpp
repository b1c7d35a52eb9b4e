// The flat crossword window on the offscreen platform: the plane fitted and
// centred at any window size, the zoom commands and Ctrl+wheel, Page Up and
// Page Down through the layers, and word search words marked by dragging.
// Sizes are measured on the window's pixels.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "appviews/appcwview.h"
#include "appviews/flatstrings.h"
#include "lang/langpack.h"
#include "viewfixture.h"

namespace
{

CLangPack LoadPack()
{
    CLangPack pack;
    const std::string path = std::string(CRUCINET_LANG_DIR) + "/CNLangEN.txt";
    if (!pack.LoadFromFile(path))
        qFatal("language pack %s missing", path.c_str());
    return pack;
}

// A classic crossword of 12 columns and 8 rows with a word on its edges.
void BuildWide(CCW& cw)
{
    Build(cw, eTypeClassic, 12, 8, 1,
          {{"CROSSWORDING", {0, 0, 0}, eOrRight, nullptr, 1},
           {"CLEARING", {0, 0, 0}, eOrDown, nullptr, 1},
           {"GARDENING", {11, 0, 0}, eOrDown, nullptr, 2}});
    cw.SetLCID(1033);
}

QImage Shot(CAppCWView& view)
{
    QCoreApplication::processEvents();
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels of one colour; empty when there are none.
QRect BoxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The plane's frame: the box of its black pixels.
QRect FrameOf(const QImage& image)
{
    return BoxOf(image, qRgb(0, 0, 0));
}

// The focus cell's colour (0x00FF0000: blue) spans one square.
int FocusSquare(const QImage& image)
{
    return BoxOf(image, qRgb(0, 0, 255)).width();
}

void Wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers mods)
{
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class CFlatViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitFillsTheWindowAtEverySize();
    void zoomStepsAndWheel();
    void pageKeysShowTheLayers();
    void dragWithTheMouseMarksWords();

private:
    CLangPack m_pack;
    CDocumentSettings m_settings;
    std::unique_ptr<CFixedViewFrame> m_frame;
};

void CFlatViewTest::initTestCase()
{
    m_pack = LoadPack();
    m_frame = std::make_unique<CFixedViewFrame>(&m_pack, &m_settings);
}

// Fit is the default: the largest square at which the plane and its margins
// fit, the plane centred, no scroll bars; a new size fits anew.
void CFlatViewTest::fitFillsTheWindowAtEverySize()
{
    CCW cw;
    BuildWide(cw);
    CAppCWView view(*m_frame);
    view.resize(400, 300);
    view.AttachCW(&cw, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    int before = 0;
    for (const QSize size : {QSize(400, 300), QSize(1000, 420), QSize(500, 900)})
    {
        view.resize(size);
        const QImage image = Shot(view);
        const QRect frame = FrameOf(image);
        QVERIFY(!frame.isEmpty());
        // the frame is two pixels wide, half of it outside the plane
        const int square = (frame.width() - 1) / 12;
        QCOMPARE(square, view.View().GetSquareSize());
        const int w = image.width(), h = image.height();
        QVERIFY2(13 * square <= w && 9 * square <= h, qPrintable(QString::number(square)));
        QVERIFY2(13 * (square + 1) > w || 9 * (square + 1) > h,
                 qPrintable(QString::number(square)));
        QVERIFY(std::abs(frame.left() - (w - 1 - frame.right())) <= 2);
        QVERIFY(std::abs(frame.top() - (h - 1 - frame.bottom())) <= 2);
        QVERIFY(!view.horizontalScrollBar()->isVisible() && !view.verticalScrollBar()->isVisible());
        QVERIFY(square != before);
        before = square;
        // clicks land where the cells are drawn
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.CellInViewport({11, 5, 0}).center());
        QVERIFY(SamePoint(view.View().GetFocus().m_cell, {11, 5, 0}));
    }
    // Clue numbers grow with the square: at 30 pixels they are 9 pixels
    // high, which is 6 pixels of ink for the digit 1.
    view.resize(13 * 30 + 2, 9 * 30 + 2);
    QCOMPARE(view.View().GetSquareSize(), 30);
    view.View().SetShowFocus(false);
    const QImage image = Shot(view);
    const QRect cell = view.CellInViewport({0, 0, 0});
    QRect ink;
    for (int y = cell.top() + 2; y < cell.top() + cell.height() / 2; ++y)
        for (int x = cell.left() + 2; x < cell.left() + cell.width() / 2; ++x)
            if (qGray(image.pixel(x, y)) < 250)
                ink = ink.united(QRect(x, y, 1, 1));
    QVERIFY2(ink.height() >= 6, qPrintable(QString::number(ink.height())));
}

// 100 % is the view font's size; Zoom in and out step along the zoom box's
// factors, Ctrl+wheel by ten percent about the pointer, Zoom to fit returns
// to the default; the box shows the size, and the state keeps it.
void CFlatViewTest::zoomStepsAndWheel()
{
    CCW cw;
    BuildWide(cw);
    CAppCWView view(*m_frame);
    view.resize(500, 400);
    view.AttachCW(&cw, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int fitted = FocusSquare(Shot(view));
    int percent = 0;
    QVERIFY(view.GetZoom(percent));
    const int fitPercent = percent;

    view.SetZoom(100);
    const int base = FocusSquare(Shot(view));
    QVERIFY(std::abs(base - 61) <= 1); // 1.9 times the default font's 32 pixels
    CCommandState state;
    QVERIFY(view.UpdateCommand(ID_ZOOM, state));
    QCOMPARE(state.m_text, std::string("100%"));
    QVERIFY(view.OnCommand(ID_ZOOM_IN));
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, 200);
    QVERIFY(std::abs(FocusSquare(Shot(view)) - 2 * base) <= 2);
    QVERIFY(view.verticalScrollBar()->isVisible());
    QVERIFY(view.OnCommand(ID_ZOOM_OUT));
    QVERIFY(view.OnCommand(ID_ZOOM_OUT));
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, 90);

    // Ctrl+wheel: a notch up is ten percent more, and the cell under the
    // pointer stays under it; the plain wheel scrolls
    const QPoint at = view.CellInViewport({5, 0, 0}).center();
    Wheel(view.viewport(), at, 120, Qt::ControlModifier);
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, 100);
    QVERIFY(view.CellInViewport({5, 0, 0}).adjusted(-1, -1, 1, 1).contains(at));
    const int scrolled = view.verticalScrollBar()->value();
    Wheel(view.viewport(), at, -120, Qt::NoModifier);
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, 100);
    QVERIFY(view.verticalScrollBar()->value() > scrolled);

    // a typed-in zoom is kept with the view's state; a fit is kept as one
    view.SetZoom(150);
    CViewState kept;
    QVERIFY(view.GetViewState(kept));
    QVERIFY(view.OnCommand(ID_ZOOM_FIT));
    QCOMPARE(FocusSquare(Shot(view)), fitted);
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, fitPercent);
    view.SetViewState(kept);
    QVERIFY(view.GetZoom(percent));
    QCOMPARE(percent, 150);
    QVERIFY(std::abs(FocusSquare(Shot(view)) - base * 3 / 2) <= 2);

    view.DetachCW();
    QVERIFY(!view.GetZoom(percent));
    QVERIFY(view.UpdateCommand(ID_ZOOM_IN, state));
    QVERIFY(!state.m_enabled);
}

void CFlatViewTest::pageKeysShowTheLayers()
{
    CCW cube;
    BuildCube(cube);
    CAppCWView view(*m_frame);
    view.resize(400, 300);
    view.AttachCW(&cube, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    QVERIFY(view.viewport()->statusTip().contains(
        QString::fromStdString(m_pack.GetString(eStrFlatLayerHint))));
    CCommandState previous, next;
    QVERIFY(view.UpdateCommand(ID_LAYER_PREVIOUS, previous) && !previous.m_enabled);
    QVERIFY(view.UpdateCommand(ID_LAYER_NEXT, next) && next.m_enabled);

    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(view.View().GetLayer(), 1);
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {2, 0, 1}));
    QVERIFY(view.OnCommand(ID_LAYER_NEXT));
    QCOMPARE(view.View().GetLayer(), 2);
    QVERIFY(view.UpdateCommand(ID_LAYER_NEXT, next) && !next.m_enabled);
    QTest::keyClick(&view, Qt::Key_PageDown); // the last layer: nothing
    QCOMPARE(view.View().GetLayer(), 2);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.View().GetLayer(), 0);
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {2, 0, 0}));
    // the typed letter goes where the focus is shown
    QTest::keyClicks(&view, "t");
    QCOMPARE(cube.GetTypedLetterInPos({2, 0, 0}), 'T');

    // a flat crossword has one layer: the keys scroll
    CCW flat;
    BuildWide(flat);
    view.AttachCW(&flat, true);
    view.SetZoom(300);
    QVERIFY(view.viewport()->statusTip().isEmpty());
    const int top = view.verticalScrollBar()->value();
    QTest::keyClick(&view, Qt::Key_PageDown);
    QVERIFY(view.verticalScrollBar()->value() > top);
    QCOMPARE(view.View().GetLayer(), 0);
    view.DetachCW();
}

// A press on a letter, a move and a release on another mark a word found
// when one lies between them, read either way; the view says how.
void CFlatViewTest::dragWithTheMouseMarksWords()
{
    CCW cw;
    Build(cw, eTypeKreuz, 5, 5, 1,
          {{"CAT", {0, 0, 0}, eOrRight}, {"COW", {0, 0, 0}, eOrRightDown}});
    cw.SetLCID(1033);
    CAppCWView view(*m_frame);
    view.resize(400, 300);
    view.AttachCW(&cw, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.viewport()->toolTip().contains(
        QString::fromStdString(m_pack.GetString(eStrFlatSearchHint))));
    QWidget* port = view.viewport();
    auto drag = [&](CNPoint from, CNPoint to)
    {
        Mouse(port, QEvent::MouseButtonPress, view.CellInViewport(from).center());
        Mouse(port, QEvent::MouseMove, view.CellInViewport(to).center());
        Mouse(port, QEvent::MouseButtonRelease, view.CellInViewport(to).center());
    };
    drag({2, 2, 0}, {0, 0, 0}); // COW from its last letter
    QVERIFY(!cw.IsMarked(0) && cw.IsMarked(1));
    drag({1, 1, 0}, {1, 0, 0}); // O to A: no word
    QVERIFY(!cw.IsMarked(0));
    QCOMPARE(cw.GetLetterFromArray({1, 0, 0})->m_typed, ' ');
    drag({0, 0, 0}, {2, 0, 0});
    QVERIFY(cw.IsMarked(0) && cw.IsMarked(1));
    // a click still moves the focus, and Space still marks a letter
    QTest::mouseClick(port, Qt::LeftButton, {}, view.CellInViewport({1, 1, 0}).center());
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {1, 1, 0}));
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(cw.GetLetterFromArray({1, 1, 0})->m_typed, ' ');
    view.DetachCW();
}

QTEST_MAIN(CFlatViewTest)
#include "flatview_test.moc"
