// Set-up, progress control and the outer run of the generator.
#include "cubewright/cubewright.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

#include "engine.h"

// Carries one generation run from the host's settings to a finished crossword. Create binds a set
// of pointers to the fields of a CCW, and Run then reads the settings, prepares the arrays, fills
// the box by the best-of-tries search or by AddWord, and formats the result. The puzzle's state
// stays in the bound CCW, so binding to the snapshot m_pBestCW switches the later steps to that
// crossword. The callback has to be set before Create, which answers null without one. Pausing and
// the host's countdown reach the run through members that another thread changes meanwhile.
CDocCallBack::~CDocCallBack() = default;

CCNCubewright::CCNCubewright() = default;

// Create clears m_pBestCW before it returns, so a snapshot given to the caller is not deleted
// here.
CCNCubewright::~CCNCubewright()
{
    FreeWorkArrays();
    delete m_pBestCW;
}

void CCNCubewright::SetDocCallBack(CDocCallBack* callBack)
{
    m_pCallBack = callBack;
}

bool CCNCubewright::Memory()
{
    return m_noMemory;
}

void CCNCubewright::NoMemory()
{
    m_noMemory = true;
}

void CCNCubewright::SetPlacementPause(int milliseconds)
{
    m_placementPause = std::max(0, milliseconds);
}

int CCNCubewright::GetPlacementPause() const
{
    return m_placementPause;
}

void CCNCubewright::SetSearchMode(ESearchMode mode)
{
    m_searchMode = mode;
}

CCNCubewright::ESearchMode CCNCubewright::GetSearchMode() const
{
    return m_searchMode;
}

// Zero, negative and NaN values all fail the comparison and become 0, which Run takes as no
// deadline.
void CCNCubewright::SetSearchTime(double seconds)
{
    // Beyond a day the host's limits end a run long before.
    m_searchSeconds = seconds > 0 ? std::min(seconds, 86400.0) : 0;
}

void CCNCubewright::SetTries(int tries)
{
    m_tries = std::max(tries, 0);
}

void CCNCubewright::SetSteps(int steps)
{
    m_steps = steps;
}

int CCNCubewright::GetTriesDone() const
{
    return m_triesDone;
}

int CCNCubewright::GetBestTry() const
{
    return m_bestTry;
}

// ---------------------------------------------------------------------------
// Binding and the whole run

void CCNCubewright::Bind(CCW* cw)
{
    // The arrays are bound by the address of the crossword's own pointers, so an array replaced
    // through them is replaced in the crossword too.
    m_ppMarkArray = cw->GetPointerToMarkArray();
    m_ppOccupyArray = cw->GetPointerToOccupyArray();
    m_pType = cw->GetPointerToCNType();
    m_pHelpWordIndex = cw->GetPointerToHelpWordIndex();
    m_pUsedLetters = cw->GetPointerToUsedLetters();
    m_pTypedLetters = cw->GetPointerToTypedLetters();
    m_pSearchWord = cw->GetPointerToSearchWord();
    m_ppWordsArray = cw->GetPointerToWordsArray();
    m_pSearch = cw->GetPointerToSearch();
    m_pMaxX = cw->GetPointerToMaxX();
    m_pMaxY = cw->GetPointerToMaxY();
    m_pMaxZ = cw->GetPointerToMaxZ();
    m_pDumpWordsCount = cw->GetPointerToDumpWordsCount();
    m_pCW = cw;
}

bool CCNCubewright::BoundPointers() const
{
    return m_ppMarkArray != nullptr && m_ppOccupyArray != nullptr && m_pType != nullptr &&
           m_pHelpWordIndex != nullptr && m_pUsedLetters != nullptr && m_pTypedLetters != nullptr &&
           m_pSearchWord != nullptr && m_ppWordsArray != nullptr && m_pSearch != nullptr &&
           m_pMaxX != nullptr && m_pMaxY != nullptr && m_pMaxZ != nullptr &&
           m_pDumpWordsCount != nullptr && m_pCW != nullptr;
}

