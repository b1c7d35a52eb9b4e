// The word list window of tab 0: its model's edit rules and code pages, undo
// and redo of every change, Delete, the used-row highlight, import and
// save, through the running program.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "appfixture.h"
#include "document/crucinetdoc.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/dialogs/appdialogs.h"
#include "shell/mainframe.h"
#include "shell/wordlist/srcgridview.h"
#include "shell/wordlist/wordlistdialogs.h"
#include "shell/wordlist/wordlistimport.h"

namespace
{

using CRows = std::vector<std::array<std::string, 3>>;

// Copies the whole list into plain rows of word, puzzle word and description, in that order. The
// copy owns its strings, so a state taken before a change can still be compared with the list
// after it.
CRows ListOf(CCrucinetDoc& doc)
{
    CRows rows;
    for (int i = 0; i < doc.WordList().Count(); ++i)
        rows.push_back(
            {doc.WordList().Word(i), doc.WordList().Puzzleword(i), doc.WordList().Description(i)});
    return rows;
}

// Renders rows as one line, e.g. "[cat|CAT|A pet][dog||]", so that a failed QCOMPARE prints both
// lists. Decoding as Latin-1 turns each stored byte into exactly one character, so lists in any
// 8-bit code page can be compared this way, although Cyrillic words will not be readable.
QString Show(const CRows& rows)
{
    QString s;
    for (const auto& r : rows)
        s += QStringLiteral("[%1|%2|%3]")
                 .arg(QString::fromLatin1(r[0].c_str()), QString::fromLatin1(r[1].c_str()),
                      QString::fromLatin1(r[2].c_str()));
    return s;
}

// Appends straight to the document and bypasses the model's edit rules. UndoRedo uses this to make
// a change the model did not start itself.
void Fill(CCrucinetDoc& doc, const CRows& rows)
{
    for (const auto& r : rows)
        doc.WordList().Append(r[0], r[1], r[2]);
}

// Opens without the Text flag, so the line ends in the bytes reach the disk unchanged; the import
// cases depend on that. An existing file is truncated, which lets one path serve many cases. A
// short write counts as failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const CRows kThree = {{"cat", "CAT", "A pet"}, {"dog", "DOG", "Barks"}, {"owl", "OWL", "Hoots"}};

} // namespace

// Each test builds its own CAppFixture on the stack, so no list, undo history or fixed locale
// passes from one test to the next. Messages the program would show are read from the fixture's
// m_messages; tests clear that list before the step whose messages they count.
class WordListTest : public QObject
{
    Q_OBJECT

private:
    CSrcGridView* View(CAppFixture& f) { return WordListView(f.Frame()); }
    // Counts only messages with this id, so a test can demand exactly one of a kind whatever else
    // was reported.
    int Messages(CAppFixture& f, int id)
    {
        int n = 0;
        for (const auto& m : f.m_messages)
            n += m.m_id == id ? 1 : 0;
        return n;
    }

private slots:
    // Qt Test calls this before each test function.
    void init() { FailOnBadConnections(); }

    // Typed cells follow the list's rules; a refused edit keeps the stored
    // value and says why.
    void EditRules()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        QVERIFY(view != nullptr);
        CWordListModel& model = view->Model();
        // Checks the model's signals and indexes during every edit below and reports a broken rule
        // as a failure of this test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        CCrucinetDoc& doc = f.Doc();

