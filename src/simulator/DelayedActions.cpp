/*
 * One worker thread sleeps on a condition variable until the front of a queue sorted by due time
 * is ripe, then runs it. The mutex guards both the queue and the stopping flag, and each change to
 * them is followed by a notification.
 */
#include "DelayedActions.h"
#include <algorithm>

namespace simulator
{
DelayedActions::DelayedActions() : worker ([this] { run(); })
{
}

DelayedActions::~DelayedActions()
{
    stop();
}

void DelayedActions::stop()
{
    {
        std::lock_guard<std::mutex> l (lock);
        stopping = true;
        pending.clear();
    }

    changed.notify_all();

    // An action may itself call stop(), and a thread cannot join itself.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
        worker.join();
}

void DelayedActions::after (int milliseconds, std::function<void()> action)
{
    {
        std::lock_guard<std::mutex> l (lock);

        if (stopping)
            return;

        const auto due = Clock::now() + std::chrono::milliseconds (milliseconds);
        // upper_bound places an entry behind those with the same due time, so equal ones run in
        // the order requested.
        const auto later = std::upper_bound (pending.begin(), pending.end(), due,
                                             [] (auto t, const auto& entry) { return t < entry.first; });
        pending.emplace (later, due, std::move (action));
    }

    changed.notify_all();
}

void DelayedActions::run()
{
    std::unique_lock<std::mutex> l (lock);

    while (! stopping)
    {
        if (pending.empty())
        {
            changed.wait (l);
            continue;
        }

        if (Clock::now() < pending.front().first)
        {
            changed.wait_until (l, pending.front().first);
            continue;
        }

        auto action = std::move (pending.front().second);
        pending.pop_front();
        // The action runs unlocked, so it can call after() or stop() without deadlocking on the
        // mutex.
        l.unlock();
        action();
        l.lock();
    }
}
}
