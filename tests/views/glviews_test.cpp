// The OpenGL windows on a real display (xvfb-run, the xcb platform): what
// they draw, judged from their framebuffers, and how keys, clicks, drags,
// commands, the zoom box and the view state reach the views. Skipped with a
// message where no OpenGL context can be made. With CRUCINET_VIEW_SHOTS set
// to a directory, pictures of the three windows in both language packs are
// written there for a person to look at.
#include <cmath>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "appviews/appcwglpreview.h"
#include "appviews/appcwglview.h"
#include "appviews/gl3dview.h"
#include "appviews/viewframe.h"
#include "document/previewchannel.h"
#include "lang/langpack.h"
#include "viewfixture.h"

#include <GL/gl.h>

namespace
{

CLangPack LoadPack(const char* code)
{
    CLangPack pack;
    const std::string path = std::string(CRUCINET_LANG_DIR) + "/CNLang" + code + ".txt";
    if (!pack.LoadFromFile(path))
        qFatal("language pack %s missing", path.c_str());
    return pack;
}

bool OneColour(const QImage& image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

int Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Pixels of a colour family in a rectangle.
template <typename F> int Count(const QImage& image, const QRect& r, F match)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.valid(x, y) && match(QColor(image.pixel(x, y))))
                ++n;
    return n;
}

// The device pixels of one cell, found through the view's own picking.
template <typename V> QRect CellPixels(V& view, const QSize& size, CNPoint cell)
{
    QRect r;
    for (int y = 0; y < size.height(); y += 2)
        for (int x = 0; x < size.width(); x += 2)
        {
            CNPoint p;
            if (view.CellAtPixel(x, y, &p) && p.x == cell.x && p.y == cell.y && p.z == cell.z)
                r = r.united(QRect(x, y, 2, 2));
        }
    return r;
}

template <typename W> QImage Shown(W& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QImage();
    for (int i = 0; i < 50 && !window.HasOpenGL(); ++i)
        QTest::qWait(20);
    window.update();
    QTest::qWait(30);
    return window.Picture();
}

} // namespace

class CGLViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void viewsDrawTheCrossword();
    void typingChangesTheLetterColour();
    void checkMarksTheWrongLettersInBothViews();
    void dragTurnsAndResetRestores();
    void clickSelectsTheCellUnderThePointer();
    void zoomBox_data();
    void zoomBox();
    void commands();
    void showTogglesReachEveryOpenGLView();
    void loadedThenShownInATab();
    void previewGrowsWithPlacedWords();
    void previewTicksOnlyWhileShownWithSomethingToAnimate();
    void missingOrDamagedTexturesStillRender();
    void cyrillicLabels();
    void viewStateRoundTrip();
    void sharingWithThePreview();
    void aCoreProfileIsRefusedOnce();
    void screenshots();

private:
    CLangPack m_pack;
    CDocumentSettings m_settings;
    std::unique_ptr<CFixedViewFrame> m_frame;
    CFixedGLViewFrame m_gl;
    QTemporaryDir m_dir;
};

void CGLViewsTest::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the OpenGL tests need a display: run them under xvfb-run with QT_QPA_PLATFORM=xcb");
    QOpenGLContext context;
    if (!context.create())
        QSKIP("no OpenGL context can be made on this display");
    m_pack = LoadPack("EN");
    m_frame = std::make_unique<CFixedViewFrame>(&m_pack, &m_settings);
    QVERIFY(m_dir.isValid());
}

void CGLViewsTest::init()
{
    m_gl = CFixedGLViewFrame();
    m_gl.m_dataDirectory = CRUCINET_DATA_DIR;
}

