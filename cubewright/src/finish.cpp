// Turning the placed words into a finished puzzle of the requested type.
#include "cubewright/cubewright.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine.h"

using cw::Move;
using cw::Step;
using cw::StepOf;

namespace
{
int TextOf(COneWord* w, unsigned char** text)
{
    return w->GetOriginalWord(text);
}

// Unsigned byte order, a prefix before the longer text.
bool ByteLess(COneWord* a, COneWord* b)
{
    // SortArray refuses words without text before it sorts, so both pointers are set here. Bytes
    // compare as unsigned numbers, so a letter coded above 127 comes after the ASCII ones.
    unsigned char* ta = nullptr;
    unsigned char* tb = nullptr;
    const int la = TextOf(a, &ta);
    const int lb = TextOf(b, &tb);
    return std::lexicographical_compare(ta, ta + la, tb, tb + lb);
}
} // namespace

// The search word is settled first. Sorting comes next, because the help word index and the marks
// set below refer to positions in the sorted list. With fewer than two words just the letter array
// is built.
bool CCNCubewright::Format()
{
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr || m_ppOccupyArray == nullptr ||
        *m_ppOccupyArray == nullptr || m_pType == nullptr || CellCount() == 0)
        return false;

    DropIncompleteSearchWord();
    if (!*m_pSearch)
    {
        cw::FreeText(m_pSearchWord);
        m_pCallBack->OnSearchWordDropped(0, 0);
    }

    CWordsArray* words = *m_ppWordsArray;
    const int n = words->GetSize();
    if (n > 1)
    {
        if (!SortArray())
            return false;
        // Words that begin in one cell take the number of the first of them in the list: numbers
        // 1, 2, 3 become 1, 2, 1 if the first and third word share their begin.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (cw::SamePoint(words->GetAt(i)->GetWordBegin(), words->GetAt(j)->GetWordBegin()))
                    words->GetAt(j)->SetWordNumber(words->GetAt(i)->GetWordNumber());

        switch (*m_pType)
        {
        case eTypeZahlen:
            if (!SetLetters())
                return false;
            SetWord(-1);
            break;
        case eTypeFillIn:
        {
            SetWord(-1);
            // An earlier mark array may have another length, so it is replaced. The trailing
            // parentheses start the new one with every flag false.
            delete[] * m_ppMarkArray;
            *m_ppMarkArray = new bool[static_cast<std::size_t>(n)]();
            if (*m_pHelpWordIndex >= 0 && *m_pHelpWordIndex < n)
                (*m_ppMarkArray)[*m_pHelpWordIndex] = true;
            break;
        }
        case eTypeKreuz:
        {
            delete[] * m_ppMarkArray;
            *m_ppMarkArray = new bool[static_cast<std::size_t>(n)]();
            const int cells = CellCount();
            for (int i = 0; i < cells; ++i)
            {
                // The occupy array is not updated while fillers are added, which does no harm
                // because the loop visits each cell once.
                if ((*m_ppOccupyArray)[i] != 0)
                    continue;
                // This count lets other methods work out the number of real words as
                // WordsInArray() minus the fillers. Fillers are appended after sorting, so the
                // real words keep the front indices.
                ++*m_pDumpWordsCount;
                // Only A ... Y: a filler never reads Z.
                const unsigned char letter = static_cast<unsigned char>(
                    'A' + (static_cast<unsigned>(m_pCallBack->GetRandom(false)) & 255u) % 25u);
                // The mask keeps the random number within 0 to 255 before the remainder is taken:
                // 24 gives Y, 25 gives A again, and -1 becomes 255, which gives F.
                auto filler = std::make_unique<COneWord>(1, &letter);
                if (filler->GetWordLength() != 1)
                {
                    NoMemory();
                    return false;
                }
                // Without a direction the step is zero, so the filler covers just its begin cell.
                // The -1 values below say that it carries no search letter.
                filler->SetOrientation(eOrNone);
                filler->SetWordNumber(-1);
                filler->SetLettersPosInWords(-1);
                filler->SetLetterPosInWord(-1);
                filler->SetWordBegin(CellOf(i));
                // Released after Add has returned, so the filler is still freed if Add throws.
                words->Add(filler.get());
                filler.release();
            }
            RefreshOccupyArray();
            break;
        }
        default:
            break;
        }
    }
    m_pCW->BuildLetterArray();
    return true;
}

