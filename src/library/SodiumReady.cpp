#include "SodiumReady.h"
#include <sodium.h>

namespace tarvik
{
    bool sodiumReady()
    {
        // A function-local static is initialised once, and other threads wait for it.
        static const bool ready = sodium_init() >= 0;
        return ready;
    }
}
