#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Keeps a port chooser's list in line with the ports while the chooser is open. JUCE 7 reports
// no device changes here, so the list is read again about once a second; the choice that stays
// shown is the core's rule (portchoice::indexAfterRefresh). The list is left alone while its
// popup is open, so the user never picks from items that have moved underneath.
class PortListFollower : private juce::Timer
{
public:
    struct Source
    {
        std::function<juce::StringArray()> readNames;             // the list as the chooser builds it
        std::function<int (const juce::StringArray&)> fallback;   // the item to show when the choice went
        std::function<void()> choiceChanged;                      // after a refresh changed the list
    };

    static constexpr int intervalMs = 1000;

    PortListFollower (juce::ComboBox&, Source);
    ~PortListFollower() override;

    // One look now; what the timer does. True when the list changed.
    bool refreshNow();

private:
    void timerCallback() override   { refreshNow(); }

    juce::ComboBox& box;
    const Source source;

    JUCE_DECLARE_NON_COPYABLE (PortListFollower)
};