// The answer is cw itself, a snapshot in its place, or null. With a returned snapshot the engine
// gives up ownership, yet its pointers stay bound to it until the next Bind.
CCW* CCNCubewright::Create(CCW* cw)
{
    if (cw == nullptr)
        return nullptr;
    Bind(cw);
    if (m_pCallBack == nullptr)
        return nullptr;

    delete m_pBestCW;
    m_pBestCW = nullptr;

    CCW* result = nullptr;
    // A failed allocation that throws ends like one that returned null: the flag is set and the
    // answer is null. Other exceptions pass through.
    try
    {
        result = Run(cw);
    }
    catch (const std::bad_alloc&)
    {
        NoMemory();
        result = nullptr;
    }

    // Run has several early returns and may also throw, so the work arrays are released here
    // whichever way it ended.
    FreeWorkArrays();
    if (m_pBestCW != nullptr && result != m_pBestCW)
    {
        delete m_pBestCW;
        Bind(cw); // never leave the pointers on a deleted snapshot
    }
    m_pBestCW = nullptr;
    return result;
}

CCW* CCNCubewright::Run(CCW* cw)
{
    m_triesDone = 0;
    m_bestTry = 0;
    m_runStart = std::chrono::steady_clock::now();
    m_previewPauses = {};
    // The deadline is fixed before the settings are read and the arrays prepared, so that work
    // counts against the search time. A steady clock keeps changes of the system time out of it.
    m_hasDeadline = m_searchSeconds > 0;
    if (m_hasDeadline)
        m_deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(m_searchSeconds));
    // The settings must be read before they are checked, and checked before PrepareToGen
    // multiplies the sides into array sizes.
    InitValue();
    if (!ValidSettings())
        return nullptr;
    if (StopIt())
        return nullptr; // nothing was prepared, so there is nothing to finish
    if (!PrepareToGen())
        return nullptr;
    // A false from SearchBest ends the run. A false from AddWord does so only when memory ran out;
    // otherwise the words placed so far go on to be formatted.
    if (m_searchMode == eSearchBestOfTries)
    {
        if (!SearchBest())
            return nullptr;
    }
    else if (!AddWord() && m_noMemory)
        return nullptr;

    // The snapshot wins only with strictly more words: 12 against 12 keeps cw. Rebinding has to
    // come before the steps below, since they work on whichever crossword is bound.
    if (m_pBestCW != nullptr && cw->WordsCount() < m_pBestCW->WordsCount())
        Bind(m_pBestCW);
    if (*m_pType == eTypeKreuz)
        RefreshOccupyArray();
    if (!Format())
        return nullptr;
    FreeWorkArrays();
    m_pCW->InitValue();
    return m_pCW;
}

bool CCNCubewright::ValidSettings() const
{
    const auto sideOk = [](int v) { return v >= 1 && v <= kCNMaxSide; };
    const int type = static_cast<int>(*m_pType);
    return sideOk(*m_pMaxX) && sideOk(*m_pMaxY) && sideOk(*m_pMaxZ) && type >= eTypeClassic &&
           type <= eTypeKreuz;
}

// The big time limit is restored here but the ordinary one in PrepareToGen, so preparing again
// restarts only the ordinary limit.
void CCNCubewright::InitValue()
{
    if (m_pType == nullptr || m_pMaxX == nullptr || m_pMaxY == nullptr || m_pMaxZ == nullptr ||
        m_pSearch == nullptr || m_pDumpWordsCount == nullptr)
        return;
    *m_pType = m_pCallBack->GetCWType();
    *m_pSearch = m_pCallBack->UseSearchWord();
    m_sequential = m_pCallBack->IsSequential();
    *m_pMaxX = m_pCallBack->GetCWSize().x;
    *m_pMaxY = m_pCallBack->GetCWSize().y;
    *m_pMaxZ = m_pCallBack->GetCWSize().z;
    m_firstPos = cw::kNoPos;
    m_firstCursor = -1;
    m_estimatedBigTime = m_pCallBack->GetBigTimeLimit();
    m_bigTimeExpired = false;
    *m_pDumpWordsCount = 0;
}

