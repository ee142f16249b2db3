#include "PreciseWait.h"
#include <chrono>
#include <thread>

#if defined (__linux__)
 #include <sys/prctl.h>
#endif

namespace precisewait
{
namespace
{
    using Clock = std::chrono::steady_clock;

    // How long before the deadline the sleep must end. Measured on Linux: a sleep wakes some
    // 50 µs late even with the thread's timer slack at its minimum, so the last stretch is spun
    // on the clock. The margin is kept short because on a busy machine a thread that spins
    // longer loses its place to other processes more often (margins of 50-100 µs gave the
    // shortest totals, 300 µs and more clearly longer ones). Yielding instead of spinning was
    // worse still: the scheduler hands the core to another process for a whole time slice.
    constexpr auto sleepMargin = std::chrono::microseconds (75);

    // The kernel lets a sleeping thread's timer fire up to its "timer slack" late (50 µs by
    // default) to batch wake-ups. While waiting here the slack is at its minimum; the thread's
    // own setting is restored afterwards.
    struct MinimalTimerSlack
    {
       #if defined (__linux__)
        MinimalTimerSlack() : previous (prctl (PR_GET_TIMERSLACK, 0, 0, 0, 0))
        {
            if (previous > 1)
                prctl (PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
        }

        ~MinimalTimerSlack()
        {
            if (previous > 1)
                prctl (PR_SET_TIMERSLACK, (unsigned long) previous, 0, 0, 0);
        }

        const int previous;
       #endif
    };
}

long long steadyNowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now().time_since_epoch()).count();
}

void waitUntil (long long steadyDeadlineNanoseconds)
{
    const Clock::time_point deadline { std::chrono::duration_cast<Clock::duration> (std::chrono::nanoseconds (steadyDeadlineNanoseconds)) };

    if (deadline - Clock::now() > sleepMargin)
    {
        [[maybe_unused]] const MinimalTimerSlack slack;

        for (auto remaining = deadline - Clock::now(); remaining > sleepMargin; remaining = deadline - Clock::now())
            std::this_thread::sleep_for (remaining - sleepMargin);
    }

    while (Clock::now() < deadline)
    {
        // spin: the deadline is less than the sleep margin away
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
