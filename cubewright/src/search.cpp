// Templates and the word placement search.
#include "cubewright/cubewright.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "engine.h"

using cw::kNoPos;
using cw::Move;
using cw::Step;
using cw::StepOf;

namespace
{
// Gives the bytes of a word as a key for the set of placed texts. Null text or a negative length
// becomes an empty string.
std::string TextOf(const unsigned char* text, int len)
{
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(std::max(len, 0)));
}

void EmptyString(CNStringS* s)
{
    s->m_nLength = 0;
    s->m_buf[0] = 0;
}
} // namespace

// Leaves a null pointer and length 0 behind, which the search reads as having no search word. The
// struct itself stays with the caller.
void cw::FreeText(CNStringD* s)
{
    if (s == nullptr)
        return;
    CNFree(s->m_pData);
    s->m_pData = nullptr;
    s->m_nLength = 0;
}

void cw::DeleteWords(CWordsArray** array)
{
    if (array == nullptr || *array == nullptr)
        return;
    for (int i = 0; i < (*array)->GetSize(); ++i)
        delete (*array)->GetAt(i);
    delete *array;
    *array = nullptr;
}

// ---------------------------------------------------------------------------
// Templates

bool CCNCubewright::CreateTemplate(unsigned char* cross)
{
    // A template is the line of cells through m_pos along m_orientation, with letters where cells
    // are occupied and spaces where they are free. m_crossIndex is the index of m_pos in it.
    if (*m_pType == eTypeKreuz)
        return CreateTempForKreuz(cross);
    return CreateTemplateWord(cross);
}

// Walks from the crossing cell backwards and then forwards and stops where a new word would touch
// a foreign letter sideways or run into a word on the same line. False means that no word of two
// or more letters can go here.
bool CCNCubewright::CreateTemplateWord(unsigned char* cross)
{
    EmptyString(&m_template);
    if (!cw::IsFlat(m_orientation) || !Inside(m_pos))
        return false;
    const unsigned char* occ = *m_ppOccupyArray;
    const Step d = StepOf(m_orientation);
    // The two unit steps spanning the plane across the word.
    const Step e1 = d.dx != 0 ? Step{0, 1, 0} : Step{1, 0, 0};
    // A word along x gets y and z as its cross plane, one along y gets x and z, and one along z
    // gets x and y.
    const Step e2 = d.dz != 0 ? Step{0, 1, 0} : Step{0, 0, 1};
    const auto letterAt = [&](CNPoint c) -> unsigned char
    { return Inside(c) ? occ[Linear(c)] : 0; };
    // A free cell touching a letter across the word cannot take a letter.
    const auto touchesAcross = [&](CNPoint c)
    {
        // Looks at the eight neighbours in the cross plane, diagonal ones included. Cells outside
        // the grid count as free.
        for (int a = -1; a <= 1; ++a)
            for (int b = -1; b <= 1; ++b)
            {
                if (a == 0 && b == 0)
                    continue;
                const CNPoint n(c.x + a * e1.dx + b * e2.dx, c.y + a * e1.dy + b * e2.dy,
                                c.z + a * e1.dz + b * e2.dz);
                if (letterAt(n) != 0)
                    return true;
            }
        return false;
    };

    // Backwards from the crossing cell, collected in reverse.
    unsigned char before[kCNMaxSide + 1];
    int nb = 0;
    for (int k = 1;; ++k)
    {
        const CNPoint c = Move(m_pos, d, -k);
        if (!Inside(c))
            break;
        const unsigned char l = occ[Linear(c)];
        if (l != 0)
        {
            // Two letters in a row belong to something already standing on this line. The free
            // cell collected just before must then stay empty as a gap, so it is taken back. With
            // k = 1 nothing has been collected yet. Example: crossing at x = 4, letters at x = 0
            // and 1; cells 3 and 2 are collected, then cell 2 is dropped and the template starts
            // at x = 3.
            if (letterAt(Move(c, d, -1)) != 0)
            {
                if (k > 1)
                    --nb;
                break;
            }
            before[nb++] = l;
        }
        else
        {
            if (touchesAcross(c))
                break;
            before[nb++] = ' ';
        }
    }
    // The cells were collected walking away from the crossing, so they are turned round here.
    // Their number is then also the index of the crossing cell.
    for (int k = 0; k < nb; ++k)
        m_template.m_buf[k] = before[nb - 1 - k];
    m_template.m_nLength = nb;
    m_crossIndex = nb;

    unsigned char c0 = ' ';
    if (WordsInArray() > 0)
    {
        c0 = occ[Linear(m_pos)];
        // A free cell cannot be crossed once words exist (the crossing cell
        // of an undone word may have moved away with a shift).
        if (c0 == 0)
        {
            EmptyString(&m_template);
            return false;
        }
    }
    else if (m_pSearchWord->m_pData != nullptr && m_placedCount < m_pSearchWord->m_nLength)
    {
        // The first word has no letter to cross, so the search letter of this step takes that
        // role, and the candidate must have it at the crossing cell.
        c0 = m_pSearchWord->m_pData[m_placedCount];
    }
    *cross = c0;
    m_template.m_buf[m_template.m_nLength++] = c0;

    for (int k = 1;; ++k)
    {
        const CNPoint c = Move(m_pos, d, k);
        if (!Inside(c))
            break;
        const unsigned char l = occ[Linear(c)];
        if (l != 0)
        {
            // Mirror image of the backward walk: a run of two letters ends the template and takes
            // back the free cell in front of it.
            if (letterAt(Move(c, d, 1)) != 0)
            {
                if (k > 1)
                    --m_template.m_nLength;
                break;
            }
            m_template.m_buf[m_template.m_nLength++] = l;
        }
        else
        {
            if (touchesAcross(c))
                break;
            m_template.m_buf[m_template.m_nLength++] = ' ';
        }
    }
    m_template.m_buf[m_template.m_nLength] = 0;
    return m_template.m_nLength >= 2;
}