bool CCNCubewright::PrepareToGen()
{
    if (!BoundPointers() || m_pCallBack == nullptr)
        return false;

    m_timeExpired = false;
    m_placedCount = 0;
    m_firstAttempts = 0;
    m_estimatedTime = m_pCallBack->GetTimeLimit();
    m_tryDown = m_tryRight = m_tryDepth = true;
    m_openDirs = -1;
    *m_pSearch = m_pCallBack->UseSearchWord();

    const int X = *m_pMaxX, Y = *m_pMaxY, Z = *m_pMaxZ;
    // X must be strictly the longest side to win, and a tie between Y and Z goes to depth. So 12 x
    // 5 x 5 gives right, 10 x 10 x 1 gives down and 5 x 5 x 5 gives depth.
    if (X > Y && X > Z)
        m_orientation = eOrRight;
    else if (Z < Y)
        m_orientation = eOrDown;
    else
        m_orientation = eOrDepth;
    // The sum is made in 64 bits because a budget near the int limit plus the word's length would
    // overflow; the clamp then brings it back into range.
    const long long budget = static_cast<long long>(m_pCallBack->GetBudget()) +
                             (m_pSearchWord->m_pData != nullptr ? m_pSearchWord->m_nLength : 0);
    m_budget = static_cast<int>(std::clamp<long long>(budget, INT32_MIN, INT32_MAX));
    // This type overrides both choices above: the budget becomes the number of cells, whatever the
    // host gave.
    if (*m_pType == eTypeKreuz)
    {
        m_orientation = eOrLeftDown;
        m_budget = X * Y * Z;
    }
    m_pos = cw::kNoPos;

    // What a crossword handed in still holds from an earlier use would
    // otherwise leak into the new puzzle.
    *m_pHelpWordIndex = -1;
    cw::FreeText(m_pUsedLetters);
    cw::FreeText(m_pTypedLetters);

    // A search word the crossword already holds is kept; the host is asked only when there is
    // none. A null text or a length out of range leaves the word empty without failing the
    // preparation.
    if (*m_pSearch && (m_pSearchWord->m_pData == nullptr || m_pSearchWord->m_nLength <= 0))
    {
        cw::FreeText(m_pSearchWord);
        int length = 0;
        char* text = nullptr;
        m_pCallBack->GetSearchWordText(&length, &text);
        if (length > 0 && length <= cw::kMaxSearchWord && text != nullptr)
        {
            // The extra byte holds the closing zero, which the stored length does not count.
            unsigned char* copy = CNAlloc(static_cast<std::size_t>(length) + 1);
            if (copy == nullptr)
            {
                NoMemory();
                return false;
            }
            std::memcpy(copy, text, static_cast<std::size_t>(length));
            copy[length] = 0;
            m_pSearchWord->m_pData = copy;
            m_pSearchWord->m_nLength = length;
        }
    }

    cw::DeleteWords(m_ppWordsArray);
    *m_ppWordsArray = new (std::nothrow) CWordsArray;
    m_placedTexts.clear();

    // The cast on the first factor makes the whole product std::size_t instead of int.
    const std::size_t cells = static_cast<std::size_t>(X) * Y * Z;
    m_pCandDown.reset(new (std::nothrow) unsigned char[cells]);
    m_pCandRight.reset(new (std::nothrow) unsigned char[cells]);
    m_pCandDepth.reset(new (std::nothrow) unsigned char[cells]);
    m_pDirMask.reset(new (std::nothrow) int[cells]);
    delete[] * m_ppOccupyArray;
    *m_ppOccupyArray = new (std::nothrow) unsigned char[cells];
    delete[] * m_ppMarkArray;
    *m_ppMarkArray = nullptr;

    // The allocations above answer null instead of throwing, so one check covers them all. The
    // occupy pointer is reset after its delete so that the crossword does not keep a dangling
    // address.
    if (*m_ppWordsArray == nullptr || !m_pCandDown || !m_pCandRight || !m_pCandDepth ||
        !m_pDirMask || *m_ppOccupyArray == nullptr)
    {
        NoMemory();
        FreeWorkArrays();
        delete[] * m_ppOccupyArray;
        *m_ppOccupyArray = nullptr;
        return false;
    }
    // The new arrays hold indeterminate values until this call, so it has to come before any cell
    // is read.
    ClearLetterArray();
    return true;
}

