// The word selection panes in the running program: pages 2-4 of the option
// pane over a small dictionary in the program's data directory, their adds
// reaching the document's word list, the random word count kept across a
// restart, and the random search word of a generation.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "appfixture.h"
#include "controls/rollupctrl.h"
#include "dictwriter/dictwriter.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/dialogs/appdialogs.h"
#include "shell/mainframe.h"
#include "shell/wordlist/srcgridview.h"
#include "shell/wordlist/wordlistmodel.h"
#include "wordselui/sourcedlg.h"
#include "wordselui/srcallwordsdlg.h"
#include "wordselui/srcdlg.h"
#include "wordselui/wordsources.h"

namespace
{

// A mono 8-bit sound of n samples, as the voice index embeds it.
std::string Wave(std::uint32_t n)
{
    // Builds the file byte by byte as little-endian RIFF, whatever the byte order of the machine.
    std::string w = "RIFF";
    auto u32 = [&w](std::uint32_t x)
    {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<char>(x >> (8 * i)));
    };
    auto u16 = [&w](std::uint32_t x)
    {
        w.push_back(static_cast<char>(x));
        w.push_back(static_cast<char>(x >> 8));
    };
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples. With n = 300 that is 336, and the whole string is 344 bytes long.
    u32(36 + n);
    w += "WAVEfmt ";
    // The format block: 16 bytes, PCM, one channel, 8000 samples a second. At one byte per sample
    // the byte rate is 8000 too, with a block size of 1 and 8 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    w += "data";
    u32(n);
    // 8-bit PCM is unsigned, so 0x80 is the middle of the range and the sound is silence.
    w.append(n, '\x80');
    return w;
}

// Writes one dictionary as a pair of files, base + key and base + atx. The entries come by value,
// so sorting them here does not disturb the caller's list.
bool Write(std::vector<dictc::CEntrySource> entries, std::uint16_t id, const QString& base,
           const char* key, const char* atx, bool rtf = true)
{
    dictc::CWriterOptions options;
    options.storedId = id;
    options.tokenizeRtf = rtf;
    // Sorted under the same id that is stored in the file, before writing, so that the order of
    // the entries and the id belong together.
    dictc::SortEntries(entries, id);
    std::string error;
    const bool ok = dictc::WriteDictionary(entries, options, (base + key).toStdString(),
                                           (base + atx).toStdString(), error);
    // The reason is printed as a warning, since the caller only passes on a bool that ends in a
    // bare failed QVERIFY.
    if (!ok)
        qWarning("%s", error.c_str());
    return ok;
}

// English to German with two themes and a voice index that speaks "house";
// "ox" is the one word too short for a search word.
bool WriteDictionaries(const QString& dir)
{
    const QString base = dir + QStringLiteral("/en-de");
    // Word numbers count from 1 in this order: apple 1, house 2, ox 3, tree 4. The themes below
    // and the tests refer to words by these numbers, so a new word must keep the sorted order and
    // have those numbers adjusted.
    std::vector<dictc::CEntrySource> words;
    const std::vector<std::pair<std::string, std::vector<dictc::CSenseSource>>> list = {
        {"apple", {{"n", "Apfel"}}},
        {"house", {{"n", "Haus"}, {"v", "unterbringen"}}},
        {"ox", {{"n", "Ochse"}}},
        {"tree", {{"n", "Baum"}}}};
    for (const auto& [head, senses] : list)
        words.push_back({head, dictc::MakeBilingualEntry(head, "", senses)});
    // "nature" is apple, ox and tree; "things" is house alone. Together they cover each word
    // exactly once.
    std::vector<dictc::CEntrySource> themes = {
        {"nature", dictc::MakeThemeEntry("nature", {1, 3, 4})},
        {"things", dictc::MakeThemeEntry("things", {2})}};
    const std::string sound = Wave(300);
    std::vector<dictc::CEntrySource> voice = {
        {"house", std::vector<unsigned char>(sound.begin(), sound.end())}};
    // The word and theme dictionaries share a base name and an id and differ in their extensions.
    // The voice index has its own name and id, and its entries are raw sound bytes, so RTF
    // tokenizing is turned off for it.
    return Write(words, 0x0201, base, ".key", ".atx") &&
           Write(themes, 0x0201, base, ".tky", ".tax") &&
           Write(voice, 0x6602, dir + QStringLiteral("/EngWav"), ".key", ".atx", false);
}