void CGLViewsTest::viewsDrawTheCrossword()
{
    CCW flat, cube;
    BuildFlat(flat);
    BuildCube(cube);
    CAppCWGLView gl(*m_frame, m_gl);
    CGL3DView view3d(*m_frame, m_gl);
    gl.resize(320, 240);
    view3d.resize(320, 240);
    const QImage emptyFlat = Shown(gl);
    const QImage emptyCube = Shown(view3d);
    QVERIFY2(gl.HasOpenGL() && view3d.HasOpenGL(), "the windows got no context");
    gl.AttachCW(&flat, true);
    view3d.AttachCW(&cube, true);
    const QImage a = Shown(gl);
    const QImage b = Shown(view3d);
    QVERIFY(!OneColour(a));
    QVERIFY(!OneColour(b));
    // The crossword is what changed the picture.
    QVERIFY(Differing(a, emptyFlat) > a.width() * a.height() / 10);
    QVERIFY(Differing(b, emptyCube) > b.width() * b.height() / 20);
    gl.DetachCW();
    view3d.DetachCW();
}

void CGLViewsTest::typingChangesTheLetterColour()
{
    m_gl.m_settings.GlFlag = true; // right letters green, wrong ones magenta
    CCW cw;
    BuildFlat(cw);
    CAppCWGLView window(*m_frame, m_gl);
    window.resize(300, 300);
    window.AttachCW(&cw, true);
    Shown(window);
    window.setFocus();
    const QRect c = CellPixels(window.View(), window.Picture().size(), CNPoint(0, 0, 0));
    const QRect a = CellPixels(window.View(), window.Picture().size(), CNPoint(1, 0, 0));
    QVERIFY(!c.isEmpty() && !a.isEmpty());
    auto magenta = [](const QColor& p)
    { return p.red() > 140 && p.blue() > 140 && p.green() < 90; };
    auto green = [](const QColor& p) { return p.green() > 140 && p.red() < 100 && p.blue() < 100; };
    const QImage before = window.Picture();
    QCOMPARE(Count(before, c, magenta), 0);
    QCOMPARE(Count(before, a, green), 0);

    QTest::keyClick(&window, Qt::Key_X); // wrong at C, the focus moves on to A
    QTest::keyClick(&window, Qt::Key_A); // right
    QCOMPARE(Typed(cw, 0), std::string("XA "));
    window.update();
    QTest::qWait(30);
    const QImage after = window.Picture();
    QVERIFY(Count(after, c, magenta) > 10);
    QVERIFY(Count(after, a, green) > 10);
    window.DetachCW();
}

void CGLViewsTest::checkMarksTheWrongLettersInBothViews()
{
    CCW cw;
    BuildFlat(cw);
    cw.OnSetTypedLetterInPos(CNPoint(0, 0, 0), 'X', eMoveHorizontal); // wrong
    cw.OnSetTypedLetterInPos(CNPoint(1, 0, 0), 'A', eMoveHorizontal); // right
    auto magenta = [](const QColor& p)
    { return p.red() > 140 && p.blue() > 140 && p.green() < 90; };
    CAppCWGLView board(*m_frame, m_gl);
    CGL3DView cube(*m_frame, m_gl);
    board.resize(300, 300);
    cube.resize(300, 300);
    board.AttachCW(&cw, true);
    cube.AttachCW(&cw, true);
    const QImage boardBefore = Shown(board), cubeBefore = Shown(cube);
    const QRect onBoard = CellPixels(board.View(), boardBefore.size(), CNPoint(0, 0, 0));
    const QRect onCube = CellPixels(cube.View(), cubeBefore.size(), CNPoint(0, 0, 0));
    QVERIFY(!onBoard.isEmpty() && !onCube.isEmpty());
    // the right/wrong option is off: no letter is judged until a check
    QCOMPARE(Count(boardBefore, onBoard, magenta), 0);
    QCOMPARE(Count(cubeBefore, onCube, magenta), 0);

    QVERIFY(board.OnCommand(ID_CHECK_PUZZLE));
    QCOMPARE(m_frame->m_lastCheck.size(), size_t{1});
    cube.ShowCheckMarks(m_frame->m_lastCheck); // as the main frame passes it on
    board.update();
    cube.update();
    QTest::qWait(30);
    QVERIFY(Count(board.Picture(), onBoard, magenta) > 10);
    QVERIFY(Count(cube.Picture(), onCube, magenta) > 10);
    board.DetachCW();
    cube.DetachCW();
}

