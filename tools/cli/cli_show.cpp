// crucinet-cli show FILE.cnq [--solution]: the puzzle as a person reads it,
// layer by layer, with its clues or word list, alphabet and search word.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli_document.h"
#include "command.h"
#include "crossword/figures.h"
#include "lang/stringids.h"

namespace
{

const char* const kUsage = "FILE.cnq [--solution]";

// The orientation code is the index into the table, so the order of the names must follow the
// codes: 0 is "down", 12 is "depth", 25 is "right-up-height". Other values give "-". A new name
// also needs the bound of 26 raised.
const char* DirectionName(int orientation)
{
    static const char* const names[] = {"down",
                                        "right",
                                        "up",
                                        "left",
                                        "left-down",
                                        "left-up",
                                        "right-down",
                                        "right-up",
                                        "down-height",
                                        "up-height",
                                        "down-depth",
                                        "up-depth",
                                        "depth",
                                        "height",
                                        "left-depth",
                                        "left-height",
                                        "right-depth",
                                        "right-height",
                                        "left-down-depth",
                                        "left-up-depth",
                                        "right-down-depth",
                                        "right-up-depth",
                                        "left-down-height",
                                        "left-up-height",
                                        "right-down-height",
                                        "right-up-height"};
    return orientation >= 0 && orientation < 26 ? names[orientation] : "-";
}

// Prints the parts of one puzzle to stdout. It keeps a reference to the crossword, which must
// outlive it, and m_solution decides throughout between the true letters and those the solver
// typed.
class CShow
{
public:
    CShow(CCW& cw, bool solution) : m_cw(cw), m_lcid(cw.m_lcid), m_solution(solution)
    {
        // The number column is as wide as the largest count has digits, but at least 2. With 120
        // words and 26 letters it is 3 wide; with 9 words and 8 letters it stays at 2.
        const int largest = std::max(cw.WordsCount(), cw.GetUsedLetterCount());
        m_width = std::max(2, static_cast<int>(std::to_string(largest).size()));
    }

    std::string Char(unsigned char c) const
    {
        // An empty cell becomes a dot, which keeps its place visible and the columns aligned.
        if (c == ' ' || c == 0)
            return ".";
        return cli::ToUtf8(&c, 1, m_lcid);
    }

    // One cell: the number column, then the letter; a block is all '#'.
    std::string Cell(int x, int y, int z) const
    {
        // No letter record means a block. It is filled to the width of the number column plus one
        // letter, so a width of 2 gives "###".
        tagLetter* l = m_cw.GetLetterFromArray(CNPoint(x, y, z));
        if (l == nullptr)
            return std::string(static_cast<size_t>(m_width) + 1, '#');
        const TCNType type = m_cw.m_type;
        // This type has no cell numbers, and its letters are shown with or without --solution.
        if (type == eTypeKreuz)
            return std::string(static_cast<size_t>(m_width), ' ') + Char(l->m_letter);
        // -1 stands for no number; it and 0 leave the column blank. A number crossword numbers
        // every letter cell by its letter, counted from 1 to match the line Alphabet prints. The
        // other types number just the cells where a word begins.
        int number = -1;
        if (type == eTypeZahlen)
            number = l->m_letterIndex + 1;
        else if ((l->m_flags & CELL_WORD_BEGIN) != 0)
            number = l->m_number;
        std::string prefix = number > 0 ? std::to_string(number) : std::string();
        // Pads on the left, so 7 becomes " 7" in a width of 2. The min keeps the unsigned
        // subtraction from wrapping when the number has more digits than the column; the column
        // then simply grows.
        prefix.insert(
            0, static_cast<size_t>(m_width) - std::min(prefix.size(), static_cast<size_t>(m_width)),
            ' ');
        // the solver's letters: typed into the cell, or (number crossword)
        // into the alphabet
        unsigned char shown = l->m_typed;
        if (m_solution)
            shown = l->m_letter;
        else if (type == eTypeZahlen && shown == ' ')
            shown = m_cw.GetTypedLetterUsedinCW(l->m_letterIndex);
        return prefix + Char(shown);
    }

    // Prints z, then y, then x, with the row y = 0 at the top. The layer heading is left out for a
    // flat puzzle.
    void Grid() const
    {
        for (int z = 0; z < m_cw.m_maxZ; ++z)
        {
            if (m_cw.m_maxZ > 1)
                std::printf("Layer %d of %d\n", z + 1, m_cw.m_maxZ);
            for (int y = 0; y < m_cw.m_maxY; ++y)
            {
                std::string row;
                for (int x = 0; x < m_cw.m_maxX; ++x)
                    row += (x > 0 ? " " : "") + Cell(x, y, z);
                std::printf("%s\n", row.c_str());
            }
            std::printf("\n");
        }
    }