// A click on the radio's circle (its middle may lie beyond a short label).
void ClickRadio(QRadioButton* radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

} // namespace

// The fixture is a member here, unlike a local one, because the helper starts it and some tests
// restart it. Every test calls StartWithDictionary first; m_app is null until then.
class WordPaneTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void panesSitOnTheOptionPane();
    void themesAndRandomWordsReachTheWordList();
    void entryPageLinksAndSpeaker();
    void countKeptAcrossRestart();
    void randomSearchWordFromTheDictionary();
    void wheelPassesFromAListAtItsEndToThePane();
    void screenshots();

private:
    bool StartWithDictionary(const QByteArray& locale = "en_US.UTF-8");
    std::unique_ptr<CAppFixture> m_app;
    int m_questions = 0;
};

CRUCINET_TEST_SUITE(WordPaneTest);

void WordPaneTest::init()
{
    FailOnBadConnections();
}

// Runs after each test, even one that a failed check left early, so the program is gone before the
// next test starts its own.
void WordPaneTest::cleanup()
{
    m_app.reset();
}

// Starts the program with the dictionaries already in its data directory. They are written between
// building the fixture, which supplies the directory, and Start, so that the program finds them
// when it comes up. False means that either writing or starting failed.
bool WordPaneTest::StartWithDictionary(const QByteArray& locale)
{
    m_app = std::make_unique<CAppFixture>(locale);
    if (!WriteDictionaries(m_app->DataDirectory()) || !m_app->Start())
        return false;
    CWordSources& sources = m_app->App().WordSources();
    // Questions are answered yes and counted instead of opening a box that would wait for a user.
    sources.m_askYesNo = [this](const QString&)
    {
        ++m_questions;
        return true;
    };
    // No test here expects a notice, so any text fails the test. QFAIL only leaves the lambda; the
    // test function itself runs on.
    sources.m_tell = [](const QString& text) { QFAIL(qPrintable(text)); };
    return true;
}

void WordPaneTest::panesSitOnTheOptionPane()
{
    QVERIFY(StartWithDictionary());
    CMainFrame& frame = m_app->Frame();
    CRollupCtrl* rollup = frame.RollupCtrl();
    QCOMPARE(rollup->PageCount(), 5);
    // Pages count from 0. The casts give both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(rollup->Page(2), static_cast<QWidget*>(frame.SourcePage()));
    QCOMPARE(rollup->Page(3), static_cast<QWidget*>(frame.ThemesPage()));
    QCOMPARE(rollup->Page(4), static_cast<QWidget*>(frame.WordsPage()));
    // a dictionary with themes starts on the themes pane
    QVERIFY(rollup->IsPageExpanded(3));
    QVERIFY(!rollup->IsPageExpanded(4));
    // Only the word dictionary is offered; the voice index is not a source of words.
    QCOMPARE(frame.SourcePage()->DictionaryBox()->count(), 1);

    // the switch rolls one pane up and the other down, and is kept
    ClickRadio(frame.SourcePage()->WordsRadio());
    QVERIFY(!rollup->IsPageExpanded(3));
    QVERIFY(rollup->IsPageExpanded(4));
    QVERIFY(m_app->Restart());
    // The frame is asked for again after the restart instead of going through the references taken
    // before it.
    QVERIFY(!m_app->Frame().RollupCtrl()->IsPageExpanded(3));
    QVERIFY(m_app->Frame().RollupCtrl()->IsPageExpanded(4));
    QVERIFY(m_app->Frame().SourcePage()->WordsRadio()->isChecked());
}

