/*
 * Holds the crossword's content and answers questions about it by word index or by cell. Words lie
 * in one array with the puzzle words first and the fillers last; queries by index see only the
 * puzzle words, while the cell lookups WhatThis and GetWordIndex walk the whole array. The cell
 * array holds one letter per cell, 0 for a free one, and shares its index formula with the letter
 * records. Those records are derived: BuildLetterArray must run again after words, typed letters,
 * alphabet or box size change, or readers such as GetTypedSearchWord see old values.
 */
#include "crossword/crossword.h"

#include "axis.h"

#include <algorithm>
#include <cstring>
#include <utility>

using cwaxis::DirectionOfAxis;

// Texts are released with CNFree and the arrays with delete[], matching how each was obtained.
CCW::~CCW()
{
    FreeWords();
    CNFree(m_usedLetters.m_pData);
    CNFree(m_typedLetters.m_pData);
    CNFree(m_searchWord.m_pData);
    delete[] m_pMarkArray;
    delete[] m_pOccupyArray;
    FreeLettersArray();
}

// Exchanges pointers and values without copying, so each object ends up owning what the other
// owned. A new content member has to be added here too, or a load would leave its old value
// behind. Registered views are deliberately left with their object.
void CCW::SwapContent(CCW& other)
{
    std::swap(m_pWordsArray, other.m_pWordsArray);
    std::swap(m_pOccupyArray, other.m_pOccupyArray);
    std::swap(m_pLettersArray, other.m_pLettersArray);
    std::swap(m_type, other.m_type);
    std::swap(m_lcid, other.m_lcid);
    std::swap(m_pMarkArray, other.m_pMarkArray);
    std::swap(m_helpWordIndex, other.m_helpWordIndex);
    std::swap(m_search, other.m_search);
    std::swap(m_slice, other.m_slice);
    std::swap(m_showSlice, other.m_showSlice);
    std::swap(m_maxX, other.m_maxX);
    std::swap(m_maxY, other.m_maxY);
    std::swap(m_maxZ, other.m_maxZ);
    std::swap(m_usedLetters, other.m_usedLetters);
    std::swap(m_typedLetters, other.m_typedLetters);
    std::swap(m_searchWord, other.m_searchWord);
    std::swap(m_dumpWordsCount, other.m_dumpWordsCount);
    std::swap(m_helpCount, other.m_helpCount);
    // The count must travel with m_pLettersArray, since it tells FreeLettersArray how many records
    // to delete.
    std::swap(m_lettersCount, other.m_lettersCount);
}

void CCW::FreeWords()
{
    if (m_pWordsArray == nullptr)
        return;
    // Runs over the full array size rather than WordsCount, which would leave the fillers
    // undeleted.
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
        delete m_pWordsArray->GetAt(i);
    delete m_pWordsArray;
    m_pWordsArray = nullptr;
}

void CCW::FreeLettersArray()
{
    if (m_pLettersArray == nullptr)
        return;
    // Uses the count stored with the array, not CellCount, because the box may have been resized
    // since. Entries of free cells are null, which delete accepts.
    for (int i = 0; i < m_lettersCount; ++i)
        delete m_pLettersArray[i];
    delete[] m_pLettersArray;
    m_pLettersArray = nullptr;
    m_lettersCount = 0;
}

void CCW::SetLettersArray(tagLetter** letters)
{
    // Replaces the pointer only: whoever set the old array keeps it.
    m_pLettersArray = letters;
    // The count is taken from the present box, so the size must be set first and the array must
    // hold one entry per cell.
    m_lettersCount = letters != nullptr ? CellCount() : 0;
}

bool CCW::Inside(CNPoint p) const
{
    return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < m_maxX && p.y < m_maxY && p.z < m_maxZ;
}

// x runs fastest, then y, then z. In a box of 5 x 4 x 3 the point (2, 1, 1) gives 2 + 5 * (1 + 4 *
// 1) = 27. The result is meaningful only for points that pass Inside.
int CCW::CellIndex(CNPoint p) const
{
    return p.x + m_maxX * (p.y + m_maxY * p.z);
}

