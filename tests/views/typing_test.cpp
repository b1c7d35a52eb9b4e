// What the crossword windows take when a person types: a letter of the
// crossword's code page or whatever its solution holds, never a digit, a
// punctuation mark or a symbol that no word holds; and a letter that the
// character table spells out (Ä as AE in German) only where the solution
// holds it, else the status bar says how the puzzle writes it. One table of
// keys runs through the flat view, the OpenGL windows and the letter table
// of a number crossword, for every type (offscreen: the OpenGL windows are
// never shown, their keys need no context). The word list's number column
// says what it holds.
#include <memory>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "appviews/appcwglview.h"
#include "appviews/appcwview.h"
#include "appviews/appgridview.h"
#include "appviews/applistctrlview.h"
#include "appviews/gl3dview.h"
#include "dict/chartable.h"
#include "lang/langpack.h"
#include "viewfixture.h"

Q_DECLARE_METATYPE(TCNType)

namespace
{

// CAT across and C7P down from the corner, so the solution holds a digit;
// with umlaut, CÄT across. A German puzzle has locale 1031.
void BuildPuzzle(CCW& cw, TCNType type, bool german, bool umlaut)
{
    Build(cw, type, 5, 5, 1,
          {{umlaut ? "C\xC4T" : "CAT", {0, 0, 0}, eOrRight, "across", 1},
           {"C7P", {0, 0, 0}, eOrDown, "down", 1}});
    cw.SetLCID(german ? 1031 : 1033);
    if (type == eTypeZahlen)
        SetAlphabet(cw);
}

// What the solver has in the corner cell, as text ("" when nothing).
QString Corner(CCW& cw, const CCNCodePage& codePage)
{
    const tagLetter* letter = cw.GetLetterFromArray(CNPoint(0, 0, 0));
    if (letter == nullptr || letter->m_typed == ' ' || letter->m_typed == 0)
        return QString();
    return QString(codePage.ToUnicode(letter->m_typed));
}

// Saves a picture of w as <CRUCINET_VIEW_SHOTS>/<name>.png when that
// variable names a directory.
void SaveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("CRUCINET_VIEW_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void Press(QWidget* w, const QString& text)
{
    const QChar upper = text.at(0).toUpper();
    const Qt::Key key = upper.unicode() < 0x100 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, w, key, text, Qt::NoModifier);
}

} // namespace

class CTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keys_data();
    void keys();
    void spaceClears();
    void listSaysWhatItsNumbersAre();

private:
    CLangPack m_pack;
    CDocumentSettings m_settings;
    CCharTable m_table;
    std::unique_ptr<CFixedViewFrame> m_frame;
    CFixedGLViewFrame m_gl;
};

void CTypingTest::initTestCase()
{
    QVERIFY(m_pack.LoadFromFile(CRUCINET_SOURCE_DIR "/lang/CNLangEN.txt"));
    QVERIFY(m_table.Load(CRUCINET_SOURCE_DIR "/data/Crucinet.ch"));
    m_frame = std::make_unique<CFixedViewFrame>(&m_pack, &m_settings);
    m_frame->m_charTable = &m_table;
}

void CTypingTest::keys_data()
{
    QTest::addColumn<TCNType>("type");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("umlaut"); // the solution holds Ä
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // in the corner; "" nothing
    QTest::addColumn<QString>("hint"); // "" none

    const QString sharpS = QString(QChar(0xDF));
    const QString aUmlaut = QString(QChar(0xE4));
    for (const TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn})
    {
        const QByteArray name = type == eTypeClassic  ? "classic"
                                : type == eTypeZahlen ? "number"
                                                      : "fill-in";
        auto row = [&](const char* what) -> QTestData&
        { return QTest::newRow(name + ", " + what); };
        row("small letter") << type << false << false << "a"
                            << "A"
                            << "";
        row("capital") << type << false << false << "Q"
                       << "Q"
                       << "";
        row("digit") << type << false << false << "5"
                     << ""
                     << "";
        row("digit of the solution") << type << false << false << "7"
                                     << "7"
                                     << "";
        row("hyphen") << type << false << false << "-"
                      << ""
                      << "";
        row("full stop") << type << false << false << "."
                         << ""
                         << "";
        row("dollar") << type << false << false << "$"
                      << ""
                      << "";
        row("euro sign") << type << false << false << QString(QChar(0x20AC)) << ""
                         << "";
        row("umlaut, English puzzle")
            << type << false << false << aUmlaut << QString(QChar(0xC4)) << "";
        row("umlaut, German puzzle") << type << true << false << aUmlaut << ""
                                     << "AE";
        row("sharp s, German puzzle") << type << true << false << sharpS << ""
                                      << "SS";
        row("umlaut of the solution")
            << type << true << true << aUmlaut << QString(QChar(0xC4)) << "";
    }
    // a word search is marked, never typed: no letter, no hint
    QTest::newRow("word search, letter") << eTypeKreuz << false << false << "c"
                                         << ""
                                         << "";
    QTest::newRow("word search, umlaut") << eTypeKreuz << true << false << aUmlaut << ""
                                         << "";
}