        // the new-word row keeps puzzle word and clue until the word comes
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("CAT"), Qt::EditRole));
        QVERIFY(model.setData(model.index(0, 2), QStringLiteral("A pet"), Qt::EditRole));
        // The list is still empty, so row 0 is the new-word row. The two values are held by the
        // model alone and reach the document only with a word.
        QCOMPARE(doc.WordList().Count(), 0);
        QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(),
                 QStringLiteral("A pet"));
        QVERIFY(!model.setData(model.index(0, 0), QString(), Qt::EditRole)); // empty: nothing
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("cat"), Qt::EditRole));
        QCOMPARE(Show(ListOf(doc)), QStringLiteral("[cat|CAT|A pet]"));
        // The held values must be emptied once they are used, or the next new word would inherit
        // them. Two rows remain: the stored word and a fresh new-word row.
        QVERIFY(model.PendingPuzzleword().isEmpty());
        QCOMPARE(model.rowCount(), 2);

        // One edit and the whole list expected after it; message 0 means that nothing may be
        // reported.
        struct CCase
        {
            const char* name;
            int row, column;
            QString text;
            bool accepted;
            QString after;
            int message;
        };
        // The cases build on each other, so their order matters. The first uses row 1 as the
        // new-word row and stores a second "cat"; from then on row 1 is a stored row. Renaming it
        // to "dog" works, but renaming it back to "cat" is refused because row 0 holds that word.
        // Duplicates are thus barred when renaming, not when adding.
        const CCase cases[] = {
            {"the new-word row takes a word twice", 1, 0, "cat", true, "[cat|CAT|A pet][cat||]", 0},
            {"renaming to a word of no other row", 1, 0, "dog", true, "[cat|CAT|A pet][dog||]", 0},
            {"another row's word is refused", 1, 0, "cat", false, "[cat|CAT|A pet][dog||]", 60301},
            {"spaces are removed", 1, 0, " a b ", true, "[cat|CAT|A pet][ab||]", 0},
            {"puzzle word as typed", 1, 1, "a b", true, "[cat|CAT|A pet][ab|a b|]", 0},
            {"clue as typed", 1, 2, "two words", true, "[cat|CAT|A pet][ab|a b|two words]", 0},
            {"an empty word removes the row", 1, 0, "  ", true, "[cat|CAT|A pet]", 0},
        };
        for (const CCase& c : cases)
        {
            // Cleared for each case, since the count below must cover this edit only.
            f.m_messages.clear();
            QVERIFY2(model.setData(model.index(c.row, c.column), c.text, Qt::EditRole) ==
                         c.accepted,
                     c.name);
            QCOMPARE(Show(ListOf(doc)), c.after);
            QCOMPARE(static_cast<int>(f.m_messages.size()), c.message != 0 ? 1 : 0);
            if (c.message != 0)
                QCOMPARE(f.m_messages[0].m_id, c.message);
        }
    }

    // Text the code page of its language cannot hold is refused by name,
    // never stored as '?'.
    void CodePages()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CWordListModel& model = View(f)->Model();
        CCrucinetDoc& doc = f.Doc();
        // no dictionary: English, windows-1252
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Käse"), Qt::EditRole));
        // One byte, E4, stands for the umlaut: the document stores code page bytes, while the
        // model hands out Unicode.
        QCOMPARE(doc.WordList().Word(0), std::string("K\xE4se"));
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Käse"));

        f.m_messages.clear();
        // The first edit hits the stored row 0, the second the new-word row 1, so both paths must
        // refuse. The Cyrillic letter is quoted in its message, the Japanese one appears there as
        // its code point.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("Ключ"), Qt::EditRole));
        QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("日本"), Qt::EditRole));
        QCOMPARE(f.m_messages.size(), size_t(2));
        QCOMPARE(f.m_messages[0].m_id, 60300);
        QVERIFY(f.m_messages[0].m_text.contains(QStringLiteral("К")));
        QVERIFY(f.m_messages[1].m_text.contains(QStringLiteral("U+65E5")));
        // Neither refusal may leave a trace: no new row, and the old word still byte for byte the
        // same.
        QCOMPARE(doc.WordList().Count(), 1);
        QCOMPARE(doc.WordList().Word(0), std::string("K\xE4se"));

        // a Russian list: the words are windows-1251
        f.App().Dictionaries().SetFixedLocales(1049, 1031);
        // The locales were changed behind the model's back, so it is refreshed before the next
        // edit.
        model.Refresh();
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("Ключ"), Qt::EditRole));
        // The same word that was refused above is now four bytes, one for each letter in
        // windows-1251.
        QCOMPARE(doc.WordList().Word(1), std::string("\xCA\xEB\xFE\xF7"));
        QVERIFY(model.setData(model.index(1, 2), QStringLiteral("Schlüssel"), Qt::EditRole));
        QCOMPARE(doc.WordList().Description(1), std::string("Schl\xFCssel"));
    }

    // Every change is one step: undo restores the list before it, redo
    // the list after it.
    void UndoRedo()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        CWordListModel& model = view->Model();
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        CCrucinetDoc& doc = f.Doc();
        QUndoStack* undo = model.UndoStack();

        const QString file = f.TempPath(QStringLiteral("import.txt"));
        QVERIFY(WriteFile(file,
                          "\"Word\";\"Puzzleword\";\"Description\"\r\n\"elk\";\"elk\";\"Big\"\r\n"
                          "\"fox\";\"fox\";\"Red\"\r\n"));
        // Accepts the languages the import proposes without changing them; the check after the
        // first undo shows that this gives 1033 for the words.
        view->Import().m_askLanguages = [](uint32_t&, uint32_t&) { return true; };

        // A named change that returns whether it worked. The lambdas capture by reference and run
        // later, one after the other, in the loop below.
        struct CStep
        {
            const char* name;
            std::function<bool()> change;
        };
        // Each step works on the rows the previous one left. After the new-word row the words are
        // kitten, dog, owl, bee; deleting rows 0 and 2 leaves dog and bee; the empty word removes
        // dog; the import then adds elk and fox behind bee. Reordering steps would change which
        // rows the fixed indexes hit.
        const CStep steps[] = {
            {"rows added outside the model",
             [&]
             {
                 // Three appends must end up as a single undo step.
                 Fill(doc, kThree);
                 return true;
             }},
            {"cell", [&] { return model.SetCell(1, 2, QStringLiteral("Woofs")); }},
            {"word", [&] { return model.SetCell(0, 0, QStringLiteral("kitten")); }},
            {"new-word row",
             [&] { return model.SetCell(model.NewWordRow(), 0, QStringLiteral("bee")); }},
            {"delete",
             [&] {
                 return model.DeleteRows({0, 2});
             }},
            {"empty word", [&] { return model.SetCell(0, 0, QString()); }},
            {"import", [&] { return view->Import().ImportFile(file) == 2; }},
            {"derive",
             [&] {
                 return model.Derive({static_cast<unsigned char>('e')},
                                     {static_cast<unsigned char>('E')}, -1);
             }},
            {"clear", [&] { return model.Clear(); }},
        };
        // states[0] is the empty list at the start and states[i] the list after step i, so there
        // is one more state than steps.
        std::vector<CRows> states{ListOf(doc)};
        for (const CStep& s : steps)
        {
            const int before = undo->count();
            QVERIFY2(s.change(), s.name);
            // Exactly one new command per change. Two would make a single undo stop halfway, none
            // would make the change permanent.
            QCOMPARE(undo->count(), before + 1);
            states.push_back(ListOf(doc));
            // A step that changed nothing would make the undo and redo checks below pass without
            // proving anything.
            QVERIFY2(states.back() != states[states.size() - 2], s.name);
        }
        QCOMPARE(doc.WordList().Count(), 0);
        // the import set the fixed locales; the clear took them away
        QCOMPARE(f.App().Dictionaries().FixedWordLocale(), 0);
        // Undoing step i must give states[i - 1]. The loop ends at i > 0 because states[0] has no
        // step before it, and the index is unsigned.
        for (size_t i = states.size() - 1; i > 0; --i)
        {
            undo->undo();
            QCOMPARE(Show(ListOf(doc)), Show(states[i - 1]));
            // The first undo takes back the clear, which must restore the fixed word locale
            // together with the rows; without it the restored bytes could be read in the wrong
            // code page.
            if (i == states.size() - 1)
                QCOMPARE(f.App().Dictionaries().FixedWordLocale(), 1033); // as the import left it
        }
        // Going forward again, redoing step i must give states[i], up to the cleared list.
        for (size_t i = 1; i < states.size(); ++i)
        {
            undo->redo();
            QCOMPARE(Show(ListOf(doc)), Show(states[i]));
        }
        QCOMPARE(model.rowCount(), doc.WordList().Count() + 1);
    }

    // Delete removes the rows of the selection (not the new-word row) and
    // only clears nothing.
    void DeleteKeyRemovesSelectedRows()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        Fill(f.Doc(), kThree);
        f.Frame().show();
        // Keyboard focus needs an active window; without it the key presses below may not be
        // handled as a user's would be.
        QApplication::setActiveWindow(&f.Frame());
        QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
        CWordListGrid* grid = view->Grid();
        grid->setFocus();
        QItemSelectionModel* selection = grid->selectionModel();
        CWordListModel& model = view->Model();
        // Single cells in different columns are selected, and each must stand for its whole row.
        // Row 3 lies behind the three stored rows and must survive the key press.
        selection->select(model.index(0, 1), QItemSelectionModel::Select);
        selection->select(model.index(2, 2), QItemSelectionModel::Select);
        selection->select(model.index(3, 0), QItemSelectionModel::Select); // the new-word row
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(Show(ListOf(f.Doc())), QStringLiteral("[dog|DOG|Barks]"));
        // One stored row and the new-word row.
        QCOMPARE(model.rowCount(), 2);
        // without a selection the current row goes
        selection->clearSelection();
        // Setting the current index also selects it, so the selection is cleared once more. That
        // keeps the current index, and Delete is left with a current row but no selection.
        grid->setCurrentIndex(model.index(0, 2));
        selection->clearSelection();
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(f.Doc().WordList().Count(), 0);
        // undo and redo from the keyboard
        QTest::keySequence(grid, QKeySequence::Undo);
        QCOMPARE(Show(ListOf(f.Doc())), QStringLiteral("[dog|DOG|Barks]"));
        QTest::keySequence(grid, QKeySequence::Redo);
        QCOMPARE(f.Doc().WordList().Count(), 0);
    }

    // Rows of the crossword are highlighted until unused rows are removed;
    // pressing Remove unused again keeps the rows that were used.
    void UsedRowsAndRemoveUnused()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        CWordListModel& model = view->Model();
        // With no crossword there are no used rows to keep, so the button starts disabled.
        QVERIFY(!view->Button(1206)->isEnabled());
        QVERIFY(f.MakeCrossword(2));
        const int rows = f.Doc().WordList().Count();
        // Used rows are recognised by their background colour alone, the same thing the user sees.
        int used = 0;
        for (int r = 0; r < rows; ++r)
            if (model.data(model.index(r, 0), Qt::BackgroundRole).value<QColor>() == UsedRowColor())
                ++used;
        // a puzzle word that several rows share marks each of them
        QVERIFY(used >= f.Doc().GetCrossword()->WordsCount());
        // Some rows must be used and some unused, or removing the unused ones would show nothing.
        QVERIFY(used > 4 && used < rows);
        // Waits with the event loop running, as the button may be enabled a little later than the
        // crossword is made.
        QTRY_VERIFY(view->Button(1206)->isEnabled());
        f.Frame().TabView()->ActivateTab(0);
        SaveScreenshot(&f.Frame(), QStringLiteral("wordlist-used-rows"));

        view->Button(1206)->click();
        // The rows left must be as many as were highlighted before the click.
        QCOMPARE(f.Doc().WordList().Count(), used);
        QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
        QVERIFY(!view->Button(1206)->isEnabled());
        // Called directly because click() does nothing on a disabled button. An empty set of used
        // rows must not be taken to mean that every row is unused.
        view->OnRemoveUnused(); // again: nothing is used now, nothing goes
        QCOMPARE(f.Doc().WordList().Count(), used);
        model.UndoStack()->undo();
        QCOMPARE(f.Doc().WordList().Count(), rows);
        // undo brings the rows back, not the highlight
        QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    }

    // Files of every kind import; a refused or cancelled import leaves the
    // list as it was.
    void Import()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        CWordListImport& import = view->Import();
        // Captured by reference in the language answer below, so each case can choose the word
        // language just by setting this variable.
        uint32_t language = 1031; // German words
        import.m_askLanguages = [&language](uint32_t & w, uint32_t & t) { w = language;
        t = 1033;
        return true;
    };
    // One file and what its import must do. The language is the one answered for the words; the
    // message is the id that must be reported exactly once.
    struct CCase
    {
        const char* name;
        QByteArray file;
        uint32_t language;
        CRows rows; // appended; empty: refused
        int message;
    };
    // Names all three columns and has no line end, so each case can add its own or leave it out.
    const QByteArray header = "\"Word\";\"Puzzleword\";\"Description\"";
    // Expected words are bytes in the code page of the case's language. Puzzle words come out in
    // capitals by that code page too: E4 becomes C4. UTF-8 input is converted, so C3 A4 is stored
    // as the single byte E4, while 8-bit input keeps its bytes. One unconvertible line costs only
    // that line and changes the closing message; an unusable header refuses the whole file.
    const CCase cases[] = {
        {"CR LF",
         header + "\r\n\"cat\";\"cat\";\"A pet\"\r\n\"dog\";\"dog\";\"Barks\"\r\n",
         1033,
         {{"cat", "CAT", "A pet"}, {"dog", "DOG", "Barks"}},
         51527},
        {"LF only",
         header + "\n\"cat\";\"cat\";\"A pet\"\n\"dog\";\"\";\"Barks\"\n",
         1033,
         {{"cat", "CAT", "A pet"}, {"dog", "", "Barks"}},
         51527},
        {"a lone quote is an empty field",
         header + "\n\";\"x\";\"\n",
         1033,
         {{"", "X", ""}},
         51527},
        {"8-bit windows-1252",
         header + "\r\n\"K\xE4se\";\"k\xE4se\";\"K\xE4se\"\r\n",
         1031,
         {{"K\xE4se", "K\xC4SE", "K\xE4se"}},
         51527},
        {"UTF-8 into windows-1252",
         header + "\n\"K\xC3\xA4se\";\"k\xC3\xA4se\";\"\"\n",
         1031,
         {{"K\xE4se", "K\xC4SE", ""}},
         51527},
        {"UTF-8 with a byte-order mark into windows-1251",
         "\xEF\xBB\xBF" + header + "\n\"\xD0\xBA\xD0\xBE\xD1\x82\";\"\";\"\"\n",
         1049,
         {{"\xEA\xEE\xF2", "", ""}},
         51527},
        {"UTF-8 the code page cannot hold: the line is left out",
         header + "\n\"K\xC3\xA4se\";\"\";\"\"\n\"\xD0\xBA\";\"\";\"\"\n",
         1031,
         {{"K\xE4se", "", ""}},
         51600},
        {"a header of quoted fields naming no column",
         "\"Term\";\"Clue\"\n\"cat\";\"pet\"\n",
         1033,
         {},
         51518},
        {"no line end", header, 1033, {}, 60001},
    };
    for (const CCase& c : cases)
    {
        // The list is not cleared between cases, so each import must append behind the rows of
        // earlier ones and leave those untouched.
        const CRows before = ListOf(f.Doc());
        const QString path = f.TempPath(QStringLiteral("list.txt"));
        QVERIFY(WriteFile(path, c.file));
        language = c.language;
        f.m_messages.clear();
        const int added = import.ImportFile(path);
        // The return value counts appended rows, which is 0 for a refused file.
        QCOMPARE(added, static_cast<int>(c.rows.size()));
        CRows expected = before;
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        QVERIFY2(ListOf(f.Doc()) == expected, c.name);
        QCOMPARE(Messages(f, c.message), 1);
        if (!c.rows.empty())
        {
            // An import that added rows also fixes the word locale to the language answered, since
            // the stored bytes can only be read with it.
            QCOMPARE(f.App().Dictionaries().FixedWordLocale(), static_cast<int>(c.language));
            // the closing message counts the data rows, not the header
            QVERIFY(f.m_messages.back().m_text.contains(QString::number(c.rows.size())));
        }
    }

    // Cancel in the progress window: nothing arrives
    const QString path = f.TempPath(QStringLiteral("long.txt"));
    // A valid file of 5000 rows, so that only the cancel can explain an empty result.
    QByteArray lines = header + "\n";
    for (int i = 0; i < 5000; ++i)
        lines += "\"w" + QByteArray::number(i) + "\";\"\";\"\"\n";
    QVERIFY(WriteFile(path, lines));
    const CRows before = ListOf(f.Doc());
    import.m_progressHook = [](QProgressDialog & progress) { progress.cancel();
};
// A cancel gives up the whole import, including lines already read. The hook is removed
// afterwards, because it would cancel the next import as well.
QCOMPARE(import.ImportFile(path), 0);
QVERIFY(ListOf(f.Doc()) == before);
import.m_progressHook = nullptr;

