/*
 * Shows two lines about the session, the port above and the map's state below, or a report in
 * their place for a while. refresh asks currentEditorStatus for the present state and runs at
 * construction, on each session change and on a one-second timer; it redraws only when a compared
 * text differs. showReport stores its text and the time, and the timer later takes the report off
 * the display. Both paths rebuild the tooltip and description through updateDescription.
 */
#include "StatusLine.h"

StatusLine::StatusLine (EditorSession& s) : session (s)
{
    setTitle ("Status");
    setInterceptsMouseClicks (true, false);   // for the tooltip
    refresh();
    startTimer (1000);
    session.addListener (this);
}

StatusLine::~StatusLine()
{
    // The session must outlive this component, since it is still called here.
    session.removeListener (this);
}

void StatusLine::timerCallback()
{
    // Unsigned subtraction stays right when the millisecond counter wraps. With a one-second timer
    // the report normally leaves about 6 to 7 seconds after it came.
    if (reportShown && juce::Time::getMillisecondCounter() - reportTime >= (juce::uint32) reportMilliseconds)
    {
        reportShown = false;
        repaint();
    }

    refresh();
}

void StatusLine::showReport (const juce::String& text)
{
    report = text;
    reportShown = true;
    reportTime = juce::Time::getMillisecondCounter();
    updateDescription();
    repaint();

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void StatusLine::updateDescription()
{
    const auto full = report.isEmpty() ? status.description : report + "\n" + status.description;
    setTooltip (full);
    setDescription (full);
}

void StatusLine::refresh()
{
    auto fresh = currentEditorStatus (session);

    if (fresh.portLine == status.portLine && fresh.stateLine == status.stateLine && fresh.description == status.description && fresh.fileName == status.fileName)
        return;

    status = std::move (fresh);
    updateDescription();
    repaint();

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void StatusLine::paint (juce::Graphics& g)
{
    auto area = getLocalBounds();

    // The panel's labels are juce::Label's default font, which the lines share.
    g.setFont (juce::Font (fontHeight));

    if (reportShown)
    {
        g.setColour (juce::Colour (0xff1a4d80));
        g.drawFittedText (report, area, juce::Justification::centredLeft, 3, 0.7f);
        return;
    }

    const auto portArea = area.removeFromTop (lineHeight);
    const auto stateArea = area.removeFromBottom (lineHeight);

    g.setColour (status.portGone ? juce::Colour (0xffb00000) : juce::Colour (0xff333333));
    g.drawFittedText (status.portLine, portArea, juce::Justification::centredLeft, 1, 0.8f);

    // The file's name goes before the state when both fit; the tooltip names the file in full.
    auto stateLine = status.stateLine;

    // The width is measured with the font set above, so setFont has to come first; a name that
    // does not fit is dropped whole rather than squeezing the state.
    if (const auto named = status.fileName + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + status.stateLine;
        status.fileName.isNotEmpty() && g.getCurrentFont().getStringWidthFloat (named) <= (float) stateArea.getWidth())
        stateLine = named;

    g.setColour (status.unsaved ? juce::Colour (0xffb05a00) : juce::Colour (0xff333333));
    g.drawFittedText (stateLine, stateArea, juce::Justification::centredLeft, 1, 0.8f);
}

std::unique_ptr<juce::AccessibilityHandler> StatusLine::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
}
