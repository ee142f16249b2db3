#pragma once

#include "HttpsRequest.h"

namespace tarvik
{
    // The Location of a redirect that JUCE's client does not show. On curl, JUCE keeps no status
    // line with the headers it received, yet its header parser skips the first line as if it were
    // one: a Location sent first after the status is lost. This asks the address once more, for
    // the redirect's head alone, and gives that Location (empty when there is none, or on any
    // failure). The request stays on https, gives up after timeoutMs and ends early once progress
    // is cancelled or broken off. Other clients show every header: there it gives nothing.
    juce::String locationHiddenByTheClient (const juce::URL& address, int timeoutMs, const DownloadProgress& progress);
}
