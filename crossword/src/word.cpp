/*
 * Holds the byte-buffer helpers, the table of step vectors and the bodies of the word and
 * word-list classes. A word owns three separately allocated texts (solution, typed, description)
 * and finds the cell-to-letter mapping from its begin cell and orientation, so reading, typing and
 * clearing letters all work on the same index. The list stores bare pointers: it manages its slots
 * but never deletes a word, so whoever removes a word must also free it.
 */
#include "crossword/crossword.h"

#include <algorithm>
#include <cstring>
#include <new>

// Answers null on failure instead of throwing, so callers must test the result. The bytes are
// uninitialised, and the buffer must go back through CNFree, which uses the matching array delete.
unsigned char* CNAlloc(std::size_t n)
{
    return new (std::nothrow) unsigned char[n];
}

// Null is accepted, since delete[] ignores it; cleanup paths rely on this.
void CNFree(void* p)
{
    delete[] static_cast<unsigned char*>(p);
}

// Each component is -1, 0 or 1, which IndexOf depends on. Orientation 4, for example, steps by
// (-1, 1, 0). An orientation out of range answers false and leaves the outputs untouched.
bool CNDirectionVector(int orientation, int* dx, int* dy, int* dz)
{
    // Indexed by orientation 0 ... 25.
    static const signed char kSteps[26][3] = {
        {0, 1, 0},  {1, 0, 0},   {0, -1, 0},   {-1, 0, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, 1, 0},
        {1, -1, 0}, {0, 1, -1},  {0, -1, -1},  {0, 1, 1},  {0, -1, 1}, {0, 0, 1},   {0, 0, -1},
        {-1, 0, 1}, {-1, 0, -1}, {1, 0, 1},    {1, 0, -1}, {-1, 1, 1}, {-1, -1, 1}, {1, 1, 1},
        {1, -1, 1}, {-1, 1, -1}, {-1, -1, -1}, {1, 1, -1}, {1, -1, -1}};
    if (orientation < 0 || orientation > 25)
        return false;
    *dx = kSteps[orientation][0];
    *dy = kSteps[orientation][1];
    *dz = kSteps[orientation][2];
    return true;
}

