// The word selection panes and the dictionaries page on the offscreen
// platform, with a small dictionary that has themes and a voice index, one
// without themes, and the document's word list as the target. With
// CRUCINET_SHOTS=DIR the panes are also drawn on the built dictionaries
// (CRUCINET_DICT_DIR, default <build>/data/dict) in English and German into DIR.
#include "fixture.h"
#include "wavefixture.h"

#include "dict/services.h"
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "lang/langpack.h"
#include "profile/profile.h"
#include "wordselui/filesdlg.h"
#include "wordselui/sourcedlg.h"
#include "wordselui/srcallwordsdlg.h"
#include "wordselui/srcdlg.h"
#include "wordselui/wordsources.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace
{

// Everything the panes need, over a dictionary directory.
struct CWorld
{
    // Order matters here: the dictionary directory has to be in the profile before the catalog is
    // scanned, and the document has to be set before a pane adds words to it.
    CWorld(const QString& dictDir, const QString& settingsPath, const std::string& packCode)
        : profile(settingsPath)
    {
        // settings of their own whose dictionary directory is dictDir
        profile.WriteText(QStringLiteral("Settings"), QStringLiteral("KeyFiles"), dictDir);
        pack.LoadFromFile(std::string(CRUCINET_SOURCE_DIR) + "/lang/CNLang" + packCode + ".txt");
        services.ScanCatalog();
        sources.SetDocument(&doc);
        sources.SetFlagDirectory(QStringLiteral(CRUCINET_FLAGS_DIR));
        // Takes the place of a message box, which would wait for a click that never comes in an
        // unattended run. Counting the calls lets a test tell "asked and refused" from "not
        // asked".
        sources.m_askYesNo = [this](const QString&)
        {
            ++questions;
            return answerYes;
        };
        // Collects the messages, so a test can also check that there were none.
        sources.m_tell = [this](const QString& text) { messages << text; };
    }

    // Members are built in the order they are declared, and later ones take earlier ones as
    // arguments: services needs the profile, selection needs services, doc needs host and
    // settings, and sources needs most of them. Moving a line can hand over an object that does
    // not exist yet.
    CProfile profile;
    CLangPack pack;
    CDictionaryServices services{profile, std::string()};
    CWordSelection selection{services, 5u};
    CHeadlessHost host;
    CDocumentSettings settings;
    CCrucinetDoc doc{host, &settings};
    CWordSources sources{services, selection, pack, profile};
    int questions = 0;
    bool answerYes = true;
    QStringList messages;
};

// A pronunciation server on the loopback interface that takes one request
// and answers only when told: a download that is still running.
class CHeldAnswerServer
{
public:
    CHeldAnswerServer()
    {
        // No port is given, so the system picks a free one and parallel test runs do not collide;
        // Base() reads the number back.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server,
                         [this]
                         {
                             m_socket = m_server.nextPendingConnection();
                             // A request may arrive in several pieces, so each one is appended
                             // rather than taken for the whole.
                             QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket,
                                              [this] { m_request += m_socket->readAll(); });
                         });
    }

    QString Base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/Voices/").arg(m_server.serverPort());
    }
    // An empty line ends the header of an HTTP request, and a plain download request has no body
    // after it.
    bool HasRequest() const { return m_request.contains("\r\n\r\n"); }
    // Call it only after HasRequest() is true, because before that there may be no socket to write
    // to. The Content-Length tells the client where the sound ends, so the connection need not be
    // closed.
    void Answer(const std::vector<unsigned char>& wave)
    {
        QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: audio/wav\r\nContent-Length: " +
                            QByteArray::number(static_cast<qsizetype>(wave.size())) + "\r\n\r\n";
        answer.append(reinterpret_cast<const char*>(wave.data()),
                      static_cast<qsizetype>(wave.size()));
        m_socket->write(answer);
        // Sends what it can at once instead of leaving it all to the next turn of the event loop.
        m_socket->flush();
    }
    // The client gave up the connection.
    bool Dropped() const { return m_socket->state() != QAbstractSocket::ConnectedState; }

private:
    QTcpServer m_server;
    // Becomes null by itself when the socket object is deleted.
    QPointer<QTcpSocket> m_socket;
    QByteArray m_request;
};

