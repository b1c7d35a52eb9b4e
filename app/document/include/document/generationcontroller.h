// The generation of a new crossword: the worker thread, the run it drives
// and the blocking hand-over of the run's result to the user-interface
// thread. The document owns one and answers the generator through the run
// it holds while the worker is active.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cubewright/cubewright.h"
#include "document/generationrequest.h"
#include "document/generationrun.h"

class CGenerationController
{
public:
    // callBack: what the generator is given (the document); the two calls
    // come on the worker when it starts the generator and when its result
    // waits for the hand-over.
    CGenerationController(CDocCallBack& callBack, std::function<void()> workerStarted,
                          std::function<void()> workerFinished);
    // A run still going is ended, its result dropped, the worker joined.
    ~CGenerationController();
    CGenerationController(const CGenerationController&) = delete;
    CGenerationController& operator=(const CGenerationController&) = delete;

    // The last run goes (its worker ended first).
    void Reset();
    // Starts the worker on a run of request over copies of the two word
    // list columns; false while a run is going or when no thread can start.
    bool Start(const CGenerationRequest& request, const std::vector<std::string>& puzzlewords,
               const std::vector<std::string>& descriptions, uint32_t seed);

    // From the start of a run to the end of its hand-over.
    bool Busy() const;
    // The worker of the last run has not ended yet.
    bool IsActive() const { return m_workerActive.load(); }
    // The run whose answers the generator gets: the current one while its
    // worker is active, else null.
    CGenerationRun* ActiveRun() { return m_run && m_workerActive ? m_run.get() : nullptr; }

    // The hand-over, on the user-interface thread while the worker waits:
    // false when no result waits; otherwise result is the run's crossword
    // (or another, or null), no longer the run's, and FinishHandOver lets
    // the worker end.
    bool TakeResult(CCW*& result);
    void FinishHandOver();

    void RequestStop();
    void SetPause(bool pause);
    bool IsPaused();
    void UpdateTime(int seconds);
    // The words of the last run as it builds its crossword; null before the
    // first run.
    CPreviewChannel* Preview() const { return m_run ? m_run->Preview() : nullptr; }
    // The try the last best-of-tries run kept (from 1); 0 for none.
    int BestTry() const { return m_run ? m_run->m_bestTry.load() : 0; }

private:
    void Worker(CGenerationRun* run);
    void Join();

    CDocCallBack& m_callBack;
    std::function<void()> m_workerStarted;
    std::function<void()> m_workerFinished;
    std::thread m_worker;
    std::unique_ptr<CGenerationRun> m_run; // the current or last run
    std::atomic<bool> m_workerActive{false};
    mutable std::mutex m_handOverLock;
    std::condition_variable m_handOverDone;
    bool m_handOverPending = false;
    CCW* m_handOverResult = nullptr;
};
