/*
 * Checks a finished crossword by working out again, from its word list and cell arrays, what must
 * hold, and offers the tests helpers to generate, serialise and digest one. CheckCrossword hands
 * both arguments to a Checker, whose checks add findings to one shared list that becomes a single
 * assertion result. The header check comes first, because the others dereference the arrays and
 * index them by the box size it confirms. Generate runs the generator with a counting preview
 * attached and returns the crosswords together with what the preview saw. PreviewBuffer rebuilds
 * the bytes of one preview notification, so that they can be compared with those kept.
 */
#include "checker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "crossword/archive.h"
#include "cubewright/cubewright.h"
#include "source.h"

namespace
{
// Step from one letter of a word to the next: letter k lies at begin + k * (dx, dy, dz).
struct Dir
{
    int dx = 0, dy = 0, dz = 0;
};

Dir DirOf(int o)
{
    Dir d;
    CNDirectionVector(o, &d.dx, &d.dy, &d.dz);
    return d;
}

// Null gives an empty string, and a negative length counts as 0, since the cast to size_t would
// turn -1 into a huge size. The explicit length also keeps zero bytes inside the text.
std::string Text(const unsigned char* p, int n)
{
    return p == nullptr ? std::string()
                        : std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(std::max(n, 0)));
}

// Keeps references, so the crossword and the source must outlive it. Meant for one Run per object:
// m_problems is never cleared, and old entries would make a second Run skip everything behind the
// header check.
class Checker
{
public:
    Checker(CCW& cw, const TestSource& source) : m_cw(cw), m_source(source) {}

    // Findings of the later checks don't stop each other, so one failing run can report several
    // broken properties at once. Each check must therefore cope with faults that an earlier one
    // has merely reported.
    testing::AssertionResult Run()
    {
        CheckHeader();
        if (m_problems.empty())
        {
            CheckWords();
            CheckOccupy();
            CheckOrder();
            CheckHelpWord();
            CheckType();
            CheckSearchWord();
            CheckLetterArray();
            // A finished word search fills its whole box, so letters without a common word touch
            // everywhere and the rule can't apply.
            if (m_cw.m_type != eTypeKreuz)
                CheckAdjacency();
        }
        if (m_problems.empty())
            return testing::AssertionSuccess();
        // Lists at most 12 findings, as one misplaced word can break many rules: 15 findings give
        // 12 lines and "... 3 more".
        std::string all;
        for (std::size_t i = 0; i < m_problems.size() && i < 12; ++i)
            all += "\n  " + m_problems[i];
        if (m_problems.size() > 12)
            all += "\n  ... " + std::to_string(m_problems.size() - 12) + " more";
        return testing::AssertionFailure() << all;
    }

private:
    void Fail(const std::string& what) { m_problems.push_back(what); }

    bool Inside(int x, int y, int z) const
    {
        return x >= 0 && y >= 0 && z >= 0 && x < m_cw.m_maxX && y < m_cw.m_maxY && z < m_cw.m_maxZ;
    }
    // x runs fastest, then y, then z: in a box of 10 x 8 x 3 the cell (2,3,1) has index 2 + 10 *
    // (3 + 8 * 1) = 112. There is no range check here; ask Inside before reading an array with the
    // result.
    int Index(int x, int y, int z) const { return x + m_cw.m_maxX * (y + m_cw.m_maxY * z); }

    // Count of the real words. The checks take the entries of the word array from this index up to
    // GetSize() as the one-letter fillers of a word search.
    int Puzzle() const { return m_cw.WordsCount(); }
    COneWord* W(int i) const { return m_cw.m_pWordsArray->GetAt(i); }
    std::string Sol(int i) const { return Text(W(i)->m_solution, W(i)->m_solutionLength); }

    void CheckHeader()
    {
        const CNPoint s = m_source.size;
        if (m_cw.m_maxX != s.x || m_cw.m_maxY != s.y || m_cw.m_maxZ != s.z)
            Fail("box size differs from the settings");
        if (m_cw.m_type != m_source.type)
            Fail("type differs from the settings");
        if (m_cw.m_pWordsArray == nullptr || m_cw.m_pOccupyArray == nullptr)
            Fail("no word array or occupy array");
        // The null test is repeated because Fail only records a finding and the method runs on.
        if (m_cw.m_pWordsArray != nullptr &&
            (m_cw.m_dumpWordsCount < 0 || m_cw.m_dumpWordsCount > m_cw.m_pWordsArray->GetSize()))
            Fail("filler count outside the word array");
    }

