#include "TransferWait.h"
#include "../shell/MessageLoopWait.h"

#include <juce_events/juce_events.h>
#include <atomic>

namespace tarvik
{
    namespace
    {
        class Worker : public juce::Thread
        {
        public:
            explicit Worker (const std::function<void()>& w) : juce::Thread ("Transfer"), work (w) {}

            std::atomic<bool> done { false };

        private:
            void run() override
            {
                work();
                done = true;
            }

            const std::function<void()>& work;
        };

        bool mayRunTheMessageLoop()
        {
            auto* manager = juce::MessageManager::getInstanceWithoutCreating();
            return manager == nullptr || manager->isThisTheMessageThread();
        }
    }

    void runBesideTheMessageLoop (const std::function<void()>& work, int sliceMs)
    {
        Worker worker (work);

        if (! worker.startThread())
        {
            work();
            return;
        }

        if (mayRunTheMessageLoop())
            messageloop::runUntil ([&worker] { return worker.done.load(); }, messageloop::noTimeLimit, sliceMs);

        // The work has ended (or this thread may only wait for it): this returns at once, or when
        // the work does, and never breaks it off.
        worker.waitForThreadToExit (-1);
    }
}