// Here the template is the full line through m_pos from one grid border to the other, in one of 26
// directions. Neighbouring letters do not shorten it, because words of this type may touch.
bool CCNCubewright::CreateTempForKreuz(unsigned char* cross)
{
    *cross = ' ';
    EmptyString(&m_template);
    if (!Inside(m_pos))
        return false;
    const Step d = StepOf(m_orientation);
    const int sizes[3] = {*m_pMaxX, *m_pMaxY, *m_pMaxZ};
    const int pos[3] = {m_pos.x, m_pos.y, m_pos.z};
    const int comp[3] = {d.dx, d.dy, d.dz};
    int k = kCNMaxSide;
    for (int a = 0; a < 3; ++a)
    {
        // Counts the steps back to the border; the axis that runs out first decides. On a 10 x 10
        // x 1 grid, position (3, 7, 0) with step (1, -1, 0) allows 3 steps in x and 10 - 1 - 7 = 2
        // in y, so the line starts at (1, 9, 0) and the crossing index is 2.
        if (comp[a] > 0)
            k = std::min(k, pos[a]);
        else if (comp[a] < 0)
            k = std::min(k, sizes[a] - 1 - pos[a]);
    }
    m_crossIndex = k;
    const unsigned char* occ = *m_ppOccupyArray;
    for (CNPoint c = Move(m_pos, d, -k); Inside(c) && m_template.m_nLength <= kCNMaxSide;
         c = Move(c, d, 1))
    {
        const unsigned char l = occ[Linear(c)];
        m_template.m_buf[m_template.m_nLength++] = l != 0 ? l : ' ';
    }
    m_template.m_buf[m_template.m_nLength] = 0;
    return true;
}

// ---------------------------------------------------------------------------
// The search. Each level places one word and descends; a level answering
// false lets its parent undo (sequential) or give up (random). The levels
// live on the heap so that a deep search cannot overflow the thread's stack.

bool CCNCubewright::AddWord()
{
    // Runs the recursive search as a loop: levels stands for the call stack and at says where the
    // top level goes on. True ends the search with the words placed so far, which can be fewer
    // than wanted after a stop or a timeout.
    if (!BoundPointers() || m_pCallBack == nullptr)
        return false;

    struct Level
    {
        // The crossing cell this level tried last. The scan for the next cell starts from it, and
        // it becomes m_pos again after an undo.
        CNPoint P;
        // Word list cursor of the word this level placed, so that an undo can go on from there.
        int C;
        // Crossings of the placed word, given back to m_budget when the word is undone.
        int K;
    };
    enum class Resume
    {
        Enter,
        NextCell,
        Candidate,
        ChildFailed,
        Fallback
    };
    std::vector<Level> levels;
    levels.push_back(Level{kNoPos, -1, 0});
    Resume at = Resume::Enter;

    // A level answering false resumes its parent; at the top it is the answer.
    // A true answer ends the whole search at once, as does running out of
    // memory.
    for (;;)
    {
        // Fetched anew on each pass, because push_back may move the levels and pop_back removes
        // one. L must not be used after either call.
        Level& L = levels.back();
        switch (at)
        {
        case Resume::Enter:
            if (WordsInArray() >= m_pCallBack->GetWordCount())
                return true;
            L.P = kNoPos;
            L.C = -1;
            at = Resume::NextCell;
            break;

        case Resume::NextCell:
            if (!SetPositionToCross(&L.P))
            {
                // With words on the grid, a level without cells left fails and its parent has to
                // react. With no word placed there is no parent word to change, so the fallback
                // decides.
                if (m_placedCount != 0)
                {
                    if (levels.size() == 1)
                        return false;
                    levels.pop_back();
                    at = Resume::ChildFailed;
                }
                else
                {
                    at = Resume::Fallback;
                }
                break;
            }
            // The margins must be known before Verify tries to shift the grid. For the first word
            // they are measured from the m_pos just chosen.
            RefreshSpaceForShift();
            L.C = -1;
            L.P = m_pos;
            if (m_placedCount == 0)
            {
                // Each new cell for the first word starts at the next place in the word list, so
                // the attempts do not all begin with the same word. Past the last word the cursor
                // goes back to -1.
                m_pCallBack->SetWordCursor(m_firstCursor);
                ++m_firstCursor;
                if (m_firstCursor >= m_pCallBack->GetWordCount())
                    m_firstCursor = -1;
            }
            else
            {
                m_pCallBack->ResetWordCursor();
            }
            at = Resume::Candidate;
            break;

        case Resume::Candidate:
        {
            if (!m_pCallBack->CanContinue() || !m_pCallBack->KeepGoing())
            {
                NoMemory();
                return false;
            }
            if (!WaitWhilePaused())
            {
                NoMemory();
                return false;
            }
            if (StopIt() || m_timeExpired || m_bigTimeExpired || OutOfTime())
                return true;

            m_crossings = 0;
            unsigned char cross = ' ';
            if (!CreateTemplate(&cross) || !Word(cross, &L.C))
            {
                // No word fits through this cell in this direction, so it is closed for that
                // direction and the scan will not offer it again. The position can lie outside the
                // grid here, hence the check.
                if (Inside(m_pos))
                    SetTested(Linear(m_pos));
                at = Resume::NextCell;
                break;
            }
            if (!PlaceWord())
                return false;
            ++m_placedCount;
            m_pos = kNoPos;
            // Must be stored before push_back below, which may invalidate L. The value was set by
            // SetFind when the word was accepted.
            L.K = m_crossings;

            m_pCW->OnAddRemoveWord(true);
            if (m_placementPause > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_placementPause));

            if (m_budget < 1 || StopIt() || m_timeExpired || m_bigTimeExpired || OutOfTime())
                return true;
            levels.push_back(Level{kNoPos, -1, 0});
            at = Resume::Enter;
            break;
        }

        case Resume::ChildFailed:
            if (m_noMemory)
                return false;
            // A random search does not backtrack: it goes to the fallback, which either ends the
            // search or restarts it without the search word.
            if (!m_sequential)
            {
                at = Resume::Fallback;
                break;
            }
            // Undo the word of this level and try the next candidate at P.
            if (!ChangeHistory())
                return false;
            {
                // The text is removed from the set before the word is deleted, because the key is
                // built from the word's own letters.
                CWordsArray* words = *m_ppWordsArray;
                const int last = words->GetUpperBound();
                unsigned char* text = nullptr;
                const int len = words->GetAt(last)->GetOriginalWord(&text);
                m_placedTexts.erase(TextOf(text, len));
                delete words->GetAt(last);
                words->RemoveAt(last);
            }
            m_pCW->OnAddRemoveWord(false);
            // Crossing words share cells, so the letters of the removed word cannot simply be
            // blanked. The arrays are rebuilt from the words that remain, and then the margins.
            ResetAvailableLetter(false);
            RefreshSpaceForShift();
            --m_placedCount;
            m_budget += L.K;
            // Puts the word list back to where this level stood, so the next candidate at the same
            // cell comes after the word just undone. Directions closed by deeper levels are opened
            // again below.
            m_pCallBack->SetWordCursor(L.C);
            m_tryDown = m_tryRight = m_tryDepth = true;
            m_openDirs = -1;
            m_pos = L.P;
            at = Resume::Candidate;
            break;

        case Resume::Fallback:
        {
            bool restart = false;
            const bool answer = SearchWordFallback(&restart);
            if (restart)
            {
                // The words placed so far stay on the grid; the same level just starts again with
                // the search word gone.
                at = Resume::Enter; // this level's answer is that of a fresh search
                break;
            }
            if (answer)
                return true;
            if (levels.size() == 1)
                return false;
            levels.pop_back();
            at = Resume::ChildFailed;
            break;
        }
        }
    }
}

