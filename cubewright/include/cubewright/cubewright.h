// The generation engine: builds a classic crossword, a number crossword, a
// fill-in puzzle or a word search, flat or three-dimensional, from words a
// host supplies one at a time through CDocCallBack.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>

#include "crossword/crossword.h"

#define CUBEWRIGHT_API __attribute__((visibility("default")))

namespace cw
{
class CWordTable;
struct CTry;
} // namespace cw

// The generator's only way to its host (the document). Every slot is called
// from CCNCubewright::Create on the thread that runs it.
class CUBEWRIGHT_API CDocCallBack
{
public:
    virtual ~CDocCallBack();

    // Box size X, Y, Z, each 1 ... kCNMaxSide.
    virtual CNPoint GetCWSize() = 0;
    virtual CNPoint GetReservedPoint() = 0;
    virtual int GetBudget() = 0;
    // Seconds until the search stops, and of the second limit.
    virtual int GetTimeLimit() = 0;
    virtual int GetBigTimeLimit() = 0;
    virtual TCNType GetCWType() = 0;
    // Either answering true ends the search with the words placed so far.
    virtual bool IsStopRequested() = 0;
    virtual bool IsCancelRequested() = 0;
    virtual bool ClearStop() = 0;
    // Time is counted only while this answers true.
    virtual bool IsRunning() = 0;
    virtual bool UseSearchWord() = 0;
    virtual bool IsSequential() = 0;
    virtual void OnSearchWordDropped(int, int) = 0;
    // The search word's length and bytes; the generator copies them.
    virtual void GetSearchWordText(int* length, char** text) = 0;
    // On entry *word holds the template (its length is the longest word
    // acceptable). Moves the source cursor forward to the next word that fits
    // and contains cross and searchLetter (a space matches any letter) and
    // stores it in *word. *searchPos gets the index of the search letter:
    // scanning from the front, the last occurrence seen by the time both
    // letters were found (cross 'A', search letter 'B', "BBA" gives 1). The
    // generator marks that cell. Answers false at the end of the list.
    virtual bool GetNextWord(CNStringS* word, unsigned char cross, unsigned char searchLetter,
                             int* searchPos) = 0;
    // A new buffer (CNAlloc) with the clue of word, owned by the caller, and
    // its length; 0 and *clue untouched when there is none.
    virtual int FindDescription(unsigned char** clue, CNStringS word) = 0;
    // Stores the source cursor into **where.
    virtual void GetWordCursor(int** where) = 0;
    virtual void ResetWordCursor() = 0;
    virtual void SetWordCursor(int cursor) = 0;
    virtual int GetWordCount() = 0;
    // Either answering false aborts the search as out of memory.
    virtual bool KeepGoing() = 0;
    virtual bool CanContinue() = 0;
    // A non-negative random number; reseed asks for a fresh seed first.
    virtual int GetRandom(bool reseed) = 0;
    virtual int GetReservedFlag() = 0;
};

// One generation run. Create runs on a worker thread; UpdateTime, SetPause,
// IsPause, StopIt and the time getters may be called from another thread
// meanwhile.
class CUBEWRIGHT_API CCNCubewright
{
public:
    CCNCubewright();
    virtual ~CCNCubewright();
    CCNCubewright(const CCNCubewright&) = delete;
    CCNCubewright& operator=(const CCNCubewright&) = delete;

    void SetDocCallBack(CDocCallBack* callBack);
    // Fills cw (or a better snapshot of it, which the caller then owns too)
    // and answers it; null without callback or crossword, when the callback
    // reports an impossible size or type, when stopped before preparation
    // and when memory ran out.
    CCW* Create(CCW* cw);
    // Gives the bound crossword a new, empty word array.
    void ConstructL();
    bool Memory();

    // Seconds elapsed since the previous call (user-interface timer).
    bool UpdateTime(int seconds);
    bool StopIt();
    void SetPause(bool pause);
    bool IsPause();
    int GetEstimatedTime();
    int GetEstimatedBigTime();
    // Chooses the help word (a random one for an invalid index) and reveals it.
    void SetWord(int i);
    // Reveals word i as typed in every word that crosses it.
    void SetOriginalWordToTyped(int i);
    void GetFirstLeftRightPos(CNPoint* p, bool backwards);