// The word placed at index k carries letter k, so a search word of 5 letters needs 5 real words:
// with 4 it is dropped, with 5 or more it stays.
void CCNCubewright::DropIncompleteSearchWord()
{
    // A search word whose letters are not all carried by placed words (the
    // search stopped early) cannot be spelled: drop it like one that could
    // not be carried at all.
    if (!*m_pSearch)
        return;
    const int need = m_pSearchWord->m_pData != nullptr ? m_pSearchWord->m_nLength : 0;
    const int n = WordsInArray() - *m_pDumpWordsCount;
    if (need > 0 && n >= need)
        return;
    for (int i = 0; i < WordsInArray(); ++i)
    {
        COneWord* w = (*m_ppWordsArray)->GetAt(i);
        w->SetLetterPosInWord(-1);
        w->SetLettersPosInWords(-1);
    }
    *m_pSearch = false;
}

// Sorts a temporary list of pointers and copies it back over the array's storage, so no word is
// created or deleted. A word without text makes it answer false before anything has moved.
bool CCNCubewright::SortArray()
{
    CWordsArray* words = *m_ppWordsArray;
    const int n = words->GetSize();
    std::vector<COneWord*> list(words->GetData(), words->GetData() + n);
    for (COneWord* w : list)
    {
        unsigned char* text = nullptr;
        if (TextOf(w, &text) == 0 || text == nullptr)
            return false;
    }

    switch (*m_pType)
    {
    case eTypeClassic:
    {
        // Cells in the order x outermost, then y, then z; the words that
        // begin in one cell share a number, a horizontal one goes in front
        // of the word placed just before it there.
        const auto key = [this](COneWord* w)
        {
            // With a height of 10 and a depth of 1, cell (2, 3, 0) gives (2 * 10 + 3) * 1 + 0 =
            // 23. A begin outside the grid gives -1, and such a word goes to the end with its old
            // number.
            const CNPoint b = w->GetWordBegin();
            return Inside(b) ? (static_cast<long long>(b.x) * *m_pMaxY + b.y) * *m_pMaxZ + b.z : -1;
        };
        std::vector<COneWord*> inside, outside;
        for (COneWord* w : list)
            (key(w) >= 0 ? inside : outside).push_back(w);
        std::stable_sort(inside.begin(), inside.end(),
                         [&](COneWord* a, COneWord* b) { return key(a) < key(b); });
        std::vector<COneWord*> sorted;
        sorted.reserve(list.size());
        int number = 0;
        long long cell = -1;
        bool previousInCell = false;
        for (COneWord* w : inside)
        {
            if (key(w) != cell)
            {
                cell = key(w);
                ++number;
                previousInCell = false;
            }
            w->SetWordNumber(number);
            // previousInCell makes sure that the last sorted entry begins in this same cell, so
            // the insertion cannot put a word among those of another cell.
            if (previousInCell && w->GetOrientation() == eOrRight)
                sorted.insert(sorted.end() - 1, w);
            else
                sorted.push_back(w);
            previousInCell = true;
        }
        sorted.insert(sorted.end(), outside.begin(), outside.end());
        list = sorted;
        break;
    }
    case eTypeFillIn:
        std::stable_sort(list.begin(), list.end(),
                         [](COneWord* a, COneWord* b)
                         {
                             if (a->GetWordLength() != b->GetWordLength())
                                 return a->GetWordLength() > b->GetWordLength();
                             return ByteLess(a, b);
                         });
        break;
    case eTypeKreuz:
        std::stable_sort(list.begin(), list.end(), ByteLess);
        break;
    default:
        return true;
    }
    std::copy(list.begin(), list.end(), words->GetData());
    return true;
}

