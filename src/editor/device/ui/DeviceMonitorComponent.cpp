/*
 * Shows a devicemonitor::Log as a scrolling list, with the port's state above it and Pause, Clear
 * and Copy below. Messages come in through add(), which only extends the log and sets `changed`;
 * update() later brings the list up to date, so a burst of deliveries can share one refresh. The
 * list keeps no copy of the lines: rows are read from the log as they are painted.
 */
#include "DeviceMonitorComponent.h"

namespace
{
    constexpr int margin = 8, rowHeight = 18, buttonWidth = 80, buttonHeight = 26, portHeight = 22;
    const juce::Colour background { 0xffeeeeee }, touchedRow { 0xffd6ecff };
}

DeviceMonitorComponent::DeviceMonitorComponent (EditorSession& s, const DeviceTouchInput& i)
    : session (s), model (s.model()), input (i), log (juce::Time::getMillisecondCounterHiRes())
{
    portLabel.setFont (juce::Font (15.0f));
    portLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible (portLabel);

    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::white);
    list.setTitle ("Messages from the device");
    addAndMakeVisible (list);

    for (auto* b : { &pauseButton, &clearButton, &copyButton })
        addAndMakeVisible (*b);

    pauseButton.onClick = [this]
    {
        log.setPaused (! log.isPaused());
        pauseButton.setButtonText (log.isPaused() ? "Resume" : "Pause");
    };
    // Without `changed` set, update() would return before refreshing the emptied list. Clearing
    // leaves the pause as it is.
    clearButton.onClick = [this] { log.clear(); changed = true; update(); };
    copyButton.onClick = [this] { juce::SystemClipboard::copyTextToClipboard (log.text()); };

    setWantsKeyboardFocus (true);
    setSize (860, 400);
    update();
    startTimer (updateIntervalMs);
    session.addListener (this);
}

DeviceMonitorComponent::~DeviceMonitorComponent()
{
    session.removeListener (this);
}

void DeviceMonitorComponent::sessionChanged (const SessionChange& change)
{
    if (change.has (SessionChange::port))
        update();
}

void DeviceMonitorComponent::add (const juce::Array<juce::MidiMessage>& messages, const SelectionState& before)
{
    // A paused log takes nothing; the list is looked at again either way, which costs nothing.
    log.add (model, before, messages);
    changed = true;
}

bool DeviceMonitorComponent::isFollowingNewest() const
{
    const auto* viewport = list.getViewport();
    const auto* viewed = viewport != nullptr ? viewport->getViewedComponent() : nullptr;

    // One row of slack counts as the end: with 1000 rows of 18 pixels and a view 324 high, any
    // position from 17658 follows, though the very bottom is 17676.
    return viewed == nullptr
        || viewport->getViewPositionY() + viewport->getViewHeight() >= viewed->getHeight() - rowHeight;
}

void DeviceMonitorComponent::update()
{
    portLabel.setText (devicemonitor::portLine (input.getPortName(), input.isListening()), juce::dontSendNotification);

    // The port line above is renewed first, so a lost port shows even when no message has arrived.
    if (! changed)
        return;

    // Whether the newest line was in view is judged before the list grows.
    const bool follow = isFollowingNewest();
    changed = false;
    list.updateContent();

    if (follow && getNumRows() > 0)
        list.scrollToEnsureRowIsOnscreen (getNumRows() - 1);

    // Once the log is full the row count stays at 1000 while every line moves up a row, so the
    // rows have to be redrawn even though their number is the same.
    list.repaint();
}

void DeviceMonitorComponent::resized()
{
    auto area = getLocalBounds().reduced (margin);
    portLabel.setBounds (area.removeFromTop (portHeight));
    area.removeFromTop (margin / 2);

    auto buttons = area.removeFromBottom (buttonHeight);
    area.removeFromBottom (margin);

    for (auto* b : { &pauseButton, &clearButton, &copyButton })
    {
        b->setBounds (buttons.removeFromLeft (buttonWidth));
        buttons.removeFromLeft (margin);
    }

    // The list takes what is left: at the initial 860 by 400 that is 324 pixels in height, exactly
    // 18 rows.
    list.setBounds (area);
}

void DeviceMonitorComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

bool DeviceMonitorComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey && onEscape)
    {
        onEscape();
        return true;
    }

    return false;
}

int DeviceMonitorComponent::getNumRows()
{
    return (int) log.lines().size();
}

void DeviceMonitorComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    // JUCE may ask for a row past the last one, and indexing the deque does no range check.
    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    const auto& line = log.lines()[(size_t) row];

    if (line.selects)
        g.fillAll (touchedRow);

    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, line.selects ? juce::Font::bold : juce::Font::plain));
    g.drawText (line.text(), 6, 0, width - 12, height, juce::Justification::centredLeft, true);
}
