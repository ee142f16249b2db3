#pragma once

namespace tarvik
{
    // libsodium must be initialised once before any of its functions is used; the first call
    // does it, whichever thread makes it. False only when libsodium could not start, and then
    // every signature is refused and nothing is signed: a check that cannot run never passes.
    bool sodiumReady();
}
