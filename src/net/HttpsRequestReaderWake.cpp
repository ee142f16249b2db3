/*
 * Interrupts another thread's blocking wait with a signal: the thread hands out its own handle
 * through thisThread(), and another passes that handle to wake(). Builds without curl on Linux or
 * BSD do nothing.
 */
#include "HttpsRequestReaderWake.h"
#include <juce_core/juce_core.h>

#if (JUCE_LINUX || JUCE_BSD) && JUCE_USE_CURL
 #include <pthread.h>
 #include <signal.h>

namespace tarvik::readerwake
{
namespace
{
    void doNothing (int) {}

    // A real-time signal nobody else in the program uses, its handler installed once, without
    // SA_RESTART.
    int wakeSignal()
    {
        static const int number = []
        {
            const int signal = SIGRTMIN + 4;
            struct sigaction action {};
            action.sa_handler = doNothing;
            sigemptyset (&action.sa_mask);
            action.sa_flags = 0;
            sigaction (signal, &action, nullptr);
            return signal;
        }();

        return number;
    }
}

void* thisThread()
{
    // Installs the handler before the handle is given out: by default, an unhandled real-time
    // signal would end the whole process.
    wakeSignal();
    return reinterpret_cast<void*> (pthread_self());
}

void wake (void* thread)
{
    if (thread != nullptr)
        pthread_kill (reinterpret_cast<pthread_t> (thread), wakeSignal());
}
}

#else

namespace tarvik::readerwake
{
void* thisThread()      { return nullptr; }
void wake (void*)       {}
}

#endif