// Answers true if there is no search word to give up or enough words for it stand already; the
// search then ends with what it has. Otherwise it drops the search word and asks for a restart. As
// *m_pSearch is false from then on, a second call answers true and the restart does not repeat.
bool CCNCubewright::SearchWordFallback(bool* restart)
{
    *restart = false;
    if (!*m_pSearch || m_pSearchWord->m_pData == nullptr ||
        WordsInArray() >= m_pSearchWord->m_nLength)
        return true;
    // The search word cannot be completed: go on without it.
    m_tryDown = m_tryRight = m_tryDepth = true;
    cw::FreeText(m_pSearchWord);
    // Also wipes the search letter positions stored in the words, which would otherwise refer to
    // the freed text.
    ResetAvailableLetter(true);
    *m_pSearch = false;
    if (WordsInArray() == 0)
    {
        // Every cell was used up trying first words that carry the search
        // letter; without it the first word may start anywhere again.
        m_firstPos = kNoPos;
        m_firstCursor = -1;
        m_firstAttempts = 0;
    }
    *restart = true;
    return false;
}

// The word placed at index k carries letter k of the search word. With a search word of 4 letters,
// words 0 to 3 carry one and later words are free.
bool CCNCubewright::CarriesSearchLetter() const
{
    return *m_pSearch && m_pSearchWord->m_pData != nullptr && m_placedCount >= 0 &&
           m_placedCount < m_pSearchWord->m_nLength;
}