// A side of zero or less gives 0 cells, so two negative sides cannot multiply into a positive
// count.
int CCW::CellCount() const
{
    if (m_maxX <= 0 || m_maxY <= 0 || m_maxZ <= 0)
        return 0;
    return m_maxX * m_maxY * m_maxZ;
}

// The common gate for index queries: a negative index, one past the puzzle words or one naming a
// filler gives null, and the callers turn that into their own neutral answer.
COneWord* CCW::Word(int i)
{
    if (i < 0 || i >= WordsCount())
        return nullptr;
    return m_pWordsArray->GetAt(i);
}

// ---------------------------------------------------------------------------
// Word queries

int CCW::WordsCount()
{
    if (m_pWordsArray == nullptr)
        return 0;
    // Subtracting is enough because the fillers are at the end: 120 entries with 100 fillers leave
    // the puzzle words 0 to 19.
    return m_pWordsArray->GetSize() - m_dumpWordsCount;
}

// For an invalid index the result is 0 and out is left untouched, so callers must test the length
// before using the pointer. The typed word and the description behave alike.
int CCW::GetCWWord(int i, unsigned char** out)
{
    COneWord* w = Word(i);
    return w != nullptr ? w->GetOriginalWord(out) : 0;
}

int CCW::GetCWTypedWord(int i, unsigned char** out)
{
    COneWord* w = Word(i);
    return w != nullptr ? w->GetTypedWord(out) : 0;
}

int CCW::GetWordDescription(int i, unsigned char** out)
{
    COneWord* w = Word(i);
    return w != nullptr ? w->GetDescription(out) : 0;
}

int CCW::GetTextForEdit(int i, unsigned char** out)
{
    return GetWordDescription(i, out);
}

int CCW::GetTextForList(int i, unsigned char** out, int* length)
{
    COneWord* w = Word(i);
    if (w == nullptr)
        return 0;
    *length = w->GetWordLength();
    // In these two types the solution words themselves are listed; the others list the
    // description. length receives the word length in either case.
    if (m_type == eTypeFillIn || m_type == eTypeKreuz)
        return w->GetOriginalWord(out);
    return w->GetDescription(out);
}

CNPoint CCW::GetWordBegin(int i)
{
    COneWord* w = Word(i);
    // The negative coordinates fail Inside, so passing this result on to a cell query finds
    // nothing.
    return w != nullptr ? w->GetWordBegin() : CNPoint(-1, -1, 0);
}

EWordOrientation3D CCW::GetWordOrientation(int i)
{
    COneWord* w = Word(i);
    return w != nullptr ? w->GetOrientation() : eOrNone;
}

int CCW::GetWordNumber(int i)
{
    COneWord* w = Word(i);
    return w != nullptr ? w->GetWordNumber() : -1;
}

// Leaves all three outputs unchanged for an invalid index, so callers should preset them.
void CCW::GetItemInfo(CNPoint* begin, EWordOrientation3D* dir, int* length, int i)
{
    COneWord* w = Word(i);
    if (w == nullptr)
        return;
    *begin = w->GetWordBegin();
    *dir = w->GetOrientation();
    *length = w->GetWordLength();
}

bool CCW::IsMarked(int i)
{
    // Word(i) serves as the bounds check here, as the mark array has entries for puzzle words
    // only.
    if (m_pMarkArray == nullptr || Word(i) == nullptr)
        return false;
    return m_pMarkArray[i];
}

bool CCW::IsHelpWord(int i)
{
    return i == m_helpWordIndex;
}

bool CCW::IsWordCorrect(int i)
{
    COneWord* w = Word(i);
    if (w == nullptr)
        return false;
    // A word whose texts are absent or differ in length cannot be compared and counts as correct.
    if (w->m_solution == nullptr || w->m_typed == nullptr ||
        w->m_solutionLength != w->m_typedLength)
        return true;
    return std::memcmp(w->m_solution, w->m_typed, static_cast<std::size_t>(w->m_solutionLength)) ==
           0;
}