// without a puzzle word column the derivation is offered for the new rows
QVERIFY(WriteFile(path, QByteArray("\"Description\";\"Word\"\r\n\"clue\";\"\xD6l \xC4\"\r\n")));
// German, so that the bytes D6 and C4 in the file are read as umlauts. The description column
// comes first here: columns are found by their header names, not by position.
language = 1031;
f.m_answer = eAnswerYes;
// Starts at -1 to tell "never called" from a call with 0 rows.
int derived = -1;
import.m_derive = [&derived](int rows) { derived = rows;
return true;
}
;
QCOMPARE(import.ImportFile(path), 1);
// The derivation gets the number of new rows, not the length of the whole list, so older puzzle
// words are left alone.
QCOMPARE(derived, 1);
QCOMPARE(Messages(f, 51528), 1);
}

// What is saved imports back row for row; a row the format cannot
// carry is named and nothing is written.
void SaveAsRoundTrip()
{
    CAppFixture f;
    QVERIFY(f.Start());
    CSrcGridView* view = View(f);
    f.App().Dictionaries().SetFixedLocales(1031, 1031);
    // The sharp s literal is split in two because a following "e" would be read as another hex
    // digit of the escape.
    const CRows rows = {{"K\xE4se", "KAESE", "Milchprodukt"},
                        {"Stra\xDF"
                         "e",
                         "STRASSE", ""}};
    Fill(f.Doc(), rows);
    const QString path = f.TempPath(QStringLiteral("saved.txt"));
    // Answers both the save and the open question with the same path, which closes the round trip.
    view->m_chooseFile = [&path](bool) { return path; };
    view->OnSaveAs();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The list holds windows-1252 bytes, but the file is UTF-8 with CR LF: E4 is written as C3 A4.
    QVERIFY(saved.readAll().contains("\"K\xC3\xA4se\";\"KAESE\";\"Milchprodukt\"\r\n"));
    saved.close();

    view->OnClear();
    QCOMPARE(f.Doc().WordList().Count(), 0);
    // Answers the languages the rows were saved under, so the UTF-8 text converts back to the same
    // bytes.
    view->Import().m_askLanguages = [](uint32_t& w, uint32_t& t)
    {
        w = t = 1031;
        return true;
    };
    view->OnImport();
    // Compares the bytes of all columns, including the empty description of the second row.
    QVERIFY(ListOf(f.Doc()) == rows);

    // A quote inside a field cannot be written, as fields are enclosed in quotes. The row is
    // appended directly to the document.
    f.Doc().WordList().Append("say \"hi\"", "", "");
    // The earlier file is removed first, so that a file found afterwards could only come from the
    // refused save.
    QVERIFY(QFile::remove(path));
    f.m_messages.clear();
    view->OnSaveAs();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(Messages(f, 60314), 1);
    // The message gives the row counted from 1: the bad row has index 2 and is named as 3.
    QVERIFY(f.m_messages.back().m_text.contains(QStringLiteral("3")));
}

