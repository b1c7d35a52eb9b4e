// The checks of the new-crossword request: each message and question, in
// order, and whether a generation starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "fixtures.h"
#include "lang/stringids.h"

namespace
{

// Rows goes into the word list field by field, in the argument order of Append. An empty
// puzzleword or description is what triggers the questions about missing puzzle words and clues.
struct CRow
{
    std::string word, puzzleword, description;
};

// n distinct rows "W<i>" padded with 'A' to the given length, with clues.
std::vector<CRow> Rows(int n, size_t length, bool clues = true)
{
    // The number keeps the rows distinct and the padding only sets the length: Rows(11, 4) runs
    // from "W0AA" to "W10A". Distinct rows matter because the cases count words.
    std::vector<CRow> rows;
    for (int i = 0; i < n; ++i)
    {
        std::string w = "W" + std::to_string(i);
        // The max keeps resize from cutting off digits when the asked length is shorter than the
        // "W<i>" stem, which could make two rows equal.
        w.resize(std::max(length, w.size()), 'A');
        rows.push_back({w, w, clues ? "clue " + w : ""});
    }
    return rows;
}

// One request and all it should leave behind. The messages are pairs of string id and arguments,
// compared as a whole sequence, so a missing, extra or misplaced message fails the case. Questions
// and plain refusals both land in that list; answerYes is the one answer the host gives to every
// question.
struct CCase
{
    const char* name;
    std::vector<CRow> rows;
    TCNType type;
    int searchWordMode;
    bool answerYes;
    bool derive; // the puzzle-word dialog is confirmed with a table section
    std::vector<std::pair<int, std::vector<int>>> messages;
    bool generates;
    int sizeAfter; // all three sizes after the request
};

std::vector<CCase> Cases()
{
    // The cases follow the order of the checks: words at all, puzzle words, number of rows, sizes,
    // clues, search word. Each list passes the checks before the one it is meant for, so that
    // exactly one message is expected at most.
    std::vector<CCase> cases;
    cases.push_back({"no words", {}, eTypeClassic, 0, true, false, {{eStrNoWords, {}}}, false, 5});
    // Eleven rows are enough to pass the count check, so in the Yes case with a derivation nothing
    // else stands between the question and a start.
    std::vector<CRow> noPuzzle = Rows(11, 4);
    for (CRow& r : noPuzzle)
        r.puzzleword.clear();
    cases.push_back({"no puzzle words, No",
                     noPuzzle,
                     eTypeClassic,
                     0,
                     false,
                     false,
                     {{eStrDeriveQuestion, {}}},
                     false,
                     5});
    // With derive off the host keeps its table empty, which stands for a cancelled dialog.
    // Answering Yes is then not enough: no puzzle words come out and the request ends without a
    // second message.
    cases.push_back({"no puzzle words, Yes but dialog cancelled",
                     noPuzzle,
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrDeriveQuestion, {}}},
                     false,
                     5});
    // The table only maps 'x' to 'X', and no row contains an 'x'. It is there to count as a
    // confirmed dialog; the puzzle words come out equal to the words.
    cases.push_back({"no puzzle words, Yes derives",
                     noPuzzle,
                     eTypeClassic,
                     0,
                     true,
                     true,
                     {{eStrDeriveQuestion, {}}},
                     true,
                     5});
    // Ten rows are still too few and the message carries that number; the next case shows that one
    // more row lets the request through without a word.
    cases.push_back({"ten rows",
                     Rows(10, 4),
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrTooFewWords, {10}}},
                     false,
                     5});
    cases.push_back({"eleven rows", Rows(11, 4), eTypeClassic, 0, true, false, {}, true, 5});

    // 12 words: 9 of length <= 6, 10 of length <= 7
    std::vector<CRow> longer = Rows(9, 6);
    // Only the first three of these rows are taken, "W0AAAAAA" to "W2AAAAAA", which brings the
    // list from 9 to 12. They repeat the numbers of the first rows but differ in length, so all
    // words stay distinct.
    for (const CRow& r : Rows(12, 8))
        if (longer.size() < 12)
            longer.push_back(r);
    // This shortens row 9 from eight letters to seven, giving "W0AAAAA"; the fill character is not
    // needed when resize cuts. The list now has nine words of 6 letters, one of 7 and two of 8.
    longer[9].puzzleword.resize(7, 'B');
    longer[9].word = longer[9].puzzleword;
    // At the starting size 5 no word fits, at 6 nine do, at 7 ten do. The question therefore
    // offers 7 for each of the three sizes, although the two longest words still do not fit. After
    // No the sizes must stay at 5.
    cases.push_back({"size question, No",
                     longer,
                     eTypeClassic,
                     0,
                     false,
                     false,
                     {{eStrSizeQuestion, {7, 7, 7}}},
                     false,
                     5});
    // Yes takes over the offered 7 into the settings before the run starts, which is the one case
    // where sizeAfter differs from 5.
    cases.push_back({"size question, Yes",
                     longer,
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrSizeQuestion, {7, 7, 7}}},
                     true,
                     7});
    // Words of 51 letters are one longer than the largest size tried. There is nothing to offer,
    // so a message without numbers replaces the question and the sizes stay as they were.
    cases.push_back({"nothing fits up to 50",
                     Rows(11, 51),
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrNoCrossword, {}}},
                     false,
                     5});

    // No clue at all is a refusal for the classic type, not a question: answerYes is true here and
    // the request still ends.
    cases.push_back({"classic without clues",
                     Rows(11, 4, false),
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrNoClues, {}}},
                     false,
                     5});
    // The same rows without clues start at once for the three other types, so the clue check must
    // depend on the type.
    for (TCNType t : {eTypeZahlen, eTypeFillIn, eTypeKreuz})
        cases.push_back(
            {"other type without clues", Rows(11, 4, false), t, 0, true, false, {}, true, 5});
    // A single gap among eleven clues turns the refusal into a question, and the answer decides.
    // Row 3 is arbitrary; any row but not all would do.
    std::vector<CRow> someClues = Rows(11, 4);
    someClues[3].description.clear();
    cases.push_back({"some clues missing, No",
                     someClues,
                     eTypeClassic,
                     0,
                     false,
                     false,
                     {{eStrSomeClues, {}}},
                     false,
                     5});
    cases.push_back({"some clues missing, Yes",
                     someClues,
                     eTypeClassic,
                     0,
                     true,
                     false,
                     {{eStrSomeClues, {}}},
                     true,
                     5});
    // Mode 2 takes the search word from the settings, where it is empty by default. This check
    // comes after the clues, so the rows carry full clues to reach it.
    cases.push_back({"own search word missing",
                     Rows(11, 4),
                     eTypeClassic,
                     2,
                     true,
                     false,
                     {{eStrSearchWordEmpty, {}}},
                     false,
                     5});
    return cases;
}

} // namespace