// Finds a dictionary by a part of its path, so tests need not know the order of the catalog. The
// first match counts; -1 means none.
int IndexOf(const CDictionaryServices& services, const char* name)
{
    for (int i = 0; i < services.CatalogCount(); ++i)
        if (services.Catalog().KeyPath(i).find(name) != std::string::npos)
            return i;
    return -1;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, with initTestCase once
// before them all. The dictionaries it writes are shared, while the settings are new for each
// world.
class WordSelUiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void themesPaneFiltersAndAdds();
    void dictionaryWithoutThemes();
    void wordsPaneSearchAddsAndLinks();
    void countBoxCorrectsAtOnce();
    void speakerPlaysTheEmbeddedSound();
    void downloadEndsWithTheDictionary();
    void filesPageFontsAndApply();
    void screenshots();

private:
    std::unique_ptr<CWorld> World();

    CTempDir m_dir;
    QTemporaryDir m_settings;
    // Numbers the settings files, so that what one test stores does not become the starting state
    // of the next.
    int m_settingsCount = 0;
};

void WordSelUiTest::initTestCase()
{
    dictc::CWriterOptions options;
    options.storedId = 0x0201; // English to German
    WriteTestDictionary(m_dir.File("en-de"),
                        {{"apple", {{"n", "Apfel"}}},
                         {"house", {{"n:", "Haus, Gebäude"}, {"v", "unterbringen"}}},
                         {"mouse", {{"n", "Maus"}}},
                         {"tree", {{"n", "Baum"}}}},
                        options);
    // Themes list their words by number, counted from 1 in the order above: "nature" is apple and
    // tree, "things" is house and mouse.
    WriteTestThemes(m_dir.File("en-de"), {{"nature", {1, 4}}, {"things", {2, 3}}}, options);
    // The same two bytes as above in the other order, for the opposite direction.
    options.storedId = 0x0102;
    WriteTestDictionary(m_dir.File("de-en"), {{"Haus", {{"n", "house"}}}}, options);
    options.storedId = 0x6602;
    // The entry is a binary sound and not text, so it has to be stored as it is.
    options.tokenizeRtf = false;
    // Only "house" gets a sound; the speaker test uses "mouse" as the word without one.
    WriteRawDictionary(m_dir.File("EngWav"), {{"house", MakeWave(400)}}, options);
}

// Makes a world of its own for each test with en-de opened. It is held by pointer because its
// members refer to each other and so could not simply be moved.
std::unique_ptr<CWorld> WordSelUiTest::World()
{
    auto world = std::make_unique<CWorld>(
        QString::fromStdString(m_dir.Path()),
        m_settings.filePath(QStringLiteral("s%1.conf").arg(++m_settingsCount)), "EN");
    world->sources.SelectDictionary(IndexOf(world->services, "en-de"));
    return world;
}

void WordSelUiTest::themesPaneFiltersAndAdds()
{
    auto w = World();
    CSrcDlg pane(w->sources);
    QTreeWidget* list = pane.ThemeList();
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("nature (2)"));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(w->services.WordCount(), 2u); // filled: the filter is theme 1
    // Position 1 within the filter is word 4 of the dictionary, the second word of "nature".
    QCOMPARE(w->services.WordAt(1), std::string("tree"));

    list->setCurrentItem(list->topLevelItem(1));
    // Choosing another row alone moves the filter to that theme; its check box plays no part in
    // this.
    QCOMPARE(w->services.WordAt(0), std::string("house"));

    QTest::mouseClick(pane.AddButton(), Qt::LeftButton); // nothing checked: nothing
    QCOMPARE(w->doc.WordList().Count(), 0);
    // Checked in reverse order, to show that words are added in the order of the list and not of
    // the clicks.
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(pane.AddButton(), Qt::LeftButton);
    QCOMPARE(w->doc.WordList().Count(), 4); // list order: nature, then things
    QCOMPARE(w->doc.WordList().Word(0), std::string("apple"));
    // The fourth word added, after apple, tree and house; its form for the puzzle is in capitals.
    QCOMPARE(w->doc.WordList().Puzzleword(3), std::string("MOUSE"));
    // Both senses of "house" end up in one description, and the comma in "Haus, Gebäude" becomes a
    // semicolon like the one between the senses.
    QCOMPARE(w->doc.WordList().Description(2), std::string("Haus; Gebäude; unterbringen"));

    // another dictionary's words: the Add button asks, the double click does not
    w->selection.SetOrigin(99);
    w->answerYes = false;
    QTest::mouseClick(pane.AddButton(), Qt::LeftButton);
    QCOMPARE(w->questions, 1);
    // The answer was no, so nothing was added.
    QCOMPARE(w->doc.WordList().Count(), 4);
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    QCOMPARE(w->questions, 1);
    // Two more words from "nature", although apple and tree are in the list already: adding does
    // not drop duplicates.
    QCOMPARE(w->doc.WordList().Count(), 6);
}