    // Every word inside the box, agreeing with the occupy array, in an
    // allowed direction; no puzzle word twice.
    void CheckWords()
    {
        const int all = m_cw.m_pWordsArray->GetSize();
        // Solutions of puzzle words met so far. Fillers are not entered, since single letters may
        // well repeat.
        std::set<std::string> seen;
        for (int i = 0; i < all; ++i)
        {
            COneWord* w = W(i);
            const bool filler = i >= Puzzle();
            const std::string tag = "word " + std::to_string(i) + " '" + Sol(i) + "'";
            if (w->m_solution == nullptr || w->m_solutionLength < 1)
            {
                Fail(tag + " has no text");
                // Without text there is nothing to compare with the cells, and the walk below
                // would read through the missing pointer.
                continue;
            }
            if (w->m_typed == nullptr || w->m_typedLength != w->m_solutionLength)
                Fail(tag + " typed text missing or of another length");
            const int o = w->m_orientation;
            if (filler)
            {
                // A filler has no direction, one letter and the number -1, so the walk below looks
                // at its begin cell alone.
                if (o != eOrNone || w->m_solutionLength != 1 || w->m_wordNumber != -1)
                    Fail(tag + " is not a one-letter filler");
            }
            else
            {
                // Outside a word search, words run along the three axes in the forward direction
                // only; a word search accepts the orientations 0 to 25.
                const bool flatDir = o == eOrDown || o == eOrRight || o == eOrDepth;
                if (m_cw.m_type == eTypeKreuz ? (o < 0 || o > 25) : !flatDir)
                    Fail(tag + " runs in a direction its type does not allow");
                if (!seen.insert(Sol(i)).second)
                    Fail(tag + " is in the crossword twice");
            }
            const Dir d = DirOf(o);
            for (int k = 0; k < w->m_solutionLength; ++k)
            {
                const int x = w->m_begin.x + k * d.dx, y = w->m_begin.y + k * d.dy,
                          z = w->m_begin.z + k * d.dz;
                // Must precede the array access: in a box 10 wide, x = 10 would give the index of
                // x = 0 in the next row and compare the wrong cell. Leaving the loop reports a
                // word once, not once per letter.
                if (!Inside(x, y, z))
                {
                    Fail(tag + " leaves the box");
                    break;
                }
                if (m_cw.m_pOccupyArray[Index(x, y, z)] != w->m_solution[k])
                {
                    Fail(tag + " disagrees with the occupy array");
                    break;
                }
            }
        }
    }

    // Every letter of the occupy array belongs to some word.
    void CheckOccupy()
    {
        // Counterpart of CheckWords: that one goes from the words to the cells, this one from the
        // cells back to the words, so a letter left behind by a removed word shows up here.
        const int cells = m_cw.m_maxX * m_cw.m_maxY * m_cw.m_maxZ;
        std::vector<bool> covered(static_cast<std::size_t>(cells), false);
        for (int i = 0; i < m_cw.m_pWordsArray->GetSize(); ++i)
        {
            const Dir d = DirOf(W(i)->m_orientation);
            for (int k = 0; k < W(i)->m_solutionLength; ++k)
            {
                const int x = W(i)->m_begin.x + k * d.dx, y = W(i)->m_begin.y + k * d.dy,
                          z = W(i)->m_begin.z + k * d.dz;
                // Cells outside the box are skipped without a finding, as CheckWords has already
                // reported them.
                if (Inside(x, y, z))
                    covered[static_cast<std::size_t>(Index(x, y, z))] = true;
            }
        }
        for (int c = 0; c < cells; ++c)
            if (m_cw.m_pOccupyArray[c] != 0 && !covered[static_cast<std::size_t>(c)])
                Fail("cell " + std::to_string(c) + " holds a letter of no word");
    }

