// The generation and option dialogs and the refusals before a generation,
// through the running program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "appfixture.h"
#include "controls/colorbutton.h"
#include "controls/numberedit.h"
#include "document/crucinetdoc.h"
#include "fixture.h"
#include "fonts/qfontrecord.h"
#include "shell/crucinetapp.h"
#include "shell/dialogs/appdialogs.h"
#include "shell/dialogs/newcrossworddlg.h"
#include "shell/dialogs/optionpages.h"
#include "shell/dialogs/statisticsdlg.h"
#include "shell/mainframe.h"
#include "shell/settingdlg.h"
#include "shell/texts.h"
#include "shell/wordlist/srcgridview.h"
#include "shell/wordlist/wordlistdialogs.h"
#include "wordsel/wordselection.h"

namespace
{

// Answers the next modal dialog (on a zero timer) as a person would.
void AnswerNextDialog(std::function<void(QWidget*)> act)
{
    // The timer fires once an event loop runs, which is the modal dialog's own, so call this
    // before the command that opens the dialog. The timer keeps a copy of act, but locals that act
    // captures by reference must still exist when it fires.
    QTimer::singleShot(0,
                       [act]
                       {
                           // With no modal dialog open at that moment nothing is called and
                           // nothing fails, so a test that needs the dialog sets a flag inside act
                           // and checks it afterwards.
                           if (QWidget* w = QApplication::activeModalWidget())
                               act(w);
                       });
}

void Accept(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->accept();
}

// Types text into a number edit as a person would, key by key.
QString Typed(CNumberEdit* edit, const QString& text)
{
    // The old text is selected and deleted first, so the new keys replace it. The text is read
    // straight after the last key without moving the focus, so a correction made only on leaving
    // the field would not show up.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit->text();
}

// A dictionary of `words` numbered words in <data>/data/, where the
// catalog looks.
void WriteDictionary(CAppFixture& f, const std::string& name, std::size_t words)
{
    // The directory must exist before the file is written into it. Tests call this before Start(),
    // and the catalog then counts the dictionaries found there.
    QDir(f.DataDirectory()).mkpath(QStringLiteral("data"));
    dictc::CWriterOptions options;
    options.storedId = 0x0201;
    WriteTestDictionary(f.DataDirectory().toStdString() + "/data/" + name, NumberedWords(words),
                        options);
}

} // namespace