// Each case gets its own settings, host and document, so sizes grown or messages collected in one
// case cannot leak into the next.
TEST(NewCrosswordRequest, ChecksAskAndRefuseInOrder)
{
    for (const CCase& c : Cases())
    {
        SCOPED_TRACE(c.name);
        CDocumentSettings settings;
        settings.m_generation.m_type = c.type;
        settings.m_generation.m_searchWordMode = c.searchWordMode;
        settings.m_generation.m_timeLimit = settings.m_generation.m_bigTimeLimit = 5;
        settings.m_generation.m_sequential = false; // greedy: ends without waiting for the limit
        CHeadlessHost host;
        host.m_answerYes = c.answerYes;
        if (c.derive)
        {
            host.m_deriveFrom = {'x'};
            host.m_deriveTo = {'X'};
        }
        // The document works on these settings through the pointer and does not keep a copy apart,
        // which is why the new sizes can be read from the local variable after the request.
        CCrucinetDoc doc(host, &settings);
        // Host and document need each other: the document takes the host when built, and the host
        // learns of the document only here. This has to come before RequestNew.
        host.SetDocument(&doc);
        host.m_options.m_placementPauseMs = 0;
        host.m_options.m_seed = 7;
        for (const CRow& r : c.rows)
            doc.WordList().Append(r.word, r.puzzleword, r.description);

        EXPECT_EQ(host.RequestNew(), c.generates);
        // Reduced to plain pairs so that one comparison covers number, order, ids and arguments of
        // the messages.
        std::vector<std::pair<int, std::vector<int>>> seen;
        for (const auto& m : host.m_messages)
            seen.push_back({m.m_id, m.m_args});
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(doc.IsGenerationActive(), c.generates);
        EXPECT_EQ(settings.m_generation.m_sizeX, c.sizeAfter);
        EXPECT_EQ(settings.m_generation.m_sizeZ, c.sizeAfter);
        // A started run is still active at this point, with the bars locked. RunGeneration carries
        // it to its end, and the bars must then be usable again.
        if (c.generates)
        {
            EXPECT_FALSE(host.m_barsEnabled);
            EXPECT_EQ(host.m_activeTab, 1); // the preview
            host.RunGeneration(doc);
            EXPECT_TRUE(host.m_barsEnabled);
        }
        else
        {
            // A refused request must not leave a half-made crossword in the document.
            EXPECT_EQ(doc.GetCrossword(), nullptr);
        }
        if (c.derive)
        {
            // Proof that the derivation filled the word list itself: the row was appended with an
            // empty puzzle word.
            EXPECT_EQ(doc.WordList().Puzzleword(0), "W0AA");
        }
    }
}