    static bool SameBegin(COneWord* a, COneWord* b)
    {
        return a->m_begin.x == b->m_begin.x && a->m_begin.y == b->m_begin.y &&
               a->m_begin.z == b->m_begin.z;
    }

    // Tests the link between begin cells and numbers for all types, then the sorting and numbering
    // peculiar to each type. With fewer than two words there is no order to test.
    void CheckOrder()
    {
        const int n = Puzzle();
        if (n < 2)
            return;
        // Words sharing a begin share the number; others never do.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (SameBegin(W(i), W(j)) != (W(i)->m_wordNumber == W(j)->m_wordNumber))
                    Fail("words " + std::to_string(i) + " and " + std::to_string(j) +
                         (SameBegin(W(i), W(j)) ? " share a begin but not a number"
                                                : " share a number but not a begin"));
        switch (m_cw.m_type)
        {
        // The second loop of this case judges just the cells where exactly two words begin; for
        // three, their order is left open. It looks at direct neighbours in the list, which is
        // enough once the column order holds.
        case eTypeClassic:
        {
            // Column by column: x, then y, then z; numbers count the cells.
            int number = 0;
            // Lower than the key of any cell in the box, so the first word always raises the
            // number to 1.
            long previous = -1;
            for (int i = 0; i < n; ++i)
            {
                const CNPoint b = W(i)->m_begin;
                // One number that sorts like (x, y, z): with m_maxY = 10 and m_maxZ = 1, the begin
                // (2,3,0) gives 23 and (3,0,0) gives 30, so all of column 2 comes before column 3.
                const long key = (static_cast<long>(b.x) * m_cw.m_maxY + b.y) * m_cw.m_maxZ + b.z;
                if (key < previous)
                    Fail("classic words not in column order at " + std::to_string(i));
                // The number rises only with a new begin cell: keys 4, 4, 7 expect the numbers 1,
                // 1, 2.
                if (key != previous)
                    ++number;
                if (W(i)->m_wordNumber != number)
                    Fail("classic word " + std::to_string(i) + " has number " +
                         std::to_string(W(i)->m_wordNumber) + ", expected " +
                         std::to_string(number));
                previous = key;
            }
            // Of two words beginning in one cell the horizontal one leads.
            for (int i = 0; i + 1 < n; ++i)
                if (SameBegin(W(i), W(i + 1)) && W(i + 1)->m_orientation == eOrRight &&
                    (i + 2 >= n || !SameBegin(W(i), W(i + 2))) &&
                    (i == 0 || !SameBegin(W(i - 1), W(i))))
                    Fail("horizontal word behind another word of its cell at " +
                         std::to_string(i + 1));
            break;
        }
        case eTypeFillIn:
            for (int i = 0; i + 1 < n; ++i)
            {
                // Longer words come first, equal lengths in byte order: GIRAFFES, then CAT, then
                // TEA. Equal neighbours pass here, as CheckWords reports duplicates.
                const std::string a = Sol(i), b = Sol(i + 1);
                if (a.size() < b.size() || (a.size() == b.size() && b < a))
                    Fail("fill-in words out of order at " + std::to_string(i));
            }
            break;
        case eTypeKreuz:
            // Sorted by text alone, whatever the length; the comparison goes by bytes and knows no
            // locale.
            for (int i = 0; i + 1 < n; ++i)
                if (Sol(i + 1) < Sol(i))
                    Fail("word-search words out of order at " + std::to_string(i));
            break;
        case eTypeZahlen:
            // Placement order: the number is the index + 1 but for words that
            // begin where an earlier word begins.
            for (int j = 0; j < n; ++j)
            {
                // If word 2 begins in the cell of word 0 it takes number 1, while word 3 still
                // gets 4, so number 3 stays unused. The first earlier match suffices, because that
                // word's own number was tested in its turn.
                int expected = j + 1;
                for (int i = 0; i < j; ++i)
                    if (SameBegin(W(i), W(j)))
                    {
                        expected = W(i)->m_wordNumber;
                        break;
                    }
                if (W(j)->m_wordNumber != expected)
                    Fail("number crossword word " + std::to_string(j) + " numbered " +
                         std::to_string(W(j)->m_wordNumber));
            }
            break;
        default:
            break;
        }
    }

