#pragma once

#include "../EditorStatus.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The status line beside the lists, one line level with each row of them: the chosen port, and whether the current map is saved and
// sent, as the core's EditorStatus words them; the full sentences as tooltip and for screen
// readers. It follows the session, and looks at the port list again about once a second, so
// that a port that went away shows before the next send fails.
class StatusLine : public juce::Component,
                   public juce::SettableTooltipClient,
                   private juce::Timer,
                   private SessionListener
{
public:
    explicit StatusLine (EditorSession&);
    ~StatusLine() override;

    // Reads the status again: after each change the session announces, and once a second.
    void refresh();

    // What an edit did, or why nothing changed: shown in place of the two lines for a few
    // seconds, and kept first in the tooltip until the next report.
    void showReport (const juce::String& text);
    const juce::String& getReport() const   { return report; }
    bool isReportShown() const              { return reportShown; }
    static constexpr int reportMilliseconds = 6000;
    const EditorStatus& getStatus() const   { return status; }

    // The panel's label font, on lines as tall as the lists' boxes.
    static constexpr float fontHeight = 15.0f;
    static constexpr int lineHeight = 22;

    void paint (juce::Graphics&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void timerCallback() override;
    void sessionChanged (const SessionChange&) override   { refresh(); }
    void updateDescription();

    EditorSession& session;
    EditorStatus status;
    juce::String report;
    bool reportShown = false;
    juce::uint32 reportTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StatusLine)
};