bool CCW::IsWordTyped(int i)
{
    COneWord* w = Word(i);
    if (w == nullptr)
        return false;
    if (w->m_solution == nullptr || w->m_typed == nullptr ||
        w->m_solutionLength != w->m_typedLength)
        return true;
    // A space stands for a letter not yet entered, so one space makes the word unfinished.
    return std::memchr(w->m_typed, ' ', static_cast<std::size_t>(w->m_typedLength)) == nullptr;
}

bool CCW::IsDescription()
{
    const int n = WordsCount();
    // A crossword without words answers true; false therefore means that there are words and none
    // has a description.
    if (n <= 0)
        return true;
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        if (w->m_description != nullptr && w->m_descriptionLength > 0)
            return true;
    }
    return false;
}

void CCW::GetStatInfo(long* correct, long* wrong, long* helps)
{
    if (m_pWordsArray == nullptr)
        return;
    *correct = 0;
    *wrong = 0;
    const int n = WordsCount();
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        if (w->m_solution == nullptr || w->m_typed == nullptr)
            continue;
        // Only the part both texts share is compared, which keeps the index within either buffer.
        const int len =
            w->m_solutionLength < w->m_typedLength ? w->m_solutionLength : w->m_typedLength;
        bool differs = false;
        bool incomplete = false;
        for (int k = 0; k < len; ++k)
        {
            if (w->m_typed[k] == ' ')
                incomplete = true;
            else if (w->m_typed[k] != w->m_solution[k])
                differs = true;
        }
        // Words with blanks count in neither total. For the solution HOUSE, "HAUSE" is wrong,
        // while "HOU E" and "HAU E" are both left out.
        if (!differs && !incomplete)
            ++*correct;
        else if (differs && !incomplete)
            ++*wrong;
    }
    *helps = m_helpCount;
}

// ---------------------------------------------------------------------------
// Cell queries

unsigned char CCW::IsOccupy(CNPoint p)
{
    if (m_pOccupyArray == nullptr || !Inside(p))
        return 0;
    return m_pOccupyArray[CellIndex(p)];
}

tagLetter* CCW::GetLetterFromArray(CNPoint p)
{
    if (m_pLettersArray == nullptr || !Inside(p))
        return nullptr;
    // The box may have grown since the records were built.
    const int i = CellIndex(p);
    // Null therefore means a free cell, a point outside the box or a cell added after the last
    // build.
    return i < m_lettersCount ? m_pLettersArray[i] : nullptr;
}

// The first puzzle word covering the cell decides. Fillers are not searched, so a cell covered
// only by a filler gives 0.
unsigned char CCW::GetTypedLetterInPos(CNPoint p)
{
    if (!Inside(p))
        return 0;
    const int n = WordsCount();
    for (int i = 0; i < n; ++i)
    {
        unsigned char typed = 0;
        if (m_pWordsArray->GetAt(i)->InWord(p, &typed) != 0)
            return typed;
    }
    return 0;
}

bool CCW::IsSearchLetter(CNPoint p)
{
    if (!Inside(p))
        return false;
    const int n = WordsCount();
    for (int i = 0; i < n; ++i)
        if (m_pWordsArray->GetAt(i)->IsMark(p))
            return true;
    return false;
}

