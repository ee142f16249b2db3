/*
 * Runs JUCE's message loop for a set time or until a condition holds, and checks what was
 * dispatched, how often the condition was asked and how long it took. Messages and timer callbacks
 * reach their flags through the loop on the test's own thread, so a flag changes while a wait runs
 * and not between waits. Lower time bounds are tight and the upper one is loose, so a slow machine
 * does not fail the tests.
 */
#include <gtest/gtest.h>
#include "shell/MessageLoopWait.h"
#include <juce_events/juce_events.h>

namespace
{
    double now() { return juce::Time::getMillisecondCounterHiRes(); }

    // A message posted to the loop that sets `flag` when it is dispatched.
    void postSetting (bool& flag)
    {
        // The flag is captured by reference, so the caller has to run the loop before the flag
        // goes out of scope.
        juce::MessageManager::callAsync ([&flag] { flag = true; });
    }

    // The waits run the message loop: what is posted to it is dispatched while they wait.
    TEST (MessageLoopWait, EveryWaitDispatchesWhatIsPosted)
    {
        const std::pair<const char*, std::function<void()>> waits[] {
            { "runFor", [] { messageloop::runFor (20); } },
            { "runUntil", [] { messageloop::runUntil ([] { return false; }, 20, 1); } },
            { "runInSlicesThenSleep", [] { messageloop::runInSlicesThenSleep (30, 10); } },
        };

        for (const auto& [name, wait] : waits)
        {
            bool dispatched = false;
            postSetting (dispatched);
            wait();
            EXPECT_TRUE (dispatched) << name;
        }
    }

    TEST (MessageLoopWait, RunUntilEndsAsSoonAsItsConditionHolds)
    {
        bool replied = false;
        juce::Timer::callAfterDelay (20, [&replied] { replied = true; });

        const auto start = now();
        EXPECT_TRUE (messageloop::runUntil ([&replied] { return replied; }, 5000, 1));
        // The reply is due after about 20 ms. 2000 ms leaves room for a slow machine, yet stays
        // well below the 5000 ms limit, so a wait that ran to its limit would fail here.
        EXPECT_LT (now() - start, 2000.0);
    }

    TEST (MessageLoopWait, RunUntilGivesUpAtItsLimit)
    {
        int asked = 0;
        const auto start = now();
        EXPECT_FALSE (messageloop::runUntil ([&asked] { ++asked; return false; }, 60, 5));
        EXPECT_GE (now() - start, 60.0);
        EXPECT_GE (asked, 2);
    }

    TEST (MessageLoopWait, RunUntilRunsNothingWhenItsConditionAlreadyHolds)
    {
        bool dispatched = false;
        postSetting (dispatched);
        EXPECT_TRUE (messageloop::runUntil ([] { return true; }, 1000, 1));
        EXPECT_FALSE (dispatched);
        // The message is still queued and holds a reference to `dispatched`, so it is dispatched
        // here, before the test ends.
        messageloop::runFor (20);
        EXPECT_TRUE (dispatched);
    }

    // Without a time limit only the condition ends the wait, however long it takes.
    TEST (MessageLoopWait, RunUntilWithoutLimitWaitsForItsCondition)
    {
        int asked = 0;
        // True at the fourth ask alone: one more ask after success would leave the count at 5.
        EXPECT_TRUE (messageloop::runUntil ([&asked] { return ++asked == 4; }, messageloop::noTimeLimit, 10));
        EXPECT_EQ (asked, 4);
    }

    TEST (MessageLoopWait, RunInSlicesThenSleepTakesTheWholeTime)
    {
        // No time at all, then times below, equal to and above the second argument, 100.
        for (int ms : { 0, 40, 100, 250 })
        {
            const auto start = now();
            messageloop::runInSlicesThenSleep (ms, 100);
            EXPECT_GE (now() - start, ms - 1.0) << ms;
        }
    }
}
