// The puzzle snapshot, ipuz (read back with our own JSON reader) and .puz
// (header, checksums and clue order recomputed here).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "exportformats/exportstrings.h"
#include "exportformats/formats.h"
#include "exportformats/jsonstring.h"
#include "jsonreader.h"
#include "langpacks.h"
#include "puzzles.h"

namespace
{

const CExportTexts& Texts()
{
    // Built on the first call and shared by the tests that follow.
    static const CExportTexts texts(Pack());
    return texts;
}

// Writes the crossword and parses the result. It expects success, so tests of refusals call
// CNWriteIpuz themselves; result hands out the warnings.
JsonValue Ipuz(CCW& cw, CFormatResult* result = nullptr)
{
    const CFormatResult r = CNWriteIpuz(Snapshot(cw), Texts());
    EXPECT_TRUE(r.m_ok) << r.m_error;
    if (result != nullptr)
        *result = r;
    return JsonReader::Parse(r.m_data);
}

std::vector<std::pair<int, std::string>> Clues(const JsonValue& list)
{
    std::vector<std::pair<int, std::string>> out;
    // Each clue is read as a pair of number and text, and the order of the list is kept so that
    // tests can check it.
    for (const JsonValue& c : list.items)
        out.emplace_back(static_cast<int>(c[0].number), c[1].text);
    return out;
}

} // namespace

TEST(ExportSnapshot, CellsNumbersAndTheSolverLettersLeftOut)
{
    auto cw = FlatCrossword(eTypeClassic);
    // what the solver typed is no part of an export
    cw->OnSetTypedLetterInPos(CNPoint(2, 0, 0), 'X', eMoveHorizontal);
    const CExportPuzzle p = Snapshot(*cw);
    // The crossword's own numbers do not follow the rows: B in the top row has 3, while C and A
    // below it have 1 and 2. The .puz tests expect a different numbering for the same grid.
    EXPECT_EQ(p.Cell(2, 0, 0).m_number, 3);
    EXPECT_EQ(p.Cell(0, 1, 0).m_number, 1);
    EXPECT_EQ(p.Cell(0, 2, 0).m_number, 2);
    // The B of the solution, not the X typed into the same cell above.
    EXPECT_EQ(p.Cell(2, 0, 0).m_text, "B");
    EXPECT_FALSE(p.Cell(0, 0, 0).m_letter);
    EXPECT_FALSE(p.Cell(2, 0, 0).m_given);
    ASSERT_EQ(p.m_words.size(), 4u);
    // Words come by number, not by position: ART (2) precedes BED (3), although BED lies in a
    // higher row.
    EXPECT_EQ(p.WordsAlong(eOrRight).front()->m_text, "ART");
}

TEST(ExportSnapshot, TextsAreConvertedFromTheCrosswordsCodePage)
{
    // windows-1251: "КОТ" and its clue; windows-1250: "ŁÓDŹ"
    struct Case
    {
        uint32_t lcid;
        // The D of the Polish word is written as \x44, because a plain D after \xD3 would be read
        // as a further hex digit.
        const char* bytes;
        const char* utf8;
        // Expected text of the first cell: one whole character, which takes two bytes in UTF-8 for
        // these scripts.
        const char* first;
    } cases[] = {{1049, "\xCA\xCE\xD2", "КОТ", "К"},
                 {1045, "\xA3\xD3\x44\x8F", "ŁÓDŹ", "Ł"},
                 {1032, "\xC3\xC1\xC1", "ΓΑΑ", "Γ"}};
    for (const Case& c : cases)
    {
        CCW cw;
        Build(cw, eTypeClassic, 4, 1, 1, {{c.bytes, {0, 0, 0}, eOrRight, c.bytes, 1}});
        // Must be set before the snapshot, which picks the code page by it. The same bytes serve
        // as word and clue, so both conversions are checked.
        cw.m_lcid = c.lcid;
        const CExportPuzzle p = Snapshot(cw);
        EXPECT_EQ(p.m_words[0].m_text, c.utf8) << c.lcid;
        EXPECT_EQ(p.m_words[0].m_clue, c.utf8) << c.lcid;
        EXPECT_EQ(p.Cell(0, 0, 0).m_text, c.first) << c.lcid;
    }
}

