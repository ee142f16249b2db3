/*
 * Listens for keys on the surface, where those that the focused button leaves unused arrive. Space
 * clicks that button; a plain arrow key moves the focus to the best-scoring neighbour, measured
 * between button centres. The surface must outlive this object, whose destructor still calls it.
 */
#include "SurfaceKeyboard.h"

SurfaceKeyboard::SurfaceKeyboard (juce::Component& s) : surface (s)
{
    surface.addKeyListener (this);
}

SurfaceKeyboard::~SurfaceKeyboard()
{
    surface.removeKeyListener (this);
}

juce::Button* SurfaceKeyboard::neighbour (const juce::Component& from, int dx, int dy) const
{
    const auto origin = from.getBounds().getCentre();
    juce::Button* best = nullptr;
    int bestScore = std::numeric_limits<int>::max();

    for (auto* child : surface.getChildren())
    {
        auto* button = dynamic_cast<juce::Button*> (child);

        if (button == nullptr || button == &from || ! button->isEnabled() || ! button->isVisible()
             || ! button->getWantsKeyboardFocus())
            continue;

        // One of the two products is zero for each arrow, which leaves the distance ahead in
        // `along` and the sideways distance in `across`. Down from the first knob at (302, 58),
        // the push button at (303, 83) scores 25 + 3 * 1 = 28, and the first layer button at (255,
        // 167) scores 109 + 3 * 47 = 250.
        const auto offset = button->getBounds().getCentre() - origin;
        const auto along = offset.x * dx + offset.y * dy;
        const auto across = std::abs (offset.x * dy) + std::abs (offset.y * dx);

        // Straight ahead beats a shorter step to the side: the rows and columns of the device
        // are not quite aligned, and a user expects Down to stay in the column.
        if (along > 0 && along + 3 * across < bestScore)
        {
            bestScore = along + 3 * across;
            best = button;
        }
    }

    return best;
}

bool SurfaceKeyboard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // Bounds are compared in the surface's coordinates, so the focus has to be on one of its
    // direct children.
    if (focused == nullptr || focused->getParentComponent() != &surface)
        return false;

    if (key.isKeyCode (juce::KeyPress::spaceKey))
    {
        if (auto* button = dynamic_cast<juce::Button*> (focused))
        {
            // The click is delivered later through the message queue, not within this call.
            button->triggerClick();
            return true;
        }

        return false;
    }

    const std::pair<int, juce::Point<int>> arrows[] { { juce::KeyPress::leftKey, { -1, 0 } }, { juce::KeyPress::rightKey, { 1, 0 } },
                                                      { juce::KeyPress::upKey, { 0, -1 } }, { juce::KeyPress::downKey, { 0, 1 } } };

    for (const auto& [code, direction] : arrows)
    {
        if (key.getKeyCode() != code || key.getModifiers().isAnyModifierKeyDown())
            continue;

        if (auto* next = neighbour (*focused, direction.x, direction.y))
            next->grabKeyboardFocus();

        // The arrow counts as used even when nothing lies that way, so at the edge it is not
        // passed on to a parent.
        return true;
    }

    return false;
}
