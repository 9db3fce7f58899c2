#pragma once

// CPU time of the calling thread: what the render loop itself costs, unaffected by other processes on a
// busy machine and by time the thread spends waiting. The process clock alongside it shows whether a
// plug-in handed work to threads of its own, which the thread clock would not see.

#include <ctime>

namespace ostrel::bench
{

class ThreadCpuClock
{
public:
    static double nowSeconds() noexcept { return read (CLOCK_THREAD_CPUTIME_ID); }

    /** CPU time of all the process's threads together. */
    static double processSeconds() noexcept { return read (CLOCK_PROCESS_CPUTIME_ID); }

private:
    static double read (clockid_t clock) noexcept
    {
        constexpr double nanosecondsPerSecond = 1.0e9;
        timespec time{};
        clock_gettime (clock, &time);
        return (double) time.tv_sec + (double) time.tv_nsec / nanosecondsPerSecond;
    }
};

} // namespace ostrel::bench
