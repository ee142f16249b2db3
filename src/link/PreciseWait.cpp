#include "PreciseWait.h"
#include <chrono>
#include <thread>

namespace precisewait
{
namespace
{
    using Clock = std::chrono::steady_clock;

    // How long before the deadline the coarse sleep must end. A sleep of the thread wakes some
    // tens of microseconds late on an idle machine and more on a busy one; the rest is yielded
    // away, which costs CPU only for this short tail.
    constexpr auto sleepMargin = std::chrono::microseconds (300);
}

long long steadyNowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now().time_since_epoch()).count();
}

void waitUntil (long long steadyDeadlineNanoseconds)
{
    const Clock::time_point deadline { std::chrono::duration_cast<Clock::duration> (std::chrono::nanoseconds (steadyDeadlineNanoseconds)) };

    for (;;)
    {
        const auto now = Clock::now();

        if (now >= deadline)
            return;

        const auto remaining = deadline - now;

        if (remaining > sleepMargin)
            std::this_thread::sleep_for (remaining - sleepMargin);
        else
            std::this_thread::yield();
    }
}

void waitFor (double milliseconds)
{
    if (! (milliseconds > 0.0))
        return;

    // Rounded up, so that the wait is never a fraction of a nanosecond short.
    const auto nanoseconds = (long long) (milliseconds * 1.0e6 + 0.999);
    waitUntil (steadyNowNanoseconds() + nanoseconds);
}
}
