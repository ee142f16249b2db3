#include "EditorZoom.h"
#include "../../model/OrvPlus.h"

namespace
{
    const juce::Displays::Display* displayOf (const juce::Component& window)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();

        if (auto* display = displays.getDisplayForRect (window.getScreenBounds()))
            return display;

        return displays.getPrimaryDisplay();
    }

    // The window manager's frame, which does not zoom: JUCE's peer gives it in the pixels of the
    // screen at 100 % (the screen's own divided by the system's scale).
    juce::BorderSize<int> frameOf (juce::ResizableWindow& window)
    {
        if (auto* peer = window.getPeer())
            if (const auto frame = peer->getFrameSizeIfPresent())
                return *frame;

        return {};
    }
}

EditorZoom::EditorZoom (juce::Component& p, OrvPlus& m, StatusLine& s)
    : panel (p), model (m), statusLine (s)
{
}

int EditorZoom::current()
{
    return juce::roundToInt (juce::Desktop::getInstance().getGlobalScaleFactor() * 100.0f);
}

void EditorZoom::applyAtStart()
{
    if (windowOnDesktop() == nullptr)
        return;

    const auto kept = model.preferences().keptZoom();
    auto wanted = zoom::normal;

    if (kept.has_value() && zoom::isStep (*kept))
        wanted = *kept;
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        wanted = zoom::nearestStep (display->scale / juce::Desktop::getInstance().getGlobalScaleFactor());

    if (const auto fitted = apply (wanted); fitted != wanted)
        statusLine.showReport (zoom::doesNotFitText (wanted, fitted));
}

CommandActions EditorZoom::commandActions()
{
    return { { EditorCommand::zoomIn, [this] { zoomIn(); } },
             { EditorCommand::zoomOut, [this] { zoomOut(); } },
             { EditorCommand::zoomNormal, [this] { zoomNormal(); } } };
}

void EditorZoom::zoomIn()       { choose (zoom::nextStep (current())); }
void EditorZoom::zoomOut()      { choose (zoom::previousStep (current())); }
void EditorZoom::zoomNormal()   { choose (zoom::normal); }

void EditorZoom::choose (int percent)
{
    // A panel that is not the content of a window on the screen has nothing to zoom.
    if (windowOnDesktop() == nullptr)
        return;

    const auto fitted = apply (percent);
    model.preferences().keepZoom (fitted);
    statusLine.showReport (fitted == percent ? zoom::changedText (fitted) : zoom::doesNotFitText (percent, fitted));
}

juce::ResizableWindow* EditorZoom::windowOnDesktop() const
{
    auto* window = dynamic_cast<juce::ResizableWindow*> (panel.getTopLevelComponent());

    if (window == nullptr || window->getPeer() == nullptr || window->getContentComponent() != &panel)
        return nullptr;

    return window;
}

zoom::ScreenRoom EditorZoom::screenRoom (juce::ResizableWindow& window) const
{
    zoom::ScreenRoom room;
    const auto* display = displayOf (window);

    if (display == nullptr)
        return room;

    // Everything in the screen's own pixels: the display's scale holds the system's and the zoom.
    const auto global = (double) juce::Desktop::getInstance().getGlobalScaleFactor();
    const auto system = display->scale / global;
    const auto toScreen = [] (int length, double scale) { return (int) std::ceil (length * scale); };

    // The window's own size at 100 % around the panel (nothing more with the system's title bar).
    const auto windowWidth = panel.getWidth() + window.getWidth() - window.getContentComponent()->getWidth();
    const auto windowHeight = panel.getHeight() + window.getHeight() - window.getContentComponent()->getHeight();
    room.contentAtNormal = { toScreen (windowWidth, system), toScreen (windowHeight, system) };

    const auto frame = frameOf (window);
    room.frame = { toScreen (frame.getLeftAndRight(), system), toScreen (frame.getTopAndBottom(), system) };
    room.available = { (int) std::floor (display->userArea.getWidth() * display->scale),
                       (int) std::floor (display->userArea.getHeight() * display->scale) };
    return room;
}

int EditorZoom::apply (int wanted)
{
    auto* window = windowOnDesktop();
    jassert (window != nullptr);

    const auto fitted = zoom::fittingStep (wanted, screenRoom (*window));
    const auto panelWidth = panel.getWidth(), panelHeight = panel.getHeight();

    // JUCE keeps each window's size in the screen's pixels through the change (the panel would
    // shrink to half at 200 %): the window is given the panel's size again, now zoomed.
    juce::Desktop::getInstance().setGlobalScaleFactor ((float) fitted / 100.0f);
    window->setContentComponentSize (panelWidth, panelHeight);

    if (const auto* display = displayOf (*window))
    {
        const auto global = juce::Desktop::getInstance().getGlobalScaleFactor();
        const auto frame = frameOf (*window).multipliedBy (1.0 / global);
        const auto inside = frame.subtractedFrom (display->userArea);
        window->setBounds (window->getBounds().constrainedWithin (inside));
    }

    return fitted;
}