void CGLViewsTest::dragTurnsAndResetRestores()
{
    CCW cw;
    BuildCube(cw);
    CGL3DView window(*m_frame, m_gl);
    window.resize(320, 240);
    window.AttachCW(&cw, true);
    const QImage start = Shown(window);
    const CNPoint focus = window.View().GetFocus().m_cell;

    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(160, 120));
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 140), QPointF(200, 140), QPointF(200, 140),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(200, 140));
    window.update();
    QTest::qWait(30);
    const QImage turned = window.Picture();
    QVERIFY(Differing(start, turned) > 1000);
    // A drag selects nothing.
    QVERIFY(SamePoint(window.View().GetFocus().m_cell, focus));

    QVERIFY(window.OnCommand(ID_RESET_VIEW));
    window.update();
    QTest::qWait(30);
    QCOMPARE(Differing(start, window.Picture()), 0);

    // A right drag moves the camera; the next left click without movement
    // still selects.
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(160, 120));
    QMouseEvent pan(QEvent::MouseMove, QPointF(150, 110), QPointF(150, 110), QPointF(150, 110),
                    Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &pan);
    QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(150, 110));
    window.update();
    QTest::qWait(30);
    QVERIFY(Differing(start, window.Picture()) > 1000);
    window.DetachCW();
}

void CGLViewsTest::clickSelectsTheCellUnderThePointer()
{
    CCW flat, cube;
    BuildFlat(flat);
    BuildCube(cube);
    CAppCWGLView gl(*m_frame, m_gl);
    CGL3DView view3d(*m_frame, m_gl);
    gl.resize(300, 300);
    view3d.resize(300, 300);
    gl.AttachCW(&flat, true);
    view3d.AttachCW(&cube, true);
    const QSize glSize = Shown(gl).size();
    const QSize cubeSize = Shown(view3d).size();

    // PEN's E in the flat view; NOD's D at the back of the cube.
    const QRect e = CellPixels(gl.View(), glSize, CNPoint(1, 2, 0));
    QVERIFY(!e.isEmpty());
    QTest::mouseClick(&gl, Qt::LeftButton, {}, e.center() / gl.devicePixelRatioF());
    QVERIFY(SamePoint(gl.View().GetFocus().m_cell, CNPoint(1, 2, 0)));

    const QRect d = CellPixels(view3d.View(), cubeSize, CNPoint(2, 2, 2));
    QVERIFY(!d.isEmpty());
    QTest::mouseClick(&view3d, Qt::LeftButton, {}, d.center() / view3d.devicePixelRatioF());
    QVERIFY(SamePoint(view3d.View().GetFocus().m_cell, CNPoint(2, 2, 2)));
    gl.DetachCW();
    view3d.DetachCW();
}

void CGLViewsTest::zoomBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("scale");
    QTest::newRow("150") << "150"
                         << "150.0%" << 1.5f;
    QTest::newRow("with percent") << "75.5%"
                                  << "75.5%" << 0.755f;
    QTest::newRow("zero") << "0"
                          << "10.0%" << 0.1f;
    QTest::newRow("negative") << "-40"
                              << "10.0%" << 0.1f;
    QTest::newRow("words") << "much"
                           << "10.0%" << 0.1f;
    QTest::newRow("beyond") << "5000"
                            << "1000.0%" << 10.0f;
}

void CGLViewsTest::zoomBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, scale);
    CCW cw;
    BuildFlat(cw);
    CAppCWGLView window(*m_frame, m_gl);
    window.AttachCW(&cw, true);
    QCOMPARE(QString::fromStdString(window.ApplyZoomText(typed.toStdString())), shown);
    QVERIFY(std::fabs(window.View().GetScale() - scale) < 1e-4f);
    CCommandState state;
    QVERIFY(window.UpdateCommand(ID_ZOOM, state));
    QVERIFY(state.m_enabled);
    QCOMPARE(QString::fromStdString(state.m_text), shown);
    window.DetachCW();
    QVERIFY(window.UpdateCommand(ID_ZOOM, state));
    QVERIFY(!state.m_enabled);
    QVERIFY(state.m_text.empty());
}