// The derivation dialog lists the character table's languages and
// derives with the chosen one.
void DeriveDialog()
{
    CAppFixture f;
    QVERIFY(f.Start());
    CSrcGridView* view = View(f);
    f.App().Dictionaries().SetFixedLocales(1031, 1031);
    Fill(f.Doc(), {{"\xD6l \xC4", "", ""}, {"Haus", "", ""}});
    // The second argument is how many rows at the end of the list to derive; -1, used further
    // down, means all of them.
    CPuzzlewordDlg dialog(view->Model(), 1, f.DataDirectory().toStdString() + "/Crucinet.ch", view);
    QVERIFY(dialog.Codes().size() > 2);
    QCOMPARE(dialog.Codes()[0], 0);
    const auto german = std::find(dialog.Codes().begin(), dialog.Codes().end(), 1);
    QVERIFY(german != dialog.Codes().end());
    // Codes runs parallel to the language list, so the position of a code is also the index of its
    // entry.
    dialog.LanguageList()->setCurrentIndex(static_cast<int>(german - dialog.Codes().begin()));
    SaveScreenshot(&dialog, QStringLiteral("dialog-derive-en"));
    dialog.DeriveButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // only the last row was asked for
    QCOMPARE(f.Doc().WordList().Puzzleword(0), std::string());
    QCOMPARE(f.Doc().WordList().Puzzleword(1), std::string("HAUS"));
    CPuzzlewordDlg all(view->Model(), -1, f.DataDirectory().toStdString() + "/Crucinet.ch", view);
    all.LanguageList()->setCurrentIndex(static_cast<int>(german - dialog.Codes().begin()));
    all.DeriveButton()->click();
    // With the German entry an umlaut becomes two letters and the space is dropped: D6, l, space,
    // C4 give OE, L, AE.
    QCOMPARE(f.Doc().WordList().Puzzleword(0), std::string("OELAE"));
}

