// The generation clock behind the one-second timer: it counts whole seconds
// on a monotonic clock, so the seconds passed to the generator never jump
// when the wall clock passes midnight or is set. Each tick answers the whole
// seconds since the previous one; the remainder carries over to the next.
#pragma once

#include <chrono>
#include <functional>

class CGenerationClock
{
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    explicit CGenerationClock(Now now = [] { return std::chrono::steady_clock::now(); })
        : m_now(std::move(now))
    {
    }

    // Where the time comes from (tests step a clock of their own).
    void SetNow(Now now) { m_now = std::move(now); }

    // A new run: the total goes back to 0.
    void Start()
    {
        m_start = m_last = m_now();
        m_running = true;
        m_frozen = 0;
    }
    // Before a run: nothing counted yet.
    void Reset()
    {
        m_running = false;
        m_frozen = 0;
    }
    // The end of the run: the total stays where it is.
    void Stop()
    {
        if (!m_running)
            return;
        m_frozen = Seconds(m_now() - m_start);
        m_running = false;
    }
    // Whole seconds since the previous tick (or the start).
    int Tick()
    {
        if (!m_running)
            return 0;
        const int seconds = Seconds(m_now() - m_last);
        m_last += std::chrono::seconds(seconds);
        return seconds;
    }
    int TotalSeconds() const { return m_running ? Seconds(m_now() - m_start) : m_frozen; }
    bool IsRunning() const { return m_running; }

private:
    static int Seconds(std::chrono::steady_clock::duration d)
    {
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(d).count();
        return s < 0 ? 0 : static_cast<int>(s);
    }

    Now m_now;
    std::chrono::steady_clock::time_point m_start{};
    std::chrono::steady_clock::time_point m_last{};
    bool m_running = false;
    int m_frozen = 0;
};