    // The help word of a number crossword or fill-in puzzle is revealed in
    // every word that crosses it; nothing else is typed.
    void CheckHelpWord()
    {
        // Settles first whether a help word is due and whether its index is usable, then compares
        // the typed text of all words, fillers included, with the letters it reveals.
        const int n = Puzzle();
        const bool wantsHelp = n > 1 && (m_cw.m_type == eTypeZahlen || m_cw.m_type == eTypeFillIn);
        const int h = m_cw.m_helpWordIndex;
        if (!wantsHelp)
        {
            if (h != -1)
                Fail("help word chosen where none is revealed");
        }
        else if (h < 0 || h >= n)
        {
            Fail("no help word");
            // Returning is necessary, since the code below would fetch a word by this index. The
            // other two findings let the method go on.
            return;
        }
        else if (n / 3 >= 5 && (h < n - 2 * (n / 3) || h > n - n / 3 - 1))
        {
            Fail("help word " + std::to_string(h) + " outside the middle third");
        }
        // Stays empty when no help word is due, and then every typed letter must be a space.
        std::map<int, unsigned char> revealed; // cell -> letter
        if (wantsHelp)
        {
            const Dir d = DirOf(W(h)->m_orientation);
            for (int k = 0; k < W(h)->m_solutionLength; ++k)
                revealed[Index(W(h)->m_begin.x + k * d.dx, W(h)->m_begin.y + k * d.dy,
                               W(h)->m_begin.z + k * d.dz)] = W(h)->m_solution[k];
        }
        for (int i = 0; i < m_cw.m_pWordsArray->GetSize(); ++i)
        {
            const Dir d = DirOf(W(i)->m_orientation);
            // The null test matters because CheckWords reports a missing typed text but doesn't
            // end the run.
            for (int k = 0; k < W(i)->m_typedLength && W(i)->m_typed != nullptr; ++k)
            {
                // Serves as a map key and never reads an array, so a word that leaves the box does
                // no harm in this loop.
                const int c = Index(W(i)->m_begin.x + k * d.dx, W(i)->m_begin.y + k * d.dy,
                                    W(i)->m_begin.z + k * d.dz);
                const auto it = revealed.find(c);
                // A crossing word must show the letter in the shared cell, not just the help word
                // itself: both typed texts describe the same cell.
                const unsigned char want = it != revealed.end() ? it->second : ' ';
                if (W(i)->m_typed[k] != want)
                {
                    Fail("word " + std::to_string(i) + " typed letter " + std::to_string(k) +
                         (want == ' ' ? " set outside the help word" : " of the help word hidden"));
                    break;
                }
            }
        }
    }