TEST(ExportSnapshot, HelpWordCodesAndFillers)
{
    auto number = FlatCrossword(eTypeZahlen);
    const CExportPuzzle n = Snapshot(*number);
    // The seven different letters of the grid: A, B, C, D, E, R and T.
    ASSERT_EQ(n.m_alphabet.size(), 7u);
    EXPECT_EQ(n.Cell(2, 0, 0).m_code, 1); // B
    EXPECT_EQ(n.Cell(0, 1, 0).m_code, 6); // C
    EXPECT_TRUE(n.Cell(0, 3, 0).m_given); // T of CAT
    EXPECT_FALSE(n.Cell(3, 0, 0).m_given);
    // Codes count from 1 and this list from 0: C has code 6 and so is entry 5, while B with code 1
    // is entry 0 and not given.
    const std::vector<bool> given = {false, false, false, true, true, true, false}; // A T C
    EXPECT_EQ(n.m_givenCodes, given);

    auto search = WordSearch();
    const CExportPuzzle s = Snapshot(*search);
    EXPECT_EQ(s.m_words.size(), 3u);
    EXPECT_TRUE(s.Cell(3, 0, 0).m_filler);
    EXPECT_FALSE(s.Cell(1, 1, 0).m_filler); // I of PIN
    // Sorted by text, so PIN comes first and TOP last whatever their order in the crossword.
    const auto sorted = s.SortedWords();
    EXPECT_EQ(sorted[0]->m_text, "PIN");
    EXPECT_EQ(sorted[2]->m_text, "TOP");
}

TEST(Ipuz, ClassicWithTheCrosswordsOwnNumbers)
{
    auto cw = FlatCrossword(eTypeClassic);
    CFormatResult r;
    const JsonValue j = Ipuz(*cw, &r);
    EXPECT_TRUE(r.m_warnings.empty());
    EXPECT_EQ(j["version"].text, "http://ipuz.org/v2");
    ASSERT_EQ(j["kind"].Size(), 1u);
    EXPECT_EQ(j["kind"][0].text, "http://ipuz.org/crossword#1");
    EXPECT_EQ(j["title"].text, "sample");
    EXPECT_EQ(j["dimensions"]["width"].number, 5);
    EXPECT_EQ(j["dimensions"]["height"].number, 4);
    // The notes appear only when there is something to report; the next test has the opposite
    // case.
    EXPECT_FALSE(j.Has("notes"));
    const JsonValue& puzzle = j["puzzle"];
    const JsonValue& solution = j["solution"];
    ASSERT_EQ(puzzle.Size(), 4u);
    ASSERT_EQ(puzzle[0].Size(), 5u);
    // Rows come first, then columns: puzzle[y][x]. A block is the text "#", an open cell without a
    // number is the number 0.
    EXPECT_EQ(puzzle[0][0].text, "#");
    EXPECT_EQ(puzzle[0][2].number, 3);
    EXPECT_EQ(puzzle[0][3].number, 0);
    EXPECT_EQ(puzzle[1][0].number, 1);
    EXPECT_EQ(puzzle[2][0].number, 2);
    EXPECT_EQ(solution[0][0].text, "#");
    EXPECT_EQ(solution[2][1].text, "R");
    EXPECT_EQ(solution[3][0].text, "T");
    using C = std::vector<std::pair<int, std::string>>;
    // Clues are sorted by number, and 3 appears in both lists because BED and BAT share their
    // first cell. The quotes in the clue for ART also go through the JSON escaping.
    EXPECT_EQ(Clues(j["clues"]["Across"]),
              (C{{2, "Paintings and \"sculpture\""}, {3, "Place to sleep"}}));
    EXPECT_EQ(Clues(j["clues"]["Down"]), (C{{1, "Pet that purrs"}, {3, "Flying mammal"}}));
}

TEST(Ipuz, OneLetterWordsAreLeftOutWithANote)
{
    // The second argument adds the one-letter word R, which lies on the middle cell of ART.
    auto cw = FlatCrossword(eTypeClassic, true);
    CFormatResult r;
    const JsonValue j = Ipuz(*cw, &r);
    ASSERT_EQ(r.m_warnings.size(), 1u);
    EXPECT_EQ(j["notes"].text, r.m_warnings[0]);
    EXPECT_NE(r.m_warnings[0].find('1'), std::string::npos);
    EXPECT_EQ(j["clues"]["Down"].Size(), 2u);
    // its cell keeps the letter but loses the number of the left-out word
    EXPECT_EQ(j["puzzle"][2][1].number, 0);
    EXPECT_EQ(j["solution"][2][1].text, "R");
}