void CTypingTest::keys()
{
    QFETCH(TCNType, type);
    QFETCH(bool, german);
    QFETCH(bool, umlaut);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, hint);

    auto check = [&](const char* where, CCW& cw, const CCNCodePage& codePage)
    {
        const QByteArray what = QByteArray(where) + ": " + typed.toUtf8();
        QVERIFY2(Corner(cw, codePage) == kept, what + " kept " + Corner(cw, codePage).toUtf8());
        // the hint names the letter and how the puzzle writes it
        const QString shown = QString::fromStdString(m_frame->m_statusHint);
        QVERIFY2(hint.isEmpty() ? shown.isEmpty()
                                : shown.contains(hint) && shown.contains(typed.at(0).toUpper()),
                 what + " hint " + shown.toUtf8());
        m_frame->m_statusHint.clear();
    };

    // each window on a puzzle of its own, the key sent where it goes
    auto typeInto =
        [&](const char* where, CDocViewWindow& window, QWidget& keys, const CCNCodePage& codePage)
    {
        CCW cw;
        BuildPuzzle(cw, type, german, umlaut);
        window.AttachCW(&cw, true);
        if (auto* table = dynamic_cast<CAppGridView*>(&window))
            table->Control().setCurrentCell(0, 1); // the letter of number 1, C
        Press(&keys, typed);
        check(where, cw, codePage);
        window.DetachCW();
    };
    CAppCWView flat(*m_frame);
    typeInto("flat view", flat, flat, flat.View().GetCodePage());
    CAppCWGLView board(*m_frame, m_gl);
    typeInto("OpenGL view", board, board, board.View().GetCodePage());
    CGL3DView cube(*m_frame, m_gl);
    typeInto("3-D view", cube, cube, cube.View().GetCodePage());
    if (type == eTypeZahlen)
    {
        CAppGridView table(*m_frame);
        typeInto("letter table", table, table.Control(), table.Grid().GetCodePage());
    }
}

// A space is no letter but the empty cell: it clears, in the grid as in the
// letter table.
void CTypingTest::spaceClears()
{
    CCW cw;
    BuildPuzzle(cw, eTypeZahlen, false, false);
    CAppCWView view(*m_frame);
    view.AttachCW(&cw, true);
    CAppGridView table(*m_frame);
    table.AttachCW(&cw, true);
    const CCNCodePage& codePage = view.View().GetCodePage();

    Press(&view, "x");
    QCOMPARE(Corner(cw, codePage), QStringLiteral("X"));
    view.View().MoveFocusLeft();
    Press(&view, " ");
    QCOMPARE(Corner(cw, codePage), QString());

    table.Control().setCurrentCell(0, 1);
    Press(&table.Control(), "k");
    QCOMPARE(Corner(cw, codePage), QStringLiteral("K"));
    Press(&table.Control(), " ");
    QCOMPARE(Corner(cw, codePage), QString());
    QVERIFY(m_frame->m_statusHint.empty());
    table.DetachCW();
    view.DetachCW();
}

void CTypingTest::listSaysWhatItsNumbersAre()
{
    for (const char* code : {"EN", "GE"})
    {
        CLangPack pack;
        QVERIFY(pack.LoadFromFile(CRUCINET_SOURCE_DIR "/lang/CNLang" + std::string(code) + ".txt"));
        CFixedViewFrame frame(&pack, &m_settings);
        CAppListCtrlView list(frame);
        list.resize(320, 240);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTreeWidget& control = list.Control();
        for (const TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
        {
            CCW cw;
            BuildFlat(cw, type);
            list.AttachCW(&cw, true);
            const bool lengths = type == eTypeFillIn || type == eTypeKreuz;
            QTreeWidgetItem* header = control.headerItem();
            if (std::string(code) == "EN")
                QCOMPARE(header->text(1),
                         lengths ? QStringLiteral("Letters") : QStringLiteral("No."));
            QCOMPARE(header->toolTip(1).isEmpty(), !lengths);
            // CUP, the second word: number 1 as a clue, three letters as a word
            QCOMPARE(control.topLevelItem(1)->text(1),
                     lengths ? QStringLiteral("3") : QStringLiteral("1"));
            // the header is not cut
            QVERIFY(control.header()->sectionSize(1) >= control.header()->sectionSizeHint(1));
            SaveShot(&list, QStringLiteral("wordlist-%1-%2").arg(type).arg(QLatin1String(code)));
            list.DetachCW();
        }
    }
}

QTEST_MAIN(CTypingTest)
#include "typing_test.moc"