void WordPaneTest::themesAndRandomWordsReachTheWordList()
{
    QVERIFY(StartWithDictionary());
    CMainFrame& frame = m_app->Frame();
    CCrucinetDoc& doc = m_app->Doc();
    QTreeWidget* themes = frame.ThemesPage()->ThemeList();
    QCOMPARE(themes->topLevelItemCount(), 2);
    // Item 0 is "nature" with three words, so "tree" lands in row 2 and the translation of "apple"
    // is the description of row 0.
    themes->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(frame.ThemesPage()->AddButton(), Qt::LeftButton);
    QCOMPARE(doc.WordList().Count(), 3);
    QCOMPARE(doc.WordList().Word(2), std::string("tree"));
    QCOMPARE(doc.WordList().Puzzleword(2), std::string("TREE"));
    QCOMPARE(doc.WordList().Description(0), std::string("Apfel"));
    QCOMPARE(m_questions, 0); // the first add makes the dictionary the origin
    // the word list grid takes the theme's words as one step of its undo
    CSrcGridView* grid = WordListView(frame);
    QVERIFY(grid != nullptr);
    // The words reach the document from outside the grid, so its undo step is waited for rather
    // than expected at once.
    QTRY_VERIFY(grid->Model().UndoStack()->canUndo());
    // One undo must take away all three words, not just the last.
    grid->Model().UndoStack()->undo();
    QCOMPARE(doc.WordList().Count(), 0);
    grid->Model().UndoStack()->redo();
    QCOMPARE(doc.WordList().Count(), 3);

    // random words: never more than the dictionary holds, none twice
    frame.WordsPage()->CountBox()->setValue(100);
    QTest::mouseClick(frame.WordsPage()->RandomButton(), Qt::LeftButton);
    // 100 words are asked for but the dictionary has 4, so the list grows from 3 to 7. Words
    // already in the list from the theme are drawn again; "none twice" holds within one draw.
    QCOMPARE(doc.WordList().Count(), 7);
    std::vector<std::string> added;
    for (int row = 3; row < 7; ++row)
        added.push_back(doc.WordList().Word(row));
    // The draw has no fixed order, so the words are sorted before comparing. Being equal to the
    // full list proves that each came exactly once.
    std::sort(added.begin(), added.end());
    QCOMPARE(added, (std::vector<std::string>{"apple", "house", "ox", "tree"}));
}

void WordPaneTest::entryPageLinksAndSpeaker()
{
    QVERIFY(StartWithDictionary());
    CSrcAllWordsDlg* pane = m_app->Frame().WordsPage();
    CCrucinetDoc& doc = m_app->Doc();
    QTest::keyClicks(pane->SearchBox(), "hou");
    // Typing the first letters is enough to select "house", word number 2.
    QCOMPARE(pane->SelectedWord(), 2u);
    const std::string page = pane->EntryPage()->Page();
    // The link carries the word number and the number of the sense, both counted from 1: 2:2 is
    // the verb sense of "house".
    QVERIFY(page.find("inserttranslation:2:2") != std::string::npos);
    QVERIFY(page.find("playsound:") != std::string::npos); // the voice index has it

    // Emitting the signal stands in for a click on the link, without having to find its place on
    // the page.
    emit pane->EntryPage()->anchorClicked(QUrl(QStringLiteral("inserttranslation:2:2")));
    QCOMPARE(doc.WordList().Count(), 1);
    QCOMPARE(doc.WordList().Word(0), std::string("house"));
    QCOMPARE(doc.WordList().Description(0), std::string("unterbringen"));
    // "house" has two senses, so sense 5 does not exist and the list must stay as it is.
    emit pane->EntryPage()->anchorClicked(QUrl(QStringLiteral("inserttranslation:2:5")));
    QCOMPARE(doc.WordList().Count(), 1);

    QSignalSpy playing(&m_app->App().WordSources(), &CWordSources::Playing);
    emit pane->EntryPage()->anchorClicked(QUrl(QStringLiteral("playsound:")));
    QCOMPARE(playing.count(), 1);
    // The signal carries the complete sound file, header included: 344 bytes for 300 samples.
    QCOMPARE(playing.first().first().toByteArray().size(), static_cast<int>(Wave(300).size()));
}

void WordPaneTest::countKeptAcrossRestart()
{
    QVERIFY(StartWithDictionary());
    CCountEdit* count = m_app->Frame().WordsPage()->CountBox();
    // The value without a stored setting, and different from the one typed below, so the later
    // checks cannot pass by accident.
    QCOMPARE(count->value(), 500);
    count->Edit()->selectAll();
    // No Enter is pressed and the focus does not move; the typed number must be kept all the same.
    QTest::keyClicks(count->Edit(), "1234");
    QVERIFY(m_app->Restart());
    // Checks the stored setting and the box separately, so a failure shows whether saving or
    // showing the value went wrong.
    QCOMPARE(m_app->App().Settings().m_display.RandomWordCount, 1234);
    QCOMPARE(m_app->Frame().WordsPage()->CountBox()->value(), 1234);
}