void CGLViewsTest::commands()
{
    const int ids[] = {ID_ZOOM_IN,
                       ID_ZOOM_OUT,
                       ID_ZOOM,
                       ID_SHOW_LETTERS,
                       ID_SHOW_LETTER_NUMBERS,
                       ID_SHOW_WORD_NUMBERS,
                       ID_SHOW_SEARCH_NUMBERS,
                       ID_SHOW_GRID,
                       ID_SLICE_YZ,
                       ID_SLICE_XZ,
                       ID_SLICE_XY,
                       ID_SLICE_NONE,
                       ID_RESET_VIEW,
                       ID_PAPER_WHITE,
                       ID_PAPER_TEXTURED,
                       ID_PAPER_NONE,
                       ID_HELP_WORD};
    CAppCWGLView gl(*m_frame, m_gl);
    CGL3DView view3d(*m_frame, m_gl);
    // Without a crossword every command is off.
    for (CGLCrosswordWindow* w :
         {static_cast<CGLCrosswordWindow*>(&gl), static_cast<CGLCrosswordWindow*>(&view3d)})
        for (int id : ids)
        {
            CCommandState state;
            if (w->UpdateCommand(id, state))
            {
                QVERIFY2(!state.m_enabled && !state.m_checked, qPrintable(QString::number(id)));
            }
        }

    CCW cube;
    BuildCube(cube);
    gl.AttachCW(&cube, true);
    view3d.AttachCW(&cube, true);
    // The same command, other planes.
    QVERIFY(gl.OnCommand(ID_SLICE_YZ));
    QCOMPARE(gl.View().GetSlice(), eSliceYZ);
    QVERIFY(view3d.OnCommand(ID_SLICE_YZ));
    QCOMPARE(view3d.View().GetSlice(), eSliceXY);
    CCommandState state;
    QVERIFY(view3d.UpdateCommand(ID_SLICE_YZ, state));
    QVERIFY(state.m_enabled && state.m_checked);
    // The flat view's command does not handle the cube's own ones.
    QVERIFY(!gl.UpdateCommand(ID_PAPER_NONE, state));
    QVERIFY(view3d.OnCommand(ID_PAPER_NONE));
    QCOMPARE(view3d.View().GetPaperType(), ePaperNone);
    QVERIFY(view3d.UpdateCommand(ID_PAPER_NONE, state) && state.m_checked);
    QVERIFY(view3d.UpdateCommand(ID_PAPER_WHITE, state) && !state.m_checked);
    // Letter numbers belong to number crosswords only.
    QVERIFY(view3d.UpdateCommand(ID_SHOW_LETTER_NUMBERS, state));
    QVERIFY(!state.m_enabled && !state.m_checked);
    // A toggle changes the setting and asks for every view to be drawn.
    QVERIFY(view3d.UpdateCommand(ID_SHOW_GRID, state) && state.m_enabled && state.m_checked);
    QVERIFY(view3d.OnCommand(ID_SHOW_GRID));
    QVERIFY(!m_gl.m_settings.ShowOption2);
    QCOMPARE(m_gl.m_updates, 1);
    // The slice display toggles on the crossword.
    const bool shown = cube.ShowSlice();
    QVERIFY(view3d.OnCommand(ID_SLICE_NONE));
    QCOMPARE(cube.ShowSlice(), !shown);
    QCOMPARE(view3d.View().IsSliceShown(), !shown);
    gl.DetachCW();
    view3d.DetachCW();
}