    // Pause after each placed word, for the live preview; headless runs use 0.
    // The best-of-tries search pauses only while it shows a new best, and
    // for at most a quarter of the run.
    void SetPlacementPause(int milliseconds);
    int GetPlacementPause() const;

    // How the words are placed; set before Create.
    enum ESearchMode
    {
        // Random or sequential search, as the callback's IsSequential says.
        eSearchByCallBack = 0,
        // Best of many tries: randomized constructions on the engine's own
        // copy of the word list, then repair steps that clear a part of the
        // best so far and fill it again, until the time limit, the numbers
        // of tries and steps or a stop; the best one is kept, ranked by
        // keeping the search word, then words, crossings and filled cells
        // (word searches: words, cells covered by words, crossings).
        eSearchBestOfTries = 1
    };
    void SetSearchMode(ESearchMode mode);
    ESearchMode GetSearchMode() const;
    // A time limit on the engine's own monotonic clock, for limits finer than
    // the host's whole-second ticks (all modes); 0 or less: none. Paused time
    // does not count.
    void SetSearchTime(double seconds);
    // Best of many tries: the number of fresh constructions; 0 or less: a
    // few, then repair steps until the time limit or a stop. A number of
    // tries without a number of steps makes no repair steps.
    void SetTries(int tries);
    // Best of many tries: the number of repair steps after the tries; less
    // than 0: as SetTries says. With a number of steps the run is the same
    // for the same seed on any machine (unless a time limit ends it first).
    void SetSteps(int steps);
    // Best of many tries: constructions and repair steps finished so far in
    // this run.
    int GetTriesDone() const;
    // Best of many tries: the number (from 1) of the try the run kept; 0
    // before one was kept.
    int GetBestTry() const;

protected:
    // --- set-up and templates
    void InitValue();
    bool PrepareToGen();
    void NoMemory();
    void ClearLetterArray();
    unsigned char IsOccupy(CNPoint p);
    int GetCountOfFreePos();
    int FindChar(CNStringD s, unsigned char ch);
    bool CreateTemplate(unsigned char* cross);
    bool CreateTemplateWord(unsigned char* cross);
    bool CreateTempForKreuz(unsigned char* cross);

    // --- placement search
    bool AddWord();
    bool SetPositionToCross(CNPoint* P);
    bool SetPositionLetterToCross(CNPoint* P);
    bool GetFreePosition(CNPoint* P);
    bool Word(unsigned char cross, int* C);
    bool IsDuplic(CNStringS w);
    bool GetPosition(int* i, unsigned char cross);
    bool Verify(unsigned char cross);
    bool ShiftTempRightDown(int s);
    bool ShiftTempLeftUp(int s);
    bool ShiftArrays(int s);
    void ShiftHorizontal(int amount);
    void ShiftVertical(int amount);
    void ShiftDepth(int amount);
    void SetFind(int i, int crossings);
    void RefreshSpaceForShift();
    void SetAvailableLetter(int w);
    void SetOccupyArray(int w);
    void SetTested(int cell);
    void ResetAvailableLetter(bool clearSearch);
    bool ChangeHistory();
    void AppendStr(CNStringS* src, CNStringS* dst);

    // --- finishing
    bool Format();
    bool SortArray();
    bool SetLetters();
    void RefreshOccupyArray();
    void SetContinue();

