// The OpenGL windows inside the program, on a real display (xvfb-run, the
// xcb platform): the live preview of a generation, the crossword in the
// OpenGL tabs, their commands from the frame's menus and zoom box, and
// their state in a document. Skipped with a message where no OpenGL context
// can be made. With CRUCINET_SCREENSHOT_DIR set, pictures of the main window
// on every tab in both language packs are written there.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "appfixture.h"
#include "appviews/appcwglpreview.h"
#include "appviews/appcwglview.h"
#include "appviews/appcwview.h"
#include "appviews/gl3dview.h"
#include "appviews/glstrings.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/frameviews.h"
#include "shell/mainframe.h"
#include "shell/settingdlg.h"

namespace
{

const QString kWords = QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt");

bool OneColour(const QImage& image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <class W> W* TabOf(CMainFrame& frame)
{
    for (int i = 0; i < frame.TabView()->count(); ++i)
        if (auto* w = dynamic_cast<W*>(frame.TabView()->widget(i)))
            return w;
    return nullptr;
}

// Shows the tab of w and answers its picture once it has drawn.
QImage ShowTab(CMainFrame& frame, CGLWindowBase* w)
{
    frame.TabView()->setCurrentWidget(w);
    if (!QTest::qWaitFor([w] { return w->HasOpenGL(); }, 5000))
        return QImage();
    QTest::qWait(50);
    return w->Picture();
}

} // namespace

class GLWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!CFrameViews::OpenGLPossible())
            QSKIP("no OpenGL context on this display (run under xvfb-run with the xcb platform)");
    }
    void init() { FailOnBadConnections(); }

    void PreviewFollowsTheRunThenTheCrosswordFillsTheTabs()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.resize(1180, 780);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(f.App().ImportWordList(kWords, 2) > 100);
        // a run that lasts until it is stopped: a big box searched in word order
        frame.GenSettingPage()->SetSizes(30, 30, 30);
        frame.GenSettingPage()->SetMinutes(30);
        frame.GenSettingPage()->SetSequential(true);
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(frame.IsGenerating());
        auto* preview = qobject_cast<CAppCWGLPreView*>(frame.TabView()->widget(1));
        QVERIFY(preview != nullptr);
        QCOMPARE(frame.TabView()->currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(preview->FollowsRun() && preview->View().GetWordCount() >= 8,
                                 20000);
        QTRY_VERIFY(!OneColour(preview->Picture()));
        SaveScreenshot(&frame, QStringLiteral("program-preview-EN"));
        frame.OnCommand(ID_STOP);
        QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 30000);
        CCW* cw = f.Doc().GetCrossword();
        QVERIFY(cw != nullptr);

        // the same preview window shows the result; the crossword tabs follow
        QCOMPARE(frame.TabView()->widget(1), preview);
        QVERIFY(!preview->FollowsRun());
        QCOMPARE(frame.TabView()->count(), 5);
        auto* cube = dynamic_cast<CGL3DView*>(frame.TabView()->widget(2));
        auto* board = dynamic_cast<CAppCWGLView*>(frame.TabView()->widget(3));
        QVERIFY(cube != nullptr && board != nullptr);
        QCOMPARE(cube->AttachedCW(), cw);
        QCOMPARE(board->AttachedCW(), cw);
        for (CDocViewWindow* w : frame.DocumentWindows(true))
            QCOMPARE(w->AttachedCW(), cw);
        QVERIFY(!OneColour(ShowTab(frame, cube)));
        QVERIFY(!OneColour(ShowTab(frame, board)));
        QCOMPARE(static_cast<int>(std::count_if(
                     f.m_messages.begin(), f.m_messages.end(),
                     [](const auto& m) { return m.m_id == static_cast<int>(eStrGLNoOpenGL); })),
                 0);
        // the OpenGL windows share their objects with the preview's context
        QVERIFY(cube->ShareLists() && board->ShareLists());
    }

    void CommandsOfTheCubeFromTheFrame()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CGL3DView* cube = TabOf<CGL3DView>(frame);
        QVERIFY(!OneColour(ShowTab(frame, cube)));
        cube->setFocus();
        QTRY_COMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(cube));
        frame.UpdateCommands();
        const auto action = [&](int id) { return frame.Commands().Action(id); };
        for (const int id : {ID_PAPER_WHITE, ID_PAPER_TEXTURED, ID_PAPER_NONE, ID_RESET_VIEW,
                             ID_SHOW_LETTERS, ID_ZOOM_IN, ID_HELP_WORD})
            QVERIFY2(action(id)->isEnabled(), qPrintable(QString::number(id)));
        QVERIFY(action(ID_PAPER_WHITE)->isChecked());
        const auto scaleText = [&]
        { return QString::asprintf("%.1f%%", cube->View().GetScale() * 100.0); };
        QCOMPARE(frame.ZoomBox()->currentText(), scaleText());

        frame.OnCommand(ID_PAPER_NONE);
        QCOMPARE(cube->View().GetPaperType(), ePaperNone);
        // a show toggle is a setting of the program, kept in its record
        frame.OnCommand(ID_SHOW_LETTERS);
        QVERIFY(!f.App().Settings().m_display.ShowOption1);
        frame.UpdateCommands();
        QVERIFY(!action(ID_SHOW_LETTERS)->isChecked());

        // the zoom box: a number typed in, the view's scale, the box's text
        frame.ZoomBox()->setFocus();
        frame.ZoomBox()->lineEdit()->selectAll();
        QTest::keyClicks(frame.ZoomBox()->lineEdit(), QStringLiteral("150"));
        QTest::keyClick(frame.ZoomBox()->lineEdit(), Qt::Key_Return);
        QCOMPARE(cube->View().GetScale(), 1.5f);
        QCOMPARE(frame.ZoomBox()->currentText(), QStringLiteral("150.0%"));
        QCOMPARE(frame.focusWidget(), static_cast<QWidget*>(cube)); // the view takes the keys again
        frame.OnCommand(ID_RESET_VIEW);
        QVERIFY(cube->View().GetScale() != 1.5f);
        frame.UpdateCommands();
        QCOMPARE(frame.ZoomBox()->currentText(), scaleText());

        // the word list tab: the cube's commands are off, the box empty
        frame.TabView()->setCurrentIndex(0);
        frame.UpdateCommands();
        QVERIFY(!action(ID_PAPER_NONE)->isEnabled());
        QVERIFY(!frame.ZoomBox()->isEnabled());
        QVERIFY(frame.ZoomBox()->currentText().isEmpty());
    }

    void DocumentKeepsTheCameraAndOpensOnAnyTab()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.show();
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CGL3DView* cube = TabOf<CGL3DView>(frame);
        QVERIFY(!OneColour(ShowTab(frame, cube)));
        cube->setFocus();
        QTRY_COMPARE(frame.ActiveView(), static_cast<CDocViewWindow*>(cube));
        frame.OnCommand(ID_PAPER_TEXTURED);
        cube->View().RotateAroundX(30, false);
        cube->View().ScaleOut(-0.5f, true);
        const float scale = cube->View().GetScale();
        frame.TabView()->setCurrentIndex(4); // saved on the flat tab
        f.m_savePath = f.TempPath("cube.cnq").toStdString();
        frame.OnCommand(ID_FILE_SAVE);
        const QByteArray first = FileBytes(f.TempPath("cube.cnq"));
        QVERIFY(!first.isEmpty());

        QVERIFY(f.Restart({f.TempPath("cube.cnq")}));
        CMainFrame& again = f.Frame();
        QCOMPARE(again.TabView()->currentIndex(), 4);
        CGL3DView* reopened = TabOf<CGL3DView>(again);
        // the cube's tab was never shown, and its state is kept all the same
        QVERIFY(!reopened->HasOpenGL());
        f.m_savePath = f.TempPath("cube2.cnq").toStdString();
        again.OnCommand(ID_FILE_SAVE_AS);
        QCOMPARE(FileBytes(f.TempPath("cube2.cnq")), first);
        // shown only now, it draws the camera as it was saved
        QVERIFY(!OneColour(ShowTab(again, reopened)));
        QCOMPARE(reopened->View().GetPaperType(), ePaperTexture);
        QCOMPARE(reopened->View().GetScale(), scale);
    }

    void Screenshots_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("code");
        QTest::newRow("EN") << QByteArray("en_US.UTF-8") << QStringLiteral("EN");
        QTest::newRow("GE") << QByteArray("de_DE.UTF-8") << QStringLiteral("GE");
    }

    // Pictures of the window after a generation, flat and three-dimensional,
    // for a person to look at; each tab must have drawn something.
    void Screenshots()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, code);
        if (qEnvironmentVariableIsEmpty("CRUCINET_SCREENSHOT_DIR"))
            QSKIP("CRUCINET_SCREENSHOT_DIR is not set");
        for (const bool cube : {false, true})
        {
            CAppFixture f(locale);
            QVERIFY(f.Start());
            CMainFrame& frame = f.Frame();
            frame.resize(1180, 780);
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            if (cube)
            {
                QVERIFY(f.App().ImportWordList(kWords, 2) > 100);
                frame.GenSettingPage()->SetSizes(5, 5, 5);
                frame.GenSettingPage()->SetMinutes(1);
                frame.GenSettingPage()->SetSequential(false);
                frame.SettingPage()->SetType(eTypeClassic);
                f.App().RunOptions().m_seed = 2;
                frame.OnCommand(ID_FILE_NEW);
                QTRY_VERIFY_WITH_TIMEOUT(!frame.IsGenerating(), 120000);
                QVERIFY(f.Doc().GetCrossword() != nullptr);
            }
            else
                QVERIFY(f.MakeCrossword(eTypeClassic));
            for (int i = 0; i < frame.TabView()->count(); ++i)
            {
                frame.TabView()->setCurrentIndex(i);
                if (auto* gl = dynamic_cast<CGLWindowBase*>(frame.TabView()->widget(i)))
                    QTRY_VERIFY(gl->HasOpenGL());
                QTest::qWait(200);
                const QImage shot = frame.grab().toImage();
                QWidget* page = frame.TabView()->currentWidget();
                const QRect tab(page->mapTo(&frame, QPoint(0, 0)), page->size());
                QVERIFY2(!OneColour(shot.copy(tab)), qPrintable(QString::number(i)));
                SaveScreenshot(&frame, QStringLiteral("program-%1-tab%2-%3")
                                           .arg(cube ? "cube" : "flat")
                                           .arg(i)
                                           .arg(code));
            }
        }
    }
};

CRUCINET_TEST_SUITE(GLWindowsTest);
#include "glwindows_test.moc"
