#pragma once

#include "../EditorStatus.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The status line in the command row: the chosen port, and whether the current map is saved and
// sent, as the core's EditorStatus words them; the full sentences as tooltip and for screen
// readers. It looks at the port list again about once a second, so that a port that went away
// shows before the next send fails.
class StatusLine : public juce::Component,
                   public juce::SettableTooltipClient,
                   private juce::Timer
{
public:
    explicit StatusLine (const EditorSession&);
    ~StatusLine() override;

    // Reads the status again; the panel calls it after each action.
    void refresh();
    const EditorStatus& getStatus() const   { return status; }

    void paint (juce::Graphics&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void timerCallback() override;

    const EditorSession& session;
    EditorStatus status;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusLine)
};