    // Tests what just one type has: marks, fillers or an alphabet. The n > 1 conditions are there
    // because a crossword with a single word is not finished further and has none of these.
    void CheckType()
    {
        const int n = Puzzle();
        const int cells = m_cw.m_maxX * m_cw.m_maxY * m_cw.m_maxZ;
        switch (m_cw.m_type)
        {
        case eTypeFillIn:
            if (n > 1)
            {
                // The mark must be true at the index of the help word and false at all others, so
                // this relies on the index CheckHelpWord has examined.
                if (m_cw.m_pMarkArray == nullptr)
                    Fail("fill-in without mark array");
                else
                    for (int i = 0; i < n; ++i)
                        if (m_cw.m_pMarkArray[i] != (i == m_cw.m_helpWordIndex))
                            Fail("fill-in mark " + std::to_string(i) + " wrong");
            }
            break;
        case eTypeKreuz:
            if (n > 1)
            {
                if (m_cw.m_pMarkArray == nullptr)
                    Fail("word search without mark array");
                else
                    for (int i = 0; i < n; ++i)
                        if (m_cw.m_pMarkArray[i])
                            Fail("word-search word marked from the start");
                int free = 0;
                for (int c = 0; c < cells; ++c)
                    if (m_cw.m_pOccupyArray[c] == 0)
                        ++free;
                if (free != 0)
                    Fail(std::to_string(free) + " cells left free in a word search");
                // Fillers cover exactly the cells no puzzle word covers.
                std::set<int> byWords;
                for (int i = 0; i < n; ++i)
                {
                    const Dir d = DirOf(W(i)->m_orientation);
                    for (int k = 0; k < W(i)->m_solutionLength; ++k)
                        byWords.insert(Index(W(i)->m_begin.x + k * d.dx, W(i)->m_begin.y + k * d.dy,
                                             W(i)->m_begin.z + k * d.dz));
                }
                // The set counts a crossing once: two three-letter words sharing a cell cover 5
                // cells, which leaves 20 fillers in a box of 5 x 5 x 1. With no cell free and no
                // filler on a word's cell, a matching count means exactly one filler for each
                // remaining cell.
                if (m_cw.m_dumpWordsCount != cells - static_cast<int>(byWords.size()))
                    Fail("filler count " + std::to_string(m_cw.m_dumpWordsCount) + " for " +
                         std::to_string(cells - byWords.size()) + " free cells");
                for (int i = n; i < m_cw.m_pWordsArray->GetSize(); ++i)
                {
                    const unsigned char l = W(i)->m_solution[0];
                    // Accepts A up to and including Y; a Z is reported.
                    if (l < 'A' || l > 'Y')
                        Fail("filler letter '" + std::string(1, static_cast<char>(l)) + "'");
                    if (byWords.count(Index(W(i)->m_begin.x, W(i)->m_begin.y, W(i)->m_begin.z)) !=
                        0)
                        Fail("filler on a cell of a puzzle word");
                }
            }
            break;
        case eTypeZahlen:
            if (n > 1)
            {
                // Letters in order of first appearance, going through the words by index: CAT, TEA
                // gives CATE. The order counts, because the whole string is compared below.
                std::string alphabet;
                for (int i = 0; i < n; ++i)
                    for (char ch : Sol(i))
                        if (alphabet.find(ch) == std::string::npos)
                            alphabet += ch;
                const std::string used =
                    Text(m_cw.m_usedLetters.m_pData, m_cw.m_usedLetters.m_nLength);
                const std::string typed =
                    Text(m_cw.m_typedLetters.m_pData, m_cw.m_typedLetters.m_nLength);
                if (used != alphabet)
                    Fail("alphabet '" + used + "', expected '" + alphabet + "'");
                // One space per letter of the alphabet, which means that the player has entered
                // nothing yet.
                if (typed != std::string(alphabet.size(), ' '))
                    Fail("typed alphabet not all spaces");
            }
            break;
        default:
            break;
        }
        // Stands outside the switch so that it also covers crosswords with one word or none.
        if (m_cw.m_type != eTypeKreuz && m_cw.m_dumpWordsCount != 0)
            Fail("filler words outside a word search");
    }

    // When kept, each letter of the search word is marked in exactly one
    // cell, which holds that letter.
    void CheckSearchWord()
    {
        const std::string sw = Text(m_cw.m_searchWord.m_pData, m_cw.m_searchWord.m_nLength);
        if (!m_cw.m_search)
        {
            if (!sw.empty())
                Fail("search word kept although not in use");
            // Runs over the fillers as well; -1 in both fields stands for no search letter.
            for (int i = 0; i < m_cw.m_pWordsArray->GetSize(); ++i)
                if (W(i)->m_letterPosInWord != -1 || W(i)->m_lettersPosInWords != -1)
                    Fail("word " + std::to_string(i) + " carries a dropped search letter");
            return;
        }
        if (sw.empty())
        {
            Fail("search flag without search word");
            return;
        }
        // Counted by position and not by letter, so the two N of ANNA need a cell each.
        std::vector<int> marks(sw.size(), 0);
        const int cells = m_cw.m_maxX * m_cw.m_maxY * m_cw.m_maxZ;
        for (int c = 0; c < cells; ++c)
        {
            // Without a letter array no marks are found, and the loop at the end then reports
            // every letter as marked 0 times.
            tagLetter* l = m_cw.m_pLettersArray != nullptr ? m_cw.m_pLettersArray[c] : nullptr;
            if (l == nullptr || (l->m_flags & CELL_SEARCH_LETTER) == 0)
                continue;
            // Must come before the position is used as an index into marks and sw.
            if (l->m_searchPos < 0 || l->m_searchPos >= static_cast<int>(sw.size()))
            {
                Fail("search letter index out of range");
                continue;
            }
            ++marks[static_cast<std::size_t>(l->m_searchPos)];
            // The cast is needed where char is signed: a byte above 127 would otherwise turn
            // negative and never equal the unsigned letter.
            if (l->m_letter !=
                static_cast<unsigned char>(sw[static_cast<std::size_t>(l->m_searchPos)]))
                Fail("marked cell does not hold its search letter");
        }
        for (std::size_t k = 0; k < sw.size(); ++k)
            if (marks[k] != 1)
                Fail("search letter " + std::to_string(k) + " marked " + std::to_string(marks[k]) +
                     " times");
    }