// Collects flags over all words through the cell, so a crossing can be the begin of one word and a
// search letter of another. Where several words supply a number or a search position, the last one
// wins. number and searchPos are written only when their flag is set. BuildLetterArray has to
// follow the same rules.
long CCW::WhatThis(CNPoint p, int* number, int* searchPos, unsigned char* typed)
{
    if (m_pWordsArray == nullptr || !Inside(p))
        return 0;
    long flags = 0;
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        if (w->InWord(p, typed) == 0)
            continue;
        if (i == m_helpWordIndex)
            flags |= CELL_IN_HELP_WORD;
        // A filler is one free cell, not a word that begins there.
        if (w->GetOrientation() != eOrNone && w->IsWordBegin(p))
        {
            *number = w->GetWordNumber();
            flags |= CELL_WORD_BEGIN;
        }
        if (w->IsMark(p))
        {
            *searchPos = w->GetLettersPosInWords();
            flags |= CELL_SEARCH_LETTER;
        }
        flags |= CELL_IN_WORD;
    }
    return flags;
}

// Prefers the word running along *dir and otherwise takes the last word covering the cell,
// changing *dir to match. If word 3 runs right and word 7 down through p, horizontal gives 3 and
// vertical gives 7; with depth the answer is 7 and *dir becomes vertical. A diagonal word or a
// filler leaves *dir as it was.
int CCW::GetWordIndex(CNPoint p, EFocusMove* dir)
{
    if (m_pWordsArray == nullptr || !Inside(p))
        return -1;
    const EWordOrientation3D wanted = DirectionOfAxis(*dir);
    int last = -1;
    EWordOrientation3D lastDir = eOrNone;
    for (int i = 0; i < m_pWordsArray->GetSize(); ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        unsigned char typed = 0;
        if (w->InWord(p, &typed) == 0)
            continue;
        last = i;
        lastDir = w->GetOrientation();
        if (wanted != eOrNone && lastDir == wanted)
            return i;
    }
    if (last == -1)
        return -1;
    if (lastDir == eOrRight)
        *dir = eMoveHorizontal;
    else if (lastDir == eOrDown)
        *dir = eMoveVertical;
    else if (lastDir == eOrDepth)
        *dir = eMoveDepth;
    return last;
}

// Unlike GetWordIndex this does not fall back to a crossing word: if no puzzle word runs along dir
// here, the result is 0.
int CCW::GetWordDescription(CNPoint p, unsigned char** out, EFocusMove dir)
{
    if (m_pOccupyArray == nullptr || m_type == eTypeKreuz || !Inside(p))
        return 0;
    const EWordOrientation3D wanted = DirectionOfAxis(dir);
    if (wanted == eOrNone)
        return 0;
    const int n = WordsCount();
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = m_pWordsArray->GetAt(i);
        unsigned char typed = 0;
        if (w->GetOrientation() == wanted && w->InWord(p, &typed) != 0)
            return w->GetDescription(out);
    }
    return 0;
}

int CCW::GetCountOfFreePos()
{
    // -1 tells a crossword without cells apart from a full one, which gives 0.
    if (m_pOccupyArray == nullptr)
        return -1;
    int count = 0;
    const int n = CellCount();
    for (int i = 0; i < n; ++i)
        if (m_pOccupyArray[i] == 0)
            ++count;
    return count;
}

// ---------------------------------------------------------------------------
// Alphabet and search word

int CNFindChar(const CNStringD& s, unsigned char ch)
{
    if (s.m_pData == nullptr)
        return -1;
    for (int i = 0; i < s.m_nLength; ++i)
        if (s.m_pData[i] == ch)
            return i;
    return -1;
}

int CCW::FindChar(CNStringD s, unsigned char ch)
{
    return CNFindChar(s, ch);
}

// Numbers start at 1 and 0 means not in the alphabet: with the used letters "ABE", E gives 3 and X
// gives 0.
int CCW::GetLetterNo(unsigned char ch)
{
    return FindChar(m_usedLetters, ch) + 1;
}

int CCW::GetUsedLetterCount()
{
    if (m_usedLetters.m_pData == nullptr || m_typedLetters.m_pData == nullptr)
        return 0;
    return m_usedLetters.m_nLength;
}