// Relies on SetFind having run: m_template then holds the word itself, m_pos its first cell and,
// while search letters are being carried, m_crossIndex the place of that letter in the word.
bool CCNCubewright::PlaceWord()
{
    auto word = std::make_unique<COneWord>(m_template.m_nLength, m_template.m_buf);
    if (word->GetWordLength() != m_template.m_nLength)
    {
        NoMemory();
        return false;
    }
    unsigned char* clue = nullptr;
    const int length = m_pCallBack->FindDescription(&clue, m_template);
    // A clue that is not handed to the word has to be freed here.
    if (clue != nullptr && length > 0)
        word->SetDescription(clue, length);
    else
        CNFree(clue);
    word->SetOrientation(static_cast<EWordOrientation3D>(m_orientation));
    word->SetWordNumber(m_placedCount + 1);
    if (CarriesSearchLetter())
    {
        word->SetLettersPosInWords(m_placedCount);
        word->SetLetterPosInWord(m_crossIndex);
    }
    else
    {
        word->SetLettersPosInWords(-1);
        word->SetLetterPosInWord(-1);
    }
    word->SetWordBegin(m_pos);
    (*m_ppWordsArray)->Add(word.get());
    // From here on the array owns the word. Until Add has returned, the unique_ptr still frees it
    // on an exception.
    word.release();
    m_placedTexts.insert(TextOf(m_template.m_buf, m_template.m_nLength));

    if (*m_pType == eTypeKreuz)
    {
        // The next word starts with another direction, which mixes the directions over the grid.
        // The arrays below are updated from the word's own stored orientation, so this change does
        // not affect them.
        m_orientation = (m_orientation + 1) % 26;
        SetOccupyArray(-1);
    }
    else
    {
        SetAvailableLetter(-1);
        m_orientation = cw::NextFlat(m_orientation);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Choosing the crossing cell

bool CCNCubewright::SetPositionToCross(CNPoint* P)
{
    if (*m_pType == eTypeKreuz)
        return GetFreePosition(P);
    return SetPositionLetterToCross(P);
}

bool CCNCubewright::FirstWordPosition()
{
    const int n = CellCount();
    int index = 0;
    if (m_sequential)
    {
        // Goes on one cell after the last first position, so a sequential search tries every cell
        // once: after cell 7 comes cell 8, and after cell n - 1 the method answers false.
        index = cw::IsNone(m_firstPos) || !Inside(m_firstPos) ? 0 : Linear(m_firstPos) + 1;
    }
    else
    {
        // Random cells are drawn with repetition; after as many failures as
        // there are cells the first word is taken to fit nowhere.
        if (m_firstAttempts >= n)
            return false;
        ++m_firstAttempts;
        index = cw::RandomIndex(m_pCallBack->GetRandom(true), n);
    }
    if (index >= n)
        return false;
    m_pos = m_firstPos = CellOf(index);
    return true;
}

// In sequential mode the scan goes on behind P, or at cell 0 if P is no position. The result can
// be n if P was the last cell, and the callers must cope with that. In random mode P is ignored.
int CCNCubewright::ScanStart(CNPoint P)
{
    const int n = CellCount();
    if (m_sequential)
        return Inside(P) ? Linear(P) + 1 : 0;
    return cw::RandomIndex(m_pCallBack->GetRandom(true), n);
}

unsigned char* CCNCubewright::CandArray(int orientation) const
{
    switch (orientation)
    {
    case eOrDown:
        return m_pCandDown.get();
    case eOrRight:
        return m_pCandRight.get();
    case eOrDepth:
        return m_pCandDepth.get();
    default:
        return nullptr;
    }
}

bool* CCNCubewright::TryFlag(int orientation)
{
    switch (orientation)
    {
    case eOrDown:
        return &m_tryDown;
    case eOrRight:
        return &m_tryRight;
    case eOrDepth:
        return &m_tryDepth;
    default:
        return nullptr;
    }
}

// Finds a cell whose letter can be crossed in the current direction. If there is none, that
// direction is closed and the other two are tried in turn; false means that all three are used up.
bool CCNCubewright::SetPositionLetterToCross(CNPoint* P)
{
    if (WordsInArray() == 0)
        return FirstWordPosition();
    const int n = CellCount();
    for (;;)
    {
        const unsigned char* cand = CandArray(m_orientation);
        if (cand == nullptr)
            return false;
        const int start = ScanStart(*P);
        if (m_sequential)
        {
            // No wrap-around here: the cells before start were offered to this level earlier.
            for (int i = start; i < n; ++i)
                if (cand[i] != 0)
                {
                    m_pos = CellOf(i);
                    return true;
                }
        }
        else
        {
            for (int k = 0; k < n; ++k)
            {
                // Starts at a random cell and wraps round, so all n cells are looked at once: with
                // n = 8 and start 5 the order is 5, 6, 7, 0 to 4.
                const int i = (start + k) % n;
                if (cand[i] != 0)
                {
                    m_pos = CellOf(i);
                    return true;
                }
            }
        }
        *P = kNoPos;
        *TryFlag(m_orientation) = false;
        int next = m_orientation;
        bool found = false;
        // NextFlat runs through the three flat directions, so two steps reach both others. P was
        // reset above, because the new direction has to be scanned from the first cell.
        for (int k = 0; k < 2 && !found; ++k)
        {
            next = cw::NextFlat(next);
            found = *TryFlag(next);
        }
        if (!found)
            return false;
        m_orientation = next;
    }
}

// Looks for a free cell whose mask still has the bit of the current direction. Once no cell has
// it, the direction is closed in m_openDirs and the next open one of the other 25 is tried.
bool CCNCubewright::GetFreePosition(CNPoint* P)
{
    if (WordsInArray() == 0)
        return FirstWordPosition();
    const int n = CellCount();
    const unsigned char* occ = *m_ppOccupyArray;
    const int* mask = m_pDirMask.get();
    for (;;)
    {
        const int start = ScanStart(*P);
        for (int k = 0; k < n; ++k)
        {
            // Also right if ScanStart answered n, since (n + k) % n is k.
            const int i = (start + k) % n;
            if (occ[i] != 0)
                continue;
            m_pos = CellOf(i);
            if ((mask[i] & (1 << m_orientation)) != 0)
                return true;
        }
        m_openDirs &= ~(1 << m_orientation);
        bool found = false;
        for (int step = 1; step <= 25 && !found; ++step)
        {
            const int o = (m_orientation + step) % 26;
            if ((m_openDirs & (1 << o)) != 0)
            {
                m_orientation = o;
                found = true;
            }
        }
        if (!found)
            return false;
    }
}

// ---------------------------------------------------------------------------
// Candidates

unsigned char CCNCubewright::SearchLetterOfStep() const
{
    // A space stands for no letter wanted, and SaneCandidate reads it that way.
    return CarriesSearchLetter() ? m_pSearchWord->m_pData[m_placedCount] : ' ';
}

// Asks the callback for words until one passes all checks; false means that the list has none left
// for this template.
bool CCNCubewright::Word(unsigned char cross, int* C)
{
    EmptyString(&m_word);
    AppendStr(&m_template, &m_word);
    const unsigned char s = SearchLetterOfStep();
    for (;;)
    {
        // The callback gets the template in m_word and answers with the word in the same buffer,
        // which is why the template is copied back after each refusal.
        m_searchLetterPos = 0;
        if (!m_pCallBack->GetNextWord(&m_word, cross, s, &m_searchLetterPos))
            return false;
        // The order matters: the length and content checks come before the code that reads the
        // buffer, and Verify comes last because on success it may already have shifted the whole
        // grid.
        if (SaneCandidate(s) && !IsDuplic(m_word) && Verify(cross))
            break;
        EmptyString(&m_word);
        AppendStr(&m_template, &m_word);
    }
    m_pCallBack->GetWordCursor(&C);
    return true;
}

// Checks what the callback delivered before the other methods use it as text and as indices.
bool CCNCubewright::SaneCandidate(unsigned char searchLetter)
{
    const int m = m_word.m_nLength;
    // Never longer than the template: such a word would overhang both ends.
    if (m < 1 || m > m_template.m_nLength || m > kCNMaxSide + 1)
        return false;
    m_word.m_buf[m] = 0;
    // A zero byte would read as a free cell.
    if (std::memchr(m_word.m_buf, 0, static_cast<std::size_t>(m)) != nullptr)
        return false;
    if (searchLetter == ' ')
    {
        m_searchLetterPos = 0;
        return true;
    }
    // The reported position must lie inside the word and really hold the wanted letter, because it
    // is stored with the word as the place of its search letter.
    return m_searchLetterPos >= 0 && m_searchLetterPos < m &&
           m_word.m_buf[m_searchLetterPos] == searchLetter;
}

// Compares the exact bytes of the word with those of the words on the grid.
bool CCNCubewright::IsDuplic(CNStringS w)
{
    // The set follows the array through placing and undoing; words put into
    // the array another way bring it out of step, and it is rebuilt.
    const int n = WordsInArray();
    if (static_cast<int>(m_placedTexts.size()) != n)
    {
        m_placedTexts.clear();
        for (int i = 0; i < n; ++i)
        {
            unsigned char* text = nullptr;
            const int len = (*m_ppWordsArray)->GetAt(i)->GetOriginalWord(&text);
            m_placedTexts.insert(TextOf(text, len));
        }
    }
    return m_placedTexts.count(TextOf(w.m_buf, w.m_nLength)) != 0;
}

// Moves *i to the next letter of the word that may lie on the crossing cell. For BANANA and the
// crossing letter N, the start values 0, 3 and 5 give 2, 4 and false. Without a fixed crossing
// letter each index is allowed.
bool CCNCubewright::GetPosition(int* i, unsigned char cross)
{
    const int m = m_word.m_nLength;
    if (*m_pType == eTypeKreuz || cross == ' ')
        return *i < m;
    for (int j = std::max(*i, 0); j < m; ++j)
        if (m_word.m_buf[j] == cross)
        {
            *i = j;
            return true;
        }
    return false;
}

// Answers for the grid as it will be after a shift that has not been made yet. With s = 2 along x,
// cell x = 3 will hold what now stands at x = 1. What comes from outside the grid is free.
bool CCNCubewright::OccupiedAfterShift(CNPoint cell, int s) const
{
    if (!Inside(cell))
        return false;
    const CNPoint from = Move(cell, StepOf(m_orientation), -s);
    return Inside(from) && (*m_ppOccupyArray)[Linear(from)] != 0;
}

bool CCNCubewright::IsMarkedCell(CNPoint cell) const
{
    const int n = WordsInArray();
    for (int i = 0; i < n; ++i)
        if ((*m_ppWordsArray)->GetAt(i)->IsMark(cell))
            return true;
    return false;
}

// Tries each way to lay the word over the crossing cell. If the word sticks out at one end of the
// template, the grid content is shifted to make room. The first alignment that fits is taken and
// recorded by SetFind; if none fits, the template is put back.
bool CCNCubewright::Verify(unsigned char cross)
{
    const CNStringS saved = m_template;
    const int c0 = m_crossIndex;
    const int n = saved.m_nLength;
    const int m = m_word.m_nLength;
    const bool kreuz = *m_pType == eTypeKreuz;
    const Step d = StepOf(m_orientation);
    const CNPoint templateStart = Move(m_pos, d, -c0);
    const unsigned char* W = m_word.m_buf;

    for (int i = 0; GetPosition(&i, cross); ++i)
    {
        // An earlier alignment may have shifted the template, so each one starts from the saved
        // copy. The shift helpers also need the unshifted crossing index to find the template's
        // end cells.
        m_template = saved;
        m_crossIndex = c0;
        int c = c0;
        int s = 0;
        const bool roomBefore = c0 < i;
        const bool roomAfter = n - c0 < m - i;
        if (roomBefore && roomAfter)
            continue; // overhangs both ends: cannot fit
        if (roomBefore)
        {
            // Letters missing room in front push the content forward: crossing index 1 and word
            // index 3 give s = 2, and the crossing moves to index 3.
            s = i - c;
            if (!ShiftTempRightDown(s))
                continue;
        }
        else if (roomAfter)
        {
            // Here s is negative: with n = 5 and crossing index 3 there are 2 cells from the
            // crossing on, and a word of 4 letters crossing at index 1 needs 3, so s = -1.
            s = (n - c) - (m - i);
            if (!ShiftTempLeftUp(s))
                continue;
        }
        m_crossIndex += s;
        c += s;
        const unsigned char* T = m_template.m_buf;

        // Forward from the crossing.
        int t = c, w = i;
        bool fits = true;
        // A template space takes any letter, while a template letter has to match the word's
        // letter.
        for (; w < m && t < n; ++w, ++t)
            if (T[t] != ' ' && T[t] != W[w])
            {
                fits = false;
                break;
            }
        if (!fits || w < m)
            continue;
        // A letter right behind the word would lengthen it, so the next template cell has to be
        // free. Kreuz words may have letters next to them.
        if (t < n && !kreuz && T[t] != ' ')
            continue;
        // Backward from the crossing.
        int tb = c - 1, wb = i - 1;
        for (; wb >= 0 && tb >= 0; --wb, --tb)
            if (T[tb] != ' ' && T[tb] != W[wb])
            {
                fits = false;
                break;
            }
        if (!fits || wb >= 0)
            continue;
        if (tb >= 0 && !kreuz && T[tb] != ' ')
            continue;

        const int first = c - i; // template index of the word's first letter
        if (!kreuz)
        {
            // The template alone cannot tell what a shift pushes out of it:
            // look at the real cells before and after the word as they will
            // be after the shift, so the word never touches a foreign letter.
            if (OccupiedAfterShift(Move(templateStart, d, first - 1), s) ||
                OccupiedAfterShift(Move(templateStart, d, first + m), s))
                continue;
            // The search letter must not land on a cell that already spells
            // another letter of the search word.
            if (CarriesSearchLetter())
            {
                const int at = first + m_searchLetterPos;
                // The words still have their old begin cells at this point, so the template index
                // is moved back by s before they are asked.
                if (T[at] != ' ' && IsMarkedCell(Move(templateStart, d, at - s)))
                    continue;
            }
        }

        int crossings = 0;
        for (int k = 0; k < m; ++k)
            if (T[first + k] != ' ')
                ++crossings;
        // Comes after all other checks, because it moves the grid and the words and is not undone
        // here.
        if (s != 0 && !ShiftArrays(s))
            continue;
        SetFind(i, crossings);
        return true;
    }
    m_template = saved;
    m_crossIndex = c0;
    return false;
}

// Moves the template content s cells along the word's direction. This is allowed only if the
// template starts at the grid border, since otherwise something on the grid stopped it there, and
// if the margin on the far side has room for s cells.
bool CCNCubewright::ShiftTempRightDown(int s)
{
    const Step d = StepOf(m_orientation);
    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    const CNPoint first = Move(m_pos, d, -m_crossIndex);
    const bool atEdge = (d.dx == 1 && first.x == 0) || (d.dx == -1 && first.x == X - 1) ||
                        (d.dy == 1 && first.y == 0) || (d.dy == -1 && first.y == Y - 1) ||
                        (d.dz == 1 && first.z == 0) || (d.dz == -1 && first.z == Z - 1);
    if (!atEdge || s <= 0)
        return false;
    if ((d.dx == 1 && m_marginRight < s) || (d.dx == -1 && m_marginLeft < s) ||
        (d.dy == 1 && m_marginBottom < s) || (d.dy == -1 && m_marginTop < s) ||
        (d.dz == 1 && m_marginBack < s) || (d.dz == -1 && m_marginFront < s))
        return false;
    unsigned char* T = m_template.m_buf;
    const int n = m_template.m_nLength;
    // Runs from the end so that letters are read before they are overwritten. With s = 2, "AB CD"
    // becomes "  AB "; the letters pushed out of the template still stand on the grid.
    for (int k = n - 1; k >= 0; --k)
        T[k] = k >= s ? T[k - s] : ' ';
    return true;
}

// The counterpart for a negative s: the template has to end at the grid border, and the margin on
// the side of its start has to hold -s cells.
bool CCNCubewright::ShiftTempLeftUp(int s)
{
    const int a = -s;
    const Step d = StepOf(m_orientation);
    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    const int n = m_template.m_nLength;
    const CNPoint last = Move(m_pos, d, n - 1 - m_crossIndex);
    const bool atEdge = (d.dx == 1 && last.x == X - 1) || (d.dx == -1 && last.x == 0) ||
                        (d.dy == 1 && last.y == Y - 1) || (d.dy == -1 && last.y == 0) ||
                        (d.dz == 1 && last.z == Z - 1) || (d.dz == -1 && last.z == 0);
    if (!atEdge || a <= 0)
        return false;
    if ((d.dx == 1 && m_marginLeft < a) || (d.dx == -1 && m_marginRight < a) ||
        (d.dy == 1 && m_marginTop < a) || (d.dy == -1 && m_marginBottom < a) ||
        (d.dz == 1 && m_marginFront < a) || (d.dz == -1 && m_marginBack < a))
        return false;
    unsigned char* T = m_template.m_buf;
    // Runs from the front for the same reason. With s = -2, "AB CD" becomes " CD  ".
    for (int k = 0; k < n; ++k)
        T[k] = k + a < n ? T[k + a] : ' ';
    return true;
}

bool CCNCubewright::ShiftArrays(int s)
{
    if (!m_pCandDown || !m_pCandRight || !m_pCandDepth || !m_pDirMask ||
        *m_ppOccupyArray == nullptr)
        return false;
    // The shift is s steps along the word, so each axis moves by s times its step: s = -2 with
    // step (1, 0, -1) moves x by -2 and z by +2.
    const Step d = StepOf(m_orientation);
    if (d.dx != 0)
        ShiftHorizontal(s * d.dx);
    if (d.dy != 0)
        ShiftVertical(s * d.dy);
    if (d.dz != 0)
        ShiftDepth(s * d.dz);
    return true;
}

namespace
{
// Moves every per-cell array by amount cells along one axis; cells that
// become uncovered are free.
template <typename T> void ShiftAlong(T* a, int X, int Y, int Z, int axis, int amount, T empty)
{
    const int size[3] = {X, Y, Z};
    const int len = size[axis];
    // Distance in the array between neighbours along the axis: for X = 5 and Y = 4 it is 1, 5 or
    // 20.
    const int stride = axis == 0 ? 1 : axis == 1 ? X : X * Y;
    // Every line along the axis starts at a cell whose axis coordinate is 0.
    for (int z = 0; z < (axis == 2 ? 1 : Z); ++z)
        for (int y = 0; y < (axis == 1 ? 1 : Y); ++y)
            for (int x = 0; x < (axis == 0 ? 1 : X); ++x)
            {
                T* line = a + x + X * (y + Y * z);
                if (amount > 0)
                {
                    // Copies from the far end so that no cell is overwritten before it is read.
                    // With a length of 5 and an amount of 2, cell 4 takes cell 2 and cells 1 and 0
                    // become empty.
                    for (int k = len - 1; k >= 0; --k)
                        line[k * stride] = k - amount >= 0 ? line[(k - amount) * stride] : empty;
                }
                else
                {
                    for (int k = 0; k < len; ++k)
                        line[k * stride] = k - amount < len ? line[(k - amount) * stride] : empty;
                }
            }
}
} // namespace

// The letters, candidates, direction masks, m_pos and the begin cells of the words have to move
// together, or the arrays would no longer match the word list. The margins checked beforehand keep
// the placed words inside the grid.
void CCNCubewright::ShiftAxis(int axis, int amount)
{
    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    ShiftAlong<unsigned char>(*m_ppOccupyArray, X, Y, Z, axis, amount, 0);
    ShiftAlong<unsigned char>(m_pCandDown.get(), X, Y, Z, axis, amount, 0);
    ShiftAlong<unsigned char>(m_pCandRight.get(), X, Y, Z, axis, amount, 0);
    ShiftAlong<unsigned char>(m_pCandDepth.get(), X, Y, Z, axis, amount, 0);
    // Uncovered cells get -1, which has all bits set, so each direction is open there.
    ShiftAlong<int>(m_pDirMask.get(), X, Y, Z, axis, amount, -1);
    int* coord = axis == 0 ? &m_pos.x : axis == 1 ? &m_pos.y : &m_pos.z;
    *coord += amount;
    const int n = WordsInArray();
    for (int i = 0; i < n; ++i)
    {
        COneWord* w = (*m_ppWordsArray)->GetAt(i);
        CNPoint b = w->GetWordBegin();
        (axis == 0 ? b.x : axis == 1 ? b.y : b.z) += amount;
        w->SetWordBegin(b);
    }
}

void CCNCubewright::ShiftHorizontal(int amount)
{
    ShiftAxis(0, amount);
}

void CCNCubewright::ShiftVertical(int amount)
{
    ShiftAxis(1, amount);
}

void CCNCubewright::ShiftDepth(int amount)
{
    ShiftAxis(2, amount);
}

// Replaces the template by the accepted word and moves m_pos from the crossing cell back to the
// word's first letter. While search letters are due, m_crossIndex changes its meaning to the place
// of that letter, which PlaceWord stores.
void CCNCubewright::SetFind(int i, int crossings)
{
    m_template = m_word;
    m_crossIndex = i;
    m_crossings = crossings;
    m_pos = Move(m_pos, StepOf(m_orientation), -i);
    if (m_pSearchWord->m_pData != nullptr && m_placedCount <= m_pSearchWord->m_nLength - 1)
        m_crossIndex = m_searchLetterPos;
}

// Measures how far the placed words could move towards each side. With a width of 10 and words
// covering x = 2 to 6, the left margin is 2 and the right one 10 - 1 - 6 = 3. Without words the
// cell m_pos counts as the occupied area. The value -1 permits no shift.
void CCNCubewright::RefreshSpaceForShift()
{
    m_marginLeft = m_marginRight = m_marginTop = m_marginBottom = m_marginBack = m_marginFront = -1;
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr)
        return;
    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    int minX = m_pos.x, maxX = m_pos.x, minY = m_pos.y, maxY = m_pos.y, minZ = m_pos.z,
        maxZ = m_pos.z;
    const int n = WordsInArray();
    if (n > 0)
    {
        minX = minY = minZ = INT32_MAX;
        maxX = maxY = maxZ = INT32_MIN;
        for (int i = 0; i < n; ++i)
        {
            COneWord* w = (*m_ppWordsArray)->GetAt(i);
            const Step d = StepOf(w->GetOrientation());
            const CNPoint b = w->GetWordBegin();
            const int len = std::max(w->GetWordLength(), 1);
            // A straight word's extreme cells are its two ends.
            for (const CNPoint c : {b, Move(b, d, len - 1)})
            {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
                minZ = std::min(minZ, c.z);
                maxZ = std::max(maxZ, c.z);
            }
        }
    }
    m_marginLeft = minX;
    m_marginRight = X - 1 - maxX;
    m_marginTop = minY;
    m_marginBottom = Y - 1 - maxY;
    m_marginFront = minZ;
    m_marginBack = Z - 1 - maxZ;
}

// ---------------------------------------------------------------------------
// Work arrays

void CCNCubewright::SetAvailableLetter(int w)
{
    // Enters word w into the occupy array and updates which cells can be crossed in which
    // direction. An index out of range, such as -1, means the word added last.
    const int n = WordsInArray();
    if (n == 0)
        return;
    if (w < 0 || w >= n)
        w = n - 1;
    // New letters bring new crossing cells, so directions closed earlier deserve another scan.
    m_tryDown = m_tryRight = m_tryDepth = true;
    COneWord* word = (*m_ppWordsArray)->GetAt(w);
    const int o = word->GetOrientation();
    unsigned char* text = nullptr;
    const int len = word->GetOriginalWord(&text);
    if (!cw::IsFlat(o) || text == nullptr)
        return;
    unsigned char* occ = *m_ppOccupyArray;
    const Step d = StepOf(o);
    const CNPoint b = word->GetWordBegin();
    int passes[2];
    if (o == eOrDown)
        passes[0] = eOrRight, passes[1] = eOrDepth;
    else if (o == eOrRight)
        passes[0] = eOrDown, passes[1] = eOrDepth;
    else
        passes[0] = eOrRight, passes[1] = eOrDown;
    unsigned char* candO = CandArray(o);
    const int sizes[3] = {*m_pMaxX, *m_pMaxY, *m_pMaxZ};
    const int axis = d.dx != 0 ? 0 : d.dy != 0 ? 1 : 2;

    // One pass for each of the two directions that can cross this word. Both write the letters, so
    // the second one changes nothing in the occupy array.
    for (const int o2 : passes)
    {
        const Step d2 = StepOf(o2);
        unsigned char* candO2 = CandArray(o2);
        for (int k = 0; k < len; ++k)
        {
            const CNPoint c = Move(b, d, k);
            if (!Inside(c))
                continue;
            const int ci = Linear(c);
            occ[ci] = text[k];
            const CNPoint n1 = Move(c, d2, -1), n2 = Move(c, d2, 1);
            const bool busy1 = Inside(n1) && occ[Linear(n1)] != 0;
            const bool busy2 = Inside(n2) && occ[Linear(n2)] != 0;
            // A word parallel to this one must not run through an occupied neighbour, so that cell
            // is closed for this word's own direction.
            if (busy1)
                candO[Linear(n1)] = 0;
            if (busy2)
                candO[Linear(n2)] = 0;
            candO[ci] = 0;
            // A letter can be crossed only if the cells on both sides of it are free in the
            // crossing direction.
            candO2[ci] = !busy1 && !busy2 ? 1 : 0;
            // Letters on both sides mean that a crossing word already runs through here. A second
            // one right beside it would touch it, so the cells before and after are closed for
            // that direction.
            if (busy1 && busy2)
            {
                const int along = axis == 0 ? c.x : axis == 1 ? c.y : c.z;
                if (along != 0)
                    candO2[Linear(Move(c, d, -1))] = 0;
                if (along != sizes[axis] - 1)
                {
                    candO2[Linear(Move(c, d, 1))] = 0;
                    if (k + 1 < len)
                    {
                        // Skipping the next letter keeps the cell just closed from being opened
                        // again by the assignment above.
                        ++k; // the next letter only goes into the occupy array
                        const CNPoint next = Move(b, d, k);
                        if (Inside(next))
                            occ[Linear(next)] = text[k];
                    }
                }
            }
        }
    }
}

// The counterpart of SetAvailableLetter for Kreuz. A cell with a letter loses all its directions,
// since new words are started through free cells.
void CCNCubewright::SetOccupyArray(int w)
{
    const int n = WordsInArray();
    if (n == 0)
        return;
    if (w < 0 || w >= n)
        w = n - 1;
    COneWord* word = (*m_ppWordsArray)->GetAt(w);
    unsigned char* text = nullptr;
    const int len = word->GetOriginalWord(&text);
    if (text == nullptr)
        return;
    const Step d = StepOf(word->GetOrientation());
    const CNPoint b = word->GetWordBegin();
    for (int k = 0; k < len; ++k)
    {
        const CNPoint c = Move(b, d, k);
        if (!Inside(c))
            continue;
        (*m_ppOccupyArray)[Linear(c)] = text[k];
        m_pDirMask[Linear(c)] = 0;
    }
}

// Closes the cell for the current direction alone; it may still serve in the others.
void CCNCubewright::SetTested(int cell)
{
    if (cell < 0 || cell >= CellCount())
        return;
    if (*m_pType == eTypeKreuz)
    {
        if (m_orientation >= 0 && m_orientation < 26)
            m_pDirMask[cell] &= ~(1 << m_orientation);
        return;
    }
    if (unsigned char* cand = CandArray(m_orientation))
        cand[cell] = 0;
}

void CCNCubewright::ResetAvailableLetter(bool clearSearch)
{
    // The arrays are cleared first and the words entered again in the order of the list, as each
    // entry looks at the letters of those before it.
    ClearLetterArray();
    const int n = WordsInArray();
    for (int i = 0; i < n; ++i)
    {
        if (clearSearch)
        {
            COneWord* w = (*m_ppWordsArray)->GetAt(i);
            w->SetLetterPosInWord(-1);
            w->SetLettersPosInWords(-1);
        }
        if (*m_pType == eTypeKreuz)
            SetOccupyArray(i);
        else
            SetAvailableLetter(i);
    }
}

// Keeps a copy of the fullest grid seen so far. AddWord calls it before it undoes a word, while
// that word is still in the array. With an equal number of words the older copy stays.
bool CCNCubewright::ChangeHistory()
{
    const int n = WordsInArray() - *m_pDumpWordsCount;
    if (m_pBestCW != nullptr && m_pBestCW->WordsCount() >= n)
        return true;
    // Set to null at once, so that a failure further down leaves no pointer to the deleted copy.
    delete m_pBestCW;
    m_pBestCW = nullptr;

    auto snap = std::make_unique<CCW>();
    const int cells = CellCount();
    // Makes a terminated copy with a buffer of its own, so the snapshot does not depend on texts
    // freed later, such as the search word. Null stays null and counts as success.
    const auto copyText = [](const CNStringD& from, CNStringD* to)
    {
        if (from.m_pData == nullptr)
            return true;
        unsigned char* buf = CNAlloc(static_cast<std::size_t>(from.m_nLength) + 1);
        if (buf == nullptr)
            return false;
        std::memcpy(buf, from.m_pData, static_cast<std::size_t>(from.m_nLength));
        buf[from.m_nLength] = 0;
        to->m_pData = buf;
        to->m_nLength = from.m_nLength;
        return true;
    };

    if (*m_ppMarkArray != nullptr && n > 0)
    {
        snap->m_pMarkArray = new bool[static_cast<std::size_t>(n)];
        std::copy(*m_ppMarkArray, *m_ppMarkArray + n, snap->m_pMarkArray);
    }
    snap->m_pOccupyArray = new unsigned char[static_cast<std::size_t>(cells)];
    std::copy(*m_ppOccupyArray, *m_ppOccupyArray + cells, snap->m_pOccupyArray);
    snap->m_type = *m_pType;
    snap->m_lcid = m_pCW->m_lcid;
    snap->m_helpWordIndex = *m_pHelpWordIndex;
    if (!copyText(*m_pTypedLetters, &snap->m_typedLetters) ||
        !copyText(*m_pUsedLetters, &snap->m_usedLetters) ||
        !copyText(*m_pSearchWord, &snap->m_searchWord))
    {
        NoMemory();
        return false;
    }
    snap->m_pWordsArray = new CWordsArray;
    // Copies the real words only; n leaves out the fillers.
    for (int i = 0; i < n; ++i)
    {
        auto copy = std::make_unique<COneWord>(0, nullptr);
        if (!copy->Copy((*m_ppWordsArray)->GetAt(i)))
        {
            NoMemory();
            return false;
        }
        snap->m_pWordsArray->Add(copy.get());
        copy.release();
    }
    snap->m_search = *m_pSearch;
    snap->m_maxX = *m_pMaxX;
    snap->m_maxY = *m_pMaxY;
    snap->m_maxZ = *m_pMaxZ;
    snap->m_dumpWordsCount = *m_pDumpWordsCount;
    // Up to this point the unique_ptr owns the snapshot, so a half-filled one is not stored as the
    // best grid.
    m_pBestCW = snap.release();
    return true;
}

void CCNCubewright::AppendStr(CNStringS* src, CNStringS* dst)
{
    // One byte is kept back for the closing zero. What does not fit is cut off, and a negative
    // source length copies nothing.
    const int room = static_cast<int>(sizeof(dst->m_buf)) - 1 - dst->m_nLength;
    const int n = std::clamp(src->m_nLength, 0, std::max(room, 0));
    std::memcpy(dst->m_buf + dst->m_nLength, src->m_buf, static_cast<std::size_t>(n));
    dst->m_nLength += n;
    dst->m_buf[dst->m_nLength] = 0;
}
