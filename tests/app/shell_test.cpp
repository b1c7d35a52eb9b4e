// Start-up, settings, language, main window, tab view and the dialogs of the
// desktop program.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "appfixture.h"
#include "appviews/viewbar.h"
#include "controls/numberedit.h"
#include "controls/rollupctrl.h"
#include "controls/workpane.h"
#include "document/crucinetdoc.h"
#include "document/settingsrecord.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "profile/profile.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/customizedlg.h"
#include "shell/guidewindow.h"
#include "shell/mainframe.h"
#include "shell/recentfiles.h"
#include "shell/settingdlg.h"
#include "shell/texts.h"
#include "shell/viewlayoutdlg.h"

namespace
{

// Reads the record straight from the configuration file, past the program's own decoding. A
// missing key gives an empty array, which then fails the comparison with the expected bytes.
QByteArray StoredRecord(const QString& configFile)
{
    QSettings settings(configFile, QSettings::IniFormat);
    return settings.value(QStringLiteral("Settings/CrucientData")).toByteArray();
}

// The local QSettings writes its changes out when it is destroyed, so the record is in the file
// before the function returns and a program started next finds it. The length is passed along
// because the record is binary and may hold zero bytes.
void StoreRecord(const QString& configFile, const std::vector<unsigned char>& bytes)
{
    QSettings settings(configFile, QSettings::IniFormat);
    settings.setValue(
        QStringLiteral("Settings/CrucientData"),
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
}

std::vector<unsigned char> Bytes(const QByteArray& a)
{
    return std::vector<unsigned char>(a.begin(), a.end());
}

// Runs check on the next modal dialog once it is shown.
void OnNextDialog(std::function<void(QWidget*)> check)
{
    // To be called before the command that opens the dialog: the timer fires inside the dialog's
    // own event loop, while the command is still waiting. The check therefore has to close the
    // dialog, or the command does not return to the test.
    QTimer::singleShot(0,
                       [check]
                       {
                           QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
                           check(QApplication::activeModalWidget());
                       });
}

// A menu entry's text as the menu shows it: "&x" underlines x, "&&" is "&".
QString ShownText(const QString& text)
{
    // An ampersand is dropped and the character after it is copied whatever it is, so "&1
    // Tom&&Jerry" gives "1 Tom&Jerry". The second ampersand of a pair is not looked at again, and
    // one at the very end of the text is kept.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// Types text key by key as an input method would, characters beyond ASCII
// included.
void TypeText(QWidget* w, const QString& text)
{
    // The key code is unknown and the text carries the character, so a widget has to go by the
    // text of the event. One event pair is sent for each UTF-16 unit; a character beyond the basic
    // plane would arrive as two halves. sendEvent delivers at once, so the widget has handled
    // everything on return.
    for (const QChar c : text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

int CountMessages(const CAppFixture& f, int id)
{
    int n = 0;
    for (const CAppFixture::CShownMessage& m : f.m_messages)
        n += m.m_id == id ? 1 : 0;
    return n;
}

// Shows the main window at a size a person would use, active, so that it
// has the keyboard.
bool ShowActive(CMainFrame& frame)
{
    frame.resize(1000, 700);
    frame.show();
    frame.activateWindow();
    return QTest::qWaitForWindowActive(&frame);
}

// Builds a layout from pairs of view kind and floating flag. A default CTabLayout already has
// entries, as TabsFollowTheLayout shows, so the count is put to zero before the given ones are
// written from the front. A caller has to stay within the size of m_entries.
CTabLayout Layout(std::initializer_list<std::pair<int, bool>> entries)
{
    CTabLayout l;
    l.m_count = 0;
    for (const auto& e : entries)
    {
        l.m_entries[static_cast<size_t>(l.m_count)].m_kind = e.first;
        l.m_entries[static_cast<size_t>(l.m_count)].m_floating = e.second;
        ++l.m_count;
    }
    return l;
}

// The links and anchors of a document shown in a text browser.
struct CLinks
{
    QStringList m_hrefs; // in document order
    QStringList m_names; // in document order
};

// Walks the fragments of every block and collects link targets and anchor names. Qt splits a link
// into several fragments where its format changes, so a value already listed is skipped. Each
// value thus stands once, at the place where it first occurs, which lets the lists of two
// documents be compared directly.
CLinks LinksOf(const QTextDocument& doc)
{
    CLinks links;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
        {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            if (!format.anchorHref().isEmpty() && !links.m_hrefs.contains(format.anchorHref()))
                links.m_hrefs << format.anchorHref();
            for (const QString& name : format.anchorNames())
                if (!links.m_names.contains(name))
                    links.m_names << name;
        }
    return links;
}

// Where on the browser's viewport the link to href is drawn.
QPoint LinkPoint(QTextBrowser& browser, const QString& href)
{
    // Finds the first fragment that links to href. The result is in viewport coordinates and so
    // depends on the current scroll position. If no fragment links there the point is (-1, -1),
    // which lies outside the viewport, so the caller's check with contains() covers this case too.
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == href)
            {
                QTextCursor cursor(browser.document());
                // One position further than the start puts the cursor behind the link's first
                // character, so the point falls inside the link and not on its left edge.
                cursor.setPosition(it.fragment().position() + 1);
                return browser.cursorRect(cursor).center();
            }
    return QPoint(-1, -1);
}

// What a tooltip says beyond the name of its control and its keys: the
// sentence a person reads to learn what the control does.
QString WhatItDoes(const QString& tip, const QString& name, const QString& keys = QString())
{
    // The markup goes first, so that keys and name are found as plain text; then "(keys)" and the
    // name are cut out and the spaces left over are closed up. A tip "Save (Ctrl+S) Writes the
    // crossword" with the name "Save" leaves "Writes the crossword". Every occurrence of the name
    // is removed, also one inside the sentence.
    QString text = QTextDocumentFragment::fromHtml(tip).toPlainText();
    if (!keys.isEmpty())
        text.remove(QStringLiteral("(%1)").arg(keys));
    if (!name.isEmpty())
        text.remove(name);
    return text.simplified();
}

} // namespace

// Nearly every test starts a program of its own through CAppFixture, with its own configuration
// file, so that the tests do not depend on one another. Tests of what is kept close the window,
// stop the program and then either read the file or start the same fixture again, which finds the
// file the first run left. Messages and start-up errors are collected in the fixture and not
// shown, so a test can count them.
class ShellTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { FailOnBadConnections(); }

    // ---- settings record

    void FirstStartWritesTheDefaultRecord()
    {
        CAppFixture f;
        // A new fixture has no configuration file, so the record read at the end was written by
        // this run.
        QVERIFY(!QFile::exists(f.ConfigFile()));
        QVERIFY(f.Start());
        const GenerationSettings& s = f.App().Settings().m_document.m_generation;
        QCOMPARE(s.m_sizeX, 5);
        QCOMPARE(s.m_timeLimit, 300);
        f.Frame().close();
        f.Stop();
        const std::vector<unsigned char> stored = Bytes(StoredRecord(f.ConfigFile()));
        // The comparison is byte by byte with the encoding of an untouched record. It fails if the
        // pages change a value merely by showing it and giving it back at closing.
        QCOMPARE(stored, EncodeSettingsRecord(CSettingsRecord()));
        // and it decodes field by field
        CSettingsRecord decoded;
        const CSettingsReadResult r = DecodeSettingsRecord(stored.data(), stored.size(), decoded);
        QCOMPARE(r.m_status, ESettingsRead::eComplete);
        QCOMPARE(decoded.m_document.m_generation.m_bigTimeLimit, 120);
        QVERIFY(decoded.m_document.m_generation.m_sequential);
        QSettings settings(f.ConfigFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Settings/LastLangDLL")).toString(),
                 QStringLiteral("EN"));
        QCOMPARE(settings.value(QStringLiteral("Settings/DeleteWorkbarSettings")).toInt(), 0);
        QVERIFY(settings.contains(QStringLiteral("WorkSpace/State")));
    }

    void EveryFieldSurvivesAStartAndAClose()
    {
        // The values within a group differ, such as 12, 13 and 2 for the three sizes, so that two
        // fields exchanged on the way would show. The record is put into the file before the
        // start, as if an earlier run had left it.
        CAppFixture f;
        CSettingsRecord r;
        GenerationSettings& g = r.m_document.m_generation;
        g.m_sizeX = 12;
        g.m_sizeY = 13;
        g.m_sizeZ = 2;
        g.m_timeLimit = 600;
        g.m_bigTimeLimit = 540;
        g.m_searchWord = "SOMMER";
        g.m_type = eTypeFillIn;
        g.m_searchWordMode = 2;
        g.m_sequential = false;
        r.m_document.ViewFont.m_faceName = "DejaVu Serif";
        r.m_document.ViewFont.m_charSet = 204;
        r.m_document.LabelFont.m_height = 20;
        r.m_document.m_layoutTables[2] = Layout({{9, true}, {8, false}});
        r.m_display.GlColor4 = 0x00123456;
        r.m_display.Texture2 = "/home/u/Bilder/Holz.bmp";
        r.m_display.TextureTiling[3] = {7, 9};
        r.m_display.RandomWordCount = 1234;
        r.m_display.m_reservedFlag = false;
        r.m_display.ShowOption2 = false;
        r.m_mainDictionary = "English -> German";
        const std::vector<unsigned char> bytes = EncodeSettingsRecord(r);
        QDir().mkpath(QFileInfo(f.ConfigFile()).path());
        StoreRecord(f.ConfigFile(), bytes);

        QVERIFY(f.Start());
        QVERIFY(f.App().LoadSettingsRecord());
        // the pages show what was stored
        QCOMPARE(f.Frame().SettingPage()->Type(), 2);
        QCOMPARE(f.Frame().SettingPage()->Mode(), 2);
        QCOMPARE(f.Frame().SettingPage()->SearchWordEdit()->text(), QStringLiteral("SOMMER"));
        QCOMPARE(f.Frame().GenSettingPage()->X(), 12);
        // The page shows m_bigTimeLimit in minutes: 540 / 60 = 9. The other limit, 600, would have
        // given 10.
        QCOMPARE(f.Frame().GenSettingPage()->Minutes(), 9);
        QVERIFY(!f.Frame().GenSettingPage()->Sequential());
        f.Frame().close();
        f.Stop();
        // Closing encodes the record anew from the settings and the pages. Equal bytes mean that
        // no page has rounded, shortened or dropped what it was given, including the fields that
        // no page shows.
        QCOMPARE(Bytes(StoredRecord(f.ConfigFile())), bytes);

        // the command-line tool reads the same record
        QJsonObject json = CliSettings(f.ConfigFile());
        QCOMPARE(json[QStringLiteral("status")].toString(), QStringLiteral("complete"));
        QCOMPARE(json[QStringLiteral("fieldsRead")].toInt(), 58);
        const QJsonObject values = json[QStringLiteral("values")].toObject();
        QCOMPARE(values[QStringLiteral("m_sizeX")].toInt(), 12);
        QCOMPARE(values[QStringLiteral("m_searchWord")].toString(), QStringLiteral("SOMMER"));
        QCOMPARE(values[QStringLiteral("ViewFont")].toObject()[QStringLiteral("charSet")].toInt(),
                 204);
        QCOMPARE(values[QStringLiteral("Texture2")].toString(),
                 QStringLiteral("/home/u/Bilder/Holz.bmp"));
        QVERIFY(values[QStringLiteral("layouts")]
                    .toArray()[2]
                    .toArray()[0]
                    .toObject()[QStringLiteral("floating")]
                    .toBool());
        QCOMPARE(values[QStringLiteral("RandomWordCount")].toInt(), 1234);

        // and names what it refused
        r.m_document.m_generation.m_sizeX = 999;
        StoreRecord(f.ConfigFile(), EncodeSettingsRecord(r));
        json = CliSettings(f.ConfigFile());
        QCOMPARE(json[QStringLiteral("rejected")].toArray(), QJsonArray({26}));
        QCOMPARE(json[QStringLiteral("values")].toObject()[QStringLiteral("m_sizeX")].toInt(), 5);
    }

    void DamagedRecordsStartWithSoundSettings()
    {
        // spoil changes the finished bytes. The "hostile" case needs values that are well encoded
        // but out of range, so it sets them in the record before encoding and its spoil does
        // nothing.
        struct Case
        {
            const char* name;
            std::function<void(std::vector<unsigned char>&)> spoil;
        };
        // The first byte holds the version. The cut at 170 bytes lies behind m_sizeY, which has
        // offset 155 in a record with default texts (see kOddByte), so this field is still read
        // from the shortened record.
        const Case cases[] = {
            {"version 19", [](std::vector<unsigned char>& b) { b[0] = 19; }},
            {"cut short", [](std::vector<unsigned char>& b) { b.resize(170); }},
            {"hostile", [](std::vector<unsigned char>&) {}},
            {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
        };
        for (const Case& c : cases)
        {
            CAppFixture f;
            CSettingsRecord r;
            r.m_document.m_generation.m_sizeY = 7;
            if (std::string(c.name) == "hostile")
            {
                r.m_document.m_generation.m_type = TCNType(9);
                r.m_document.m_generation.m_sizeX = 999;
                r.m_document.m_generation.m_searchWord = std::string(40, 'Q');
                r.m_document.m_layoutTables[0] = Layout({{42, false}, {9, true}});
            }
            std::vector<unsigned char> bytes = EncodeSettingsRecord(r);
            c.spoil(bytes);
            QDir().mkpath(QFileInfo(f.ConfigFile()).path());
            StoreRecord(f.ConfigFile(), bytes);
            QVERIFY2(f.Start(), c.name);
            const GenerationSettings& s = f.App().Settings().m_document.m_generation;
            QVERIFY2(IsGenerationValid(s), c.name);
            QVERIFY2(IsLayoutValid(f.App().Settings().m_document.m_layoutTables[0]), c.name);
            // With a foreign version or no bytes nothing of the record is used and m_sizeY is the
            // default 5. The other two cases keep its stored 7: a bad field or a missing end does
            // not cost the good fields.
            const bool versionKept =
                std::string(c.name) != "version 19" && std::string(c.name) != "empty";
            QCOMPARE(s.m_sizeY, versionKept ? 7 : 5);
            QCOMPARE(f.Frame().GenSettingPage()->Y(), s.m_sizeY);
            // The layout that was read is also put to use, so that an entry the check let through,
            // such as kind 42, would have its effect here.
            f.Frame().TabView()->RebuildTabs(f.App().Settings().m_document.m_layoutTables[0]);
            f.Frame().close();
            f.Stop();
            // what is written back is sound
            const std::vector<unsigned char> stored = Bytes(StoredRecord(f.ConfigFile()));
            CSettingsRecord decoded;
            QCOMPARE(DecodeSettingsRecord(stored.data(), stored.size(), decoded).m_status,
                     ESettingsRead::eComplete);
            QVERIFY(decoded.m_document.m_generation.m_searchWord.size() <= 15);
        }
    }

    // A start that fails writes nothing over the user's record.
    void FailedStartKeepsTheRecord()
    {
        // The empty list of packs leaves the program without a language file, which makes the
        // start fail.
        CAppFixture f("de_DE.UTF-8", {});
        const std::vector<unsigned char> bytes = EncodeSettingsRecord(CSettingsRecord());
        std::vector<unsigned char> odd = bytes;
        // This turns m_sizeY from 5 into 9. With an untouched default record the test could not
        // tell a file left alone from one overwritten with defaults.
        odd[kOddByte] = 9; // some other value the user had
        QDir().mkpath(QFileInfo(f.ConfigFile()).path());
        StoreRecord(f.ConfigFile(), odd);
        QVERIFY(!f.Start());
        QCOMPARE(f.m_startupErrors.size(), 1);
        QCOMPARE(f.m_startupErrors.first(),
                 QStringLiteral("Any language file 'CNLangXX.txt' could not be found!"));
        f.Stop();
        // Stop comes after a start that did not succeed, so this also covers the writing that
        // belongs to an orderly end.
        QCOMPARE(Bytes(StoredRecord(f.ConfigFile())), odd);
    }

    void CloseReplacesBadSizesSilently()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        // The number fields are emptied through the line edit inside them, as a person would leave
        // them. Closing may neither ask nor store a zero: the values from before, 5 and 120, stay
        // in the record. ReadSettingsChecksSizes has the opposite case, where an empty size is
        // refused with a message.
        f.Frame().GenSettingPage()->SizeEdit(0)->findChild<QLineEdit*>()->clear();
        f.Frame().GenSettingPage()->MinutesEdit()->findChild<QLineEdit*>()->clear();
        QVERIFY(f.Frame().close());
        QVERIFY(f.m_messages.empty());
        f.Stop();
        const std::vector<unsigned char> stored = Bytes(StoredRecord(f.ConfigFile()));
        CSettingsRecord decoded;
        DecodeSettingsRecord(stored.data(), stored.size(), decoded);
        QCOMPARE(decoded.m_document.m_generation.m_sizeX, 5);
        QCOMPARE(decoded.m_document.m_generation.m_bigTimeLimit, 120);
    }

    // ---- language

    void LanguageFollowsTheLocale_data()
    {
        // The rows go down the order of choice: the pack of the locale's language whatever the
        // country, else English, else the pack that is there. So pt_BR gives EN when both packs
        // are installed and GE when that is the only one.
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("packs");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8") << QStringList{"EN", "GE"} << "GE";
        QTest::newRow("Austrian") << QByteArray("de_AT") << QStringList{"EN", "GE"} << "GE";
        QTest::newRow("German, English pack only")
            << QByteArray("de_DE.UTF-8") << QStringList{"EN"} << "EN";
        QTest::newRow("POSIX") << QByteArray("C") << QStringList{"EN", "GE"} << "EN";
        QTest::newRow("Portuguese") << QByteArray("pt_BR.UTF-8") << QStringList{"EN", "GE"} << "EN";
        QTest::newRow("Portuguese, German pack only")
            << QByteArray("pt_BR.UTF-8") << QStringList{"GE"} << "GE";
    }
    void LanguageFollowsTheLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, packs);
        QFETCH(QString, loaded);
        CAppFixture f(locale, packs);
        QVERIFY(f.Start());
        QCOMPARE(QString::fromStdString(f.App().LanguageCode()), loaded);
        // The number belongs to the pack that was loaded, not to the locale: 1 for German, 2 for
        // English.
        QCOMPARE(f.App().LanguageId(), loaded == "GE" ? 1 : 2);
        QCOMPARE(f.Frame().menuBar()->actions().first()->text(),
                 loaded == "GE" ? QStringLiteral("&Datei") : QStringLiteral("&File"));
        f.Stop();
        QSettings settings(f.ConfigFile(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Settings/LastLangDLL")).toString(), loaded);
    }

    void BrokenPackIsReported()
    {
        // The fixture installs no pack, and the test puts a file in its place before the start. A
        // pack that is found but cannot be read is told differently from no pack at all, which
        // FailedStartKeepsTheRecord covers.
        CAppFixture f("en_US.UTF-8", {});
        QFile pack(f.DataDirectory() + QStringLiteral("/lang/CNLangEN.txt"));
        QVERIFY(pack.open(QIODevice::WriteOnly));
        pack.write("this is no pack\n");
        pack.close();
        QVERIFY(!f.Start());
        // value(0) gives an empty string when no error was noted, so the check fails instead of
        // reading past the list.
        QVERIFY(f.m_startupErrors.value(0).startsWith(
            QStringLiteral("Unable to load language file 'CNLangXX.txt'!")));
    }

    // A new language discards the saved bar layout once.
    void LanguageChangeResetsTheWorkspaceOnce()
    {
        CAppFixture f("en_US.UTF-8");
        QVERIFY(f.Start());
        // The hidden toolbar is the mark to look for later: still hidden means the saved layout
        // was used, visible means it was discarded. isVisibleTo asks whether the bar would show if
        // the window did, so the answer does not depend on the window being on the screen.
        f.Frame().ToolBar(194)->hide();
        f.Frame().close();
        f.Stop();
        QVERIFY(f.Start());
        QVERIFY(!f.Frame().ToolBar(194)->isVisibleTo(&f.Frame())); // same language: kept
        f.Frame().close();
        f.Stop();
        // The language changes between two starts of the same fixture, so the new program meets a
        // workspace that was saved under the old one.
        qputenv("LANG", "de_DE.UTF-8");
        QVERIFY(f.Start());
        QVERIFY(f.Frame().ToolBar(194)->isVisibleTo(&f.Frame())); // new language: reset
        QCOMPARE(QString::fromStdString(f.App().LanguageCode()), QStringLiteral("GE"));
    }

    // ---- profile

    void ProfileValuesAreRangeChecked()
    {
        // A value that is no number and one outside its range both give the default, not the
        // nearest bound: 100000 with the range 1 to 100 gives 1 and not 100. A value within its
        // range, such as 120 in 0 to 10000, comes back as stored, and a missing key gives the
        // default 4.
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/p.conf");
        {
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("Settings/PreviewTextreTileX"), QStringLiteral("abc"));
            s.setValue(QStringLiteral("Settings/PreviewTextreTileY"), 100000);
            s.setValue(QStringLiteral("Settings/Top_Height"), 120);
        }
        // The inner block has ended, so its QSettings has written the file before the profile
        // opens it.
        CProfile p(path);
        QCOMPARE(
            p.GetInt(QStringLiteral("Settings"), QStringLiteral("PreviewTextreTileX"), 1, 1, 100),
            1);
        QCOMPARE(
            p.GetInt(QStringLiteral("Settings"), QStringLiteral("PreviewTextreTileY"), 1, 1, 100),
            1);
        QCOMPARE(p.GetInt(QStringLiteral("Settings"), QStringLiteral("Top_Height"), 0, 0, 10000),
                 120);
        QCOMPARE(p.GetInt(QStringLiteral("Settings"), QStringLiteral("Missing"), 4, 0, 10), 4);
    }

    // Paths with '/' are keys of "Fonts", not groups.
    void FontKeysSurviveSlashes()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/p.conf");
        // QSettings treats '/' as a group separator, ignores a leading one and joins repeated
        // ones, so without escaping these two paths would become the same key. FontKey writes each
        // slash as %2F, which keeps them apart.
        const std::string a = "/usr/share/crucinet/data/wordnet-en.key";
        const std::string b = "usr/share//crucinet/data/wordnet-en.key"; // differs from a
        QCOMPARE(CProfile::FontKey(a),
                 QStringLiteral("%2Fusr%2Fshare%2Fcrucinet%2Fdata%2Fwordnet-en.key"));
        std::vector<unsigned char> record(60, 0);
        record[0] = 0xF3;
        {
            CProfile p(path);
            QVERIFY(p.WriteFontRecord(a, record));
            // A font record has exactly 60 bytes; one of 59 is refused and nothing is stored. The
            // later search for b therefore has to fail, and would succeed only if b were taken for
            // a.
            QVERIFY(!p.WriteFontRecord(b, std::vector<unsigned char>(59, 0)));
        }
        CProfile p(path);
        std::vector<unsigned char> out;
        QVERIFY(p.GetBinary("Fonts", a, out));
        QCOMPARE(out, record);
        QVERIFY(!p.GetBinary("Fonts", b, out));
        QSettings raw(path, QSettings::IniFormat);
        raw.beginGroup(QStringLiteral("Fonts"));
        // No child groups and a single key: the escaped path is one flat entry of "Fonts".
        QCOMPARE(raw.childGroups(), QStringList());
        QCOMPARE(raw.childKeys().size(), 1);
    }