void WordSelUiTest::dictionaryWithoutThemes()
{
    auto w = World();
    CSourceDlg source(w->sources);
    CSrcDlg themes(w->sources);
    // Records each emission with its arguments, so the last one can be examined below.
    QSignalSpy shown(&w->sources, &CWordSources::ShowThemesPane);
    QCOMPARE(source.DictionaryBox()->count(), 2);
    QVERIFY(source.ThemesRadio()->isEnabled());
    QVERIFY(!source.DictionaryBox()->itemIcon(0).isNull());

    const int de = IndexOf(w->services, "de-en");
    source.DictionaryBox()->setCurrentIndex(de);
    // Setting the index in code does not emit activated, which Qt reserves for a choice by the
    // user, so the test emits it itself.
    emit source.DictionaryBox()->activated(de);
    QCOMPARE(w->services.CurrentIndex(), de);
    QVERIFY(!source.ThemesRadio()->isEnabled());
    QVERIFY(source.WordsRadio()->isChecked());
    // The change to the words pane is also stored in the settings, as 1.
    QCOMPARE(
        w->profile.GetInt(QStringLiteral("Settings"), QStringLiteral("ThemesORWords"), 0, 0, 1), 1);
    QVERIFY(!shown.isEmpty() && !shown.last().first().toBool());
    // The single row is a notice and not a theme, which is why it must have no check box that the
    // Add button could take for a choice.
    QCOMPARE(themes.ThemeList()->topLevelItemCount(), 1);
    QCOMPARE(themes.ThemeList()->topLevelItem(0)->text(0), w->sources.Text(51500));
    QVERIFY(!(themes.ThemeList()->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable));
    QTest::mouseClick(source.WordsRadio(), Qt::LeftButton);
    // Clicking the other button must not bring the themes choice back while the dictionary has
    // none.
    QVERIFY(!source.ThemesRadio()->isEnabled());
}

void WordSelUiTest::wordsPaneSearchAddsAndLinks()
{
    auto w = World();
    CSrcAllWordsDlg pane(w->sources);
    w->selection.SelectTheme(1); // the headword list shows every word all the same
    pane.Refresh();
    QCOMPARE(pane.HeadwordList()->model()->rowCount(), 4);

    QTest::keyClicks(pane.SearchBox(), "mo");
    QCOMPARE(pane.SelectedWord(), 3u);
    // Rows count from 0 and words from 1, so word 3 is in row 2.
    QCOMPARE(pane.HeadwordList()->currentIndex().row(), 2);
    QVERIFY(pane.EntryPage()->toPlainText().contains(QStringLiteral("Maus")));
    QTest::keyClicks(pane.SearchBox(), "z"); // "moz": finds tree, the next word
    QCOMPARE(pane.SelectedWord(), 4u);
    // Starts a new search. The selection has to stay on tree through the emptied box as well, or
    // the check after "zz" would fail.
    pane.SearchBox()->clear();
    QTest::keyClicks(pane.SearchBox(), "zz"); // past the last word: nothing changes
    QCOMPARE(pane.SelectedWord(), 4u);

    QTest::mouseClick(pane.AddButton(), Qt::LeftButton);
    QCOMPARE(w->doc.WordList().Count(), 1);
    QCOMPARE(w->doc.WordList().Word(0), std::string("tree"));

    pane.SelectWord(2); // house: two senses
    const std::string& page = pane.EntryPage()->Page();
    // The last number picks the sense, so this link stands for "unterbringen" alone.
    QVERIFY(page.find("inserttranslation:2:2") != std::string::npos);
    QVERIFY(page.find("playsound:") != std::string::npos);
    emit pane.EntryPage()->anchorClicked(QUrl(QStringLiteral("inserttranslation:2:2")));
    QCOMPARE(w->doc.WordList().Description(1), std::string("unterbringen"));
    // With 0 the link takes the whole entry, giving the same description as the Add button does.
    emit pane.EntryPage()->anchorClicked(QUrl(QStringLiteral("inserttranslation:0")));
    QCOMPARE(w->doc.WordList().Description(2), std::string("Haus; Gebäude; unterbringen"));
    emit pane.EntryPage()->anchorClicked(QUrl(QStringLiteral("inserttranslation:2:3")));
    // House has no third sense, so that link adds nothing and the count stays at 3.
    QCOMPARE(w->doc.WordList().Count(), 3);

    // the page fetches nothing but the speaker
    QVERIFY(!pane.EntryPage()
                 ->loadResource(QTextDocument::ImageResource,
                                QUrl(QStringLiteral("http://example.org/x.gif")))
                 .isValid());
    // The address looks like one outside the program, but the picture has to come without any
    // download.
    QVERIFY(pane.EntryPage()
                ->loadResource(QTextDocument::ImageResource,
                               QUrl(QStringLiteral("res://Crucinet.exe/speaker.gif")))
                .isValid());

    QTest::mouseClick(pane.RandomButton(), Qt::LeftButton); // count 500 > 4 words
    // With fewer words than asked for, each is taken once: 3 + 4 = 7, including words that are in
    // the list already.
    QCOMPARE(w->doc.WordList().Count(), 7);
}