    void CheckLetterArray()
    {
        const int cells = m_cw.m_maxX * m_cw.m_maxY * m_cw.m_maxZ;
        if (m_cw.m_pLettersArray == nullptr)
        {
            Fail("no letter array");
            return;
        }
        for (int c = 0; c < cells; ++c)
        {
            tagLetter* l = m_cw.m_pLettersArray[c];
            const unsigned char occ = m_cw.m_pOccupyArray[c];
            // A record exists exactly where the occupy array has a letter. The else branch can
            // therefore compare the two letters without another test for an empty cell.
            if ((l != nullptr) != (occ != 0))
                Fail("letter record and occupy array disagree at " + std::to_string(c));
            else if (l != nullptr && (l->m_letter != occ || (l->m_flags & CELL_IN_WORD) == 0))
                Fail("letter record wrong at " + std::to_string(c));
        }
        // One side of length 1 makes the box flat, and a flat box must have the slice display off,
        // any other box on. So 15 x 15 x 1 needs false and 5 x 5 x 5 needs true; equal values are
        // the error.
        const bool flat = m_cw.m_maxX == 1 || m_cw.m_maxY == 1 || m_cw.m_maxZ == 1;
        if (flat == m_cw.m_showSlice)
            Fail("slice display not set up for the box");
    }

    // No two letters adjacent along an axis unless one word of that axis
    // covers both.
    void CheckAdjacency()
    {
        // Works in two passes: the first notes which neighbouring cells a word joins, the second
        // looks for pairs of letters that nobody joined. Two words placed end to end in one row
        // are caught too, as neither covers the step between them.
        const int X = m_cw.m_maxX, Y = m_cw.m_maxY, Z = m_cw.m_maxZ;
        const int axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // Goes with axes by index, so both tables must keep the same order.
        const int dirOfAxis[3] = {eOrRight, eOrDown, eOrDepth};
        // Pairs (cell, axis) bridged by a word of that axis.
        std::set<std::pair<int, int>> bridged;
        for (int i = 0; i < Puzzle(); ++i)
            for (int a = 0; a < 3; ++a)
                if (W(i)->m_orientation == dirOfAxis[a])
                    for (int k = 0; k + 1 < W(i)->m_solutionLength; ++k)
                        bridged.insert({Index(W(i)->m_begin.x + k * axes[a][0],
                                              W(i)->m_begin.y + k * axes[a][1],
                                              W(i)->m_begin.z + k * axes[a][2]),
                                        a});
        for (int z = 0; z < Z; ++z)
            for (int y = 0; y < Y; ++y)
                for (int x = 0; x < X; ++x)
                    for (int a = 0; a < 3; ++a)
                    {
                        // Looks only towards higher coordinates, so each pair is met once, from
                        // its lower cell. The words enter their pairs under the lower cell as
                        // well: a word of 3 letters gives 2 entries.
                        const int nx = x + axes[a][0], ny = y + axes[a][1], nz = z + axes[a][2];
                        if (!Inside(nx, ny, nz))
                            continue;
                        if (m_cw.m_pOccupyArray[Index(x, y, z)] == 0 ||
                            m_cw.m_pOccupyArray[Index(nx, ny, nz)] == 0)
                            continue;
                        if (bridged.count({Index(x, y, z), a}) == 0)
                            Fail("letters at (" + std::to_string(x) + "," + std::to_string(y) +
                                 "," + std::to_string(z) + ") and its neighbour along axis " +
                                 std::to_string(a) + " belong to no common word");
                    }
    }

