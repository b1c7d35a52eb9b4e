// The crossword windows inside the program (offscreen platform, where no
// OpenGL window can be shown): a generation fills them, typing solves,
// commands reach the active view from the frame, the layout rebuild keeps
// them working, and a document keeps every view's state.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "appfixture.h"
#include "appviews/appcwview.h"
#include "appviews/applistctrlview.h"
#include "appviews/apprichedit.h"
#include "appviews/glstrings.h"
#include "appviews/viewbar.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/settingdlg.h"

namespace
{

int CountMessages(const CAppFixture& f, int id)
{
    return static_cast<int>(std::count_if(f.m_messages.begin(), f.m_messages.end(),
                                          [id](const auto& m) { return m.m_id == id; }));
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CAppCWView* FlatTab(CMainFrame& frame)
{
    for (int i = 0; i < frame.TabView()->count(); ++i)
        if (auto* v = qobject_cast<CAppCWView*>(frame.TabView()->widget(i)))
            return v;
    return nullptr;
}

// Scrolls cell of the flat view into sight, clicks it and answers whether
// the focus went there.
bool ClickCell(CAppCWView& view, CNPoint cell)
{
    const QRect r = view.View().CellRect(cell);
    view.horizontalScrollBar()->setValue(r.left() - 4);
    view.verticalScrollBar()->setValue(r.top() - 4);
    const QPoint target = view.CellInViewport(cell).center();
    if (!view.viewport()->rect().contains(target))
        return false;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, target);
    const CNPoint at = view.View().GetFocus().m_cell;
    return at.x == cell.x && at.y == cell.y && at.z == cell.z;
}

// The solution letter of word i at letter k.
unsigned char Solution(CCW& cw, int word, int k)
{
    unsigned char* text = nullptr;
    const int n = cw.GetCWWord(word, &text);
    return k < n ? text[k] : 0;
}

CNPoint LetterCell(CCW& cw, int word, int k)
{
    CNPoint p = cw.GetWordBegin(word);
    int dx = 0, dy = 0, dz = 0;
    CNDirectionVector(cw.GetWordOrientation(word), &dx, &dy, &dz);
    return CNPoint(p.x + dx * k, p.y + dy * k, p.z + dz * k);
}

// Watches every event of the program for a while: the timers that beat
// (by receiver and timer) and the widgets that paint.
class CWorkWatch : public QObject
{
public:
    CWorkWatch() { qApp->installEventFilter(this); }
    ~CWorkWatch() override { qApp->removeEventFilter(this); }