// Collects the distinct bytes of the placed words in order of first appearance, with a blank for
// each: the words 1231 and 45 give 12345 as used letters and five spaces as typed ones.
bool CCNCubewright::SetLetters()
{
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr || m_pUsedLetters == nullptr ||
        m_pTypedLetters == nullptr)
        return false;
    // Room for every byte value, whatever the words bring.
    unsigned char alphabet[256];
    bool seen[256] = {};
    int count = 0;
    const int n = WordsInArray();
    for (int i = 0; i < n; ++i)
    {
        unsigned char* text = nullptr;
        const int len = (*m_ppWordsArray)->GetAt(i)->GetOriginalWord(&text);
        for (int k = 0; text != nullptr && k < len; ++k)
            if (!seen[text[k]])
            {
                seen[text[k]] = true;
                alphabet[count++] = text[k];
            }
    }
    unsigned char* used = CNAlloc(static_cast<std::size_t>(count) + 1);
    unsigned char* typed = CNAlloc(static_cast<std::size_t>(count) + 1);
    // Both buffers must exist before the old texts are freed, so that running out of memory leaves
    // those texts as they were.
    if (used == nullptr || typed == nullptr)
    {
        CNFree(used);
        CNFree(typed);
        NoMemory();
        return false;
    }
    std::memcpy(used, alphabet, static_cast<std::size_t>(count));
    used[count] = 0;
    std::memset(typed, ' ', static_cast<std::size_t>(count));
    typed[count] = 0;
    cw::FreeText(m_pUsedLetters);
    cw::FreeText(m_pTypedLetters);
    *m_pUsedLetters = CNStringD{used, count};
    *m_pTypedLetters = CNStringD{typed, count};
    return true;
}

// An index among the real words is taken as it is; another value, such as the -1 from Format, asks
// for a random choice.
void CCNCubewright::SetWord(int i)
{
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr || m_pHelpWordIndex == nullptr)
        return;
    const int n = WordsInArray() - *m_pDumpWordsCount;
    if (n <= 0)
        return;
    if (i < 0 || i >= n)
    {
        i = 0;
        if (n > 2)
        {
            // From 15 words on the choice falls near the middle: with n = 30, q is 10 and the
            // index lies between 30 - 9 - 10 - 1 = 10 and 30 - 0 - 10 - 1 = 19.
            const int q = n / 3;
            const unsigned r = static_cast<unsigned>(m_pCallBack->GetRandom(false));
            if (q < 5)
                i = static_cast<int>(r % static_cast<unsigned>(n));
            else
                i = n - static_cast<int>(r % static_cast<unsigned>(q)) - q - 1;
        }
    }
    *m_pHelpWordIndex = i;
    SetOriginalWordToTyped(i);
}

void CCNCubewright::SetOriginalWordToTyped(int i)
{
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr)
        return;
    const int n = WordsInArray();
    if (i < 0 || i >= n)
        return;
    COneWord* word = (*m_ppWordsArray)->GetAt(i);
    if (!cw::IsFlat(word->GetOrientation()))
        return;
    unsigned char* text = nullptr;
    const int len = word->GetOriginalWord(&text);
    const Step d = StepOf(word->GetOrientation());
    for (int k = 0; text != nullptr && k < len; ++k)
    {
        // Each letter is passed with its cell to all words, not just to this one, because a
        // crossing word shares the cell.
        const CNPoint c = Move(word->GetWordBegin(), d, k);
        for (int j = 0; j < n; ++j)
            (*m_ppWordsArray)->GetAt(j)->SetLetter(c, text[k]);
    }
}

// Rebuilds the array from the word list alone, starting with all cells free. Letters outside the
// grid are skipped, since Linear gives an index into the array.
void CCNCubewright::RefreshOccupyArray()
{
    if (m_ppOccupyArray == nullptr || *m_ppOccupyArray == nullptr)
        return;
    const int cells = CellCount();
    std::fill_n(*m_ppOccupyArray, cells, 0);
    const int n = WordsInArray();
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = (*m_ppWordsArray)->GetAt(i);
        unsigned char* text = nullptr;
        const int len = w->GetOriginalWord(&text);
        const Step d = StepOf(w->GetOrientation());
        for (int k = 0; text != nullptr && k < len; ++k)
        {
            const CNPoint c = Move(w->GetWordBegin(), d, k);
            if (Inside(c))
                (*m_ppOccupyArray)[Linear(c)] = text[k];
        }
    }
}