    // --- helpers of this implementation
    CCW* Run(CCW* cw);
    bool ValidSettings() const;
    void Bind(CCW* cw);
    void FreeWorkArrays();
    bool BoundPointers() const;
    int CellCount() const;
    bool Inside(CNPoint p) const;
    int Linear(CNPoint p) const;
    CNPoint CellOf(int index) const;
    int WordsInArray() const;
    bool PlaceWord();
    bool FirstWordPosition();
    int ScanStart(CNPoint P);
    unsigned char* CandArray(int orientation) const;
    bool* TryFlag(int orientation);
    bool SearchWordFallback(bool* restart);
    bool CarriesSearchLetter() const;
    unsigned char SearchLetterOfStep() const;
    bool SaneCandidate(unsigned char searchLetter);
    bool OccupiedAfterShift(CNPoint cell, int s) const;
    bool IsMarkedCell(CNPoint cell) const;
    void ShiftAxis(int axis, int amount);
    void DropIncompleteSearchWord();
    // The own clock: true (and the time expired) once the limit has passed.
    bool OutOfTime();
    // Waits while paused; false when the callback's KeepGoing says no.
    bool WaitWhilePaused();

    // --- best of many tries
    bool SearchBest();
    void PullWords(cw::CWordTable* table);
    // Replays a new best crossword onto the bound crossword as removals and
    // additions, so the preview registered there follows it.
    bool ShowBest(const cw::CWordTable& table, const cw::CTry& best);
    bool FinishBest(const cw::CWordTable& table, const cw::CTry& best, bool searchAsked);

    // The generator's state; the member order is part of the library's
    // published layout. The expiry flags, the pause flag and the two
    // remaining-time counters are written by one thread and polled by the
    // other, hence atomic.
    bool** m_ppMarkArray = nullptr;
    unsigned char** m_ppOccupyArray = nullptr;
    TCNType* m_pType = nullptr;
    int* m_pHelpWordIndex = nullptr;
    CNStringD* m_pUsedLetters = nullptr;
    CNStringD* m_pTypedLetters = nullptr;
    CNStringD* m_pSearchWord = nullptr;
    CWordsArray** m_ppWordsArray = nullptr;
    bool* m_pSearch = nullptr;
    int* m_pMaxX = nullptr;
    int* m_pMaxY = nullptr;
    int* m_pMaxZ = nullptr;
    int* m_pDumpWordsCount = nullptr;
    CCW* m_pCW = nullptr;
    CCW* m_pBestCW = nullptr; // owned until Create answers it
    std::unique_ptr<unsigned char[]> m_pCandDown;
    std::unique_ptr<unsigned char[]> m_pCandRight;
    std::unique_ptr<unsigned char[]> m_pCandDepth;
    std::unique_ptr<int[]> m_pDirMask;
    bool m_tryDown = true;
    bool m_tryRight = true;
    bool m_tryDepth = true;
    int m_openDirs = -1;
    int m_crossIndex = 0;
    int m_searchLetterPos = 0;
    CNStringS m_word{};
    CNStringS m_template{};
    bool m_sequential = false;
    std::atomic<bool> m_timeExpired{false};
    std::atomic<bool> m_bigTimeExpired{false};
    int m_crossings = 0;
    int m_placedCount = 0;
    int m_orientation = eOrDown;
    CNPoint m_pos{-1, -1, -1};
    CNPoint m_firstPos{-1, -1, -1};
    int m_firstCursor = -1;
    int m_budget = 0;
    std::atomic<int> m_estimatedTime{0};
    std::atomic<int> m_estimatedBigTime{0};
    std::atomic<bool> m_pause{false};
    int m_marginLeft = -1;
    int m_marginRight = -1;
    int m_marginTop = -1;
    int m_marginBottom = -1;
    int m_marginBack = -1;
    int m_marginFront = -1;
    CDocCallBack* m_pCallBack = nullptr;
    bool m_noMemory = false;

    // Working state of this implementation, after the published members.
    int m_placementPause = 10; // milliseconds
    int m_firstAttempts = 0;   // random mode: cells tried for the first word
    // Texts of the words in the array, so that a candidate is checked for
    // being placed already without comparing it with every word.
    std::unordered_set<std::string> m_placedTexts;
    ESearchMode m_searchMode = eSearchByCallBack;
    double m_searchSeconds = 0;
    int m_tries = 0;
    int m_steps = -1;
    std::atomic<int> m_triesDone{0};
    std::atomic<int> m_bestTry{0};
    bool m_hasDeadline = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_runStart;
    std::chrono::steady_clock::duration m_previewPauses{}; // slept for the preview this run
};