void WordSelUiTest::countBoxCorrectsAtOnce()
{
    auto w = World();
    w->selection.SetRandomWordCount(321);
    {
        // The pane lives only in this block, because its end is what stores the count that is
        // checked after it.
        CSrcAllWordsDlg pane(w->sources);
        CCountEdit* count = pane.CountBox();
        QCOMPARE(count->value(), 321); // read when the pane is made
        struct
        {
            const char* typed;
            const char* shown;
        } const cases[] = {{"0", "1"}, {"250000", "100000"}, {"abc", "1"}, {"4711", "4711"}};
        // The text is corrected while typing, to between 1 and 100000: "250000" is within range up
        // to 25000 and becomes 100000 with its last digit, while "abc" has no number and becomes
        // 1.
        for (const auto& c : cases)
        {
            // Selects the old value so that the first key replaces it; otherwise the digits would
            // be added to the previous case.
            count->Edit()->selectAll();
            QTest::keyClicks(count->Edit(), c.typed);
            QCOMPARE(count->Edit()->text(), QString::fromLatin1(c.shown));
            // A correction replaces the text, and the cursor has to be at its end again, or the
            // next digit would land in the middle.
            QCOMPARE(count->Edit()->cursorPosition(), static_cast<int>(qstrlen(c.shown)));
        }
    }
    QCOMPARE(w->selection.RandomWordCount(), 4711); // stored when the pane goes
}

void WordSelUiTest::speakerPlaysTheEmbeddedSound()
{
    auto w = World();
    CSrcAllWordsDlg pane(w->sources);
    QSignalSpy playing(&w->sources, &CWordSources::Playing);
    pane.SelectWord(2);
    emit pane.EntryPage()->anchorClicked(QUrl(QStringLiteral("playsound:")));
    QCOMPARE(playing.count(), 1);
    // The size is compared with the sound that was written, which shows that it arrives whole.
    QCOMPARE(playing.first().first().toByteArray().size(), static_cast<int>(MakeWave(400).size()));
    pane.SelectWord(3); // mouse: no sound, nothing happens
    emit pane.EntryPage()->anchorClicked(QUrl(QStringLiteral("playsound:")));
    // Still the one emission from "house".
    QCOMPARE(playing.count(), 1);
    QVERIFY(w->messages.isEmpty());
}

