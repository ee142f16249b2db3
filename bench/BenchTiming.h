#pragma once

// How every benchmark times its work: milliseconds on a steady clock, an action timed run by
// run, and the median of the runs (the figure the benchmarks print first: one slow run on a busy
// machine does not move it).

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{
    using Clock = std::chrono::steady_clock;

    inline double msSince (Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    }

    // The middle of the values, or the mean of the two middle ones; 0 for none.
    inline double median (std::vector<double> values)
    {
        if (values.empty())
            return 0;

        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    }

    // The milliseconds of each of `runs` calls of action (run), run counting from 0.
    template <typename Action>
    std::vector<double> timeEach (int runs, Action action)
    {
        std::vector<double> each;
        each.reserve ((size_t) std::max (runs, 0));

        for (int run = 0; run < runs; ++run)
        {
            const auto start = Clock::now();
            action (run);
            each.push_back (msSince (start));
        }

        return each;
    }
}