    // ---- main window

    void WindowTitleNamesDocumentAndType()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        // "[*]" is Qt's place holder for the mark of a modified document. windowTitle() returns it
        // as written and the window system shows the mark or nothing, so the modified state has to
        // be asked with isWindowModified.
        QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Untitled[*] - Crucinet"));
        f.Frame().SetTitleForType(eTypeKreuz);
        QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Untitled[*] - Crucinet - Word search"));
        f.Doc().SetModifiedFlag(true);
        // The window takes the document's flag over when the commands are updated, not at the
        // moment the flag is set.
        f.Frame().UpdateCommands();
        QVERIFY(f.Frame().isWindowModified());
    }

    void CommandsAreEnabledAsTheStateAllows()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.UpdateCommands();
        // The actions hold the state of the last UpdateCommands, so after every change that call
        // has to come before the next question.
        auto enabled = [&](int id) { return frame.Commands().Action(id)->isEnabled(); };
        QVERIFY(enabled(ID_FILE_NEW));
        QVERIFY(enabled(ID_GENERATE));
        QVERIFY(!enabled(ID_STOP));
        QVERIFY(!enabled(ID_FILE_SAVE)); // no crossword yet
        QVERIFY(!enabled(ID_STATISTICS));
        QVERIFY(enabled(ID_VIEW_LAYOUT));
        QVERIFY(!enabled(ID_SHOW_LETTERS)); // no view with the focus handles it
        QVERIFY(!enabled(ID_ZOOM_IN));
        QVERIFY(!frame.ZoomBox()->isEnabled());
        QVERIFY(frame.Commands().Action(ID_VIEW_OPTION_PANE)->isChecked());
        // The solving bar starts shown and its command toggles it, so one call has to leave the
        // action unchecked.
        frame.OnCommand(ID_VIEW_SOLVING_BAR);
        frame.UpdateCommands();
        QVERIFY(!frame.Commands().Action(ID_VIEW_SOLVING_BAR)->isChecked());
        // The box lists its 14 steps from the largest to the smallest, which the first and the
        // last entry pin down.
        QCOMPARE(frame.ZoomBox()->count(), 14);
        QCOMPARE(frame.ZoomBox()->itemText(0), QStringLiteral("500%"));
        QCOMPARE(frame.ZoomBox()->itemText(13), QStringLiteral("10%"));
        // the standard shortcuts
        QCOMPARE(frame.Commands().Action(ID_FILE_NEW)->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(frame.Commands().Action(ID_FILE_SAVE_AS)->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(frame.Commands().Action(ID_APP_EXIT)->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Q")));
        QCOMPARE(frame.Commands().Action(ID_HELP)->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void EveryControlHasATextForAssistiveTools()
    {
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
        {
            CAppFixture f(locale);
            QVERIFY(f.Start());
            for (QWidget* w : f.Frame().findChildren<QWidget*>())
            {
                const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                     qobject_cast<QAbstractSpinBox*>(w) ||
                                     qobject_cast<QAbstractButton*>(w);
                // The line edit inside a spin box or an editable combo box is a part of that
                // control: an assistive tool reads the name of the control around it, so the part
                // needs none.
                if (!control || qobject_cast<QLineEdit*>(w->parentWidget()) ||
                    qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                    qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                const auto* button = qobject_cast<QAbstractButton*>(w);
                // A button may also speak through its text or its tooltip. The other controls have
                // no text that describes them, so there the accessible name has to be set.
                const bool named = !w->accessibleName().isEmpty() ||
                                   (button != nullptr &&
                                    (!button->text().isEmpty() || !button->toolTip().isEmpty()));
                // Controls that are hidden are passed over, and so are the helper widgets Qt makes
                // itself, known by their class or by an object name that starts with "qt_".
                if (!named && w->isVisibleTo(&f.Frame()) &&
                    w->metaObject()->className() != QByteArray("QToolBarExtension") &&
                    w->metaObject()->className() != QByteArray("QDockWidgetTitleButton") &&
                    w->metaObject()->className() != QByteArray("QTableCornerButton") &&
                    !w->objectName().startsWith(QLatin1String("qt_")))
                    QFAIL(qPrintable(QStringLiteral("%1 %2 has no name")
                                         .arg(w->metaObject()->className(), w->objectName())));
            }
        }
    }

    // ---- the user guide

    void HelpOpensTheGuideInThePacksLanguage_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("contents");
        QTest::newRow("English") << QByteArray("en_US.UTF-8") << "qrc:/guide/guide-en.html"
                                 << "Contents";
        QTest::newRow("German") << QByteArray("de_DE.UTF-8") << "qrc:/guide/guide-ge.html"
                                << "Inhalt";
        QTest::newRow("another language: English")
            << QByteArray("pt_BR.UTF-8") << "qrc:/guide/guide-en.html"
            << "Contents";
    }
    void HelpOpensTheGuideInThePacksLanguage()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, page);
        QFETCH(QString, contents);
        CAppFixture f(locale);
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        QVERIFY(ShowActive(frame));
        // The guide window does not exist until help is first asked for.
        QVERIFY(frame.Guide() == nullptr);
        frame.Commands().Action(ID_HELP)->trigger();
        CGuideWindow* guide = frame.Guide();
        QVERIFY(guide != nullptr);
        // (a window counts as active while its transient parent is: wait for
        // the guide itself)
        QTRY_COMPARE(QApplication::activeWindow(), guide);
        // a window of its own beside the main window, which stays usable
        QVERIFY(guide->isWindow());
        QVERIFY(!guide->isModal());
        QVERIFY(frame.isEnabled());
        QCOMPARE(guide->windowTitle(), CNText(eStrGuideTitle));
        QVERIFY(!guide->windowTitle().isEmpty());
        QTextBrowser& browser = *guide->Browser();
        QCOMPARE(QApplication::focusWidget(), &browser); // the keys scroll the text at once
        QCOMPARE(browser.source(), QUrl(page));
        QVERIFY(browser.toPlainText().contains(contents));

        // Every link leads to an anchor of the guide, and every section is
        // reached from the table of contents.
        const CLinks links = LinksOf(*browser.document());
        // Without a minimum the two loops below would pass on a page that is empty or failed to
        // load.
        QVERIFY(links.m_names.size() >= 20);
        for (const QString& href : links.m_hrefs)
        {
            // A link that starts with '#' stays within the page. The rest, without the '#', has to
            // be the name of an anchor, so "#cli" needs an anchor "cli".
            QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
            QVERIFY2(links.m_names.contains(href.mid(1)), qPrintable(href));
        }
        for (const QString& name : links.m_names)
            QVERIFY2(name == QLatin1String("contents") ||
                         links.m_hrefs.contains(QLatin1Char('#') + name),
                     qPrintable(name));

        // the text wraps to the window: nothing to scroll sideways
        QTRY_COMPARE(browser.horizontalScrollBar()->maximum(), 0);
        // a click on an entry of the contents shows its section; Back,
        // Forward and Contents walk the visits
        SaveScreenshot(guide,
                       QStringLiteral("guide-") + QString::fromStdString(f.App().LanguageCode()));
        QScrollBar* scroll = browser.verticalScrollBar();
        QCOMPARE(scroll->value(), 0);
        QVERIFY(!guide->BackButton()->isEnabled());
        // The click needs a point that can be seen, so the entry has to be in view while the page
        // is still at its top.
        const QPoint link = LinkPoint(browser, QStringLiteral("#cli"));
        QVERIFY(browser.viewport()->rect().contains(link));
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, link);
        QTRY_COMPARE(browser.source().fragment(), QStringLiteral("cli"));
        // The position of the section is kept to compare with it after Back and Forward: both have
        // to bring back the scroll position and not just the address.
        const int cli = scroll->value();
        QVERIFY(cli > 0);
        SaveScreenshot(guide, QStringLiteral("guide-cli-") +
                                  QString::fromStdString(f.App().LanguageCode()));
        QVERIFY(guide->BackButton()->isEnabled());
        QTest::mouseClick(guide->BackButton(), Qt::LeftButton);
        QCOMPARE(scroll->value(), 0);
        QVERIFY(guide->ForwardButton()->isEnabled());
        // Forward is taken with the keyboard here and Back with the mouse, so both ways into the
        // history are used.
        QTest::keyClick(guide, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(scroll->value(), cli);
        QTest::mouseClick(guide->ContentsButton(), Qt::LeftButton);
        QCOMPARE(scroll->value(), 0);

        // Esc closes it; F1 in the main window shows the same window again
        QTest::keyClick(guide, Qt::Key_Escape);
        QVERIFY(!guide->isVisible());
        QVERIFY(frame.isVisible());
        frame.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &frame);
        // Esc has hidden the window but not deleted it, so F1 has to give the same pointer again.
        QTest::keyClick(&frame, Qt::Key_F1);
        QCOMPARE(frame.Guide(), guide);
        QVERIFY(guide->isVisible());
        QTest::mouseClick(guide->CloseButton(), Qt::LeftButton);
        QVERIFY(!guide->isVisible());
    }

    // Both guides have the same sections under the same anchors, in the same
    // order, and fetch nothing from outside the program.
    void GuidesAgreeAndStayInside()
    {
        // The two windows are made directly from a language code, without a running program,
        // because their content comes from the resources alone.
        const CGuideWindow english("EN", nullptr);
        const CGuideWindow german("GE", nullptr);
        const CLinks en = LinksOf(*english.Browser()->document());
        const CLinks ge = LinksOf(*german.Browser()->document());
        QVERIFY(!en.m_names.isEmpty());
        QCOMPARE(ge.m_names, en.m_names);
        QCOMPARE(ge.m_hrefs, en.m_hrefs);
        // The equal anchors would also be found if one page were shown for both languages; the
        // differing text rules that out.
        QVERIFY(english.Browser()->toPlainText() != german.Browser()->toPlainText());
        for (const QString& file :
             {QStringLiteral(":/guide/guide-en.html"), QStringLiteral(":/guide/guide-ge.html")})
        {
            QFile page(file);
            QVERIFY(page.open(QIODevice::ReadOnly));
            // Lower case first, so that tags and addresses written in capitals are found too. The
            // search covers the whole source, so even "http:" in the visible text counts.
            const QString html = QString::fromUtf8(page.readAll()).toLower();
            for (const char* outside :
                 {"http:", "https:", "ftp:", "file:", "<img", "<script", "src="})
                QVERIFY2(!html.contains(QLatin1String(outside)), qPrintable(file + ": " + outside));
        }
    }

    // Every toolbar button and every field of the option pane says what it
    // does beyond its name, each in words of its own; every command says it
    // in the status bar too.
    // In a window of 800 x 600 every toolbar command stays reachable: its
    // button shows inside the window, or its bar offers the hidden ones in
    // its extension menu.
    void EveryToolbarCommandIsReachableAt800x600()
    {
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
        {
            CAppFixture f(locale);
            QVERIFY(f.Start());
            CMainFrame& frame = f.Frame();
            frame.resize(800, 600);
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            // The window must really become 800 wide. A minimum width above that, perhaps from the
            // longer German texts, would make the rest of the test measure the wrong window.
            QTRY_COMPARE(frame.width(), 800);
            for (const int resource : {128, 184, 194, 259, 282})
            {
                QToolBar* bar = frame.ToolBar(resource);
                QVERIFY(bar != nullptr);
                if (!bar->isVisible())
                    continue;
                const QRect window(QPoint(0, 0), frame.size());
                // This is the object name Qt itself gives the button that opens the part of a
                // toolbar which does not fit.
                const auto* extension =
                    bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
                // The extension button helps only if it can be reached itself, so its rectangle,
                // converted to the coordinates of the window, has to lie completely inside.
                const bool overflows =
                    extension != nullptr && extension->isVisible() &&
                    window.contains(QRect(extension->mapTo(&frame, QPoint()), extension->size()));
                for (QAction* a : bar->actions())
                {
                    if (a->isSeparator() || !a->isVisible())
                        continue;
                    QWidget* w = bar->widgetForAction(a);
                    // Half a button does not count: one that reaches over the right edge is not
                    // shown, and its command then depends on the extension menu.
                    const bool shown =
                        w != nullptr && w->isVisible() &&
                        window.contains(QRect(w->mapTo(&frame, QPoint()), w->size()));
                    QVERIFY2(shown || overflows, qPrintable(QStringLiteral("%1 on toolbar %2 (%3)")
                                                                .arg(WithoutMnemonic(a->text()))
                                                                .arg(resource)
                                                                .arg(QLatin1String(locale))));
                }
            }
            SaveScreenshot(&frame, QStringLiteral("main-800x600-") + QLatin1String(locale));
        }
    }

    void ToolbarsAndOptionFieldsSayWhatTheyDo()
    {
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
        {
            CAppFixture f(locale);
            QVERIFY(f.Start());
            CMainFrame& frame = f.Frame();
            QStringList sentences;
            // Returns an empty text when all is well, otherwise the complaint to print. The list
            // of sentences is shared by the toolbars and the option pane of one language, so a
            // sentence used in both places is found too. Fewer than three words is taken for a
            // label: "Save file" would fail.
            auto check = [&sentences](const QString& what, const QString& sentence)
            {
                // a sentence, not a word or a label
                if (sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3)
                    return what + QStringLiteral(" says nothing of what it does");
                if (sentences.contains(sentence))
                    return what + QStringLiteral(" says what another control says");
                sentences << sentence;
                return QString();
            };

            int buttons = 0;
            for (const int resource : {128, 184, 194, 259, 282})
            {
                QToolBar* bar = frame.ToolBar(resource);
                QVERIFY(bar != nullptr);
                for (QAction* a : bar->actions())
                {
                    if (a->isSeparator())
                        continue;
                    QWidget* w = bar->widgetForAction(a);
                    QVERIFY(w != nullptr);
                    // A widget on the bar is either a tool button, named by the text of its
                    // command, or some other control such as a box, which has no text of its own
                    // and is named by its accessible name.
                    const auto* button = qobject_cast<QToolButton*>(w);
                    QAction* command =
                        button != nullptr && button->defaultAction() ? button->defaultAction() : a;
                    const QString name =
                        button != nullptr ? WithoutMnemonic(command->text()) : w->accessibleName();
                    const QString problem =
                        check(QStringLiteral("%1 on toolbar %2").arg(name).arg(resource),
                              WhatItDoes(w->toolTip(), name,
                                         command->shortcut().toString(QKeySequence::NativeText)));
                    QVERIFY2(problem.isEmpty(), qPrintable(problem));
                    ++buttons;
                }
            }
            // The lower bounds here and for the fields below keep the test from passing because
            // the loops found nothing to check.
            QVERIFY(buttons >= 25);

            int fields = 0;
            CRollupCtrl* pane = frame.RollupCtrl();
            for (int page = 0; page < pane->PageCount(); ++page)
                for (QWidget* w : pane->Page(page)->findChildren<QWidget*>())
                {
                    const bool input =
                        qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                        qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                        (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w)) ||
                        qobject_cast<QTextEdit*>(w);
                    // the parts of a control (a spin box's edit, a list's
                    // header) are the control's
                    bool part = false;
                    // Climbs from the widget to its page. If a combo box, a spin box or a scroll
                    // area is met on the way, the widget is a part of that control and is not
                    // asked for a sentence of its own.
                    for (QWidget* p = w->parentWidget(); p != nullptr && p != pane->Page(page);
                         p = p->parentWidget())
                        part = part || qobject_cast<QComboBox*>(p) ||
                               qobject_cast<QAbstractSpinBox*>(p) ||
                               qobject_cast<QAbstractScrollArea*>(p);
                    if (!input || part)
                        continue;
                    const auto* button = qobject_cast<QAbstractButton*>(w);
                    const QString name =
                        button != nullptr ? WithoutMnemonic(button->text()) : w->accessibleName();
                    const QString problem =
                        check(QStringLiteral("%1 %2 (%3) of the option pane")
                                  .arg(w->metaObject()->className(), w->objectName(), name),
                              WhatItDoes(w->toolTip(), name));
                    QVERIFY2(problem.isEmpty(), qPrintable(problem));
                    ++fields;
                }
            QVERIFY(fields >= 20);

            for (const int id : frame.Commands().Ids())
                QVERIFY2(!frame.Commands().Action(id)->statusTip().isEmpty(), CommandName(id));
        }
    }

    void SettingsPageTypeRules()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSettingDlg* page = f.Frame().SettingPage();
        // Mode 2 is the one that uses a search word. Type 3 allows no mode but 0, so choosing it
        // has to move the mode back and lock both other buttons. Going back to type 0 unlocks them
        // but does not bring mode 2 back, which is why the edit stays disabled.
        page->ModeButton(2)->setChecked(true);
        QVERIFY(page->SearchWordEdit()->isEnabled());
        page->TypeList()->setCurrentIndex(3);
        QCOMPARE(page->Mode(), 0);
        QVERIFY(!page->ModeButton(1)->isEnabled());
        QVERIFY(!page->ModeButton(2)->isEnabled());
        QVERIFY(!page->SearchWordEdit()->isEnabled());
        page->TypeList()->setCurrentIndex(0);
        QVERIFY(page->ModeButton(1)->isEnabled());
        QVERIFY(page->ModeButton(2)->isEnabled());
        QVERIFY(!page->SearchWordEdit()->isEnabled()); // mode 0 still chosen
        // a line break never gets into the search word
        page->ModeButton(2)->setChecked(true);
        page->SearchWordEdit()->clear();
        QTest::keyClicks(page->SearchWordEdit(), QStringLiteral("AB"));
        QTest::keyClick(page->SearchWordEdit(), Qt::Key_Return);
        page->SearchWordEdit()->insert(QStringLiteral("C\nD"));
        QVERIFY(!page->SearchWordEdit()->text().contains(QLatin1Char('\n')));
        // More letters are typed than there is room for; the edit stops taking them at 15 and
        // keeps those already there.
        QTest::keyClicks(page->SearchWordEdit(), QStringLiteral("CDEFGHIJKLMNOPQRSTU"));
        QCOMPARE(page->SearchWordEdit()->text().size(), 15);
    }

    // The search word is kept as bytes of the crossword's code page, at most
    // 15: the edit counts them as they are typed (a Chinese character takes
    // two), so what the page gives always survives the settings record. A
    // word that grows past the limit when the code page changes is refused
    // with a message and stays in the edit.
    void SearchWordIsLimitedByItsBytes()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        CSettingDlg* page = frame.SettingPage();
        page->ModeButton(2)->setChecked(true);
        QLineEdit* edit = page->SearchWordEdit();
        struct CCase
        {
            int lcid;
            const char* typed; // UTF-8
            const char* shown;
            size_t bytes;
        };
        // In the Chinese and Japanese rows a CJK character or kana takes two bytes and an ASCII
        // letter one. Seven characters make 14 bytes and an eighth would need 16, so the word ends
        // at 14. With one "A" in front seven still fit, at 1 + 14 = 15; with "AB" six fit, at 2 +
        // 12 = 14. In the Cyrillic row a letter takes one byte, so 15 fit.
        const CCase cases[] = {
            {1033, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNO", 15},
            {2052, "中文字典十分有用好", "中文字典十分有", 14},
            {2052, "A中文字典十分有用", "A中文字典十分有", 15},
            {2052, "AB中文字典十分有", "AB中文字典十分", 14},
            {1041, "カタカナのことばです", "カタカナのこと", 14},
            {1049, "АБВГДЕЖЗИЙКЛМНОП", "АБВГДЕЖЗИЙКЛМНО", 15},
        };
        for (const CCase& c : cases)
        {
            // the word language as a text import fixes it
            f.App().Dictionaries().SetFixedLocales(c.lcid, c.lcid);
            // The page counts bytes with the code page set here, while ReadSettings goes by the
            // locale of the dictionaries. Both have to be set, and before the typing, for the
            // limit to match what is stored.
            page->SetCodePage(NlsCodePageOfLcid(static_cast<uint32_t>(c.lcid)));
            edit->clear();
            TypeText(edit, QString::fromUtf8(c.typed));
            QCOMPARE(edit->text(), QString::fromUtf8(c.shown));
            GenerationSettings s;
            // The second argument tells whether the program is closing: false refuses a bad value
            // with a message, true keeps the old value silently.
            QVERIFY2(frame.ReadSettings(s, false), c.typed);
            QCOMPARE(s.m_searchWord.size(), c.bytes);
            CSettingsRecord record;
            record.m_document.m_generation = s;
            const std::vector<unsigned char> bytes = EncodeSettingsRecord(record);
            CSettingsRecord back;
            QCOMPARE(DecodeSettingsRecord(bytes.data(), bytes.size(), back).m_status,
                     ESettingsRead::eComplete);
            // A word cut in the middle of a two-byte character, or one longer than its field,
            // would not come back equal.
            QCOMPARE(back.m_document.m_generation.m_searchWord, s.m_searchWord);
        }

        // 15 Cyrillic letters are 30 bytes in the Chinese code page
        f.App().Dictionaries().SetFixedLocales(2052, 2052);
        GenerationSettings s;
        s.m_searchWord = "KEPT";
        QVERIFY(!frame.ReadSettings(s, false));
        QCOMPARE(CountMessages(f, eStrSearchWordTooLong), 1);
        QVERIFY(f.m_messages.back().m_text.contains(QStringLiteral("15")));
        QCOMPARE(edit->text(), QStringLiteral("АБВГДЕЖЗИЙКЛМНО"));
        QVERIFY(frame.ReadSettings(s, true)); // closing keeps the stored word
        QCOMPARE(s.m_searchWord, std::string("KEPT"));
        f.App().Dictionaries().ClearFixedLocales();
    }

    void ReadSettingsChecksSizes()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        GenerationSettings s;
        CGenSettingDlg* page = f.Frame().GenSettingPage();
        // Edit 1 is the size Y. Its emptying stops the reading, and the caller's settings must
        // keep the 5 they had.
        page->SizeEdit(1)->findChild<QLineEdit*>()->clear();
        QVERIFY(!f.Frame().ReadSettings(s, false));
        QCOMPARE(f.m_messages.back().m_id, 51561);
        QCOMPARE(s.m_sizeY, 5); // unchanged
        page->SetSizes(7, 8, 9);
        page->SetMinutes(3);
        QVERIFY(f.Frame().ReadSettings(s, false));
        QCOMPARE(s.m_sizeX, 7);
        QCOMPARE(s.m_sizeZ, 9);
        // Three minutes become 3 * 60 = 180 seconds, and both limits are set from this one field.
        QCOMPARE(s.m_timeLimit, 180);
        QCOMPARE(s.m_bigTimeLimit, 180);
    }

    void WordPageFollowsTypeAndClues()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        // Lists the kinds of the windows on the word page in their order, so a comparison checks
        // both which windows there are and how they are arranged.
        auto kinds = [&]
        {
            std::vector<int> k;
            for (CDocViewWindow* w : frame.WordPageWindows())
            {
                EDocView v;
                w->DocView(v);
                k.push_back(v);
            }
            return k;
        };
        QCOMPARE(kinds(), (std::vector<int>{eDocViewWordList, eDocViewClueText}));
        // The first argument chooses the upper window, a letter table for this type in place of
        // the word list. The second says whether there are clues; with false the lower window is
        // left out.
        QVERIFY(frame.PrepareWordPage(eTypeZahlen, true));
        QCOMPARE(kinds(), (std::vector<int>{eDocViewLetterTable, eDocViewClueText}));
        QVERIFY(frame.PrepareWordPage(eTypeClassic, false));
        QCOMPARE(kinds(), (std::vector<int>{eDocViewWordList}));
        QVERIFY(frame.PrepareWordPage(eTypeKreuz, true));

        // the splitter keeps the remembered share of its rows
        f.App().Profile().WriteInt(QStringLiteral("Settings"), QStringLiteral("Top_Height"), 100);
        f.App().Profile().WriteInt(QStringLiteral("Settings"), QStringLiteral("Bottom_Height"),
                                   300);
        frame.show();
        frame.ShowOptionPane(false);
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.resize(frame.width(), frame.height() + 40);
        auto* splitter =
            frame.OptionPane()->findChild<QSplitter*>(QStringLiteral("WordPageSplitter"));
        QVERIFY(splitter != nullptr);
        QTRY_VERIFY(splitter->sizes().value(0) > 0);
        const QList<int> sizes = splitter->sizes();
        // Multiplied by four, the condition allows one pixel of rounding in the upper row: 101 and
        // 299 give 404 - 400 = 4 and pass, 102 and 298 give 8 and fail.
        QVERIFY2(std::abs(4 * sizes[0] - (sizes[0] + sizes[1])) <= 4,
                 qPrintable(QStringLiteral("%1 %2").arg(sizes[0]).arg(sizes[1])));
    }

    // ---- tab view

    void TabsFollowTheLayout()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CCrucinetView* view = f.Frame().TabView();
        // Before there is a crossword just the word page is present.
        QCOMPARE(view->count(), 1);
        view->RebuildTabs(CTabLayout());
        QCOMPARE(view->count(), 5);
        QCOMPARE(view->tabText(1), CNText(51490));
        QCOMPARE(view->tabText(4), CNText(51476));
        // Five windows as there are five tabs, but not one for one: the word page has two, the
        // word list and the clues, and the preview is not among them.
        QCOMPARE(f.Frame().DocumentWindows(false).size(), size_t(5));

        // Kind 42 does not exist and gets no tab. The word page, the preview, kind 7 and kind 8
        // make four tabs, while the floating kind 9 goes into a view bar.
        view->RebuildTabs(Layout({{7, false}, {42, false}, {9, true}, {8, false}}));
        QCOMPARE(view->count(), 4);
        QCOMPARE(view->ViewBarCount(), 1);
        QDockWidget* bar = f.Frame().findChild<QDockWidget*>(QStringLiteral("ViewBar2"));
        QVERIFY(bar != nullptr);
        QVERIFY(bar->isVisible());
        // word page (2) + 3-D, flat in its bar, OpenGL, in entry order
        std::vector<int> kinds;
        for (CDocViewWindow* w : f.Frame().DocumentWindows(false))
        {
            EDocView v;
            QVERIFY(w->DocView(v));
            kinds.push_back(v);
        }
        QCOMPARE(kinds, (std::vector<int>{eDocViewWordList, eDocViewClueText, eDocView3D,
                                          eDocViewFlat, eDocViewGL}));
        // The guarded pointer becomes null when the bar is deleted. It has to be null directly
        // after the call: an old bar left for later deletion would still be found beside the new
        // one.
        QPointer<QDockWidget> oldBar = bar;
        view->RebuildTabs(Layout({{9, true}}));
        QVERIFY(oldBar.isNull());
        QCOMPARE(view->ViewBarCount(), 1);
        QCOMPARE(f.Frame().DocumentWindows(false).size(), size_t(3));

        // The word page stays with both its windows; tabs of the crossword and view bars go.
        view->RemoveCrosswordTabs();
        QCOMPARE(view->count(), 1);
        QCOMPARE(view->ViewBarCount(), 0);
        QCOMPARE(f.Frame().DocumentWindows(true).size(), size_t(2));

        view->ShowPreview();
        QCOMPARE(view->count(), 2);
        QCOMPARE(view->currentIndex(), 1);
    }

    void CtrlTabWrapsAround()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        CCrucinetView* view = frame.TabView();
        view->RebuildTabs(CTabLayout());
        // The last of the five tabs, so the next step forward has to wrap to 0. The one back from
        // 0 leads to 4 again, and two more forward go over 0 to 1.
        view->setCurrentIndex(4);
        // from inside a view
        view->currentWidget()->setFocus();
        // The key goes to the widget that has the focus, as a real key press does. This shows that
        // neither a view nor the word list's grid swallows Ctrl+Tab for itself, and it is why the
        // window has to be active.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view->currentIndex(), 0);
        // from inside the word list grid
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(view->currentIndex(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view->currentIndex(), 1);
        view->ActivateTab(9); // out of range: ignored
        QCOMPARE(view->currentIndex(), 1);
        view->ActivateTab(-1);
        QCOMPARE(view->currentIndex(), 1);
    }

    void ViewLayoutDialogEditsTheLayout()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CViewLayoutDlg dlg(Layout({{7, false}, {42, false}, {9, true}}));
        QCOMPARE(dlg.ChosenList()->topLevelItemCount(), 2); // kind 42 shows nothing
        dlg.AvailableList()->clearSelection();
        // The steps lead from 7 and 9 to 9 and 8: the second available view, kind 8, is added at
        // the end, then the first chosen one, kind 7, is removed. The floating flag has to move up
        // together with its entry 9.
        dlg.AvailableList()->topLevelItem(1)->setSelected(true);
        dlg.AddSelected();
        dlg.ChosenList()->topLevelItem(0)->setSelected(true);
        dlg.RemoveSelected();
        const CTabLayout l = dlg.Layout();
        QCOMPARE(l.m_count, 2);
        QCOMPARE(l.m_entries[0].m_kind, 9);
        QVERIFY(l.m_entries[0].m_floating);
        QCOMPARE(l.m_entries[0].m_positionA, 0);
        QCOMPARE(l.m_entries[1].m_kind, 8);
        QVERIFY(dlg.MakeDefault());

        // a full list takes no more
        CTabLayout full;
        // A layout holds at most 100 entries. Adding to a full one emits ListFull and leaves the
        // list as it is, so nothing is written past the end.
        full.m_count = 100;
        for (auto& e : full.m_entries)
            e.m_kind = 8;
        CViewLayoutDlg fullDlg(full);
        QSignalSpy spy(&fullDlg, &CViewLayoutDlg::ListFull);
        fullDlg.AvailableList()->topLevelItem(0)->setSelected(true);
        fullDlg.AddSelected();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(fullDlg.ChosenList()->topLevelItemCount(), 100);
    }

    void ViewLayoutCommandRebuildsTabsAndDefault()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        OnNextDialog(
            [](QWidget* w)
            {
                auto* dlg = qobject_cast<CViewLayoutDlg*>(w);
                QVERIFY(dlg != nullptr);
                SaveScreenshot(dlg, QStringLiteral("viewlayout-EN"));
                // The check box of a row is its floating flag. Unticking the default box limits
                // the change to this document.
                dlg->ChosenList()->topLevelItem(2)->setCheckState(0, Qt::Checked);
                dlg->findChild<QCheckBox*>(QStringLiteral("Default1185"))->setChecked(false);
                dlg->accept();
            });
        f.Frame().OnCommand(ID_VIEW_LAYOUT);
        // One of the five tabs has moved into a view bar, which leaves four.
        QCOMPARE(f.Frame().TabView()->count(), 4);
        QCOMPARE(f.Frame().TabView()->ViewBarCount(), 1);
        QVERIFY(f.Doc().GetLayout().m_entries[2].m_floating);
        QCOMPARE(f.Doc().GetLayout().m_entries[2].m_positionA, 40);
        // not the default of the type
        QVERIFY(!f.App().Settings().m_document.m_layoutTables[0].m_entries[2].m_floating);
    }

    // A layout confirmed with OK applies even when page 1 refuses its size
    // (the message still tells it), and the document is modified: the
    // layout is saved with it.
    void ViewLayoutAppliesPastARefusedSetting()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        // Cleared first, so that the flag found at the end was set by the new layout and not by
        // the start.
        f.Doc().SetModifiedFlag(false);
        f.Frame().GenSettingPage()->SizeEdit(0)->findChild<QLineEdit*>()->clear();
        OnNextDialog(
            [](QWidget* w)
            {
                auto* dlg = qobject_cast<CViewLayoutDlg*>(w);
                QVERIFY(dlg != nullptr);
                dlg->ChosenList()->topLevelItem(2)->setCheckState(0, Qt::Checked);
                dlg->accept();
            });
        f.Frame().OnCommand(ID_VIEW_LAYOUT);
        QCOMPARE(CountMessages(f, eStrSizeX), 1);
        QVERIFY(f.Doc().GetLayout().m_entries[2].m_floating);
        QCOMPARE(f.Frame().TabView()->ViewBarCount(), 1);
        QVERIFY(f.Doc().IsModified());
    }

    // A view bar closed with its title bar's button comes back from the View
    // menu (and the bars' context menu); the entries follow the layout.
    void ClosedViewBarComesBackFromTheViewMenu()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto* view = frame.findChild<QMenu*>(QStringLiteral("ViewMenu"));
        QVERIFY(view != nullptr);
        const QString title = CNText(51476);
        // The entries are put into the menu when it is about to show, so the signal is sent by
        // hand and the menu need not appear. The comparison takes the beginning of the text, since
        // a number is added when there are two bars.
        const auto entries = [&](QMenu* menu)
        {
            emit menu->aboutToShow();
            QList<QAction*> found;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(title))
                    found << a;
            return found;
        };
        QVERIFY(entries(view).isEmpty()); // the layout of the start has no bar

        // Setting the layout changes the document alone; the second call makes the window build
        // its tabs and bars from it.
        f.Doc().SetLayout(Layout({{8, false}, {9, true}}));
        f.Doc().OnViewLayoutChanged();
        auto* bar = frame.findChild<CViewBar*>();
        QVERIFY(bar != nullptr);
        QTRY_VERIFY(bar->isVisible());
        // Closing hides the bar and does not delete it. The same object has to be visible again
        // after its menu entry is triggered.
        bar->close();
        QVERIFY(!bar->isVisible());
        QList<QAction*> shown = entries(view);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0]->isCheckable());
        QVERIFY(!shown[0]->isChecked());
        view->popup(frame.mapToGlobal(QPoint(40, 40)));
        QTest::qWait(50);
        SaveScreenshot(view, QStringLiteral("menu-view-bar-EN"));
        view->close();
        shown[0]->trigger();
        QVERIFY(bar->isVisible());
        // Asking sends aboutToShow again, so the menu has to clear away its earlier entries before
        // it adds new ones.
        QCOMPARE(entries(view).size(), 1); // not added again
        // The caller owns the menu that createPopupMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> popup(static_cast<QMainWindow&>(frame).createPopupMenu());
        QCOMPARE(entries(popup.get()).size(), 1);

        // two bars are told apart; a layout without one leaves no entry
        f.Doc().SetLayout(Layout({{9, true}, {9, true}}));
        f.Doc().OnViewLayoutChanged();
        shown = entries(view);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0]->text(), title + QStringLiteral(" 1"));
        QCOMPARE(shown[1]->text(), title + QStringLiteral(" 2"));
        f.Doc().SetLayout(Layout({{8, false}}));
        f.Doc().OnViewLayoutChanged();
        QVERIFY(entries(view).isEmpty());
    }

    // An ampersand of a recent file's path is shown as it is, not taken as
    // the entry's mnemonic.
    void RecentFilesShowAmpersands()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        // The path has an ampersand between letters and one between spaces. In the menu text both
        // have to be doubled, while the one in front of the number stays single, so "&1 " is
        // followed by "...Tom&&Jerry && Co.cnq".
        const QString path = f.TempPath(QStringLiteral("Tom&Jerry & Co.cnq"));
        f.App().Recent().Add(path);
        auto* recent = f.Frame().findChild<QMenu*>(QStringLiteral("RecentMenu"));
        QVERIFY(recent != nullptr);
        emit recent->aboutToShow();
        QVERIFY(!recent->actions().isEmpty());
        QAction* entry = recent->actions().first();
        QCOMPARE(ShownText(entry->text()), QStringLiteral("1 ") + QDir::toNativeSeparators(path));
        QVERIFY(entry->text().startsWith(QStringLiteral("&1 "))); // the number stays its key
        f.Frame().resize(1000, 700);
        f.Frame().show();
        recent->popup(f.Frame().mapToGlobal(QPoint(40, 40)));
        QTest::qWait(50);
        SaveScreenshot(recent, QStringLiteral("menu-recent-EN"));
        recent->close();
    }

    // An opened document shows the tab it was saved on, unless that is the
    // preview, which shows every answer, or no tab at all: then the first
    // crossword tab. The view shown has the keyboard focus, and so has the
    // view of a tab chosen by a click or Ctrl+Tab.
    void OpenedDocumentShowsAPuzzleTab()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(eTypeFillIn));
        CMainFrame& frame = f.Frame();
        QVERIFY(ShowActive(frame));
        CCrucinetView* view = frame.TabView();
        QCOMPARE(view->count(), 5); // word list, preview, 3-D, OpenGL, flat
        // The focus counts as being in the tab when the page itself or a widget inside it has it,
        // since a page such as the word list passes it on to a child.
        auto focusInShownTab = [view]
        {
            QWidget* focus = QApplication::focusWidget();
            QWidget* shown = view->currentWidget();
            return focus != nullptr && (focus == shown || shown->isAncestorOf(focus));
        };
        const QString path = f.TempPath(QStringLiteral("tab.cnq"));
        f.m_savePath = path.toStdString();
        // Pairs of the tab saved and the tab expected. Tab 1 is the preview, so 2, the first tab
        // with a crossword view, is shown for it; the others come back as they were.
        const std::pair<int, int> savedShown[] = {{3, 3}, {1, 2}, {0, 0}, {4, 4}};
        for (const auto& [saved, shown] : savedShown)
        {
            view->ActivateTab(saved);
            frame.OnCommand(ID_FILE_SAVE);
            QVERIFY(QFile::exists(path));
            // The view moves to another tab before opening, 0 if the preview was saved and 1
            // otherwise, so the expected tab cannot merely be left over.
            view->ActivateTab(saved == 1 ? 0 : 1);
            view->tabBar()->setFocus(); // the keyboard elsewhere
            QTRY_VERIFY(view->tabBar()->hasFocus());
            QVERIFY(f.App().OpenDocumentFile(path.toStdString()));
            QCOMPARE(view->currentIndex(), shown);
            QTRY_VERIFY2(focusInShownTab(), qPrintable(QString::number(saved)));
        }
        QVERIFY(frame.windowTitle().startsWith(QStringLiteral("tab.cnq[*] - Crucinet - ")));
        QCOMPARE(f.App().Recent().Files().value(0), path);
        SaveScreenshot(&frame, QStringLiteral("opened-flat-EN"));

        // an index beyond the tabs: it sits before the five view blocks at
        // the end of the file
        qsizetype blocks = 0;
        // Adds up the end of the file: each view has 4 bytes in front, then its state, and 60
        // bytes more if there is a state and the kind has a font. A view without a state takes
        // just the 4 bytes.
        for (CDocViewWindow* w : frame.DocumentWindows(false))
        {
            CViewState state;
            EDocView kind;
            QVERIFY(w->DocView(kind));
            const qsizetype size = w->GetViewState(state) ? qsizetype(state.m_data.size()) : 0;
            blocks += 4 + size + (size > 0 && DocViewHasFont(kind) ? 60 : 0);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.size() - blocks - 4;
        // Tab 4 was saved last, stored in four bytes with the lowest first. Finding it here proves
        // the computed offset before the byte is changed.
        QCOMPARE(bytes.mid(at, 4), QByteArray("\x04\0\0\0", 4));
        bytes[at] = 77;
        // readAll has left the position at the end; without going back the changed bytes would be
        // appended.
        file.seek(0);
        file.write(bytes);
        file.close();
        view->ActivateTab(0);
        view->tabBar()->setFocus();
        QTRY_VERIFY(view->tabBar()->hasFocus());
        QVERIFY(f.App().OpenDocumentFile(path.toStdString()));
        QCOMPARE(view->currentIndex(), 2);
        QTRY_VERIFY(focusInShownTab());

        // a click on a tab, Ctrl+Tab and Ctrl+Shift+Tab
        view->tabBar()->setFocus();
        QTRY_VERIFY(view->tabBar()->hasFocus());
        // The click goes to the middle of the last tab, so the two key steps after it also cross
        // the ends in both directions.
        QTest::mouseClick(view->tabBar(), Qt::LeftButton, {}, view->tabBar()->tabRect(4).center());
        QCOMPARE(view->currentIndex(), 4);
        QTRY_VERIFY(focusInShownTab());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(view->currentIndex(), 0);
        QTRY_VERIFY(focusInShownTab());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(view->currentIndex(), 4);
        QTRY_VERIFY(focusInShownTab());
    }

    // A letter that the puzzle spells out (Ä as AE in German) is refused,
    // and the status bar says how to type it.
    void SpelledOutLetterIsExplained()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.App().ImportWordList(QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-de.txt"),
                                       1) > 0);
        QVERIFY(f.MakeCrossword(eTypeClassic));
        CMainFrame& frame = f.Frame();
        QVERIFY(ShowActive(frame));
        CCrucinetView* view = frame.TabView();
        // The flat view is the last tab. It needs the focus before typing, because the letter
        // belongs to its selected cell.
        view->ActivateTab(view->count() - 1); // the flat view
        view->currentWidget()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() == view->currentWidget());
        // The flag is the witness: it stays clear if the letter was refused and is set once one is
        // entered.
        f.Doc().SetModifiedFlag(false);
        // The small ä is typed, and the hint names the capital Ä with its spelling AE, because the
        // puzzle is in capitals.
        TypeText(view->currentWidget(), QString(QChar(0xE4)));
        QVERIFY(!f.Doc().IsModified());
        const QString hint = frame.statusBar()->currentMessage();
        QVERIFY2(hint.contains(QChar(0xC4)) && hint.contains(QStringLiteral("AE")),
                 qPrintable(hint));
        SaveScreenshot(&frame, QStringLiteral("spelled-out-EN"));
        TypeText(view->currentWidget(), QStringLiteral("e"));
        QVERIFY(f.Doc().IsModified());
    }

    // ---- files from outside

    void CommandLineFileReplacesTheReopen()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword());
        const QString a = f.TempPath(QStringLiteral("a.cnq"));
        const QString b = f.TempPath(QStringLiteral("b.cnq"));
        f.m_savePath = a.toStdString();
        f.Frame().OnCommand(ID_FILE_SAVE);
        // The copy has the same content under another name, so the path alone tells which of the
        // two was opened.
        QVERIFY(QFile::copy(a, b));
        f.Frame().close();
        f.Stop();

        // the last file comes back by itself
        QVERIFY(f.Start());
        QCOMPARE(QString::fromStdString(f.Doc().GetPathName()), a);
        f.Frame().close();
        f.Stop();

        // a file on the command line wins, and the next New generates
        QVERIFY(f.Start({b}));
        QCOMPARE(QString::fromStdString(f.Doc().GetPathName()), b);
        f.m_messages.clear();
        // the kept list emptied brings the quick start, confirmed without a
        // dictionary
        f.Doc().WordList().Clear();
        // Set up before the command, since New waits in the dialog. The timer runs in that
        // dialog's event loop and confirms it.
        QTimer::singleShot(0,
                           []
                           {
                               if (auto* d =
                                       qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                                   d->accept();
                           });
        f.Frame().OnCommand(ID_FILE_NEW);
        // New has to go on to generating. The path still being b shows that the last file was not
        // opened in its place, and the message about missing words shows how far the command came.
        QCOMPARE(QString::fromStdString(f.Doc().GetPathName()), b); // not reopened
        QVERIFY(!f.m_messages.empty());
        QCOMPARE(f.m_messages.back().m_id, static_cast<int>(eStrNoWords));
    }

    void DroppedDocumentOpens()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword());
        const QString path = f.TempPath(QStringLiteral("drop.cnq"));
        f.m_savePath = path.toStdString();
        f.Frame().OnCommand(ID_FILE_SAVE_AS);
        f.Doc().SetModifiedFlag(false);
        // Down to the word page alone, so the five tabs at the end can come only from the dropped
        // document.
        f.Frame().TabView()->RemoveCrosswordTabs();

        // A document together with a text file: one file that can be opened is enough for the drop
        // to be accepted. The second drag, with just the text file, has to be refused.
        QMimeData mime;
        mime.setUrls(
            {QUrl::fromLocalFile(path), QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&f.Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.Frame(), &drop);
        // Waited for, so the window may open the document after the drop event has returned.
        QTRY_COMPARE(f.Frame().TabView()->count(), 5);

        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        // Set by hand, so the check does not depend on the state a new event starts with.
        refused.setAccepted(false);
        QApplication::sendEvent(&f.Frame(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    // ---- keyboard

    void ShortcutsAreEditedAndKept()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        {
            // The dialog refers to the main window, so it lives in a block of its own and is gone
            // before the program is stopped.
            CCustomizeDlg dlg(f.Frame(), 1);
            QTreeWidget* list = dlg.CommandList();
            QTreeWidgetItem* statistics = nullptr;
            // The rows are found by the command number in their user data, because their text
            // depends on the language and their order may change.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == ID_STATISTICS)
                    statistics = list->topLevelItem(i);
            QVERIFY(statistics != nullptr);
            list->setCurrentItem(statistics);
            // a shortcut in use elsewhere is refused
            dlg.KeyEdit()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+S")));
            // The refusal comes as a modal message; it has to be confirmed from the timer, since
            // AssignKey waits for it.
            OnNextDialog([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
            QVERIFY(!dlg.AssignKey());
            dlg.KeyEdit()->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
            QVERIFY(dlg.AssignKey());
            SaveScreenshot(&dlg, QStringLiteral("keyboard-EN"));
        }
        QCOMPARE(f.Frame().Commands().Action(ID_STATISTICS)->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+K")));
        f.Frame().close();
        f.Stop();
        // The second start reads the shortcut from the configuration file, and the tooltip has to
        // be made from the kept key, not from the built-in one.
        QVERIFY(f.Start());
        QCOMPARE(f.Frame().Commands().Action(ID_STATISTICS)->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+K")));
        QVERIFY(f.Frame()
                    .Commands()
                    .Action(ID_STATISTICS)
                    ->toolTip()
                    .contains(QStringLiteral("Ctrl+K")));
    }

    // The previous tab's keys read Ctrl+Shift+Tab, as a person presses them,
    // in the menu, the tooltip and the keyboard dialog, also when they come
    // as Backtab from the key editor or from settings of an older version.
    void ShiftTabIsShownAsPressed()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        const QString previous = QStringLiteral("Ctrl+Shift+Tab");
        // Holds for a command when its shortcut reads as given, the tooltip repeats it, and the
        // name "Backtab" does not appear there.
        auto shows = [&f](int id, const QString& keys)
        {
            QAction* a = f.Frame().Commands().Action(id);
            return a->shortcut().toString(QKeySequence::NativeText) == keys &&
                   a->toolTip().contains(keys) && !a->toolTip().contains(QLatin1String("Backtab"));
        };
        QVERIFY(shows(ID_PREVIOUS_TAB, previous));
        // The menu holds the same action object, so the shortcut checked above is the one the menu
        // shows.
        auto* viewMenu = f.Frame().findChild<QMenu*>(QStringLiteral("ViewMenu"));
        QVERIFY(viewMenu != nullptr);
        QVERIFY(viewMenu->actions().contains(f.Frame().Commands().Action(ID_PREVIOUS_TAB)));
        f.Frame().resize(1000, 700);
        f.Frame().show();
        viewMenu->popup(f.Frame().mapToGlobal(QPoint(40, 40)));
        QTest::qWait(50);
        SaveScreenshot(viewMenu, QStringLiteral("menu-view-EN"));
        viewMenu->close();
        {
            CCustomizeDlg dlg(f.Frame(), 1);
            QTreeWidget* list = dlg.CommandList();
            QTreeWidgetItem* statistics = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
            {
                QTreeWidgetItem* item = list->topLevelItem(i);
                if (item->data(0, Qt::UserRole).toInt() == ID_PREVIOUS_TAB)
                    QCOMPARE(item->text(1), previous);
                if (item->data(0, Qt::UserRole).toInt() == ID_STATISTICS)
                    statistics = item;
            }
            QVERIFY(statistics != nullptr);
            list->setCurrentItem(statistics);
            // Backtab is Shift+Tab: taken by the previous tab already
            dlg.KeyEdit()->setKeySequence(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
            QString refusal;
            OnNextDialog(
                [&refusal](QWidget* w)
                {
                    // This is the object name Qt gives the text label of a message box. The
                    // refusal has to name the keys as a person knows them, although Backtab was
                    // entered.
                    refusal = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
                    qobject_cast<QDialog*>(w)->accept();
                });
            QVERIFY(!dlg.AssignKey());
            QVERIFY2(refusal.contains(previous), qPrintable(refusal));
            // A free combination given as Backtab is accepted, and kept as Alt+Shift+Tab.
            dlg.KeyEdit()->setKeySequence(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backtab));
            QVERIFY(dlg.AssignKey());
            dlg.show();
            SaveScreenshot(&dlg, QStringLiteral("keyboard-shift-tab-EN"));
        }
        QVERIFY(shows(ID_STATISTICS, QStringLiteral("Alt+Shift+Tab")));
        f.Frame().close();
        f.Stop();
        // a shortcut kept by an older version as Backtab
        {
            // Written while the program is stopped: a running one could overwrite the value when
            // it closes.
            QSettings settings(f.ConfigFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("WorkSpace/Keyboard%1").arg(ID_PREVIOUS_TAB),
                              QStringLiteral("Ctrl+Alt+Backtab"));
        }
        QVERIFY(f.Start());
        // Backtab stands for Shift+Tab, so Shift has to appear in the text although the stored
        // "Ctrl+Alt+Backtab" does not mention it.
        QVERIFY(shows(ID_PREVIOUS_TAB, QStringLiteral("Ctrl+Alt+Shift+Tab")));
        QVERIFY(shows(ID_STATISTICS, QStringLiteral("Alt+Shift+Tab")));
    }

    // ---- pictures for a person to look at

    void Screenshots()
    {
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
        {
            CAppFixture f(locale);
            QVERIFY(f.Start());
            const QString code = QString::fromStdString(f.App().LanguageCode());
            QVERIFY(f.App().ImportWordList(QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt"),
                                           2) > 0);
            f.Frame().resize(1180, 780);
            f.Frame().show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
            SaveScreenshot(&f.Frame(), QStringLiteral("main-") + code);
            f.Frame().TabView()->RebuildTabs(Layout({{7, false}, {8, false}, {9, true}}));
            f.Frame().ShowOptionPane(false);
            QTest::qWait(50);
            SaveScreenshot(&f.Frame(), QStringLiteral("main-tabs-") + code);
            CCustomizeDlg toolbars(f.Frame(), 0);
            toolbars.show();
            SaveScreenshot(&toolbars, QStringLiteral("customise-") + code);
            CCustomizeDlg keys(f.Frame(), 1);
            keys.show();
            SaveScreenshot(&keys, QStringLiteral("keyboard-") + code);
            CViewLayoutDlg layout(CTabLayout(), &f.Frame());
            layout.show();
            SaveScreenshot(&layout, QStringLiteral("viewlayout-") + code);
            QVERIFY(f.Frame().menuBar()->actions().size() == 5);
        }
        // the icons on a dark palette
        CAppFixture f;
        QVERIFY(f.Start());
        // The palette belongs to the whole application, not to the fixture, so the old one is kept
        // and put back at the end for the tests that follow.
        const QPalette light = QApplication::palette();
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
        dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
        dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
        QApplication::setPalette(dark);
        f.Frame().resize(1180, 780);
        f.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
        SaveScreenshot(&f.Frame(), QStringLiteral("main-dark-EN"));
        QApplication::setPalette(light);
    }

private:
    // The offset depends on the texts in the record having their default lengths. Change it
    // together with the format of the record, and keep it below the 170 bytes to which
    // DamagedRecordsStartWithSoundSettings cuts, or that case loses m_sizeY.
    static constexpr size_t kOddByte = 155; // m_sizeY of a record with default texts
};

CRUCINET_TEST_SUITE(ShellTest);
#include "shell_test.moc"