// Whichever way the dictionary changes while a pronunciation downloads,
// the download is dropped: its late answer lands neither in the voice source
// that went away nor under the same number in the one opened next.
void WordSelUiTest::downloadEndsWithTheDictionary()
{
    // These dictionaries stand apart from the shared ones, because here the voice entry must lead
    // to a download instead of holding the sound itself.
    CTempDir dir;
    dictc::CWriterOptions options;
    options.storedId = 0x0201;
    WriteTestDictionary(dir.File("en-de"), {{"tree", {{"n", "Baum"}}}}, options);
    options.storedId = 0x0102;
    WriteTestDictionary(dir.File("de-en"), {{"Baum", {{"n", "tree"}}}}, options);
    options.storedId = 0x6602;
    options.tokenizeRtf = false;
    WriteRawDictionary(dir.File("EngWav"), {{"tree", {'1'}}}, options); // a file on the server

    // One way to change the dictionary, with a name that goes into the failure messages.
    struct CCase
    {
        const char* name;
        std::function<void(CWorld&)> change;
    };
    const CCase cases[] = {
        // as the quick-start dialog did, past the panes
        {"services reopen it",
         [](CWorld& w) { w.services.SelectDictionary(IndexOf(w.services, "en-de")); }},
        {"services open another",
         [](CWorld& w) { w.services.SelectDictionary(IndexOf(w.services, "de-en")); }},
        {"catalog scanned again", [](CWorld& w) { w.services.ScanCatalog(); }},
        {"services close it", [](CWorld& w) { w.services.CloseDictionary(); }},
        {"a pane chooses it",
         [](CWorld& w) { w.sources.SelectDictionary(IndexOf(w.services, "en-de")); }},
    };
    for (const CCase& c : cases)
    {
        // Declared before the world, so it is destroyed after it and the client never outlives its
        // server. Each case gets both anew, so no cached sound is carried over.
        CHeldAnswerServer server;
        CWorld w(QString::fromStdString(dir.Path()),
                 m_settings.filePath(QStringLiteral("s%1.conf").arg(++m_settingsCount)), "EN");
        // The server address has to be in the settings before a dictionary, and its voice with it,
        // is opened.
        w.profile.WriteText(QStringLiteral("Settings"), QStringLiteral("WAVEIP"), server.Base());
        w.sources.SelectDictionary(IndexOf(w.services, "en-de"));
        QVERIFY(w.services.Voice() != nullptr);
        // Kept for the end of the case, where the next voice source is asked about this same
        // number.
        const long long tree = w.services.Voice()->FindPronunciation("tree");
        QVERIFY2(tree > 0, c.name);
        QSignalSpy playing(&w.sources, &CWordSources::Playing);

        w.sources.PlayPronunciation("tree");
        QVERIFY2(w.sources.Pronunciation().IsFetching(), c.name);
        // Runs the event loop until the request is in. Changing the dictionary earlier would test
        // a download that had not reached the server, and Answer would have no socket to write to.
        QTRY_VERIFY2(server.HasRequest(), c.name);
        c.change(w);
        // The aborted reply either drops the connection or, when the answer
        // was quicker, reads it for nobody; a download kept alive hands it on.
        server.Answer(MakeWave(400));
        // Waits for whichever comes first, a closed connection or a sign that the answer was
        // handed on, for at most two seconds.
        const bool ended = QTest::qWaitFor(
            [&] { return server.Dropped() || playing.count() > 0 || !w.messages.isEmpty(); }, 2000);
        Q_UNUSED(ended);  // a connection kept for the next request stays open
        QTest::qWait(50); // whatever else was on its way
        QVERIFY2(playing.isEmpty(), c.name);
        QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join(QLatin1Char('\n'))));
        // After closing there is no voice source to ask, and after a switch it may be a different
        // one; where there is one, it must not hold the late answer.
        if (CVoiceSource* voice = w.services.Voice())
            QVERIFY2(!voice->IsCached(static_cast<std::uint32_t>(tree)), c.name);
        QVERIFY2(QApplication::overrideCursor() == nullptr, c.name); // the wait is over
    }
}

