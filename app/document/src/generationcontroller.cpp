#include "document/generationcontroller.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// The generator runs at the lowest priority the system gives a thread, so
// the user interface stays responsive; failing to lower it is harmless.
void LowerThreadPriority()
{
    sched_param idle{};
    idle.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

} // namespace

CGenerationController::CGenerationController(CDocCallBack& callBack,
                                             std::function<void()> workerStarted,
                                             std::function<void()> workerFinished)
    : m_callBack(callBack), m_workerStarted(std::move(workerStarted)),
      m_workerFinished(std::move(workerFinished))
{
}

CGenerationController::~CGenerationController()
{
    if (!m_worker.joinable())
        return;
    // Closing while a run is on: end it, take its result without showing
    // it, and wait until the worker has ended.
    if (m_run)
        m_run->m_closing = true;
    {
        std::unique_lock<std::mutex> lock(m_handOverLock);
        m_handOverDone.wait(lock, [this] { return m_handOverPending || !m_workerActive; });
        if (m_handOverPending)
        {
            if (m_run)
                m_run->HandOver(m_handOverResult);
            delete m_handOverResult;
            m_handOverResult = nullptr;
            m_handOverPending = false;
        }
    }
    m_handOverDone.notify_all();
    m_worker.join();
}

void CGenerationController::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CGenerationController::Reset()
{
    Join();
    m_run.reset();
}

bool CGenerationController::Start(const CGenerationRequest& request,
                                  const std::vector<std::string>& puzzlewords,
                                  const std::vector<std::string>& descriptions, uint32_t seed)
{
    if (Busy())
        return false;
    Reset();
    // The worker's own copies: edits of the settings or the word list from
    // here on do not reach the run.
    m_run = std::make_unique<CGenerationRun>(&request.m_settings, puzzlewords, descriptions, seed);
    m_run->m_placementPauseMs = request.m_placementPauseMs;
    m_run->m_lowPriority = request.m_lowPriority;
    m_run->m_searchMode = request.m_searchMode;
    m_run->m_searchSeconds = request.m_searchSeconds;
    m_run->m_tries = request.m_tries;
    m_run->m_steps = request.m_steps;
    m_run->PrepareCrossword();

    // Running from here on, so that no second request slips in before the
    // worker has begun.
    m_run->m_running = true;
    m_workerActive = true;
    try
    {
        m_worker = std::thread(&CGenerationController::Worker, this, m_run.get());
    }
    catch (const std::system_error&)
    {
        m_run->m_running = false;
        m_workerActive = false;
        return false;
    }
    return true;
}

void CGenerationController::Worker(CGenerationRun* run)
{
    if (run->m_lowPriority)
        LowerThreadPriority();
    auto generator = std::make_unique<CCNCubewright>();
    generator->SetDocCallBack(&m_callBack);
    generator->SetPlacementPause(run->m_placementPauseMs);
    generator->SetSearchMode(run->m_searchMode == SEARCH_MODE_BEST
                                 ? CCNCubewright::eSearchBestOfTries
                                 : CCNCubewright::eSearchByCallBack);
    generator->SetSearchTime(run->m_searchSeconds);
    generator->SetTries(run->m_tries);
    generator->SetSteps(run->m_steps);
    run->SetGenerator(generator.get());

    run->m_running = true;
    run->ClearStop();
    m_workerStarted();
    CCW* result = nullptr;
    try
    {
        result = generator->Create(run->Crossword());
        run->m_bestTry = generator->GetBestTry();
    }
    catch (const std::exception&)
    {
        result = nullptr; // an engine failure is an empty result, not the end of the program
    }

    // The synchronous hand-over: wait until the user-interface thread has
    // taken the crossword over. The run ends and the result waits in one
    // step, so Busy() never finds neither.
    {
        std::unique_lock<std::mutex> lock(m_handOverLock);
        run->m_running = false;
        m_handOverResult = result;
        m_handOverPending = true;
        lock.unlock();
        m_handOverDone.notify_all(); // a closing document may be waiting for it
        m_workerFinished();
        lock.lock();
        m_handOverDone.wait(lock, [this] { return !m_handOverPending; });
    }

    run->SetGenerator(nullptr); // a late timer tick finds no generator
    generator.reset();
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        m_workerActive = false;
    }
    m_handOverDone.notify_all();
}

bool CGenerationController::Busy() const
{
    // running, or the result waits to be taken over
    std::lock_guard<std::mutex> lock(m_handOverLock);
    return (m_run && m_run->m_running) || m_handOverPending;
}

bool CGenerationController::TakeResult(CCW*& result)
{
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        if (!m_handOverPending)
            return false;
        result = m_handOverResult;
    }
    // The worker waits: the crossword leaves the run and the preview channel.
    if (m_run)
        m_run->HandOver(result);
    return true;
}

void CGenerationController::FinishHandOver()
{
    {
        std::lock_guard<std::mutex> lock(m_handOverLock);
        m_handOverResult = nullptr;
        m_handOverPending = false;
    }
    m_handOverDone.notify_all();
}

void CGenerationController::RequestStop()
{
    if (m_run)
        m_run->m_stop = true;
}

void CGenerationController::SetPause(bool pause)
{
    if (m_run)
        m_run->SetPause(pause);
}

bool CGenerationController::IsPaused()
{
    return m_run && m_run->IsPause();
}

void CGenerationController::UpdateTime(int seconds)
{
    if (m_run)
        m_run->UpdateTime(seconds);
}