// The grid shows a long list at once and its first screen is drawn.
void LongListAndScreenshots()
{
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
    {
        CAppFixture f(locale);
        QVERIFY(f.Start());
        CSrcGridView* view = View(f);
        // The grid needs a list longer than one screen; more than 100 rows must arrive.
        QVERIFY(f.App().ImportWordList(QStringLiteral(CRUCINET_SOURCE_DIR "/data/words-en.txt"),
                                       2) > 100);
        f.Frame().resize(1100, 700);
        f.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
        view->Grid()->setCurrentIndex(view->Model().index(2, 0));
        const QString lang =
            QByteArray(locale).startsWith("de") ? QStringLiteral("ge") : QStringLiteral("en");
        SaveScreenshot(&f.Frame(), QStringLiteral("wordlist-") + lang);
        // The dialogs are built but not executed, as a modal loop would block the test.
        CImportLanguageDlg languages(view);
        SaveScreenshot(&languages, QStringLiteral("dialog-import-language-") + lang);
        CPuzzlewordDlg derive(view->Model(), -1, f.DataDirectory().toStdString() + "/Crucinet.ch",
                              view);
        SaveScreenshot(&derive, QStringLiteral("dialog-derive-") + lang);
        // The row at the top pixel must be row 0, so the view still shows the start of the list
        // although row 2 is current.
        QVERIFY(view->Grid()->rowAt(0) == 0);
    }
}
}
;

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// below it.
CRUCINET_TEST_SUITE(WordListTest);
#include "wordlist_test.moc"