void WordSelUiTest::filesPageFontsAndApply()
{
    auto w = World();
    QSignalSpy changed(&w->sources, &CWordSources::DictionaryChanged);
    CFilesDlg page(w->sources);
    QCOMPARE(page.DictionaryList()->count(), 2);
    QCOMPARE(page.DictionaryList()->currentRow(), w->services.CurrentIndex());
    QVERIFY(page.WordFontButton()->text().startsWith(QStringLiteral("Arial 10")));
    QVERIFY(!page.IsModified());

    // Stands in for the font dialog: it changes the font in place and returns true, as if
    // confirmed.
    page.m_fontDialog = [](QFont& font)
    {
        font.setFamily(QStringLiteral("Courier"));
        font.setPixelSize(20);
        font.setBold(true);
        return true;
    };
    page.ChooseFont(false);
    QVERIFY(page.IsModified());
    // The label shows points, not pixels: 20 pixels at 96 per inch are 20 * 72 / 96 = 15 points.
    QCOMPARE(page.WordFontButton()->text(),
             QStringLiteral("Courier 15 bold ") + w->sources.Text(51540));
    const std::string key = w->services.Catalog().KeyPath(w->services.CurrentIndex());
    std::vector<unsigned char> stored;
    // The choice is in the profile before Apply is called; Apply is what makes the open dictionary
    // use it.
    QVERIFY(w->profile.GetBinary("Fonts", CDictionaryServices::FontOverrideName(key), stored));
    QCOMPARE(stored.size(), CFontRecord::kSize);

    page.Apply(); // a changed font reopens the dictionary
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w->services.WordFont().m_faceName, std::string("Courier"));
    // 700 is the usual weight number for bold.
    QCOMPARE(w->services.WordFont().m_weight, 700);

    page.m_fontDialog = [](QFont&) { return false; }; // cancelled: nothing changes
    page.ChooseFont(true);
    // Also shows that the Apply above cleared the mark of the earlier change.
    QVERIFY(!page.IsModified());
    // There are two dictionaries, 0 and 1, so the subtraction gives the one that is not open.
    page.DictionaryList()->setCurrentRow(1 - w->services.CurrentIndex());
    page.Apply();
    QCOMPARE(w->services.CurrentIndex(), page.DictionaryList()->currentRow());
    QCOMPARE(changed.count(), 2);
}

void WordSelUiTest::screenshots()
{
    const QString out = qEnvironmentVariable("CRUCINET_SHOTS");
    // The pictures need the built dictionaries, so an ordinary run skips this test instead of
    // failing.
    if (out.isEmpty())
        QSKIP("CRUCINET_SHOTS is not set");
    QDir().mkpath(out);
    const QString dictDir =
        qEnvironmentVariable("CRUCINET_DICT_DIR", QStringLiteral(CRUCINET_BUILT_DICT_DIR));
    for (const char* code : {"EN", "GE"})
    {
        CWorld w(dictDir, m_settings.filePath(QStringLiteral("shots%1.conf").arg(code)), code);
        QVERIFY(w.services.CatalogCount() > 0);
        w.sources.SelectDictionary(IndexOf(w.services, "wordnet-en"));
        // Declared after the world, so the panel and the panes in it are destroyed while the
        // sources they use still exist.
        QWidget panel;
        panel.setStyleSheet(QStringLiteral("QWidget#panel { background: white; }"));
        panel.setObjectName(QStringLiteral("panel"));
        auto* layout = new QVBoxLayout(&panel);
        auto* source = new CSourceDlg(w.sources);
        auto* themes = new CSrcDlg(w.sources);
        auto* words = new CSrcAllWordsDlg(w.sources);
        // Adding a pane to the layout makes it a child of the panel, which then deletes it; that
        // is why the panes are created with new and not deleted here.
        layout->addWidget(source);
        layout->addWidget(themes);
        layout->addWidget(words, 1);
        panel.resize(300, 1000);
        panel.show();
        QTest::keyClicks(words->SearchBox(), "house");
        // Lets pending layout and paint events run, so that the picture shows the state after the
        // search.
        QCoreApplication::processEvents();
        const QString prefix = out + QLatin1Char('/') + QLatin1String(code);
        QVERIFY(panel.grab().save(prefix + QStringLiteral("-panes-wordnet.png")));

        w.sources.SelectDictionary(IndexOf(w.services, "freedict-deu-eng"));
        // Clears the old search first, or "Haus" would be typed behind "house".
        words->SearchBox()->setText(QString());
        QTest::keyClicks(words->SearchBox(), "Haus");
        QCoreApplication::processEvents();
        QVERIFY(panel.grab().save(prefix + QStringLiteral("-panes-freedict.png")));

        CFilesDlg files(w.sources);
        files.resize(480, 320);
        files.show();
        QCoreApplication::processEvents();
        QVERIFY(files.grab().save(prefix + QStringLiteral("-files.png")));
    }
}

// Provides main() with an application object. The moc output is included below because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(WordSelUiTest)
#include "wordsel_ui_test.moc"
