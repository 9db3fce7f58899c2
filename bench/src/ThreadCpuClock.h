#pragma once

// CPU time of the calling thread: what the render loop itself costs, unaffected by other processes on a
// busy machine and by time the thread spends waiting. Both hosted plug-ins render on the calling thread.

#include <ctime>

namespace ostrel::bench
{

class ThreadCpuClock
{
public:
    static double nowSeconds() noexcept
    {
        constexpr double nanosecondsPerSecond = 1.0e9;
        timespec time{};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
        return (double) time.tv_sec + (double) time.tv_nsec / nanosecondsPerSecond;
    }
};

} // namespace ostrel::bench
