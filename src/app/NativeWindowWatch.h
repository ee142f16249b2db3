#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

// Tells when the system window of a component on the desktop is destroyed from outside. On X11
// any client may destroy any window (`xdotool windowclose` does); JUCE ignores the notice, and
// the program would run on with no window, holding the single-instance handover. The watch
// listens for that notice on an X connection of its own, on the message thread. Elsewhere it
// never fires.
class NativeWindowWatch
{
public:
    NativeWindowWatch (juce::Component& windowOnDesktop, std::function<void()> destroyed);
    ~NativeWindowWatch();

    bool isWatching() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;

    JUCE_DECLARE_NON_COPYABLE (NativeWindowWatch)
};
