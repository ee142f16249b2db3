/*
 * Probes for Wine once, at construction, and starts the timer only then; each tick flushes the
 * peers that exist at that moment.
 */
#include "WineRepaints.h"

#if JUCE_WINDOWS
 #include <windows.h>
#endif

bool WineRepaints::runningUnderWine()
{
   #if JUCE_WINDOWS
    if (const auto ntdll = GetModuleHandleW (L"ntdll.dll"))
        return GetProcAddress (ntdll, "wine_get_version") != nullptr;
   #endif
    return false;
}

WineRepaints::WineRepaints()
{
    if (runningUnderWine())
        startTimerHz (60);
}

WineRepaints::~WineRepaints()
{
    stopTimer();
}

void WineRepaints::timerCallback()
{
    // Counting down keeps the index usable if a repaint removes a window.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            peer->performAnyPendingRepaintsNow();
}