// A show toggle in one window changes what every OpenGL view draws, though
// the views read their settings only when told that they changed.
void CGLViewsTest::showTogglesReachEveryOpenGLView()
{
    CCW cw;
    BuildFlat(cw);
    CAppCWGLView gl(*m_frame, m_gl);
    CGL3DView view3d(*m_frame, m_gl);
    gl.resize(320, 240);
    view3d.resize(320, 240);
    gl.AttachCW(&cw, true);
    view3d.AttachCW(&cw, true);
    gl.View().HelpWord(); // CAT revealed: letters to show
    const QImage flat = Shown(gl);
    const QImage cube = Shown(view3d);
    // Not read for each frame: a change nobody tells of shows nowhere.
    m_gl.m_settings.ShowOption1 = false;
    QCOMPARE(Differing(flat, Shown(gl)), 0);
    m_gl.m_settings.ShowOption1 = true;
    QVERIFY(gl.OnCommand(ID_SHOW_LETTERS));
    QVERIFY(!m_gl.m_settings.ShowOption1);
    QVERIFY(Differing(flat, Shown(gl)) > 50);
    QVERIFY(Differing(cube, Shown(view3d)) > 50);
    QVERIFY(gl.OnCommand(ID_SHOW_LETTERS));
    QCOMPARE(Differing(flat, Shown(gl)), 0);
    QCOMPARE(Differing(cube, Shown(view3d)), 0);
    gl.DetachCW();
    view3d.DetachCW();
}

void CGLViewsTest::loadedThenShownInATab()
{
    // The state of a view as a document keeps it.
    CCW cw;
    BuildCube(cw);
    CViewState saved;
    {
        CGL3DView source(*m_frame, m_gl);
        source.AttachCW(&cw, true);
        source.View().RotateAroundY(40, false);
        QVERIFY(source.GetViewState(saved));
        source.DetachCW();
    }
    // Loading into a tab that was never shown: no context yet.
    QTabWidget tabs;
    tabs.resize(360, 300);
    tabs.addTab(new QLabel(QStringLiteral("words")), QStringLiteral("Words"));
    auto* view3d = new CGL3DView(*m_frame, m_gl);
    tabs.addTab(view3d, QStringLiteral("3-D"));
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QVERIFY(!view3d->HasOpenGL());
    view3d->SetViewState(saved);
    view3d->AttachCW(&cw, false);
    tabs.setCurrentIndex(1);
    QTRY_VERIFY(view3d->HasOpenGL());
    view3d->update();
    QTest::qWait(30);
    const QImage shown = view3d->Picture();
    QVERIFY(!OneColour(shown));
    CViewState again;
    QVERIFY(view3d->GetViewState(again));
    QVERIFY(again.m_data == saved.m_data);
    view3d->DetachCW();
}

void CGLViewsTest::previewGrowsWithPlacedWords()
{
    CCW built; // the crossword being built: only its last word's text is read
    BuildFlat(built);
    CPreviewChannel channel(built);
    m_gl.m_generating = true;
    m_gl.m_run = CRunInfo{eTypeClassic, 5, 5, 1, 1033};
    m_gl.m_channel = &channel;
    m_gl.m_elapsed = 3725;

    CAppCWGLPreView preview(*m_frame, m_gl);
    preview.resize(320, 240);
    const QImage empty = Shown(preview);
    preview.Tick();
    QVERIFY(preview.FollowsRun());
    QCOMPARE(preview.View().GetWordCount(), 0);
    // The captions are the dark ink top left; without them there is none.
    auto ink = [](const QColor& c) { return c.lightness() < 60; };
    const QRect strip(0, 0, empty.width() / 2, empty.height() / 5);
    QVERIFY(Count(preview.Picture(), strip, ink) > 50);
    // The preview reads its settings when told they changed, as the
    // options sheet tells it.
    CGLSettings& s = m_gl.m_settings;
    s.PreviewOption1 = s.PreviewOption2 = s.PreviewOption3 = s.PreviewOption4 = false;
    QVERIFY(Count(preview.Picture(), strip, ink) > 50);
    preview.SourceDataChanged();
    QCOMPARE(Count(preview.Picture(), strip, ink), 0);
    s.PreviewOption1 = s.PreviewOption2 = s.PreviewOption3 = s.PreviewOption4 = true;
    preview.SourceDataChanged();

    auto place = [&](std::vector<unsigned char> cells)
    { channel.NewWord(reinterpret_cast<char*>(cells.data()), static_cast<int>(cells.size())); };
    place({1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0}); // right, three cells of row 0
    place({0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0}); // down, the first column
    for (int i = 0; i < 8; ++i)
        preview.Tick();
    QCOMPARE(preview.View().GetWordCount(), 2);
    const QImage two = preview.Picture();
    place({1, 0, 0, 0, 4, 0, 1, 4, 0, 2, 4, 0, 3, 4, 0, 4, 4, 0}); // the last row
    for (int i = 0; i < 8; ++i)
        preview.Tick();
    QCOMPARE(preview.View().GetWordCount(), 3);
    const QImage three = preview.Picture();

    // The cells count as what is neither the empty box nor the captions.
    auto cells = [&](const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (y > image.height() / 4 && image.pixel(x, y) != empty.pixel(x, y))
                    ++n;
        return n;
    };
    QVERIFY(cells(two) > 100);
    QVERIFY(cells(three) > cells(two));

    // Captions: type, time (1:02:05), words and size.
    char text[128];
    QCOMPARE(QString::fromUtf8(text, preview.View().GetTimeCaption(text, sizeof text)),
             QStringLiteral("Time: 1:02:05"));
    QCOMPARE(QString::fromUtf8(text, preview.View().GetWordCountCaption(text, sizeof text)),
             QStringLiteral("Words: 3"));

    // A word taken back leaves the picture.
    channel.RemoveWord();
    for (int i = 0; i < 8; ++i)
        preview.Tick();
    QCOMPARE(preview.View().GetWordCount(), 2);

    // The run ends; the finished crossword replaces the run's picture.
    m_gl.m_generating = false;
    preview.Tick();
    preview.AttachCW(&built, true);
    QVERIFY(!preview.FollowsRun());
    QCOMPARE(preview.View().GetWordCount(), built.WordsCount());
    preview.DetachCW();
    m_gl.m_channel = nullptr;
}