// An invalid position reads as a space, the same as a letter not yet entered, so IsTypedLetter
// answers false for it.
unsigned char CCW::GetTypedLetterUsedinCW(int pos)
{
    if (m_typedLetters.m_pData == nullptr || pos < 0 || pos >= m_typedLetters.m_nLength)
        return ' ';
    return m_typedLetters.m_pData[pos];
}

bool CCW::IsTypedLetter(int pos)
{
    return GetTypedLetterUsedinCW(pos) != ' ';
}

bool CCW::IsCorrectLetter(int pos)
{
    if (m_usedLetters.m_pData == nullptr || m_typedLetters.m_pData == nullptr || pos < 0 ||
        pos >= m_usedLetters.m_nLength || pos >= m_typedLetters.m_nLength)
        return false;
    return m_typedLetters.m_pData[pos] == m_usedLetters.m_pData[pos];
}

// The returned string shares its buffer with the crossword, so the caller must neither free it nor
// keep it beyond a load.
CNStringD CCW::GetSearchWord()
{
    return m_searchWord;
}

// Assembles what the solver has entered for the search word from the letter records. Unlike
// GetSearchWord it returns a new CNAlloc buffer that this object does not keep, so the caller has
// to release it. The result is null when there is no active search word or no memory.
CNStringD CCW::GetTypedSearchWord()
{
    CNStringD result{nullptr, 0};
    const int len = m_searchWord.m_nLength;
    if (m_searchWord.m_pData == nullptr || len <= 0 || !m_search)
        return result;
    unsigned char* buf = CNAlloc(static_cast<std::size_t>(len) + 1);
    if (buf == nullptr)
        return result;
    std::memset(buf, ' ', static_cast<std::size_t>(len));
    buf[len] = 0;
    if (m_pLettersArray != nullptr)
    {
        for (int x = 0; x < m_maxX; ++x)
            for (int y = 0; y < m_maxY; ++y)
                for (int z = 0; z < m_maxZ; ++z)
                {
                    const tagLetter* l = GetLetterFromArray(CNPoint(x, y, z));
                    // Positions with no matching cell stay blank: for a length of 4, an R at
                    // position 0 and an S at position 2 give "R S ". The range test keeps a stray
                    // position from writing outside the buffer.
                    if (l != nullptr && (l->m_flags & CELL_SEARCH_LETTER) != 0 &&
                        l->m_searchPos >= 0 && l->m_searchPos < len)
                        buf[l->m_searchPos] = l->m_typed;
                }
    }
    result.m_pData = buf;
    result.m_nLength = len;
    return result;
}

bool CCW::CanShowBeginWordNumber()
{
    return m_type == eTypeClassic || m_type == eTypeZahlen || m_type == eTypeFillIn;
}

bool CCW::CanShowZahlenNumber()
{
    return m_type == eTypeZahlen;
}

bool CCW::CanShowSearchWordNumber()
{
    return (m_type == eTypeClassic || m_type == eTypeFillIn) && m_searchWord.m_pData != nullptr &&
           m_searchWord.m_nLength != 0;
}