// Three files stand for the three outcomes: absent, sound, and of a version that is not accepted.
// Each is opened silently and then normally, and the result must not depend on the mode.
TEST(DocumentFile, SilentOpenTellsWhatTheFileCameTo)
{
    CScratchDir dir;
    CDocumentSettings settings;
    CHeadlessHost host;
    {
        // a version-20 file, made by taking a crossword over and saving it
        CCrucinetDoc writer(host, &settings);
        host.SetDocument(&writer);
        // release() hands the crossword to the document, which takes it over; the smart pointer
        // must not delete it as well.
        writer.OnNewCrossword(MakeCrossword(eTypeClassic, true).release());
        ASSERT_TRUE(writer.OnSaveDocument(dir.Path("last.cnq")));
    }
    std::string other = ReadFileBytes(dir.Path("last.cnq"));
    // Offset 4 holds the version number. Changing 20 to 21 there and nothing else makes the
    // version the only reason for the different result.
    other[4] = 21;
    WriteFileBytes(dir.Path("v21.cnq"), other);

    const std::pair<std::string, EOpenResult> cases[] = {
        {dir.Path("missing.cnq"), eOpenUnreadable},
        {dir.Path("last.cnq"), eOpened},
        {dir.Path("v21.cnq"), eOpenDamaged},
    };
    for (const auto& [path, result] : cases)
    {
        CHeadlessHost h;
        CCrucinetDoc doc(h, &settings);
        h.SetDocument(&doc);
        EXPECT_EQ(doc.Open(path, true), result) << path;
        EXPECT_TRUE(h.m_messages.empty()) << "no message when silent: " << path;
        EXPECT_TRUE(h.m_fileErrors.empty()) << path;
        // A failed open leaves the document without a crossword, and only the sound file gives
        // one.
        EXPECT_EQ(doc.GetCrossword() != nullptr, result == eOpened) << path;
        EXPECT_EQ(doc.Open(path), result) << "the same, with its message";
        // The sum over both lists asks for exactly one report per failure without fixing which of
        // the two ways it takes. The silent open added nothing, so the count belongs to the second
        // open alone.
        EXPECT_EQ(h.m_messages.size() + h.m_fileErrors.size(), result == eOpened ? 0u : 1u);
    }
}

