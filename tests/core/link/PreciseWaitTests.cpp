#include <gtest/gtest.h>
#include "link/PreciseWait.h"
#include <chrono>

namespace
{
    // Only the lower bound is a property of the waiter; how close it comes is the benchmark's
    // business, since a loaded machine may always wake a thread late.
    TEST (PreciseWait, NeverReturnsBeforeThePauseHasPassed)
    {
        using Clock = std::chrono::steady_clock;

        for (double ms : { 0.0, 0.05, 0.5, 1.0, 2.0, 1.0, 1.0, 3.5 })
        {
            const auto start = Clock::now();
            precisewait::waitFor (ms);
            const auto waited = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
            EXPECT_GE (waited, ms) << ms;
        }
    }
}