namespace
{
// A NUL-terminated copy of len bytes, or null when allocation fails.
unsigned char* Duplicate(const unsigned char* src, int len)
{
    unsigned char* buf = CNAlloc(static_cast<std::size_t>(len) + 1);
    if (buf != nullptr)
    {
        std::memcpy(buf, src, static_cast<std::size_t>(len));
        buf[len] = 0;
    }
    return buf;
}

// Takes over buf, which must come from CNAlloc, and frees the text held before. A null buffer or a
// length of 0 leaves the member null with length 0, so pointer and length agree.
void Replace(unsigned char*& member, int& length, unsigned char* buf, int len)
{
    CNFree(member);
    if (buf != nullptr && len != 0)
    {
        member = buf;
        length = len;
    }
    else
    {
        member = nullptr;
        length = 0;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// COneWord

COneWord::COneWord(int len, const unsigned char* src)
{
    if (len <= 0 || src == nullptr)
        return;
    m_solution = Duplicate(src, len);
    m_typed = CNAlloc(static_cast<std::size_t>(len) + 1);
    // Both texts or neither: the lengths are set only after both allocations succeed, so a failed
    // word reports length 0.
    if (m_solution == nullptr || m_typed == nullptr)
    {
        // A word without texts is the neutral state every query handles.
        CNFree(m_solution);
        CNFree(m_typed);
        m_solution = m_typed = nullptr;
        return;
    }
    // A space stands for a letter not typed yet.
    std::memset(m_typed, ' ', static_cast<std::size_t>(len));
    m_typed[len] = 0;
    m_solutionLength = m_typedLength = len;
}

COneWord::~COneWord()
{
    CNFree(m_solution);
    CNFree(m_typed);
    CNFree(m_description);
}

// Hands out the word's own buffer, not a copy. The caller must not free it, and it goes stale once
// the solution is replaced or the word is destroyed.
int COneWord::GetOriginalWord(unsigned char** out)
{
    *out = m_solution;
    return m_solutionLength;
}

int COneWord::GetTypedWord(unsigned char** out)
{
    *out = m_typed;
    return m_typedLength;
}

int COneWord::GetDescription(unsigned char** out)
{
    *out = m_description;
    return m_descriptionLength;
}

// The word becomes the owner of buf. The typed text is not resized to match, which is why the
// methods below check both lengths.
void COneWord::SetOriginalWord(unsigned char* buf, int len)
{
    Replace(m_solution, m_solutionLength, buf, len);
}

void COneWord::SetTypedWord(unsigned char* buf, int len)
{
    Replace(m_typed, m_typedLength, buf, len);
}

void COneWord::SetDescription(unsigned char* buf, int len)
{
    Replace(m_description, m_descriptionLength, buf, len);
}

CNPoint COneWord::GetWordBegin()
{
    return m_begin;
}
void COneWord::SetWordBegin(CNPoint p)
{
    m_begin = p;
}
EWordOrientation3D COneWord::GetOrientation()
{
    return m_orientation;
}
void COneWord::SetOrientation(EWordOrientation3D o)
{
    m_orientation = o;
}
// ShowBest compares this with the requested length to notice that the constructor ran out of
// memory.
int COneWord::GetWordLength()
{
    return m_solutionLength;
}
int COneWord::GetWordNumber()
{
    return m_wordNumber;
}
void COneWord::SetWordNumber(int n)
{
    m_wordNumber = n;
}
int COneWord::GetLetterPosInWord()
{
    return m_letterPosInWord;
}
void COneWord::SetLetterPosInWord(int pos)
{
    m_letterPosInWord = pos;
}
int COneWord::GetLettersPosInWords()
{
    return m_lettersPosInWords;
}
void COneWord::SetLettersPosInWords(int pos)
{
    m_lettersPosInWords = pos;
}

void COneWord::FillTypedWord()
{
    if (m_solution == nullptr || m_typed == nullptr)
        return;
    // Never write past the typed buffer when the two lengths differ.
    std::memcpy(m_typed, m_solution,
                static_cast<std::size_t>(std::min(m_solutionLength, m_typedLength)));
}

void COneWord::ClearWord()
{
    if (m_typed != nullptr)
        std::memset(m_typed, ' ', static_cast<std::size_t>(m_typedLength));
}

void COneWord::ClearLetter(int pos)
{
    if (m_typed != nullptr && pos >= 0 && pos < m_typedLength)
        m_typed[pos] = ' ';
}

int COneWord::GetFirstNotTypedLetter()
{
    return 0;
}

bool COneWord::IsWordBegin(CNPoint p)
{
    return p.x == m_begin.x && p.y == m_begin.y && p.z == m_begin.z;
}

// Index of the letter at p, or -1 when the word does not cover that cell. With begin (2,3,0) and
// step (-1,1,0), cell (0,5,0) has the difference (-2,2,0); both moving axes give 2, so the index
// is 2. Cell (0,4,0) gives 2 and 1 and is rejected.
int COneWord::IndexOf(CNPoint p) const
{
    // Without an orientation the word covers its begin cell only.
    if (m_orientation == eOrNone)
        return (p.x == m_begin.x && p.y == m_begin.y && p.z == m_begin.z) ? 0 : -1;
    int dx = 0, dy = 0, dz = 0;
    if (!CNDirectionVector(m_orientation, &dx, &dy, &dz))
        return -1;
    // k is the same along every axis the word moves on; a still axis must match.
    // 64-bit differences: begins come from files and may lie anywhere.
    const long long d[3] = {dx, dy, dz};
    const long long delta[3] = {static_cast<long long>(p.x) - m_begin.x,
                                static_cast<long long>(p.y) - m_begin.y,
                                static_cast<long long>(p.z) - m_begin.z};
    long long k = 0;
    bool moving = false;
    for (int a = 0; a < 3; ++a)
    {
        if (d[a] == 0)
        {
            if (delta[a] != 0)
                return -1;
            continue;
        }
        // As a step is 1 or -1, multiplying equals dividing: -2 * -1 is 2 steps. A negative result
        // means the cell lies behind the begin.
        const long long ka = delta[a] * d[a];
        if (moving && ka != k)
            return -1;
        k = ka;
        moving = true;
    }
    return (k >= 0 && k < m_solutionLength) ? static_cast<int>(k) : -1;
}

// Answers the solution letter at p and stores the typed one; 0 means the cell is not covered, and
// *typedOut is then left unchanged.
unsigned char COneWord::InWord(CNPoint p, unsigned char* typedOut)
{
    if (m_solution == nullptr || m_typed == nullptr)
        return 0;
    const int k = IndexOf(p);
    // IndexOf limits k by the solution length only, so the typed length needs its own check.
    if (k < 0 || k >= m_typedLength)
        return 0;
    *typedOut = m_typed[k];
    return m_solution[k];
}

void COneWord::SetLetter(CNPoint p, unsigned char ch)
{
    if (m_solution == nullptr || m_typed == nullptr)
        return;
    const int k = IndexOf(p);
    if (k >= 0 && k < m_typedLength)
        m_typed[k] = ch;
}

// Compares p with the begin cell moved m_letterPosInWord cells along the axis: a word going down
// from (4,1,0) with position 2 has its mark at (4,3,0). A negative position means no mark.
bool COneWord::IsMark(CNPoint p)
{
    if (m_letterPosInWord < 0)
        return false;
    switch (m_orientation)
    {
    case eOrDown:
        return p.x == m_begin.x && p.z == m_begin.z && p.y == m_begin.y + m_letterPosInWord;
    case eOrRight:
        return p.y == m_begin.y && p.z == m_begin.z && p.x == m_begin.x + m_letterPosInWord;
    case eOrDepth:
        return p.x == m_begin.x && p.y == m_begin.y && p.z == m_begin.z + m_letterPosInWord;
    default:
        return false;
    }
}

bool COneWord::Copy(COneWord* other)
{
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    // The new texts are made first, so a failed copy leaves this word as it
    // was; the old ones are freed only once the new ones exist.
    unsigned char* solution = nullptr;
    unsigned char* typed = nullptr;
    unsigned char* description = nullptr;
    int solutionLength = 0, typedLength = 0, descriptionLength = 0;
    if (other->m_solutionLength > 0 && other->m_solution != nullptr && other->m_typed != nullptr)
    {
        solution = Duplicate(other->m_solution, other->m_solutionLength);
        // The typed text may be shorter or longer than the solution; copy it
        // by its own length so nothing is read past its buffer.
        typed =
            other->m_typedLength > 0 ? Duplicate(other->m_typed, other->m_typedLength) : nullptr;
        solutionLength = other->m_solutionLength;
        typedLength = std::max(other->m_typedLength, 0);
    }
    if (other->m_descriptionLength > 0 && other->m_description != nullptr)
    {
        description = Duplicate(other->m_description, other->m_descriptionLength);
        descriptionLength = other->m_descriptionLength;
    }
    // A length without its buffer means an allocation failed. A typed length of 0 with a null
    // buffer is valid and must not count as a failure.
    if ((solutionLength != 0 && (solution == nullptr || (typedLength != 0 && typed == nullptr))) ||
        (descriptionLength != 0 && description == nullptr))
    {
        CNFree(solution);
        CNFree(typed);
        CNFree(description);
        return false;
    }
    // The setters take over the new buffers, so they must not be freed here afterwards.
    SetOriginalWord(solution, solutionLength);
    SetTypedWord(typed, typedLength);
    SetDescription(description, descriptionLength);
    m_orientation = other->m_orientation;
    m_begin = other->m_begin;
    m_letterPosInWord = other->m_letterPosInWord;
    m_lettersPosInWords = other->m_lettersPosInWords;
    m_wordNumber = other->m_wordNumber;
    return true;
}

// ---------------------------------------------------------------------------
// CWordsArray

CWordsArray::~CWordsArray()
{
    // Frees the slots only; the words they point to stay alive.
    delete[] m_pData;
}

// Sets the number of used slots; growBy -1 keeps the current growth step. A size of 0 or less
// releases the storage, while other shrinking keeps the capacity for later growth.
void CWordsArray::SetSize(int newSize, int growBy)
{
    if (growBy != -1)
        m_nGrowBy = growBy;
    if (newSize <= 0)
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (m_pData == nullptr)
    {
        m_pData = new COneWord*[static_cast<std::size_t>(newSize)]();
        m_nSize = m_nMaxSize = newSize;
        return;
    }
    if (newSize <= m_nMaxSize)
    {
        // Slots that join the array again hold null, as fresh ones do.
        for (int i = m_nSize; i < newSize; ++i)
            m_pData[i] = nullptr;
        m_nSize = newSize;
        return;
    }
    // A step of 0 means an automatic one: an eighth of the size, held between 4 and 1024. A full
    // array of 100 growing to 101 gets step 12 and room for 112, so repeated Add calls seldom
    // reallocate.
    int step = m_nGrowBy;
    if (step == 0)
        step = std::min(1024, std::max(4, m_nSize / 8));
    const int newMax = std::max(newSize, m_nMaxSize + step);
    COneWord** data = new COneWord*[static_cast<std::size_t>(newMax)]();
    std::copy(m_pData, m_pData + m_nSize, data);
    delete[] m_pData;
    m_pData = data;
    m_nSize = newSize;
    m_nMaxSize = newMax;
}

void CWordsArray::FreeExtra()
{
    // Reallocates to exactly the used size; an empty array ends with no storage.
    if (m_nSize == m_nMaxSize)
        return;
    COneWord** data = nullptr;
    if (m_nSize > 0)
    {
        data = new COneWord*[static_cast<std::size_t>(m_nSize)];
        std::copy(m_pData, m_pData + m_nSize, data);
    }
    delete[] m_pData;
    m_pData = data;
    m_nMaxSize = m_nSize;
}

void CWordsArray::RemoveAll()
{
    SetSize(0);
}

// Growing past the end fills the gap with null. A pointer already in slot i is overwritten without
// its word being deleted.
void CWordsArray::SetAtGrow(int i, COneWord* w)
{
    if (i < 0)
        return;
    if (i >= m_nSize)
        SetSize(i + 1);
    m_pData[i] = w;
}

int CWordsArray::Add(COneWord* w)
{
    const int index = m_nSize;
    SetAtGrow(index, w);
    return index;
}

int CWordsArray::AppendL(COneWord* w)
{
    return Add(w);
}

// Copies pointers, so both arrays then refer to the same words. Answers the index of the first
// appended slot.
int CWordsArray::Append(const CWordsArray& other)
{
    const int oldSize = m_nSize;
    const int count = other.m_nSize; // other may be this array
    SetSize(m_nSize + count);
    std::copy(other.m_pData, other.m_pData + count, m_pData + oldSize);
    return oldSize;
}

void CWordsArray::Copy(const CWordsArray& other)
{
    if (&other == this)
        return;
    SetSize(other.m_nSize);
    std::copy(other.m_pData, other.m_pData + other.m_nSize, m_pData);
}

void CWordsArray::InsertAt(int i, COneWord* w, int n)
{
    if (n <= 0 || i < 0)
        return;
    if (i < m_nSize)
    {
        const int oldSize = m_nSize;
        SetSize(m_nSize + n);
        // Source and target overlap to the right, so the copy runs from the back. With size 5, i 2
        // and n 2, slots 2 to 4 move to 4 to 6. m_pData is read after SetSize, which may have
        // moved the storage.
        std::copy_backward(m_pData + i, m_pData + oldSize, m_pData + oldSize + n);
    }
    else
    {
        // An index past the end leaves null slots between: size 5 with i 7 and n 1 gives size 8,
        // slots 5 and 6 null.
        SetSize(i + n);
    }
    std::fill(m_pData + i, m_pData + i + n, w);
}

void CWordsArray::InsertL(int i, COneWord* w)
{
    InsertAt(i, w, 1);
}

void CWordsArray::InsertAt(int i, CWordsArray* other)
{
    if (other == nullptr || other->m_nSize == 0 || i < 0)
        return;
    const int count = other->m_nSize;
    // Opens the gap by filling it with the first pointer; the copy below then puts the real ones
    // in.
    InsertAt(i, other->m_pData[0], count);
    std::copy(other->m_pData, other->m_pData + count, m_pData + i);
}

// Closes the gap and lowers the size but keeps the capacity. Removing 2 at index 1 from 5 moves
// slots 3 and 4 to 1 and 2. Comparing n with m_nSize - i avoids the overflow i + n could cause.
void CWordsArray::RemoveAt(int i, int n)
{
    // A range that is not inside the array removes nothing.
    if (i < 0 || n <= 0 || i >= m_nSize || n > m_nSize - i)
        return;
    const int moveCount = m_nSize - (i + n);
    if (moveCount > 0)
        std::copy(m_pData + i + n, m_pData + m_nSize, m_pData + i);
    m_nSize -= n;
}

// Drops the slot, not the word: ShowBest deletes the object itself before removing its slot.
void CWordsArray::Delete(int i)
{
    RemoveAt(i, 1);
}