void CCNCubewright::FreeWorkArrays()
{
    m_pCandDown.reset();
    m_pCandRight.reset();
    m_pCandDepth.reset();
    m_pDirMask.reset();
}

void CCNCubewright::ConstructL()
{
    if (m_ppWordsArray == nullptr)
        return;
    cw::DeleteWords(m_ppWordsArray);
    *m_ppWordsArray = new (std::nothrow) CWordsArray;
}

void CCNCubewright::ClearLetterArray()
{
    const int n = CellCount();
    if (n <= 0)
        return;
    if (m_pCandDown)
        std::fill_n(m_pCandDown.get(), n, 0);
    if (m_pCandRight)
        std::fill_n(m_pCandRight.get(), n, 0);
    if (m_pCandDepth)
        std::fill_n(m_pCandDepth.get(), n, 0);
    if (m_ppOccupyArray != nullptr && *m_ppOccupyArray != nullptr)
        std::fill_n(*m_ppOccupyArray, n, 0);
    // The masks start at -1, which has every bit set, while the other arrays start at 0.
    if (m_pDirMask)
        std::fill_n(m_pDirMask.get(), n, -1);
}

// ---------------------------------------------------------------------------
// Cells

int CCNCubewright::CellCount() const
{
    if (m_pMaxX == nullptr || m_pMaxY == nullptr || m_pMaxZ == nullptr)
        return 0;
    if (*m_pMaxX <= 0 || *m_pMaxY <= 0 || *m_pMaxZ <= 0)
        return 0;
    return *m_pMaxX * *m_pMaxY * *m_pMaxZ;
}

bool CCNCubewright::Inside(CNPoint p) const
{
    return CellCount() > 0 && p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < *m_pMaxX &&
           p.y < *m_pMaxY && p.z < *m_pMaxZ;
}

// x runs fastest, then y, then z. In a box with X = 4 and Y = 3, cell (1, 2, 1) is 1 + 4 * (2 + 3
// * 1) = 21, and CellOf turns 21 back into (1, 2, 1). Neither checks its range, so callers test
// with Inside first where a point may lie outside.
int CCNCubewright::Linear(CNPoint p) const
{
    return p.x + *m_pMaxX * (p.y + *m_pMaxY * p.z);
}

CNPoint CCNCubewright::CellOf(int index) const
{
    const int X = *m_pMaxX, Y = *m_pMaxY;
    return CNPoint(index % X, (index / X) % Y, index / (X * Y));
}

int CCNCubewright::WordsInArray() const
{
    if (m_ppWordsArray == nullptr || *m_ppWordsArray == nullptr)
        return 0;
    return (*m_ppWordsArray)->GetSize();
}

// A point outside the box reads as 0, the same as an empty cell.
unsigned char CCNCubewright::IsOccupy(CNPoint p)
{
    if (m_ppOccupyArray == nullptr || *m_ppOccupyArray == nullptr || !Inside(p))
        return 0;
    return (*m_ppOccupyArray)[Linear(p)];
}

