#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace simulator
{
    // Runs actions on a thread of its own after a delay, the way hardware changes its state a
    // moment after it was asked to, without holding up the sender. Pending actions are dropped
    // when the object goes.
    class DelayedActions
    {
    public:
        DelayedActions();
        ~DelayedActions();

        void after (int milliseconds, std::function<void()>);

        // Waits for an action in progress and drops the rest; later requests are ignored.
        void stop();

    private:
        using Clock = std::chrono::steady_clock;

        void run();

        std::mutex lock;
        std::condition_variable changed;
        std::deque<std::pair<Clock::time_point, std::function<void()>>> pending;
        bool stopping = false;
        std::thread worker;
    };
}