// Words, puzzle words and descriptions are parallel columns, so removing or editing a row must act
// on the same index in each. The steps build on each other; moving one changes the row numbers of
// those below it.
TEST(WordList, OperationsKeepTheColumnsTogether)
{
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    doc.WordList().Append("cat", "CAT", "pet");
    doc.WordList().Append("dog", "DOG", "");
    doc.WordList().Append("cat", "CAT", "twice"); // the new-word row takes duplicates

    EXPECT_FALSE(doc.WordList().SetWord(1, "cat")) << "the word of another row";
    EXPECT_TRUE(doc.WordList().SetWord(1, " a b ")); // spaces are removed
    EXPECT_EQ(doc.WordList().Word(1), "ab");
    // Three rows exist, so 3 is the first index past the end. Setters answer a bad index with
    // false, and the getter below answers it with an empty text.
    EXPECT_FALSE(doc.WordList().SetWord(3, "x"));
    EXPECT_FALSE(doc.WordList().SetPuzzleword(-1, "X"));
    EXPECT_TRUE(doc.WordList().SetDescription(1, "d"));
    EXPECT_EQ(doc.WordList().Description(1), "d");
    EXPECT_EQ(doc.WordList().Puzzleword(7), "");

    EXPECT_TRUE(doc.WordList().SetWord(0, "")); // an empty word removes the row
    EXPECT_EQ(doc.WordList().Count(), 2);
    EXPECT_EQ(doc.WordList().Word(0), "ab");
    // Row 0 is gone and the others moved up: "twice" belonged to row 2 and is now at 1, so the
    // descriptions moved with the words.
    EXPECT_EQ(doc.WordList().Description(1), "twice");

    host.m_fixedWordLcid = 1031;
    // Index 5 is outside the two-row list and must remove nothing. The next call leaves one row,
    // and the locale has to survive until that last one goes too.
    doc.WordList().Remove(5);
    doc.WordList().Remove(0);
    EXPECT_EQ(host.m_fixedWordLcid, 1031u);
    doc.WordList().Remove(0);
    EXPECT_EQ(host.m_fixedWordLcid, 0u) << "an empty list clears the fixed locales";

    doc.WordList().Append("Öl Ä", "", "");
    doc.WordList().Append("x", "OLD", "");
    // derivation example: 196=65,69 and 214=79,69 turn "\xD6l \xC4" into OELAE
    doc.WordList().SetWord(0, "\xD6l \xC4");
    // The two lists are read in pairs, and a code that appears twice yields two letters: 196 gives
    // 65 and 69, "AE". The 'l' is not in the table and is simply put in upper case. The third
    // argument picks one row; -1 further down means all of them.
    doc.WordList().Derive({196, 196, 214, 214}, {65, 69, 79, 69}, 1, 1033);
    EXPECT_EQ(doc.WordList().Puzzleword(1), "X") << "only the last row";
    EXPECT_EQ(doc.WordList().Puzzleword(0), "");
    doc.WordList().Derive({196, 196, 214, 214}, {65, 69, 79, 69}, -1, 1033);
    EXPECT_EQ(doc.WordList().Puzzleword(0), "OELAE");
    // An empty table changes nothing. "OE" and "AE" can only come from the table, so a derivation
    // without it could not have left OELAE in place.
    doc.WordList().Derive({}, {}, -1, 1033);
    EXPECT_EQ(doc.WordList().Puzzleword(0), "OELAE");

    doc.WordList().Clear();
    EXPECT_EQ(doc.WordList().Count(), 0);
    EXPECT_TRUE(doc.IsCrosswordStale());
}