TEST(Ipuz, NumberCrosswordIsCodedWithItsGivenLetters)
{
    auto cw = FlatCrossword(eTypeZahlen);
    const JsonValue j = Ipuz(*cw);
    // The coded kind is added to a first one, so the list has two entries.
    ASSERT_EQ(j["kind"].Size(), 2u);
    EXPECT_EQ(j["kind"][1].text, "http://crosswordnexus.com/ipuz/coded#1");
    // A coded cell is an object whose "cell" holds the code as text. Only a given letter has
    // "value" as well, so its absence keeps B hidden from the solver.
    const JsonValue& b = j["puzzle"][0][2];
    EXPECT_EQ(b["cell"].text, "1");
    EXPECT_FALSE(b.Has("value"));
    const JsonValue& c = j["puzzle"][1][0]; // C of the help word CAT
    EXPECT_EQ(c["cell"].text, "6");
    EXPECT_EQ(c["value"].text, "C");
    EXPECT_EQ(j["solution"][1][0].text, "C");
    // The numbers in the cells take the place of clues here.
    EXPECT_EQ(j["clues"]["Across"].Size(), 0u);
    EXPECT_EQ(j["clues"]["Down"].Size(), 0u);
}

TEST(Ipuz, FillInCarriesItsWordBank)
{
    auto cw = FlatCrossword(eTypeFillIn, true);
    CFormatResult r;
    const JsonValue j = Ipuz(*cw, &r);
    EXPECT_EQ(r.m_warnings.size(), 1u); // "R" is no word of the bank
    const JsonValue& bank = j["org.crucinet:wordbank"];
    // The bank is grouped by word length, with the length as key. With R left out, only the group
    // "3" remains.
    ASSERT_EQ(bank.Size(), 1u);
    std::vector<std::string> three;
    for (const JsonValue& w : bank["3"].items)
        three.push_back(w.text);
    // In alphabetical order, so the list gives no hint of where the words lie.
    EXPECT_EQ(three, (std::vector<std::string>{"ART", "BAT", "BED", "CAT"}));
    // The words are repeated as plain text in the intro.
    EXPECT_NE(j["intro"].text.find("ART, BAT, BED, CAT"), std::string::npos);
    EXPECT_EQ(j["puzzle"][0][3]["value"].text, "E"); // the help word BED is given
    EXPECT_EQ(j["puzzle"][1][0].number, 0);          // no numbers
    EXPECT_EQ(j["clues"]["Across"].Size(), 0u);
}

TEST(Ipuz, WordSearchHasLettersAndWords)
{
    auto cw = WordSearch();
    const JsonValue j = Ipuz(*cw);
    EXPECT_EQ(j["kind"][0].text, "http://ipuz.org/wordsearch#1");
    ASSERT_EQ(j["puzzle"].Size(), 3u);
    for (const JsonValue& row : j["puzzle"].items)
    {
        ASSERT_EQ(row.Size(), 4u);
        // Fillers must be written too: an empty cell would give away which cells belong to no
        // word.
        for (const JsonValue& cell : row.items)
            EXPECT_EQ(cell.text.size(), 1u);
    }
    EXPECT_EQ(j["puzzle"][0][2].text, "P");
    std::vector<std::string> words;
    for (const JsonValue& w : j["solution"].items)
        words.push_back(w.text);
    EXPECT_EQ(words, (std::vector<std::string>{"PIN", "TEN", "TOP"}));
}

TEST(Ipuz, ThreeDimensionalPuzzlesAreRefused)
{
    // The unary plus turns each lambda into a plain function pointer. The two lambdas have
    // different types, and the braced list needs a single one.
    for (auto* make : {+[] { return Classic3D(); }, +[] { return WordSearch(3); }})
    {
        auto cw = make();
        const CFormatResult r = CNWriteIpuz(Snapshot(*cw), Texts());
        EXPECT_FALSE(r.m_ok);
        // A refusal must leave no partly written file behind in the result.
        EXPECT_TRUE(r.m_data.empty());
        EXPECT_EQ(r.m_error, Pack().GetString(eExpNo3DIpuz));
    }
}