// -1 means there is no array to count in, as opposed to 0 for no free cell.
int CCNCubewright::GetCountOfFreePos()
{
    if (m_ppOccupyArray == nullptr || *m_ppOccupyArray == nullptr)
        return -1;
    const int n = CellCount();
    return static_cast<int>(std::count(*m_ppOccupyArray, *m_ppOccupyArray + n, 0));
}

int CCNCubewright::FindChar(CNStringD s, unsigned char ch)
{
    return CNFindChar(s, ch);
}

// Steps along the row, wrapping at its ends, to the next occupied cell. The starting cell is
// looked at last, so in an empty row a point inside the box ends where it began.
void CCNCubewright::GetFirstLeftRightPos(CNPoint* p, bool backwards)
{
    if (p == nullptr || m_pMaxX == nullptr || *m_pMaxX <= 0)
        return;
    const int X = *m_pMaxX;
    const int step = backwards ? -1 : 1;
    for (int moved = 0; moved < X; ++moved)
    {
        // The remainder of a negative number is negative in C++, hence the second one: with X = 5,
        // a step back from 0 gives -1, then 4.
        p->x = ((p->x + step) % X + X) % X;
        if (IsOccupy(*p) != 0)
            return;
    }
}

// ---------------------------------------------------------------------------
// Progress control (the user-interface thread calls these while Create runs)

bool CCNCubewright::UpdateTime(int seconds)
{
    if (m_pause || m_pCallBack == nullptr || !m_pCallBack->IsRunning())
        return false;
    // fetch_sub answers the old value, so subtracting again gives what this very tick left. The
    // big limit runs down only while ordinary time remains: a tick from 3 to 2 counts for both,
    // one from 1 to 0 only for the ordinary limit.
    const int left = m_estimatedTime.fetch_sub(seconds) - seconds;
    if (left > 0)
        m_estimatedBigTime.fetch_sub(seconds);
    if (m_estimatedBigTime <= 0)
    {
        m_bigTimeExpired = true;
        m_estimatedBigTime = 0;
    }
    if (m_estimatedTime <= 0)
    {
        m_timeExpired = true;
        m_estimatedTime = 0;
    }
    return false;
}

// Raises the same flag as the host's countdown. A false answer speaks only for the engine's own
// clock, as the countdown may have expired already.
bool CCNCubewright::OutOfTime()
{
    if (!m_hasDeadline || std::chrono::steady_clock::now() < m_deadline)
        return false;
    m_timeExpired = true;
    return true;
}

// False means only that KeepGoing refused. A stop request or the expired big limit ends the wait
// with true, so callers have to check for those themselves.
bool CCNCubewright::WaitWhilePaused()
{
    if (!m_pause)
        return true;
    const auto since = std::chrono::steady_clock::now();
    while (m_pause && !StopIt() && !m_bigTimeExpired)
    {
        if (!m_pCallBack->KeepGoing())
            return false;
        // Paused: wait without spinning a core.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Paused time does not count against the own clock's limit.
    m_deadline += std::chrono::steady_clock::now() - since;
    return true;
}

bool CCNCubewright::StopIt()
{
    return m_pCallBack != nullptr &&
           (m_pCallBack->IsStopRequested() || m_pCallBack->IsCancelRequested());
}

// The stop request lives in the callback, not in the engine, so it has to be cleared there.
void CCNCubewright::SetContinue()
{
    if (m_pCallBack != nullptr)
        m_pCallBack->ClearStop();
}

// While this is set, UpdateTime ignores its ticks, so a pause uses up neither of the host's
// limits.
void CCNCubewright::SetPause(bool pause)
{
    m_pause = pause;
}

bool CCNCubewright::IsPause()
{
    return m_pause;
}

int CCNCubewright::GetEstimatedTime()
{
    return m_estimatedTime;
}

int CCNCubewright::GetEstimatedBigTime()
{
    return m_estimatedBigTime;
}