    CCW& m_cw;
    const TestSource& m_source;
    std::vector<std::string> m_problems;
};

// Counts what the generator sends to the live preview and keeps the words
// it shows.
class PreviewCounter : public CCNBase
{
public:
    PreviewCounter() { m_viewType = eViewPreview; }
    void NewWord(char* buffer, int size) override
    {
        ++added;
        // The size decides the length, not a terminating zero, because direction and coordinate
        // bytes are often 0.
        shown.emplace_back(buffer, static_cast<std::size_t>(std::max(size, 0)));
    }
    void RemoveWord() override
    {
        // Takes back the latest word, as on a stack. The call is counted even if no word is left
        // to remove.
        ++removed;
        if (!shown.empty())
            shown.pop_back();
    }
    int added = 0;
    int removed = 0;
    std::vector<std::string> shown;
};
} // namespace

testing::AssertionResult CheckCrossword(CCW& cw, const TestSource& source)
{
    return Checker(cw, source).Run();
}

std::vector<std::string> FixtureWords()
{
    // The macro must be a string literal, which the compiler joins with the file name. If the file
    // can't be opened, the first getline fails and the list is empty.
    std::ifstream in(CUBEWRIGHT_TEST_DATA "/words.txt");
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            words.push_back(line);
    return words;
}

std::string ArchiveBytes(CCW& cw)
{
    // Declared before the archive that writes to it, so it is destroyed after it.
    std::stringstream stream;
    CArchive ar(stream, CArchive::store);
    cw.SaveCrossWord(ar);
    return stream.str();
}

std::string Digest(const std::string& bytes)
{
    // FNV-1a, 64 bits.
    unsigned long long h = 1469598103934665603ull;
    // Read as unsigned char so that bytes above 127 are not sign-extended into the upper bits. The
    // multiplication may overflow: unsigned arithmetic wraps modulo 2^64 by definition.
    for (unsigned char ch : bytes)
    {
        h ^= ch;
        h *= 1099511628211ull;
    }
    // 16 hex digits and the terminator; leading zeros keep all digests equally long.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", h);
    return text;
}

std::string PreviewBuffer(CCW& cw, int i)
{
    CNPoint b;
    EWordOrientation3D o = eOrNone;
    int length = 0;
    cw.GetItemInfo(&b, &o, &length, i);
    Dir d = DirOf(o);
    std::string buffer;
    // Three direction bytes come first, then three bytes per letter, 3 + 3 * length in all. CAT
    // running right from (2,0,0) gives 1,0,0, 2,0,0, 3,0,0, 4,0,0. A step of -1 is stored as a
    // single byte too.
    for (int v : {d.dx, d.dy, d.dz})
        buffer += static_cast<char>(v);
    for (int k = 0; k < length; ++k)
        for (int v : {b.x + k * d.dx, b.y + k * d.dy, b.z + k * d.dz})
            buffer += static_cast<char>(v);
    return buffer;
}

Generated Generate(TestSource& source, const std::function<void(CCNCubewright&)>& setUp)
{
    Generated g;
    g.input = std::make_unique<CCW>();
    PreviewCounter preview;
    // The crossword outlives this local view, so the view has to be taken off again before the
    // function returns.
    g.input->AddView(&preview);
    CCNCubewright generator;
    generator.SetPlacementPause(0);
    generator.SetDocCallBack(&source);
    // Called after the defaults, so setUp can override the pause or the callback. An empty
    // function is skipped, as calling it would throw.
    if (setUp)
        setUp(generator);
    g.result = generator.Create(g.input.get());
    g.input->RemoveView(&preview);
    // Create answers null, the crossword handed in or a separate one. Only the last goes to
    // snapshot; storing the input there would delete it twice. g.result stays valid as long as the
    // Generated that owns its target.
    if (g.result != nullptr && g.result != g.input.get())
        g.snapshot.reset(g.result);
    g.newWord = preview.added;
    g.removeWord = preview.removed;
    g.previewWords = preview.shown;
    return g;
}