TEST(WordList, UsedRowsFollowTheTakenOverCrossword)
{
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    // The fixture's crossword contains CAT, PEN and NUT but not DOG. The lower-case "cat" is there
    // to show that the comparison respects case.
    for (const char* w : {"CAT", "DOG", "PEN", "cat", "NUT"})
        doc.WordList().Append(w, w, "");
    EXPECT_FALSE(doc.IsWordUsed(0)) << "stale before a crossword is taken over";
    // Without a current crossword no row counts as used, so plain removal by that answer would
    // empty the whole list.
    doc.RemoveUnusedWords();
    EXPECT_EQ(doc.WordList().Count(), 5) << "nothing counts as used, so nothing is removed";

    doc.OnNewCrossword(MakeCrossword(eTypeClassic, true).release());
    EXPECT_FALSE(doc.IsCrosswordStale());
    EXPECT_TRUE(doc.IsWordUsed(0));
    EXPECT_FALSE(doc.IsWordUsed(1));
    EXPECT_FALSE(doc.IsWordUsed(3)) << "case-sensitive";
    EXPECT_FALSE(doc.IsWordUsed(5));
    doc.RemoveUnusedWords();
    // DOG and "cat" go, the order of the rest stays, and NUT moves from row 4 to row 2.
    ASSERT_EQ(doc.WordList().Count(), 3);
    EXPECT_EQ(doc.WordList().Word(2), "NUT");
    // CAT is still in the list and in the crossword, but the removal changed the list, and a
    // changed list makes every row count as unused until the next crossword is taken over.
    EXPECT_FALSE(doc.IsWordUsed(0)) << "stale again";
}

TEST(Commands, UpdateHandlersFollowTheCrosswordAndTheRun)
{
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    // UpdateCommand's return value tells whether the document knows the command at all, the state
    // whether it is available now. The lambda insists on the first and returns the second.
    const auto enabled = [&doc](int id)
    {
        CCommandState state;
        EXPECT_TRUE(doc.UpdateCommand(id, state)) << id;
        return state.m_enabled;
    };
    // without a crossword
    EXPECT_FALSE(enabled(ID_STOP));
    EXPECT_FALSE(enabled(ID_FILE_SAVE));
    EXPECT_FALSE(enabled(ID_STATISTICS));
    EXPECT_TRUE(enabled(ID_FILE_NEW));
    EXPECT_TRUE(enabled(ID_APP_ABOUT));
    EXPECT_FALSE(enabled(ID_HELP_WORD));
    CCommandState state;
    EXPECT_FALSE(doc.UpdateCommand(ID_OPTIONS, state)) << "not the document's";
    CStatistics statistics;
    EXPECT_FALSE(doc.GetStatistics(statistics));

    // with a crossword whose search word has its first letter typed
    doc.OnNewCrossword(MakeCrossword(eTypeClassic, true).release());
    EXPECT_TRUE(enabled(ID_FILE_SAVE));
    EXPECT_TRUE(enabled(ID_STATISTICS));
    // A finished crossword is not a run: Stop stays off although saving and statistics are now on.
    EXPECT_FALSE(enabled(ID_STOP));
    // This command also carries a text, so the state is read here directly instead of through the
    // lambda, which only passes on the enabled flag.
    ASSERT_TRUE(doc.UpdateCommand(ID_SEARCH_WORD, state));
    EXPECT_EQ(state.m_text, "***");
    EXPECT_TRUE(state.m_enabled);
    ASSERT_TRUE(doc.GetStatistics(statistics));
    EXPECT_EQ(statistics.m_words, 5);
    EXPECT_EQ(statistics.m_sizeZ, 3);
    EXPECT_EQ(statistics.m_helps, 1);
    EXPECT_EQ(statistics.m_typedSearchWord, "   ");

    doc.OnViewLayoutChanged();
    // After a layout change the host must hold the very crossword the document owns, compared here
    // by address and not by content.
    EXPECT_EQ(host.m_attached, doc.GetCrossword());
}
