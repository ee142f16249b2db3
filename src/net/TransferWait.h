#pragma once

#include <functional>

namespace tarvik
{
    // Runs `work` on a thread of its own and returns once it has ended. A caller on the message
    // thread (or one with no message thread yet, such as a command) runs the message loop
    // meanwhile in slices of sliceMs, so that every window goes on painting and answering keys
    // however long the work takes; any other caller just waits. The work itself must end: the
    // transfers it makes are bounded by their own limits (HttpsRequest.h).
    void runBesideTheMessageLoop (const std::function<void()>& work, int sliceMs);
}
