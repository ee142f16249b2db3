#pragma once

// Pauses of the device stream. A plain millisecond sleep of the thread overshoots by a tenth or
// more, and the stream carries 264 of them; the device only needs each pause to be at least as
// long as asked. So the waiter sleeps until shortly before the deadline and then spins until a
// high-resolution clock says the deadline has passed: never shorter, and as little longer as the
// scheduler allows.
namespace precisewait
{
    // Returns only when at least `milliseconds` have passed since the call; 0 or less returns at once.
    void waitFor (double milliseconds);

    // Waits until the steady clock reaches the deadline (nanoseconds of std::chrono::steady_clock).
    void waitUntil (long long steadyDeadlineNanoseconds);

    long long steadyNowNanoseconds();
}
