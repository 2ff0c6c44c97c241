#pragma once

#include <chrono>

#include <time.h>

namespace platform::rtf::detail {

// The processor time the calling thread has spent since it was started: what a piece of work costs,
// whatever else the machine runs meanwhile. A budget read from it gives a loaded machine the same
// pictures as a quiet one, where the wall clock would charge one work the time others took. Start
// and read it on one thread.
class ThreadCpuTimer
{
public:
    ThreadCpuTimer()
        : m_start(now())
    { }

    std::chrono::nanoseconds elapsed() const { return now() - m_start; }

private:
    static std::chrono::nanoseconds now()
    {
        timespec time {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

    std::chrono::nanoseconds m_start;
};

} // namespace platform::rtf::detail