void WordPaneTest::randomSearchWordFromTheDictionary()
{
    QVERIFY(StartWithDictionary());
    // whatever word the draw starts from, the scan passes "ox" (too short)
    // and filtered words by; theme 2 holds only "house"
    CCrucinetApp& app = m_app->App();
    // The word is drawn at random, so one draw proves little; eight make it likely that different
    // starting points are tried. Search words come in capitals although the dictionary holds small
    // letters.
    for (int i = 0; i < 8; ++i)
    {
        const std::string word = app.WordSelection().RandomSearchWord();
        QVERIFY2(word == "APPLE" || word == "HOUSE" || word == "TREE", word.c_str());
    }
    app.WordSelection().SelectTheme(2);
    for (int i = 0; i < 8; ++i)
    {
        const std::string word = app.WordSelection().RandomSearchWord();
        QVERIFY2(word == "APPLE" || word == "TREE", word.c_str());
    }
}

// In a window of 800 x 600 the option pane scrolls; a wheel turned over one
// of its lists scrolls the list, and the pane once the list is at its end.
void WordPaneTest::wheelPassesFromAListAtItsEndToThePane()
{
    QVERIFY(StartWithDictionary());
    CMainFrame& frame = m_app->Frame();
    frame.resize(800, 600);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CRollupCtrl* rollup = frame.RollupCtrl();
    // Every page is rolled out to make the pane taller than the window; otherwise it would have
    // nothing to scroll.
    for (int i = 0; i < rollup->PageCount(); ++i)
        rollup->ExpandPage(i, true);
    QTRY_VERIFY(rollup->verticalScrollBar()->maximum() > 0);

    const auto lists = rollup->findChildren<QAbstractItemView*>();
    QVERIFY(!lists.isEmpty());
    for (QAbstractItemView* list : lists)
    {
        if (!list->isVisible())
            continue;
        QScrollBar* own = list->verticalScrollBar();
        // With the list at its end it has no use for a turn downwards, which must then move the
        // pane.
        own->setValue(own->maximum());
        // The pane goes back to the top and then only as far as needed to show the list, which
        // leaves it the most room to move down.
        rollup->verticalScrollBar()->setValue(0);
        rollup->ensureWidgetVisible(list, 0, 0);
        const int paneBefore = rollup->verticalScrollBar()->value();
        if (paneBefore == rollup->verticalScrollBar()->maximum())
            continue; // the pane itself cannot go further down
        const QPoint at = list->viewport()->rect().center();
        // One notch of an ordinary wheel is 120 units; the negative sign turns it down. The event
        // goes to the viewport, where a real wheel event would arrive.
        QWheelEvent down(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &down);
        QVERIFY2(rollup->verticalScrollBar()->value() > paneBefore, qPrintable(list->objectName()));
        // The list must still be at its end, so the movement belongs to the pane alone.
        QCOMPARE(own->value(), own->maximum());
        // The first visible list with room below it decides the test. If none qualifies, the loop
        // runs out and the test fails instead of passing unchecked.
        return;
    }
    QFAIL("no list of the option pane lies above the pane's end");
}

void WordPaneTest::screenshots()
{
    // These pictures are for looking at, so the whole test is skipped unless a directory for them
    // is named.
    if (qEnvironmentVariableIsEmpty("CRUCINET_SCREENSHOT_DIR"))
        QSKIP("CRUCINET_SCREENSHOT_DIR is not set");
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
    {
        QVERIFY(StartWithDictionary(locale));
        const QString suffix = QString::fromLatin1(locale).left(2);
        CMainFrame& frame = m_app->Frame();
        frame.resize(1100, 900);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.ThemesPage()->ThemeList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        frame.RollupCtrl()->ScrollToPage(2);
        // Gives the event loop a moment to lay out and paint before the picture is taken.
        QTest::qWait(50);
        SaveScreenshot(&frame, QStringLiteral("wordpanes-themes-") + suffix);
        ClickRadio(frame.SourcePage()->WordsRadio());
        QTest::keyClicks(frame.WordsPage()->SearchBox(), "hou");
        QTest::qWait(50);
        SaveScreenshot(&frame, QStringLiteral("wordpanes-words-") + suffix);
        SaveScreenshot(frame.WordsPage(), QStringLiteral("wordpanes-entry-") + suffix);
        // Ends this program before the next locale starts. StartWithDictionary alone would build
        // the new fixture first and destroy the old one only on assignment, so two would exist at
        // once.
        m_app.reset();
    }
}

#include "wordpanes_test.moc"