void CGLViewsTest::previewTicksOnlyWhileShownWithSomethingToAnimate()
{
    CCW built;
    BuildFlat(built);
    CPreviewChannel channel(built);
    m_gl.m_run = CRunInfo{eTypeClassic, 5, 5, 1, 1033};
    m_gl.m_channel = &channel;
    m_gl.m_settings.PreviewAutoRotate = 0;
    auto place = [&](std::vector<unsigned char> cells)
    { channel.NewWord(reinterpret_cast<char*>(cells.data()), static_cast<int>(cells.size())); };

    CAppCWGLPreView preview(*m_frame, m_gl);
    preview.resize(320, 240);
    QVERIFY(!preview.IsTicking()); // not shown
    Shown(preview);
    QVERIFY(preview.HasOpenGL());
    QTest::qWait(250);
    QVERIFY(!preview.IsTicking()); // shown, but nothing to animate

    // A run starts: the views let go of the crossword, then the run counts
    // as going. The timer, not the test, follows it.
    preview.DetachCW();
    m_gl.m_generating = true;
    QTRY_VERIFY(preview.IsTicking());
    place({1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0});
    QTRY_COMPARE(preview.View().GetWordCount(), 1);

    // Hidden it stops, and the words wait in the channel; shown it goes on.
    preview.hide();
    QVERIFY(!preview.IsTicking());
    place({0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0});
    QTest::qWait(250);
    QVERIFY(!preview.IsTicking());
    QCOMPARE(preview.View().GetWordCount(), 1);
    preview.show();
    QVERIFY(preview.IsTicking());
    QTRY_COMPARE(preview.View().GetWordCount(), 2);

    // The run ends; without auto-rotation the finished crossword stands still.
    m_gl.m_generating = false;
    preview.AttachCW(&built, true);
    QTRY_VERIFY(!preview.IsTicking());
    QVERIFY(!preview.FollowsRun());
    const QImage still = preview.Picture();
    QTest::qWait(250);
    QCOMPARE(Differing(preview.Picture(), still), 0);

    // Auto-rotation switched on: changed settings reach the windows as a
    // redraw, and the picture turns while it is shown.
    m_gl.m_settings.PreviewAutoRotate = 1;
    preview.update();
    QTRY_VERIFY(preview.IsTicking());
    QTRY_VERIFY(Differing(preview.Picture(), still) > 0);
    preview.hide();
    QVERIFY(!preview.IsTicking());
    preview.show();
    QVERIFY(preview.IsTicking());
    preview.DetachCW();
    QTRY_VERIFY(!preview.IsTicking()); // nothing left to turn
    m_gl.m_channel = nullptr;
}