// Slots share no members: each builds its own CAppFixture, so word lists, settings and messages
// from one test cannot reach the next.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test slot, so this holds for every one of them.
    void init() { FailOnBadConnections(); }

    // A number typed out of range is corrected at once; Create writes the
    // settings, Cancel leaves them.
    void NewCrosswordValidation()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        GenerationSettings settings;
        settings.m_sizeX = 7;
        settings.m_type = eTypeKreuz;
        // The dialog keeps hold of settings and writes to it when Create is clicked, so settings
        // is declared first and outlives it. The empty list and -1 stand for a catalog without
        // dictionaries.
        CNewCrosswordDlg dialog(settings, {}, -1, &f.Frame());
        dialog.show();
        // The row in the type list is the type's number: eTypeKreuz selects row 3, and row 1 comes
        // back below as eTypeZahlen.
        QCOMPARE(dialog.TypeList()->currentIndex(), 3);
        QCOMPARE(dialog.SizeEdit(0)->value(), 7);
        struct CCase
        {
            QString typed;
            QString shown;
        };
        const QString most = QString::number(kCNMaxSide);
        // Too small and non-numeric input end at 1, too large input at kCNMaxSide. Keep "12" as
        // the last case: it stays in the field, and the check after Create expects m_sizeY to be
        // 12.
        const CCase cases[] = {{"0", "1"},
                               {QString::number(kCNMaxSide + 1), most},
                               {"abc", "1"},
                               {"1001", most},
                               {"12", "12"}};
        for (const CCase& c : cases)
            QCOMPARE(Typed(dialog.SizeEdit(1), c.typed), c.shown);
        // an empty catalog selects nothing
        QCOMPARE(dialog.SelectedDictionary(), -1);
        QVERIFY(!dialog.DictionaryList()->isEnabled());
        dialog.TypeList()->setCurrentIndex(1);
        // The field shows 12 and the list stands on row 1 by now, yet settings must still hold its
        // default 5 and eTypeKreuz.
        dialog.reject();
        QCOMPARE(settings.m_sizeY, 5);
        QCOMPARE(settings.m_type, eTypeKreuz);
        // The rejected dialog still holds what was entered, so the same object can be used to show
        // that Create writes it. The first size was not touched and stays 7.
        dialog.CreateButton()->click();
        QCOMPARE(settings.m_sizeY, 12);
        QCOMPARE(settings.m_type, eTypeZahlen);
        QCOMPARE(settings.m_sizeX, 7);
    }

    // With an empty list, New asks for the quick start; its dictionary's
    // random words (at most the dictionary's size) fill the list, and a
    // crossword of each type is generated.
    void NewCrosswordFillsTheListAndGenerates()
    {
        CAppFixture f;
        WriteDictionary(f, "small", 120);
        WriteDictionary(f, "large", 400);
        QVERIFY(f.Start());
        CMainFrame& frame = f.Frame();
        QCOMPARE(f.App().Dictionaries().CatalogCount(), 2);
        // The quick start does not use this count. The sizes of the dictionaries tell them apart:
        // the small one gives 120 words and the large one would give 400, so the 120 checked below
        // also proves which one was used.
        f.App().WordSelection().SetRandomWordCount(150);
        f.App().RunOptions().m_searchSeconds = 5;
        f.App().RunOptions().m_tries = 0;
        frame.GenSettingPage()->SetMinutes(1);
        frame.GenSettingPage()->SetSequential(false);
        frame.SettingPage()->SetType(eTypeKreuz);
        // The order of the catalog is not assumed. The index found here serves both as the row in
        // the dialog's list and as the expected current dictionary.
        int small = -1;
        for (int i = 0; i < 2; ++i)
            if (f.App().Dictionaries().CatalogName(i).find("small") != std::string::npos ||
                f.App().Dictionaries().Catalog().KeyPath(i).find("small") != std::string::npos)
                small = i;
        QVERIFY(small >= 0);
        bool shown = false;
        AnswerNextDialog(
            [&](QWidget* w)
            {
                auto* d = qobject_cast<CNewCrosswordDlg*>(w);
                if (d == nullptr)
                    return;
                // The flag and the index are captured by reference, which works because OnCommand
                // returns only after the dialog has closed.
                shown = true;
                d->DictionaryList()->setCurrentIndex(small);
                Typed(d->SizeEdit(0), QStringLiteral("9"));
                Typed(d->SizeEdit(1), QStringLiteral("9"));
                Typed(d->SizeEdit(2), QStringLiteral("1"));
                d->TypeList()->setCurrentIndex(eTypeKreuz);
                SaveScreenshot(d, QStringLiteral("dialog-new-crossword-en"));
                d->CreateButton()->click();
            });
        // This returns with the dialog answered and the words added while the generation still
        // runs, so the list can be checked at once but the crossword only after the wait.
        frame.OnCommand(ID_FILE_NEW);
        QVERIFY(shown);
        QCOMPARE(f.Doc().WordList().Count(), 120);
        QCOMPARE(f.App().Dictionaries().CurrentIndex(), small);
        // qWaitFor keeps processing events, which the end of the run needs to reach the window.
        // The limit of two minutes lies above the one minute set on the page.
        QVERIFY(QTest::qWaitFor([&] { return !frame.IsGenerating(); }, 120000));
        QVERIFY(f.Doc().GetCrossword() != nullptr);
        QCOMPARE(f.Doc().GetCrossword()->GetCNType(), eTypeKreuz);
        QCOMPARE(f.App().Settings().m_document.m_generation.m_sizeX, 9);

        // with words in the list the dialog is not asked again; a few seeds
        // per type, as a random search may come out small
        frame.GenSettingPage()->SetSizes(12, 12, 1);
        for (const int type : {eTypeClassic, eTypeZahlen, eTypeFillIn})
        {
            frame.SettingPage()->SetType(type);
            bool asked = false;
            // Up to four seeds are tried, stopping at the first that leaves a crossword. Fixed
            // seeds are used so that a failure can be repeated.
            for (uint32_t seed = 1; seed <= 4; ++seed)
            {
                f.App().RunOptions().m_seed = seed;
                // A finished generation leaves the document modified, and New would then ask about
                // saving. Clearing the flag keeps that question out of the test.
                f.Doc().SetModifiedFlag(false);
                // Here the timer should find no dialog. It may fire as late as the wait below, so
                // asked is declared outside the seed loop and is still alive then.
                AnswerNextDialog(
                    [&](QWidget* w)
                    { asked = asked || qobject_cast<CNewCrosswordDlg*>(w) != nullptr; });
                frame.OnCommand(ID_FILE_NEW);
                QVERIFY(QTest::qWaitFor([&] { return !frame.IsGenerating(); }, 120000));
                // After a run that found too few words there is no crossword, so the next seed
                // gets its turn.
                if (f.Doc().GetCrossword() != nullptr)
                    break;
            }
            QVERIFY(!asked);
            QVERIFY2(f.Doc().GetCrossword() != nullptr, qPrintable(QString::number(type)));
            QCOMPARE(f.Doc().GetCrossword()->GetCNType(), type);
        }
    }

    // The quick start adds 500 random words of its dictionary (all of a
    // smaller one) whatever the words pane's count is: a count of 10 or less
    // could never start a generation.
    void QuickStartAddsFiveHundredWords()
    {
        struct CCase
        {
            int paneCount;
            std::size_t dictionaryWords;
            int added;
        };
        // The result is the smaller of 500 and the dictionary's size: 600 words give 500 whether
        // the pane says 5 or 2000, and 120 words give 120.
        const CCase cases[] = {{5, 600, 500}, {10, 120, 120}, {2000, 600, 500}};
        for (const CCase& c : cases)
        {
            // A new fixture for each case, as the list must start empty and the dictionary file
            // has the same name every time.
            CAppFixture f;
            WriteDictionary(f, "words", c.dictionaryWords);
            QVERIFY(f.Start());
            f.App().WordSelection().SetRandomWordCount(c.paneCount);
            AnswerNextDialog(
                [](QWidget* w)
                {
                    if (auto* d = qobject_cast<CNewCrosswordDlg*>(w))
                        d->CreateButton()->click();
                });
            GenerationSettings settings;
            QVERIFY(RunNewCrosswordDialog(f.App(), f.Frame(), settings));
            QCOMPARE(f.Doc().WordList().Count(), c.added);
            QCOMPARE(f.App().WordSelection().RandomWordCount(), c.paneCount); // the pane's own
        }
    }

    // Each refusal before a generation says its message and starts nothing.
    void RefusalsBeforeAGeneration()
    {
        struct CCase
        {
            // The name is more than a label: the endings "fits: Yes" and "derived" switch on extra
            // checks at the end of the loop, which a renamed case would silently lose.
            const char* name;
            // Runs after the common page settings below, so a case can override them, as the last
            // one does with the search word mode.
            std::function<void(CAppFixture&)> prepare;
            EMsgAnswer answer;
            int message;
            bool generates;
        };
        // Builds n different words by writing i in base 26 with the lowest digit first. For length
        // 4, i = 0 gives "AAAA" and i = 27 gives "BBAA", since 27 % 26 = 1 and 27 / 26 = 1. Words
        // stay distinct while n is at most 26 to the power of length. Without puzzle or clues that
        // column is left empty.
        const auto words = [](CAppFixture& f, int n, int length, bool puzzle, bool clues)
        {
            for (int i = 0; i < n; ++i)
            {
                std::string w;
                for (int k = 0, v = i; k < length; ++k, v /= 26)
                    w.push_back(static_cast<char>('A' + v % 26));
                f.Doc().WordList().Append(w, puzzle ? w : std::string(),
                                          clues ? "clue " + std::to_string(i) : std::string());
            }
        };
        // The box is 5x5x5 for every case, so words of 4 letters fit and words of 7 do not. Each
        // case is complete except for the one thing its message is about, since another shortfall
        // could be reported in its place.
        const CCase cases[] = {
            {"no words at all", [](CAppFixture&) {}, eAnswerOk, 51472, false},
            {"one word too few", [&](CAppFixture& f) { words(f, kCNMinWords - 1, 4, true, true); },
             eAnswerOk, 51564, false},
            {"only a bigger box fits: No", [&](CAppFixture& f) { words(f, 12, 7, true, true); },
             eAnswerNo, 51559, false},
            {"only a bigger box fits: Yes", [&](CAppFixture& f) { words(f, 40, 7, true, true); },
             eAnswerYes, 51559, true},
            {"no box up to the largest fits",
             [&](CAppFixture& f)
             {
                 // Each puzzle word is one letter longer than the longest side allowed, so no box
                 // can hold it. The count lies above kCNMinWords, so the message about too few
                 // words cannot come instead.
                 for (int i = 0; i < kCNMinWords + 1; ++i)
                     f.Doc().WordList().Append(
                         "w", std::string(kCNMaxSide + 1, static_cast<char>('A' + i)), "c");
             },
             eAnswerOk, 51565, false},
            {"missing puzzle words: No", [&](CAppFixture& f) { words(f, 40, 4, false, true); },
             eAnswerNo, 51529, false},
            {"missing puzzle words: derived", [&](CAppFixture& f) { words(f, 40, 4, false, true); },
             eAnswerYes, 51529, true},
            {"classic without clues", [&](CAppFixture& f) { words(f, 40, 4, true, false); },
             eAnswerOk, 51539, false},
            {"classic with some clues: No",
             [&](CAppFixture& f)
             {
                 words(f, 40, 4, true, true);
                 // Just one clue is removed. Some clues missing leads to a question that can be
                 // answered, while none at all, as in the case above, is refused outright.
                 f.Doc().WordList().SetDescription(3, std::string());
             },
             eAnswerNo, 51538, false},
            {"own search word left empty",
             [&](CAppFixture& f)
             {
                 // Words and clues are complete here, which leaves the empty search word as the
                 // only reason to refuse.
                 words(f, 40, 4, true, true);
                 f.Frame().SettingPage()->ModeButton(2)->setChecked(true);
                 f.Frame().SettingPage()->SearchWordEdit()->clear();
             },
             eAnswerOk, 51534, false},
        };
        for (const CCase& c : cases)
        {
            CAppFixture f;
            QVERIFY(f.Start());
            CMainFrame& frame = f.Frame();
            f.App().RunOptions().m_searchSeconds = 2;
            f.App().RunOptions().m_tries = 0;
            // These sizes decide which cases see the bigger box question, so changing them means
            // changing the word lengths in the cases too.
            frame.GenSettingPage()->SetSizes(5, 5, 5);
            frame.GenSettingPage()->SetMinutes(1);
            frame.GenSettingPage()->SetSequential(false);
            frame.SettingPage()->SetType(eTypeClassic);
            c.prepare(f);
            f.m_answer = c.answer;
            // the quick start (empty list) and the derivation are confirmed
            AnswerNextDialog(
                [](QWidget* w)
                {
                    if (auto* derive = qobject_cast<CPuzzlewordDlg*>(w))
                        derive->DeriveButton()->click();
                    else
                        Accept(w);
                });
            frame.OnCommand(ID_FILE_NEW);
            // All messages are searched, not just the last, because a case may produce others as
            // well. On a failure the name of the case is printed.
            bool said = false;
            for (const auto& m : f.m_messages)
                said = said || m.m_id == c.message;
            QVERIFY2(said, c.name);
            // For a refusal both the frame and the document must be idle; for a case that goes on,
            // one of them reporting the run is enough.
            QCOMPARE(frame.IsGenerating() || f.Doc().IsGenerationActive(), c.generates);
            if (c.generates)
            {
                // Stop takes effect later, so the run is waited for before the checks below read
                // the settings and the word list.
                frame.OnCommand(ID_STOP);
                QVERIFY(QTest::qWaitFor([&] { return !frame.IsGenerating(); }, 60000));
            }
            // Answering Yes raised the side from 5 to 7, the length of the words, and the new size
            // was stored in the program's settings.
            if (QByteArray(c.name).endsWith("fits: Yes"))
                QCOMPARE(f.App().Settings().m_document.m_generation.m_sizeX, 7);
            // The puzzle words were empty before. Plain words of A to Z are derived unchanged, so
            // "AAAA" must come back as "AAAA".
            if (QByteArray(c.name).endsWith("derived"))
                QCOMPARE(f.Doc().WordList().Puzzleword(0), f.Doc().WordList().Word(0));
        }
    }

    void Statistics()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(0));
        CStatistics s;
        QVERIFY(f.Doc().GetStatistics(s));
        CStatisticsDlg dialog(s, QStringLiteral("A B"), QFont(), &f.Frame());
        QCOMPARE(dialog.Value(1070), QString::number(s.m_words));
        QCOMPARE(dialog.Value(1067),
                 QStringLiteral("%1x%2x%3").arg(s.m_sizeX).arg(s.m_sizeY).arg(s.m_sizeZ));
        QCOMPARE(dialog.Value(1066), CNText(51450));
        // A space in the search word is shown as an asterisk, so the blank place stays visible.
        QCOMPARE(dialog.Value(1068), QStringLiteral("A*B"));
        QCOMPARE(dialog.Value(1074), QString::number(s.m_correct));
        // the puzzle's figures, and words per length adding up to the words
        const CCWFigures& q = s.m_figures;
        QCOMPARE(q.m_words, s.m_words);
        QVERIFY(q.m_cells > 0 && q.m_cells <= q.m_boxCells);
        QCOMPARE(dialog.Value(1100), QStringLiteral("%1 of %2").arg(q.m_cells).arg(q.m_boxCells));
        // Percentages are kept as whole tenths, so no floating point rounding enters the
        // comparison: 674 is shown as 67.4%.
        QCOMPARE(dialog.Value(1101),
                 QStringLiteral("%1.%2%").arg(q.m_densityTenths / 10).arg(q.m_densityTenths % 10));
        QCOMPARE(dialog.Value(1102), QString::number(q.m_crossings));
        QCOMPARE(dialog.Value(1103),
                 QStringLiteral("%1.%2%").arg(q.m_checkedTenths / 10).arg(q.m_checkedTenths % 10));
        // The text is a list of entries, each with a length, a colon and a count, separated by ",
        // ". The part after the colon is added up, so "3: 9, 4: 12" would give 21.
        int listed = 0;
        for (const QString& part : dialog.Value(1104).split(QStringLiteral(", ")))
            listed += part.section(QLatin1Char(':'), 1).trimmed().toInt();
        QCOMPARE(listed, s.m_words);
        SaveScreenshot(&dialog, QStringLiteral("dialog-statistics-en"));
    }

    // The typed search word is shown in the code page of the crossword's
    // language, whatever dictionary is open now.
    void StatisticsShowTheSearchWordInTheCrosswordsCodePage()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(f.MakeCrossword(0));
        CCW& cw = *f.Doc().GetCrossword();
        cw.SetLCID(1049); // Russian: windows-1251
        // a search word of two letters, both typed: "ДА" in windows-1251
        const unsigned char typed[] = {0xC4, 0xC0};
        // The crossword owns this buffer, so the old one is released before the pointer is
        // replaced, and the new one comes from CNAlloc to match CNFree. Three bytes hold two
        // letters and the closing zero; the length of 2 leaves the zero out.
        CNFree(cw.m_searchWord.m_pData);
        cw.m_searchWord = {CNAlloc(3), 2};
        std::memcpy(cw.m_searchWord.m_pData, "\xC4\xC0", 3);
        *cw.GetPointerToSearch() = true;
        // Takes the first two cells that hold a letter, wherever they are, and makes them
        // positions 0 and 1 of the search word. Cells without a letter give a null pointer and are
        // passed over.
        int placed = 0;
        for (int x = 0; x < cw.GetCWSizeX() && placed < 2; ++x)
            for (int y = 0; y < cw.GetCWSizeY() && placed < 2; ++y)
                if (tagLetter* l = cw.GetLetterFromArray(CNPoint(x, y, 0)))
                {
                    l->m_flags |= CELL_SEARCH_LETTER;
                    l->m_searchPos = placed;
                    // The increment has to come last, because the position above uses the same
                    // value of placed.
                    l->m_typed = typed[placed++];
                }
        QCOMPARE(placed, 2);
        QString shown;
        AnswerNextDialog(
            [&](QWidget* w)
            {
                if (auto* d = qobject_cast<CStatisticsDlg*>(w))
                {
                    // The value is read here because the dialog is gone once RunStatisticsDialog
                    // returns. If it never opened, shown stays empty and the comparison fails.
                    shown = d->Value(1068);
                    SaveScreenshot(d, QStringLiteral("dialog-statistics-cyrillic-en"));
                    d->accept();
                }
            });
        RunStatisticsDialog(f.App(), &f.Frame());
        // Read as windows-1252 the same two bytes would be "ÄÀ", so this text can only come from
        // the crossword's own code page.
        QCOMPARE(shown, QString::fromUtf8("ДА"));
    }

    // The sheet's Apply follows its pages' modified state; each page stores
    // what it shows and tells the views only as its rules say.
    void OptionsSheet()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        CSettingsRecord& record = f.App().Settings();
        int refreshes = 0, flatRedraws = 0, previews = 0;
        COptionTargets targets;
        // The callbacks only count, so each check below can tell which views a page called for.
        // The counters run on through the whole test and are never reset.
        targets.m_refreshViews = [&] { ++refreshes; };
        targets.m_redrawFlatViews = [&] { ++flatRedraws; };
        targets.m_previewChanged = [&] { ++previews; };
        // Transparency is not part of the settings record; the page reads and writes it through
        // these two functions.
        std::pair<bool, uint32_t> transparency{true, 0x123456};
        targets.m_getTransparency = [&] { return transparency; };
        targets.m_setTransparency = [&](bool use, uint32_t color) { transparency = {use, color}; };

        CCNPropertyDlg sheet(&f.Frame());
        auto* fonts = new CFontDlg(record.m_document, record.m_display, targets);
        auto* ext = new COptExtDlg(record.m_display, targets);
        auto* preview = new COptPrevDlg(record.m_display, targets);
        sheet.AddPage(fonts);
        sheet.AddPage(ext);
        sheet.AddPage(preview);
        QVERIFY(!sheet.ApplyButton()->isEnabled());

        // an unchanged extended page stores nothing and refreshes nothing
        QVERIFY(ext->Apply());
        QCOMPARE(refreshes, 0);

        // a colour marks its page; Apply stores COLORREF values and clears it
        fonts->ColorButton(1097)->SetColor(0x000000FF);
        // Sending the signal by hand plays the part of a person choosing a colour. A COLORREF has
        // red in its low byte, so 0x000000FF is pure red, and swapped bytes would show in the
        // stored value.
        emit fonts->ColorButton(1097)->ColorChanged(0x000000FF);
        QVERIFY(sheet.ApplyButton()->isEnabled());
        sheet.ApplyButton()->click();
        QCOMPARE(record.m_display.ViewColor1, 0x000000FFu);
        QCOMPARE(flatRedraws, 1);
        QCOMPARE(refreshes, 0); // nothing of the OpenGL lettering changed
        QVERIFY(!sheet.ApplyButton()->isEnabled());

        // a chosen font keeps the record's character set
        record.m_document.LabelFont.m_charSet = 204;
        // This page belongs to no sheet, so its Apply is called directly. It is built after the
        // character set is changed, so that it starts from 204.
        CFontDlg fonts2(record.m_document, record.m_display, targets);
        // Replaces the real font dialog, which would wait for a person; returning true means the
        // choice was accepted. QFont carries no character set, so the page has to keep the one
        // from the record.
        fonts2.m_fontDialog = [](QFont& font)
        {
            font.setBold(true);
            font.setItalic(true);
            return true;
        };
        fonts2.ChooseFont(true);
        QVERIFY(fonts2.IsModified());
        QCOMPARE(int(fonts2.LabelFont().m_charSet), 204);
        QVERIFY(fonts2.Apply());
        QCOMPARE(refreshes, 1);
        QCOMPARE(int(record.m_document.LabelFont.m_charSet), 204);
        QCOMPARE(record.m_document.LabelFont.m_weight, 700);

        // the dependent controls follow their check boxes
        ext->GlFlagBox()->setChecked(false);
        QVERIFY(!ext->ColorButton(1161)->isEnabled());
        ext->GlFlagBox()->setChecked(true);
        QVERIFY(ext->ColorButton(1162)->isEnabled());
        ext->TransparencyBox()->setChecked(false);
        QVERIFY(!ext->ColorButton(1166)->isEnabled());
        ext->Slider(1164)->setValue(20);
        preview->RotationSlider()->setValue(3);
        // This picks the button for the value false, so PreviewFlag is expected to be false
        // although the button itself is checked.
        preview->FlagButton(false)->setChecked(true);
        QVERIFY(sheet.ApplyButton()->isEnabled());
        // Accepting applies the modified pages in one go, here the extended and the preview page.
        sheet.accept();
        QCOMPARE(record.m_display.GlValue3, 20);
        QCOMPARE(transparency.first, false);
        QCOMPARE(record.m_display.PreviewAutoRotate, 3);
        QCOMPARE(record.m_display.PreviewFlag, false);
        // Two changes on the preview page lead to one call. The second refresh comes from the
        // extended page, the first came from fonts2.
        QCOMPARE(previews, 1);
        QCOMPARE(refreshes, 2);
    }

    // The description of a font on its button.
    void FontDescriptions()
    {
        CAppFixture f;
        QVERIFY(f.Start());
        QVERIFY(TextPack() != nullptr);
        struct CCase
        {
            int height, weight, italic, charset;
            const char* expected;
        };
        // A negative height is in pixels: at 96 dots per inch 16 pixels are 16 * 72 / 96 = 12
        // points, and 13 pixels are 9.75, shown as 10. Character set 99 has no name, so nothing is
        // added for it. Arial comes from the record's default, as no case sets a face.
        const CCase cases[] = {
            {-16, 700, 1, 204, "Arial 12 bold italic Cyrillic"},
            {-16, 400, 0, 0, "Arial 12 Western"},
            {-13, 700, 0, 99, "Arial 10 bold"},
            {-32, 400, 0, 238, "Arial 24 Central European"},
        };
        for (const CCase& c : cases)
        {
            CFontRecord font;
            font.m_height = c.height;
            font.m_weight = c.weight;
            font.m_italic = static_cast<uint8_t>(c.italic);
            font.m_charSet = static_cast<uint8_t>(c.charset);
            QCOMPARE(FontDescription(font, *TextPack(), 96.0), QString::fromLatin1(c.expected));
        }
    }

    // Every dialog in both language packs, for a person to look at.
    void Screenshots()
    {
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
        {
            CAppFixture f(locale);
            WriteDictionary(f, "en-de", 50);
            QVERIFY(f.Start());
            // The German pictures end in "ge", not in the locale's "de".
            const QString lang =
                QByteArray(locale).startsWith("de") ? QStringLiteral("ge") : QStringLiteral("en");
            GenerationSettings settings;
            std::vector<CNewCrosswordDlg::CDictionary> dictionaries{
                {QStringLiteral("English -> German"), QIcon()}};
            CNewCrosswordDlg newDialog(settings, dictionaries, 0, &f.Frame());
            SaveScreenshot(&newDialog, QStringLiteral("dialog-new-crossword-") + lang);
            // The figures are made up but agree with each other: 97 of 144 cells is 67.4%, or 674
            // tenths, and the counts per length add up to 42.
            CStatistics s;
            s.m_words = 42;
            s.m_sizeX = s.m_sizeY = 12;
            s.m_sizeZ = 1;
            s.m_figures.m_words = 42;
            s.m_figures.m_cells = 97;
            s.m_figures.m_boxCells = 144;
            s.m_figures.m_crossings = 31;
            s.m_figures.m_densityTenths = 674;
            s.m_figures.m_checkedTenths = 320;
            s.m_figures.m_lengths = {{3, 9}, {4, 12}, {5, 8}, {6, 6}, {7, 4}, {9, 2}, {12, 1}};
            CStatisticsDlg statistics(s, QStringLiteral("HOUSE"), QFont(), &f.Frame());
            SaveScreenshot(&statistics, QStringLiteral("dialog-statistics-") + lang);
            // the sheet as the program opens it, page by page
            bool opened = false;
            AnswerNextDialog(
                [&](QWidget* w)
                {
                    auto* sheet = qobject_cast<CCNPropertyDlg*>(w);
                    if (sheet == nullptr)
                        return;
                    opened = true;
                    // Sized once before the loop, so the pictures of all pages start from the same
                    // sheet size.
                    sheet->resize(sheet->sizeHint());
                    for (int i = 0; i < sheet->Pages()->count(); ++i)
                    {
                        sheet->Pages()->setCurrentIndex(i);
                        SaveScreenshot(sheet,
                                       QStringLiteral("dialog-options-%1-%2").arg(i).arg(lang));
                    }
                    // Closes the sheet without applying anything and lets RunOptionsDialog return.
                    sheet->reject();
                });
            RunOptionsDialog(f.App(), f.Frame());
            QVERIFY(opened);
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below, after the class is complete.
CRUCINET_TEST_SUITE(DialogsTest);
#include "dialogs_test.moc"