    void Words() const
    {
        const TCNType type = m_cw.m_type;
        for (int i = 0; i < m_cw.WordsCount(); ++i)
        {
            unsigned char* text = nullptr;
            const int length = m_cw.GetCWWord(i, &text);
            const std::string word = cli::ToUtf8(text, length, m_lcid);
            // These two types come with a word list in place of clues. The words are printed even
            // without --solution, with an x for those marked.
            if (type == eTypeFillIn || type == eTypeKreuz)
            {
                std::printf("[%s] %s\n", m_cw.IsMarked(i) ? "x" : " ", word.c_str());
                continue;
            }
            unsigned char* clue = nullptr;
            const int clueLength = m_cw.GetWordDescription(i, &clue);
            // With --solution a line reads like "4 right (5): Clue = APPLE"; without it the line
            // ends after the clue. The length is that of the stored text, taken before the
            // conversion to UTF-8.
            std::printf("%d %s (%d): %s%s%s\n", m_cw.GetWordNumber(i),
                        DirectionName(m_cw.GetWordOrientation(i)), length,
                        cli::ToUtf8(clue, clueLength, m_lcid).c_str(), m_solution ? " = " : "",
                        m_solution ? word.c_str() : "");
        }
    }

    // How full and how well crossed the puzzle is, as the statistics show it.
    void Figures() const
    {
        const CCWFigures f = CNPuzzleFigures(m_cw);
        // Doubles as the test for the first item: it is empty just once, so lengths 3 and 5 with 4
        // and 2 words give "3: 4, 5: 2".
        std::string lengths;
        for (const auto& [length, words] : f.m_lengths)
            lengths += (lengths.empty() ? "" : ", ") + std::to_string(length) + ": " +
                       std::to_string(words);
        std::printf("Cells used: %d of %d (density %s%%), crossings: %d (checked %s%%)\n",
                    f.m_cells, f.m_boxCells, CNTenthsText(f.m_densityTenths).c_str(), f.m_crossings,
                    CNTenthsText(f.m_checkedTenths).c_str());
        std::printf("Words per length (letters: words): %s\n\n",
                    lengths.empty() ? "-" : lengths.c_str());
    }

    void Alphabet() const
    {
        // Lists the letters under the numbers Cell prints in the grid, for example "1=E 2=. 3=R",
        // where the dot is a letter the solver has not found yet.
        const int n = m_cw.GetUsedLetterCount();
        std::string line;
        for (int i = 0; i < n; ++i)
        {
            const unsigned char c =
                m_solution ? m_cw.m_usedLetters.m_pData[i] : m_cw.GetTypedLetterUsedinCW(i);
            line += (i > 0 ? " " : "") + std::to_string(i + 1) + "=" + Char(c);
        }
        std::printf("%s\n", line.c_str());
    }

    void SearchWord() const
    {
        const CNStringD s = m_cw.GetSearchWord();
        // Prints nothing at all when the puzzle has no search word or an empty one.
        if (!m_cw.m_search || s.m_pData == nullptr || s.m_nLength <= 0)
            return;
        std::string shown;
        if (m_solution)
            shown = cli::ToUtf8(s.m_pData, s.m_nLength, m_lcid);
        else
        {
            CNStringD typed = m_cw.GetTypedSearchWord();
            // Goes letter by letter through Char so that gaps appear as dots.
            for (int i = 0; i < typed.m_nLength; ++i)
                shown += Char(typed.m_pData[i]);
            // The typed search word comes in a buffer this method has to release, after its last
            // use above.
            CNFree(typed.m_pData);
        }
        std::printf("Search word: %s\n", shown.c_str());
    }

private:
    CCW& m_cw;
    uint32_t m_lcid;
    bool m_solution;
    int m_width = 2;
};

// Options may stand before or after the file name. A second file name or an unknown "--" option
// ends in the usage text, while a name with a single dash is taken as a file.
int Show(const std::vector<std::string>& args)
{
    bool solution = false;
    std::string path;
    for (const std::string& a : args)
    {
        if (a == "--solution")
            solution = true;
        else if (path.empty() && a.rfind("--", 0) != 0)
            path = a;
        else
        {
            std::fprintf(stderr, "usage: crucinet-cli show %s\n", kUsage);
            return cli::eExitUsage;
        }
    }
    if (path.empty())
    {
        std::fprintf(stderr, "usage: crucinet-cli show %s\n", kUsage);
        return cli::eExitUsage;
    }
    const auto open = cli::OpenDocument(path);
    if (!open)
        return cli::eExitUsage;
    // The crossword belongs to the opened document, so open has to stay alive until the last line
    // is printed.
    CCW& cw = *open->m_doc.GetCrossword();
    const CShow show(cw, solution);
    const int type = cw.m_type;
    // The type is added to the first string id, so the ids of the type names must be consecutive
    // and in the order of the types.
    std::printf("%s, %d x %d x %d, %d words\n\n", open->m_host.Text(eStrTypeName0 + type).c_str(),
                cw.m_maxX, cw.m_maxY, cw.m_maxZ, cw.WordsCount());
    show.Figures();
    show.Grid();
    // A number crossword gets its alphabet in place of the word list.
    if (type == eTypeZahlen)
        show.Alphabet();
    else
        show.Words();
    show.SearchWord();
    return cli::eExitOk;
}

const bool kRegistered = cli::RegisterCommand({"show", kUsage, Show});

} // namespace