void CGLViewsTest::missingOrDamagedTexturesStillRender()
{
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.bmp"));
    {
        std::ofstream out(damaged.toStdString(), std::ios::binary);
        // A header that promises a huge picture, then nothing.
        const unsigned char bytes[] = {'B', 'M', 0,    0,    0,  0, 0, 0, 0,    0,
                                       54,  0,   0,    0,    40, 0, 0, 0, 0xFF, 0xFF,
                                       0,   0,   0xFF, 0xFF, 0,  0, 1, 0, 24,   0};
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    CGLSettings& s = m_gl.m_settings;
    s.Texture = {"/nonexistent/tex1.bmp", damaged.toStdString(), "missing.bmp", "", "tex5.bmp"};
    s.PaperTexture = damaged.toStdString();
    CCW cw;
    BuildCube(cw);
    CGL3DView window(*m_frame, m_gl);
    window.resize(300, 240);
    window.AttachCW(&cw, true);
    window.View().SetPaperType(ePaperTexture);
    const QImage picture = Shown(window);
    QVERIFY(window.HasOpenGL());
    QVERIFY(!OneColour(picture));
    window.DetachCW();
}

void CGLViewsTest::cyrillicLabels()
{
    // A crossword from a windows-1251 dictionary: its bytes are Cyrillic.
    CCW cw;
    const char word[] = "\xC4\xCE\xCC"; // ДОМ
    Build(cw, eTypeClassic, 3, 1, 1, {{word, {0, 0, 0}, eOrRight, "house", 1}});
    cw.SetLCID(1049);
    for (int i = 0; i < 3; ++i)
        if (tagLetter* l = cw.GetLetterFromArray(CNPoint(i, 0, 0)))
            l->m_typed = l->m_letter;
    CAppCWGLView window(*m_frame, m_gl);
    window.resize(300, 120);
    window.AttachCW(&cw, true);
    window.View().SetShowFocus(false);
    Shown(window);
    const QImage picture = window.Picture();
    const QRect cells[3] = {CellPixels(window.View(), picture.size(), CNPoint(0, 0, 0)),
                            CellPixels(window.View(), picture.size(), CNPoint(1, 0, 0)),
                            CellPixels(window.View(), picture.size(), CNPoint(2, 0, 0))};
    // Every cell has ink, and the three letters differ.
    auto ink = [](const QColor& c) { return c.lightness() < 60; };
    for (const QRect& r : cells)
        QVERIFY(Count(picture, r, ink) > 10);
    const QImage a = picture.copy(cells[0]), b = picture.copy(cells[1]);
    QVERIFY(Differing(a, b) > 20);

    // All 256 codes have their list, the last one included.
    window.makeCurrent();
    CGLHost host(*m_frame, m_gl, window);
    unsigned base = 0;
    float x[256], y[256];
    host.BuildFontLists(1049, &base, x, y);
    QVERIFY(base != 0);
    QVERIFY(glIsList(base) && glIsList(base + 255));
    glDeleteLists(base, 256);
    window.doneCurrent();
    window.DetachCW();
}

void CGLViewsTest::viewStateRoundTrip()
{
    CCW cw;
    BuildCube(cw);
    CGL3DView a(*m_frame, m_gl), b(*m_frame, m_gl);
    a.AttachCW(&cw, true);
    a.View().RotateAroundX(17, false);
    a.View().TranslateY(0.3f, false);
    a.ApplyZoomText("140");
    a.OnCommand(ID_SLICE_XZ);
    a.OnCommand(ID_PAPER_TEXTURED);
    CViewState state;
    QVERIFY(a.GetViewState(state));
    b.AttachCW(&cw, true);
    b.SetViewState(state);
    CViewState copy;
    QVERIFY(b.GetViewState(copy));
    QVERIFY(copy.m_data == state.m_data);
    QCOMPARE(b.View().GetPaperType(), ePaperTexture);

    // A damaged record changes nothing.
    CViewState damaged = state;
    damaged.m_data.back() = 9; // paper type 9
    CGL3DView c(*m_frame, m_gl);
    c.AttachCW(&cw, true);
    CViewState before;
    c.GetViewState(before);
    c.SetViewState(damaged);
    CViewState after;
    c.GetViewState(after);
    QVERIFY(after.m_data == before.m_data);
    a.DetachCW();
    b.DetachCW();
    c.DetachCW();
}

void CGLViewsTest::sharingWithThePreview()
{
    CAppCWGLView gl(*m_frame, m_gl);
    gl.resize(200, 150);
    Shown(gl);
    QVERIFY(gl.HasOpenGL());
    QVERIFY(!gl.ShareLists()); // no preview
    {
        CAppCWGLPreView preview(*m_frame, m_gl);
        preview.resize(200, 150);
        Shown(preview);
        // All contexts of the program share their objects.
        QVERIFY(gl.ShareLists());
    }
    // The preview is gone: nothing dangles.
    QVERIFY(!gl.ShareLists());
}

void CGLViewsTest::aCoreProfileIsRefusedOnce()
{
    // A context without the fixed-function pipeline: the window draws
    // nothing and says so once, however often it is shown.
    QSurfaceFormat core;
    core.setVersion(3, 3);
    core.setProfile(QSurfaceFormat::CoreProfile);
    CCW cw;
    BuildCube(cw);
    CGL3DView window(*m_frame, m_gl);
    window.setFormat(core);
    window.resize(200, 150);
    window.AttachCW(&cw, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(m_gl.m_noOpenGL, 1);
    QVERIFY(!window.HasOpenGL());
    window.hide();
    window.show();
    window.resize(220, 160);
    QTest::qWait(50);
    QCOMPARE(m_gl.m_noOpenGL, 1);
    QVERIFY(window.Picture().isNull());
    window.DetachCW();
}

void CGLViewsTest::screenshots()
{
    const QString out = qEnvironmentVariable("CRUCINET_VIEW_SHOTS");
    if (out.isEmpty())
        QSKIP("set CRUCINET_VIEW_SHOTS to a directory for pictures of the OpenGL windows");
    QDir().mkpath(out);
    for (const char* code : {"EN", "GE"})
    {
        CLangPack pack = LoadPack(code);
        CFixedViewFrame frame(&pack, &m_settings);
        CCW flat, cube, built;
        BuildFlat(flat);
        BuildCube(cube);
        BuildFlat(built);
        CAppCWGLView gl(frame, m_gl);
        CGL3DView view3d(frame, m_gl);
        gl.resize(480, 400);
        view3d.resize(480, 400);
        gl.AttachCW(&flat, true);
        view3d.AttachCW(&cube, true);
        Shown(gl).save(QStringLiteral("%1/gl-%2.png").arg(out, QLatin1String(code)));
        Shown(view3d).save(QStringLiteral("%1/gl3d-%2.png").arg(out, QLatin1String(code)));
        CPreviewChannel channel(built);
        m_gl.m_generating = true;
        m_gl.m_run = CRunInfo{eTypeClassic, 5, 5, 1, 1033};
        m_gl.m_channel = &channel;
        m_gl.m_elapsed = 75;
        CAppCWGLPreView preview(frame, m_gl);
        preview.resize(480, 400);
        Shown(preview);
        preview.Tick();
        unsigned char cells[] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0};
        channel.NewWord(reinterpret_cast<char*>(cells), sizeof cells);
        for (int i = 0; i < 8; ++i)
            preview.Tick();
        preview.Picture().save(QStringLiteral("%1/preview-%2.png").arg(out, QLatin1String(code)));
        m_gl.m_channel = nullptr;
        m_gl.m_generating = false;
        gl.DetachCW();
        view3d.DetachCW();
    }
}

int main(int argc, char** argv)
{
    CNSetOpenGLDefaults();
    QApplication app(argc, argv);
    CGLViewsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "glviews_test.moc"
