// The reusable widgets, the font conversion and the generation clock.
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "appfixture.h"
#include "controls/colorbutton.h"
#include "controls/numberedit.h"
#include "controls/rollupctrl.h"
#include "controls/workpane.h"
#include "fonts/qfontrecord.h"
#include "shell/genclock.h"

// These tests create their objects directly, without a CAppFixture.
class ControlsTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each test function and data row, which renews the warning patterns
    // each time.
    void init() { FailOnBadConnections(); }

    // Typed values outside the range are corrected at once and selected.
    void NumberEditCorrectsWhileTyping_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << 50 << "0"
                              << "1" << 1;
        QTest::newRow("above the size limit") << 50 << "75"
                                              << "50" << 50;
        QTest::newRow("above the minutes limit") << 1000 << "1001"
                                                 << "1000" << 1000;
        QTest::newRow("inside") << 50 << "12"
                                << "12" << 12;
        QTest::newRow("letters after digits") << 50 << "7x"
                                              << "7" << 7;
        QTest::newRow("letters only") << 50 << "abc"
                                      << "1" << 1;
    }
    // The keys go to a field showing a selected 5, so the first one replaces it. With the limit
    // 50, "75" passes through 7, which fits, and is corrected to 50 at the second digit.
    void NumberEditCorrectsWhileTyping()
    {
        QFETCH(int, high);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        QWidget window;
        CNumberEdit edit(1, high, &window);
        edit.setValue(5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.TypedValue(), value);
        // True when the field shows something other than what was typed: "75" became "50", and
        // "7x" lost its letter. Only "12" skips this part.
        if (shown != typed.left(shown.size()) || shown.size() < typed.size())
        {
            // the correction is selected: the next digit replaces it
            QTRY_COMPARE(edit.findChild<QLineEdit*>()->selectedText(), shown);
            QTest::keyClick(&edit, Qt::Key_3);
            QCOMPARE(edit.text(), QStringLiteral("3"));
        }
    }

    void NumberEditEmptyMeansZeroUntilLeft()
    {
        // An emptied field reads as 0, outside the range 1 to 50, so that a person can clear it
        // and type anew. Interpreting the text brings the value back into range; which value it
        // takes is left open here.
        CNumberEdit edit(1, 50);
        edit.setValue(9);
        edit.findChild<QLineEdit*>()->clear();
        QCOMPARE(edit.TypedValue(), 0);
        edit.interpretText();
        QVERIFY(edit.value() >= 1);
    }

    void RollupPagesExpandAndCollapse()
    {
        CRollupCtrl rollup;
        rollup.resize(220, 400);
        auto* a = new QWidget;
        a->setMinimumHeight(100);
        auto* b = new QWidget;
        b->setMinimumHeight(100);
        QCOMPARE(rollup.AddPage(QStringLiteral("A"), a, true), 0);
        QCOMPARE(rollup.AddPage(QStringLiteral("B"), b, false), 1);
        rollup.show();
        // Visibility of a page counts only once its parent is shown, so the checks wait for the
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&rollup));
        QVERIFY(a->isVisible());
        QVERIFY(!b->isVisible());
        QSignalSpy spy(&rollup, &CRollupCtrl::PageExpanded);
        // the header is a button: the keyboard opens the page
        auto* header = rollup.findChild<QToolButton*>(QStringLiteral("RollupHeader1"));
        QVERIFY(header != nullptr);
        header->setFocus();
        QTest::keyClick(header, Qt::Key_Space);
        QVERIFY(b->isVisible());
        QCOMPARE(spy.count(), 1);
        rollup.ExpandPage(0, false);
        QVERIFY(!a->isVisible());
        QVERIFY(!rollup.IsPageExpanded(0));
        // Index 2 is one past the last page and gives null.
        QCOMPARE(rollup.Page(2), nullptr);
        rollup.ExpandPage(7, true); // no page 7: nothing happens
    }

    void WorkPaneSwitchesPages()
    {
        CWorkPane pane(QStringLiteral("Pane"));
        auto* one = new QWidget;
        auto* two = new QWidget;
        pane.AddPage(one, QStringLiteral("One"));
        pane.AddPage(two, QStringLiteral("Two"));
        pane.SetActivePage(1);
        QCOMPARE(pane.ActivePage(), 1);
        // An index without a page leaves the active one unchanged.
        pane.SetActivePage(5);
        QCOMPARE(pane.ActivePage(), 1);
        // The removed page goes back to the caller, which deletes it below; the page still in the
        // pane is not deleted here.
        pane.RemovePage(one);
        QCOMPARE(pane.PageCount(), 1);
        delete one;
    }

    void ColorButtonKeepsColorRefs()
    {
        // The record keeps red in the lowest byte and blue in the third, the reverse of the usual
        // RRGGBB notation: red 0x11, green 0x22, blue 0x33 become 0x00332211.
        QCOMPARE(ColorRefFromQColor(QColor(0x11, 0x22, 0x33)), 0x00332211u);
        QCOMPARE(QColorFromColorRef(0x00FF0000u), QColor(Qt::blue));
        CColorButton button;
        QSignalSpy spy(&button, &CColorButton::ColorChanged);
        button.SetColor(0xFF123456u); // the high byte is no colour
        QCOMPARE(button.Color(), 0x00123456u);
        // Setting the colour from code sends no signal; choosing it from the menu does.
        QCOMPARE(spy.count(), 0);
        // a palette entry of the menu
        QAction* red = button.menu()->actions().value(4);
        QVERIFY(red != nullptr);
        red->trigger();
        QCOMPARE(button.Color(), 0x000000FFu);
        QCOMPARE(spy.count(), 1);
    }

    // Records that come from QFont unchanged keep every byte; changes keep
    // the character set and the sign of the height.
    void FontRecordsSurviveQFont_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("italic");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<QString>("face");
        // The sign of the height carries meaning: negative is a character height in pixels,
        // positive a cell height, zero the default size.
        QTest::newRow("view font") << -32 << 0 << 0 << 0 << "Arial";
        QTest::newRow("bold italic Cyrillic") << -13 << 700 << 1 << 204 << "DejaVu Sans";
        QTest::newRow("cell height") << 20 << 400 << 0 << 238 << "Liberation Serif";
        QTest::newRow("default size") << 0 << 0 << 0 << 1 << "";
    }
    void FontRecordsSurviveQFont()
    {
        QFETCH(int, height);
        QFETCH(int, weight);
        QFETCH(int, italic);
        QFETCH(int, charSet);
        QFETCH(QString, face);
        CFontRecord r;
        r.m_height = height;
        r.m_weight = weight;
        r.m_italic = static_cast<uint8_t>(italic);
        r.m_charSet = static_cast<uint8_t>(charSet);
        // QFont has no place for the escapement, so it can only come back from the record given as
        // the base.
        r.m_escapement = 900;
        r.m_faceName = face.toStdString();
        const QFont font = QFontFromRecord(r);
        QCOMPARE(font.italic(), italic != 0);
        if (height < 0)
            QCOMPARE(font.pixelSize(), -height);
        // The old record is passed along with the font, and the comparison covers the whole
        // record, not just what QFont holds.
        QVERIFY(RecordFromQFont(font, r, 96) == r);

        QFont bigger = font;
        // 24 points * 96 / 72 = 32 pixels.
        bigger.setPointSize(24); // 32 pixels at 96 dpi
        const CFontRecord changed = RecordFromQFont(bigger, r, 96);
        QCOMPARE(changed.m_charSet, r.m_charSet);
        QCOMPARE(changed.m_escapement, 900);
        // A cell height must stay positive, but its exact value depends on the font's metrics, so
        // only the sign is checked. The zero height takes the other branch and becomes -32.
        if (height > 0)
            QVERIFY(changed.m_height > 0);
        else
            QCOMPARE(changed.m_height, -32);
    }

    void LongFaceNamesAreCutAtACharacter()
    {
        QFont font;
        // Each umlaut takes two bytes, so a cut at byte 31 would split the sixteenth; the name has
        // to end at 30.
        font.setFamily(QStringLiteral("Ääääääääääääääää Ä")); // 35 bytes in UTF-8
        const CFontRecord r = RecordFromQFont(font, CFontRecord(), 96);
        QVERIFY(r.m_faceName.size() <= 31);
        // Half a character would turn into a replacement character on the way through QString, and
        // the two strings would differ.
        QVERIFY(QString::fromStdString(r.m_faceName).toUtf8().toStdString() == r.m_faceName);
    }

    // Whole seconds, the remainder carried; the wall clock plays no part.
    void GenerationClockCountsWholeSeconds()
    {
        using namespace std::chrono;
        // The clock reads this variable through the lambda, so the test moves time on without
        // waiting.
        steady_clock::time_point now{};
        CGenerationClock clock([&now] { return now; });
        QCOMPARE(clock.Tick(), 0); // not running
        clock.Start();
        now += milliseconds(2500);
        // 2500 ms give 2 seconds and carry 500; with 600 more that is 1100, so 1 second and 100
        // carried; 900 more make exactly 1 second with nothing left. The total is 4.
        QCOMPARE(clock.Tick(), 2);
        now += milliseconds(600);
        QCOMPARE(clock.Tick(), 1);
        now += milliseconds(900);
        QCOMPARE(clock.Tick(), 1);
        QCOMPARE(clock.TotalSeconds(), 4);
        now += hours(30); // a day and more: still the plain difference
        QCOMPARE(clock.Tick(), 30 * 3600);
        // Time that passes after Stop is not counted, but the total stays until Reset.
        clock.Stop();
        now += seconds(50);
        QCOMPARE(clock.TotalSeconds(), 4 + 30 * 3600);
        QCOMPARE(clock.Tick(), 0);
        clock.Reset();
        QCOMPARE(clock.TotalSeconds(), 0);
    }
};

// Registers the class under its own name, which is also the argument that makes main run this
// suite alone.
CRUCINET_TEST_SUITE(ControlsTest);
#include "controls_test.moc"