// A slice needs more than one cell along both of its axes, so a 5 x 4 x 1 box offers only
// eSliceXY.
bool CCW::IsAvailableSlice(ESlice s)
{
    switch (s)
    {
    case eSliceYZ:
        return m_maxY > 1 && m_maxZ > 1;
    case eSliceXZ:
        return m_maxX > 1 && m_maxZ > 1;
    case eSliceXY:
        return m_maxX > 1 && m_maxY > 1;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Derived data

void CCW::BuildLetterArray()
{
    // Same records as asking WhatThis for every occupied cell, but built by
    // walking each word's own cells once: linear in the letters placed
    // instead of cells times words (a 50 x 50 x 50 word search has over
    // 100 000 filler words).
    const int n = CellCount();
    // The trailing parentheses set every entry to null, which is how free cells stay marked as
    // having no record.
    tagLetter** letters = n > 0 ? new tagLetter*[static_cast<std::size_t>(n)]() : nullptr;
    if (m_pOccupyArray != nullptr)
    {
        for (int i = 0; i < n; ++i)
        {
            if (m_pOccupyArray[i] == 0)
                continue;
            tagLetter* l = new tagLetter();
            l->m_letter = m_pOccupyArray[i];
            // GetLetterNo counts from 1, so this gives a zero-based index, or -1 for a letter
            // outside the alphabet. The used letters must therefore be in place before the build.
            l->m_letterIndex = GetLetterNo(l->m_letter) - 1;
            letters[i] = l;
        }
        const int words = m_pWordsArray != nullptr ? m_pWordsArray->GetSize() : 0;
        for (int w = 0; w < words; ++w)
        {
            COneWord* word = m_pWordsArray->GetAt(w);
            if (word->m_solution == nullptr || word->m_typed == nullptr)
                continue;
            const EWordOrientation3D o = word->GetOrientation();
            int dx = 0, dy = 0, dz = 0;
            // Limits the walk to letters present in both texts; a word without direction then
            // covers its begin cell at most.
            int length = std::min(word->m_solutionLength, word->m_typedLength);
            if (o == eOrNone)
                length = std::min(length, 1);
            else if (!CNDirectionVector(o, &dx, &dy, &dz))
                continue;
            const CNPoint b = word->GetWordBegin();
            // Search letters are recorded only for words along the three axes, not for diagonal
            // ones.
            const bool flat = o == eOrDown || o == eOrRight || o == eOrDepth;
            for (int k = 0; k < length; ++k)
            {
                const long long x = static_cast<long long>(b.x) + static_cast<long long>(k) * dx;
                const long long y = static_cast<long long>(b.y) + static_cast<long long>(k) * dy;
                const long long z = static_cast<long long>(b.z) + static_cast<long long>(k) * dz;
                if (x < 0 || y < 0 || z < 0 || x >= m_maxX || y >= m_maxY || z >= m_maxZ)
                    continue;
                // Cells outside the box were skipped above, so the index is in range. A free cell
                // has no record and is passed over.
                tagLetter* l = letters[x + m_maxX * (y + static_cast<long long>(m_maxY) * z)];
                if (l == nullptr || word->m_solution[k] == 0)
                    continue; // a zero solution byte covers nothing
                // Words are walked in array order, so at a crossing the later word's typed letter
                // and number replace the earlier ones, while the flags add up.
                l->m_typed = word->m_typed[k];
                if (w == m_helpWordIndex)
                    l->m_flags |= CELL_IN_HELP_WORD;
                if (k == 0 && o != eOrNone)
                {
                    l->m_number = word->GetWordNumber();
                    l->m_flags |= CELL_WORD_BEGIN;
                }
                if (flat && word->m_letterPosInWord >= 0 && k == word->m_letterPosInWord)
                {
                    l->m_searchPos = word->GetLettersPosInWords();
                    l->m_flags |= CELL_SEARCH_LETTER;
                }
                l->m_flags |= CELL_IN_WORD;
            }
        }
    }
    // The old records are released with the old count still in place; only then are the new array
    // and its count set together.
    FreeLettersArray();
    m_pLettersArray = letters;
    m_lettersCount = letters != nullptr ? n : 0;
}

// The tests run from lowest to highest preference and a later one overrides: 5 x 5 x 5 ends with
// eSliceYZ, 5 x 4 x 1 with eSliceXY. A box with only one side longer than 1 keeps the slice it
// had.
void CCW::InitValue()
{
    if (m_maxX > 1 && m_maxY > 1)
        m_slice = eSliceXY;
    if (m_maxX > 1 && m_maxZ > 1)
        m_slice = eSliceXZ;
    if (m_maxY > 1 && m_maxZ > 1)
        m_slice = eSliceYZ;
    // A box one cell thick along some axis is a single layer or less, so no slice display is
    // started for it.
    if (m_maxX == 1 || m_maxY == 1 || m_maxZ == 1)
        m_showSlice = false;
}