    // Timers that fired at least twice, as "class name: count".
    QStringList Repeating() const
    {
        QStringList out;
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it.value() >= 2)
                out << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
        return out;
    }
    int Paints(const QWidget* w) const { return m_paints.value(w); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
        {
            const int id = static_cast<QTimerEvent*>(event)->timerId();
            QString name = QString::fromLatin1(watched->metaObject()->className());
            if (watched->parent() != nullptr)
                name += QStringLiteral(" in ") +
                        QString::fromLatin1(watched->parent()->metaObject()->className());
            ++m_timers[QStringLiteral("%1 #%2").arg(name).arg(id)];
        }
        else if (event->type() == QEvent::Paint)
            ++m_paints[watched];
        return false;
    }

private:
    QMap<QString, int> m_timers;
    QMap<const QObject*, int> m_paints;
};

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { FailOnBadConnections(); }

    void GenerationFillsEveryWindow()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        CCW* cw = f.Doc().GetCrossword();
        CCrucinetView& tabs = *frame.TabView();
        QCOMPARE(tabs.count(), 5);
        // without OpenGL: plain windows for the preview and the OpenGL kinds
        QCOMPARE(tabs.widget(1)->objectName(), QStringLiteral("NoOpenGLPreview"));
        QCOMPARE(tabs.widget(2)->objectName(), QStringLiteral("NoOpenGLView"));
        QCOMPARE(tabs.widget(3)->objectName(), QStringLiteral("NoOpenGLView"));
        auto* flat = qobject_cast<CAppCWView*>(tabs.widget(4));
        QVERIFY(flat != nullptr);
        // every window of the document shows its crossword, the preview too
        const std::vector<CDocViewWindow*> windows = frame.DocumentWindows(true);
        QCOMPARE(windows.size(), size_t{6}); // preview, list, clues, 3-D, OpenGL, flat
        for (CDocViewWindow* w : windows)
        {
            QVERIFY(w != nullptr);
            QCOMPARE(w->AttachedCW(), cw);
        }
        // the word page: the clues above the clue text
        const std::vector<CDocViewWindow*> page = frame.WordPageWindows();
        QCOMPARE(page.size(), size_t{2});
        auto* list = dynamic_cast<CAppListCtrlView*>(page[0]);
        QVERIFY(list != nullptr);
        QCOMPARE(list->Control().topLevelItemCount(), cw->WordsCount());
        QVERIFY(dynamic_cast<CAppRichEditView*>(page[1]) != nullptr);
        frame.resize(1180, 780);
        frame.show();
        tabs.setCurrentIndex(2);
        QTest::qWait(50); // the toolbars follow the end of the run
        SaveScreenshot(&frame, QStringLiteral("program-noopengl-EN"));
        // the user hears of the missing OpenGL once, not at every rebuild
        QTRY_COMPARE(CountMessages(f, eStrGLNoOpenGL), 1);
        f.Doc().OnViewLayoutChanged();
        QVERIFY(f.MakeCrossword(eTypeKreuz));
        QTest::qWait(50);
        QCOMPARE(CountMessages(f, eStrGLNoOpenGL), 1);
    }

    void TypingAndCommandsReachTheActiveView()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CCW& cw = *f.Doc().GetCrossword();
        f.Doc().SetModifiedFlag(false);
        CAppCWView* flat = FlatTab(frame);
        QVERIFY(flat != nullptr);
        frame.TabView()->setCurrentWidget(flat);
        QVERIFY(ClickCell(*flat, LetterCell(cw, 0, 0)));
        QCOMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(flat));
        QVERIFY(!f.Doc().IsModified()); // a click is no solving

        const unsigned char letter = Solution(cw, 0, 0);
        QTest::keyClick(flat, static_cast<char>(QChar(letter).toLower().toLatin1()));
        QCOMPARE(cw.GetTypedLetterInPos(LetterCell(cw, 0, 0)), letter);
        QVERIFY(f.Doc().IsModified());
        frame.UpdateCommands();
        QVERIFY(frame.isWindowModified());

        // the frame's commands go to the flat view: a flat crossword has
        // only the XY slice, and help reveals the focus word
        const auto action = [&](int id) { return frame.Commands().Action(id); };
        QVERIFY(action(ID_SLICE_XY)->isEnabled() && action(ID_SLICE_XY)->isChecked());
        QVERIFY(!action(ID_SLICE_YZ)->isEnabled());
        QVERIFY(action(ID_HELP_WORD)->isEnabled());
        QVERIFY(!action(ID_PAPER_NONE)->isEnabled()); // not a command of this view
        frame.OnCommand(ID_HELP_WORD);
        QCOMPARE(cw.m_helpCount, 1);

        // the word list tab handles none of them
        frame.TabView()->setCurrentIndex(0);
        frame.UpdateCommands();
        QVERIFY(!action(ID_HELP_WORD)->isEnabled());
        QVERIFY(!action(ID_SLICE_XY)->isEnabled());
        SaveScreenshot(&frame, QStringLiteral("program-flat-solved"));
    }

    // With a crossword open and nothing happening, no timer keeps firing
    // and nothing repaints, whichever tab is shown.
    void NoWorkWhileNothingChanges()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CCrucinetView& tabs = *frame.TabView();
        QCOMPARE(tabs.count(), 5);
        for (int i = 0; i < tabs.count(); ++i)
        {
            tabs.setCurrentIndex(i);
            tabs.tabBar()->setFocus(); // no blinking text cursor
            QTest::qWait(300);         // what the change itself asked for
            CWorkWatch watch;
            QTest::qWait(1200);
            QVERIFY2(
                watch.Repeating().isEmpty(),
                qPrintable(QStringLiteral("tab %1: %2").arg(i).arg(watch.Repeating().join(", "))));
            QVERIFY2(watch.Paints(tabs.widget(i)) == 0, qPrintable(QString::number(i)));
        }
    }

    // The preview without OpenGL tells the time and the words of a run as
    // it goes, and stands still once the run is over.
    void PreviewPlaceholderRefreshesOnlyDuringARun()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(f.App().ImportWordList(QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt"),
                                       2) > 100);
        // a run that lasts until it is stopped: a big box searched in word order
        frame.GenSettingPage()->SetSizes(30, 30, 30);
        frame.GenSettingPage()->SetMinutes(30);
        frame.GenSettingPage()->SetSequential(true);
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(frame.IsGenerating());
        QWidget* preview = frame.TabView()->currentWidget();
        QCOMPARE(preview->objectName(), QStringLiteral("NoOpenGLPreview"));
        {
            CWorkWatch watch;
            QTest::qWait(1000);
            QVERIFY2(watch.Paints(preview) >= 5,
                     qPrintable(QString::number(watch.Paints(preview))));
        }
        frame.OnCommand(ID_STOP);
        QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 30000);
        QCOMPARE(frame.TabView()->currentWidget(), preview);
        QTest::qWait(300);
        CWorkWatch watch;
        QTest::qWait(1200);
        QCOMPARE(watch.Paints(preview), 0);
        QVERIFY2(watch.Repeating().isEmpty(), qPrintable(watch.Repeating().join(", ")));
    }

    // The command states follow the user's input at once, with no polling:
    // a state changed behind the frame's back shows after the next key,
    // click or wheel turn.
    void CommandStatesFollowInput_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("key") << 0;
        QTest::newRow("click") << 1;
        QTest::newRow("wheel") << 2;
    }
    void CommandStatesFollowInput()
    {
        QFETCH(int, input);
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QTest::qWait(50); // the start's own refreshes are done
        QAction* solving = frame.Commands().Action(ID_VIEW_SOLVING_BAR);
        QVERIFY(solving->isChecked());
        QVERIFY(solving->isChecked());
        frame.ToolBar(184)->hide();
        QCoreApplication::processEvents();
        QVERIFY(solving->isChecked()); // nothing told the frame
        QWidget* target = frame.TabView()->tabBar();
        switch (input)
        {
        case 0:
            QTest::keyClick(target, Qt::Key_Shift);
            break;
        case 1:
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
            break;
        default:
        {
            QWheelEvent wheel(QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(target, &wheel);
            break;
        }
        }
        QCoreApplication::processEvents();
        QVERIFY(!solving->isChecked());
    }

    void LayoutRebuildKeepsTheWindowsWorking()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        frame.show();
        CCW& cw = *f.Doc().GetCrossword();
        CTabLayout layout;
        layout.m_count = 2;
        layout.m_entries[0] = {LAYOUT_KIND_FLAT, true, 0, 0};
        layout.m_entries[1] = {LAYOUT_KIND_FLAT, false, 0, 0};
        for (int round = 0; round < 2; ++round)
        {
            f.Doc().SetLayout(layout);
            f.Doc().OnViewLayoutChanged();
            QCOMPARE(frame.TabView()->count(), 3);
            QCOMPARE(frame.TabView()->ViewBarCount(), 1);
            const QList<CViewBar*> bars = frame.findChildren<CViewBar*>();
            QCOMPARE(bars.size(), 1); // the old bar is gone
            CAppCWView& inBar = bars.first()->View();
            QCOMPARE(inBar.GetCW(), &cw);
            CAppCWView* inTab = FlatTab(frame);
            QVERIFY(inTab != nullptr && inTab->GetCW() == &cw);
            // the bar's view comes first in the document's order
            const std::vector<CDocViewWindow*> windows = frame.DocumentWindows(false);
            QCOMPARE(windows[windows.size() - 2], static_cast<CDocViewWindow*>(&inBar));
            // typing in the bar shows in the tab
            QVERIFY(QTest::qWaitForWindowExposed(&inBar));
            inBar.setFocus();
            const int word = round; // a different word each round
            QVERIFY(ClickCell(inBar, LetterCell(cw, word, 0)));
            QTest::keyClick(&inBar, static_cast<char>(QChar(Solution(cw, word, 0)).toLatin1()));
            QCOMPARE(cw.GetTypedLetterInPos(LetterCell(cw, word, 0)), Solution(cw, word, 0));
            const CNPoint a = inTab->View().GetFocus().m_cell;
            const CNPoint b = inBar.View().GetFocus().m_cell;
            QVERIFY(a.x == b.x && a.y == b.y && a.z == b.z);
        }
    }

    void DocumentKeepsEveryViewState()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        frame.show();
        CCW* cw = f.Doc().GetCrossword();
        CAppCWView* flat = FlatTab(frame);
        frame.TabView()->setCurrentWidget(flat);
        QVERIFY(QTest::qWaitForWindowExposed(flat));
        const CNPoint cell = LetterCell(*cw, 1, 1);
        QVERIFY(ClickCell(*flat, cell));
        QTest::keyClick(flat, static_cast<char>(QChar(Solution(*cw, 1, 1)).toLatin1()));
        const CNPoint focus = flat->View().GetFocus().m_cell;
        // a state the OpenGL views left in a document made elsewhere
        const std::vector<CDocViewWindow*> windows = frame.DocumentWindows(false);
        CViewState glState;
        glState.m_data = {'X', '3', 'D', 1, 2, 3};
        windows[2]->SetViewState(glState);
        frame.TabView()->setCurrentIndex(4);

        f.m_savePath = f.TempPath("kept.cnq").toStdString();
        frame.OnCommand(ID_FILE_SAVE);
        const QByteArray first = FileBytes(f.TempPath("kept.cnq"));
        QVERIFY(!first.isEmpty());
        QVERIFY(first.contains(QByteArray("X3D\x01\x02\x03", 6)));

        // open it in a new session, on the tab it was saved on
        QVERIFY(f.Restart({f.TempPath("kept.cnq")}));
        CMainFrame& again = f.Frame();
        CCW* loaded = f.Doc().GetCrossword();
        QVERIFY(loaded != nullptr);
        QVERIFY(!f.Doc().IsModified());
        QCOMPARE(again.TabView()->currentIndex(), 4);
        CAppCWView* reopened = FlatTab(again);
        QVERIFY(reopened != nullptr && reopened->GetCW() == loaded);
        const CNPoint at = reopened->View().GetFocus().m_cell;
        QVERIFY(at.x == focus.x && at.y == focus.y && at.z == focus.z);
        QCOMPARE(loaded->GetTypedLetterInPos(cell), Solution(*loaded, 1, 1));
        f.m_savePath = f.TempPath("again.cnq").toStdString();
        again.OnCommand(ID_FILE_SAVE_AS);
        QCOMPARE(FileBytes(f.TempPath("again.cnq")), first);
    }

    // Every type fills the flat tab at a small and a large window: the
    // largest square at which the plane fits, the plane centred across.
    // With CRUCINET_SCREENSHOT_DIR set, pictures of each for a person.
    void FlatViewFitsEveryTypeAtTwoSizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("layers");
        QTest::newRow("classic") << int(eTypeClassic) << 1;
        QTest::newRow("numbers") << int(eTypeZahlen) << 1;
        QTest::newRow("fillin") << int(eTypeFillIn) << 1;
        QTest::newRow("search") << int(eTypeKreuz) << 1;
        QTest::newRow("classic3d") << int(eTypeClassic) << 3;
    }
    void FlatViewFitsEveryTypeAtTwoSizes()
    {
        QFETCH(int, type);
        QFETCH(int, layers);
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(type, layers));
        CMainFrame& frame = f.Frame();
        CAppCWView* flat = FlatTab(frame);
        QVERIFY(flat != nullptr);
        frame.show();
        frame.TabView()->setCurrentWidget(flat);
        CCW& cw = *f.Doc().GetCrossword();
        int before = 0;
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)})
        {
            frame.resize(size);
            QTest::qWait(50);
            const QImage image = flat->viewport()->grab().toImage();
            const ESlice s = flat->View().GetSlice();
            const int layer = flat->View().GetLayer();
            const int columns = CCNFocus::Columns(cw, s), rows = CCNFocus::Rows(cw, s);
            const QRect plane = flat->CellInViewport(CCNFocus::CellAt(0, 0, layer, s))
                                    .united(flat->CellInViewport(
                                        CCNFocus::CellAt(columns - 1, rows - 1, layer, s)));
            // the frame is drawn where the cells are (in device pixels on a
            // high-resolution screen)
            const qreal dpr = image.devicePixelRatio();
            const auto at = [&](int x, int y)
            { return QColor(image.pixel(qRound(x * dpr), qRound(y * dpr))); };
            QCOMPARE(at(plane.left(), plane.center().y()), QColor(Qt::black));
            QCOMPARE(at(plane.right() + 1, plane.center().y()), QColor(Qt::black));
            const int square = flat->View().GetSquareSize();
            const QSize content = flat->View().GetContentSize();
            const QSize port = flat->viewport()->size();
            QVERIFY(content.width() <= port.width() && content.height() <= port.height());
            QVERIFY(content.width() + columns + 1 > port.width() ||
                    content.height() + rows + 1 > port.height());
            QVERIFY(std::abs(plane.left() - (port.width() - 1 - plane.right())) <= 2);
            QVERIFY(square > before);
            before = square;
            SaveScreenshot(&frame, QStringLiteral("flat-%1-%2x%3")
                                       .arg(QLatin1String(QTest::currentDataTag()))
                                       .arg(size.width())
                                       .arg(size.height()));
        }
    }

    // The zoom box, Zoom in and Zoom to fit reach the flat view from the
    // frame; the layer commands are off for a flat crossword.
    void FlatViewZoomsFromTheFrame()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        CAppCWView* flat = FlatTab(frame);
        frame.resize(900, 700);
        frame.show();
        frame.TabView()->setCurrentWidget(flat);
        flat->setFocus();
        QTRY_COMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(flat));
        frame.UpdateCommands();
        int fitted = 0;
        QVERIFY(flat->GetZoom(fitted));
        QCOMPARE(frame.ZoomBox()->currentText(), QStringLiteral("%1%").arg(fitted));
        QVERIFY(!frame.Commands().Action(ID_LAYER_NEXT)->isEnabled());

        frame.ZoomBox()->setFocus();
        frame.ZoomBox()->lineEdit()->selectAll();
        QTest::keyClicks(frame.ZoomBox()->lineEdit(), QStringLiteral("150"));
        QTest::keyClick(frame.ZoomBox()->lineEdit(), Qt::Key_Return);
        QCOMPARE(flat->View().GetZoom(), 150);
        QCOMPARE(frame.ZoomBox()->currentText(), QStringLiteral("150%"));
        QCOMPARE(frame.focusWidget(), static_cast<QWidget*>(flat));

        QTest::keyClick(flat, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(flat->View().GetZoom(), int(CCNView::kFitZoom));
        frame.OnCommand(ID_ZOOM_IN);
        int percent = 0;
        QVERIFY(flat->GetZoom(percent));
        QCOMPARE(percent, NextZoomFactor(fitted, true));
        frame.UpdateCommands();
        QCOMPARE(frame.ZoomBox()->currentText(), QStringLiteral("%1%").arg(percent));
    }
};

CRUCINET_TEST_SUITE(WindowsTest);
#include "windows_test.moc"
