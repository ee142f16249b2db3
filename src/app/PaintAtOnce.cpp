// On X11, JUCE's display connection and X11 entry points, to flush the drawing (elsewhere the
// flag does nothing).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "PaintAtOnce.h"

void paintAtOnce (juce::Component& window)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return;

    peer->performAnyPendingRepaintsNow();

   #if JUCE_LINUX || JUCE_BSD
    // JUCE leaves the drawing in Xlib's output buffer until its next call into X, which may be
    // the next vertical-blank tick: the Expose that would wake it was read during the paint.
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
   #endif
}