// The one writer of JSON strings: what must be escaped is, everything else
// (UTF-8 included) passes unchanged, and our reader gets the text back.
TEST(JsonString, EscapesWhatJsonRequiresAndNothingElse)
{
    const struct
    {
        // A std::string, because one case contains a zero byte and is built with an explicit
        // length; a plain C string would end there.
        std::string text;
        // The expected output with its surrounding quotes, so it can also be fed to the reader as
        // a complete JSON value.
        std::string literal;
    } cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"1\n2\r3\t4", "\"1\\n2\\r3\\t4\""},
        {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"/ \x7f", "\"/ \x7f\""},
        {"\xC3\xA4\xE2\x80\x94", "\"\xC3\xA4\xE2\x80\x94\""},
    };
    for (const auto& c : cases)
    {
        // Writer and reader are each checked against the literal, so an error made in both alike
        // cannot cancel out.
        EXPECT_EQ(JsonString(c.text), c.literal) << c.literal;
        EXPECT_EQ(JsonReader::Parse(c.literal).text, c.text) << c.literal;
    }
}

// ---- .puz, read back by the layout the format fixes

namespace
{

// The running 16-bit checksum of .puz: rotate right by one bit, then add the byte. From c = 3 and
// byte 0x41 the rotation gives 0x8001 and the sum 0x8042. Passing an earlier result as c chains
// several blocks into one sum.
unsigned short Sum(const std::string& s, size_t from, size_t n, unsigned short c)
{
    for (size_t i = from; i < from + n; ++i)
    {
        c = static_cast<unsigned short>((c & 1) ? (c >> 1) | 0x8000 : c >> 1);
        // The inner cast matters for bytes from 0x80 up: where char is signed, 0xC4 would
        // otherwise be added as -60. The outer one wraps the sum at 16 bits.
        c = static_cast<unsigned short>(c + static_cast<unsigned char>(s[i]));
    }
    return c;
}

// Low byte first: the bytes 0x34 0x12 give 0x1234. The caller must make sure that at + 1 is inside
// the string.
unsigned Get16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

struct PuzFile
{
    int width = 0, height = 0, clueCount = 0;
    // Both grids are stored row by row, one byte per cell, with '.' for a block. In state, '-'
    // stands for a cell the solver has not filled.
    std::string solution, state;
    std::vector<std::string> strings; // title, author, copyright, clues, notes
};

// Parses a .puz and checks every checksum against the bytes.
PuzFile ReadPuz(const std::string& f)
{
    PuzFile p;
    // EXPECT rather than ASSERT throughout, because ASSERT returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_GE(f.size(), 0x34u);
    // The explicit lengths keep the terminating zeros, which belong to the fields.
    EXPECT_EQ(f.substr(2, 12), std::string("ACROSS&DOWN\0", 12));
    EXPECT_EQ(f.substr(0x18, 4), std::string("1.3\0", 4));
    p.width = static_cast<unsigned char>(f[0x2C]);
    p.height = static_cast<unsigned char>(f[0x2D]);
    p.clueCount = static_cast<int>(Get16(f, 0x2E));
    // The grids start right behind the header of 0x34 (52) bytes. For 5 by 4 cells the solution
    // takes bytes 52 to 71, the state 72 to 91, and the texts begin at 92.
    const size_t cells = static_cast<size_t>(p.width * p.height);
    p.solution = f.substr(0x34, cells);
    p.state = f.substr(0x34 + cells, cells);
    size_t at = 0x34 + 2 * cells;
    while (at < f.size())
    {
        // Each text ends with a zero byte, and an empty text is just that byte. Empty ones are
        // kept, since a text is known only by its position.
        const size_t end = f.find('\0', at);
        EXPECT_NE(end, std::string::npos);
        p.strings.push_back(f.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(p.strings.size(), static_cast<size_t>(3 + p.clueCount + 1));

    // Covers the eight header bytes from the width on, and is also the starting value of the
    // overall checksum below.
    const unsigned short cib = Sum(f, 0x2C, 8, 0);
    EXPECT_EQ(Get16(f, 0x0E), cib);
    auto textSum = [&](unsigned short c)
    {
        for (size_t i = 0; i < p.strings.size(); ++i)
        {
            const std::string& s = p.strings[i];
            const bool clue = i >= 3 && i < 3 + static_cast<size_t>(p.clueCount);
            // Clues are summed without their zero byte. The other texts are summed with it, and
            // skipped altogether when empty.
            if (clue)
                c = Sum(s, 0, s.size(), c);
            else if (!s.empty())
                c = Sum(s + '\0', 0, s.size() + 1, c);
        }
        return c;
    };
    // The overall checksum is one chain through header, solution, state and texts, so the order of
    // these steps counts.
    unsigned short all = Sum(p.solution, 0, cells, cib);
    all = Sum(p.state, 0, cells, all);
    EXPECT_EQ(Get16(f, 0x00), textSum(all));
    // The same four blocks again, but each summed on its own from its own start value, unlike the
    // chain above.
    const unsigned short parts[4] = {cib, Sum(p.solution, 0, cells, 0), Sum(p.state, 0, cells, 0),
                                     textSum(0)};
    for (int i = 0; i < 4; ++i)
    {
        // Each of the four sums is split: its low byte is masked with a letter of ICHE and stored
        // from 0x10, its high byte with one of ATED from 0x14. A first sum of 0x1234 gives 0x34 ^
        // 'I' = 0x7D and 0x12 ^ 'A' = 0x53.
        EXPECT_EQ(static_cast<unsigned char>(f[0x10 + i]), ("ICHE"[i] ^ (parts[i] & 0xFF)));
        EXPECT_EQ(static_cast<unsigned char>(f[0x14 + i]), ("ATED"[i] ^ (parts[i] >> 8)));
    }
    return p;
}

// (number, 'A'/'D', answer) of each clue, numbering the grid row by row.
std::vector<std::string> Entries(const PuzFile& p)
{
    std::vector<std::string> out;
    // Cells outside the grid count as blocks, so words at the edge need no special case. The range
    // tests come first and keep the index valid.
    auto open = [&](int x, int y)
    {
        return x >= 0 && y >= 0 && x < p.width && y < p.height &&
               p.solution[static_cast<size_t>(x + y * p.width)] != '.';
    };
    int number = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            if (!open(x, y))
                continue;
            // A word starts where the cell before it is closed and the one after it is open, so a
            // single cell between blocks is no entry and gets no number.
            const bool a = !open(x - 1, y) && open(x + 1, y);
            const bool d = !open(x, y - 1) && open(x, y + 1);
            // One number per cell even if two words start there: B opens both BED and BAT, giving
            // 1A and 1D.
            if (a || d)
                ++number;
            // Across before down within a cell, the order in which the clues must be stored.
            for (int dir = 0; dir < 2; ++dir)
            {
                if (!(dir == 0 ? a : d))
                    continue;
                std::string answer;
                for (int k = 0; open(x + (dir == 0 ? k : 0), y + (dir == 0 ? 0 : k)); ++k)
                    answer += p.solution[static_cast<size_t>(x + (dir == 0 ? k : 0) +
                                                             (y + (dir == 0 ? 0 : k)) * p.width)];
                out.push_back(std::to_string(number) + (dir == 0 ? "A " : "D ") + answer);
            }
        }
    return out;
}

} // namespace

TEST(Puz, ChecksumsAndClueOrderRowByRow)
{
    auto cw = FlatCrossword(eTypeClassic);
    const CFormatResult r = CNWritePuz(Snapshot(*cw, "Test puzzle"), Texts());
    ASSERT_TRUE(r.m_ok) << r.m_error;
    EXPECT_TRUE(r.m_warnings.empty());
    const PuzFile p = ReadPuz(r.m_data);
    EXPECT_EQ(p.width, 5);
    EXPECT_EQ(p.height, 4);
    // Five characters per row: "..BED", "C.A..", "ART..", "T....".
    EXPECT_EQ(p.solution, "..BEDC.A..ART..T....");
    EXPECT_EQ(p.state, "..----.-..---..-....");
    EXPECT_EQ(p.strings[0], "Test puzzle");
    // The numbers come from the grid, not from the crossword: BED has 3 there and 1 here. ART
    // becomes 3A, as its first cell starts no down word with C above it.
    EXPECT_EQ(Entries(p), (std::vector<std::string>{"1A BED", "1D BAT", "2D CAT", "3A ART"}));
    // The clues carry no numbers in the file, so only their order ties them to the entries above.
    // They follow the three leading texts.
    EXPECT_EQ(std::vector<std::string>(p.strings.begin() + 3, p.strings.begin() + 7),
              (std::vector<std::string>{"Place to sleep", "Flying mammal", "Pet that purrs",
                                        "Paintings and \"sculpture\""}));
    EXPECT_EQ(p.strings.back(), "");
}

TEST(Puz, OneLetterWordsGoToTheNotes)
{
    auto cw = FlatCrossword(eTypeClassic, true);
    const CFormatResult r = CNWritePuz(Snapshot(*cw), Texts());
    ASSERT_TRUE(r.m_ok) << r.m_error;
    ASSERT_EQ(r.m_warnings.size(), 1u);
    const PuzFile p = ReadPuz(r.m_data);
    // Still the four clues of the longer words; R adds none, and its cell is part of ART in any
    // case.
    EXPECT_EQ(p.clueCount, 4);
    EXPECT_EQ(p.strings.back(), r.m_warnings[0]);
}

TEST(Puz, LatinOneTextsAndRefusals)
{
    // windows-1252 letters and clues that ISO-8859-1 holds are written as its bytes
    CCW german;
    // The clue is split after \xDF because the e that follows would be taken as another hex digit.
    Build(german, eTypeClassic, 3, 1, 1,
          {{"B\xC4R",
            {0, 0, 0},
            eOrRight,
            "Gro\xDF"
            "es Tier",
            1}});
    german.m_lcid = 1031;
    CFormatResult r = CNWritePuz(Snapshot(german), Texts());
    ASSERT_TRUE(r.m_ok) << r.m_error;
    PuzFile p = ReadPuz(r.m_data);
    // The snapshot holds UTF-8, so getting the single byte 0xC4 back shows that the writer
    // converts to ISO-8859-1.
    EXPECT_EQ(p.solution, "B\xC4R");
    EXPECT_EQ(p.strings[3], "Gro\xDF"
                            "es Tier");

    struct Case
    {
        const char* name;
        // The owning pointer makes a Case movable but not copyable, so the list is filled with
        // push_back; a braced list would have to copy.
        std::unique_ptr<CCW> cw;
        std::string error;
    };
    std::vector<Case> cases;
    // a Russian crossword: its letters have no ISO-8859-1 byte
    auto russian = std::make_unique<CCW>();
    Build(*russian, eTypeClassic, 3, 1, 1, {{"\xCA\xCE\xD2", {0, 0, 0}, eOrRight, "x", 7}});
    russian->m_lcid = 1049;
    // The message names the number of the word concerned, 7 here and 5 for the euro clue, which is
    // why the words have distinctive numbers.
    cases.push_back({"letters", std::move(russian), CNFormat(Pack().GetString(eExpPuzCharset), 7)});
    // a euro sign in a clue (windows-1252 0x80) is no ISO-8859-1 character
    auto euro = std::make_unique<CCW>();
    Build(*euro, eTypeClassic, 3, 1, 1, {{"EUR", {0, 0, 0}, eOrRight, "\x80 coin", 5}});
    euro->m_lcid = 1033;
    cases.push_back({"clue", std::move(euro), CNFormat(Pack().GetString(eExpPuzCharset), 5)});
    // ART followed by OX in the same row reads as one run ARTOX
    auto run = std::make_unique<CCW>();
    std::vector<PlacedWord> words = FlatWords();
    // ART fills columns 0 to 2 of row 2 and OX columns 3 and 4, with no block between them. The
    // format has no other way to separate words, so the run cannot be numbered as two entries.
    words.push_back({"OX", {3, 2, 0}, eOrRight, "Draught animal", 5});
    Build(*run, eTypeClassic, 5, 4, 1, words);
    cases.push_back({"run", std::move(run), CNFormat(Pack().GetString(eExpPuzRun), {3, 1})});
    // Number crosswords and three-dimensional ones are refused with the same message.
    cases.push_back(
        {"number crossword", FlatCrossword(eTypeZahlen), Pack().GetString(eExpPuzClassic)});
    cases.push_back({"3-D", Classic3D(), Pack().GetString(eExpPuzClassic)});
    for (Case& c : cases)
    {
        r = CNWritePuz(Snapshot(*c.cw), Texts());
        EXPECT_FALSE(r.m_ok) << c.name;
        EXPECT_TRUE(r.m_data.empty()) << c.name;
        EXPECT_EQ(r.m_error, c.error) << c.name;
    }
}

TEST(ExportTexts, BothPacksHoldEveryExportText)
{
    // The ids come from the macro that lists the export texts, so a text added there is checked in
    // both languages without a change here.
    for (const unsigned id : {CN_EXPORT_STRINGS(CN_TEXT_NUMBER)})
        for (const char* code : {"EN", "GE"})
            EXPECT_TRUE(Pack(code).HasString(id)) << code << " " << id;
    EXPECT_EQ(Pack("EN").GetString(eExpAcross), "Across");
    EXPECT_EQ(Pack("GE").GetString(eExpAcross), "Waagerecht");
    // The expected text contains the multiplication sign in UTF-8, not the letter x.
    EXPECT_EQ(CExportTexts(Pack("GE")).Size(5, 5, 4), "5 × 5 × 4");
}
