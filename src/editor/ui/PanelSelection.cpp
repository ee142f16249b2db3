#include "PanelSelection.h"
#include <algorithm>

PanelSelection::PanelSelection (juce::Component& p, MixerSection& s, EditorSession& es)
    : panel (p), surface (s), session (es), selection (es.selection()),
      mapHas ([&es] (int n) { return getControl (es.model().getCurrentMap(), n).isValid(); })
{
}

void PanelSelection::forEachButton (const std::function<void (MappableButton&)>& action)
{
    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child))
            action (*button);
}

MappableButton* PanelSelection::selectedButton()
{
    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child))
            if (button->getControlNumber() != 0 && button->getControlNumber() == selection.selectedControl)
                return button;

    return nullptr;
}

void PanelSelection::select (MappableButton& clicked)
{
    // By its place: a button whose control the map lacks still moves the layer's, bank's or jog
    // side's position, and its lists show that control.
    const auto click = clickOnSurface (selection, clicked.getPlaceNumber(), mapHas);

    // The surface binds its groups from the session's state: the new one is in place first, and
    // announced once the buttons show it.
    selection = click.state;

    for (auto group : click.rebind)
        bindGroup (group);

    forEachButton ([&click] (MappableButton& b)
    {
        const auto id = b.getControlNumber();
        b.setToggleState (id != 0 && std::find (click.lit.begin(), click.lit.end(), id) != click.lit.end(),
                          juce::dontSendNotification);
    });

    // Lit by their places, not by their ids: a control the loaded map lacks leaves its button
    // bound to nothing (id 0), and it still lights as the one selected.
    if (click.bothJogButtonsLit)
        for (int side : { 0, 1 })
            surface.jogButton (side).setToggleState (true, juce::dontSendNotification);

    auto& selected = buttonSelectedBy (click.selectedButton, clicked);
    selected.setToggleState (true, juce::dontSendNotification);

    // Only a component on the screen can take the focus (a panel being tested headless is not),
    // and only from the panel's own window: a touch on the device while the user types in
    // another window (the Device Monitor) must not send the next key, Escape say, to the panel.
    if (click.selectedTakesFocus && selected.isShowing() && focusIsInThisWindow())
        selected.grabKeyboardFocus();

    // A control the map lacks is selected for no edit, but its lists show what it sends rather
    // than keep the previous control's.
    auto listed = session.listedControl();

    if (auto* button = selectedButton())
        listed = button->getPlaceNumber();
    else if (isControlId (selected.getPlaceNumber()))
        listed = selected.getPlaceNumber();

    session.select (click.state, listed);
}

bool PanelSelection::focusIsInThisWindow() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* window = panel.getTopLevelComponent();
    return focused == nullptr || focused == window || window->isParentOf (focused);
}

void PanelSelection::bindGroup (SurfaceGroup group)
{
    switch (group)
    {
        case SurfaceGroup::channelButtons:  surface.bindChannelButtons(); break;
        case SurfaceGroup::knobs:           surface.bindKnobButtons(); break;
        case SurfaceGroup::jogButtons:      surface.bindJogButtons(); break;
        case SurfaceGroup::navigationButtons:
        case SurfaceGroup::transportButtons:
        case SurfaceGroup::sideButtons:
        case SurfaceGroup::ownButtons:
        case SurfaceGroup::offSurface:
        default:                            break;
    }
}

MappableButton& PanelSelection::buttonSelectedBy (SelectedButton which, MappableButton& clicked)
{
    switch (which)
    {
        case SelectedButton::channelButton:  return surface.channelButton (selection.channelPosition);
        case SelectedButton::knobButton:     return surface.knobButton (selection.knobPosition);
        case SelectedButton::jogButton:      return surface.jogButton (selection.jogSide);
        case SelectedButton::clicked:
        default:                             return clicked;
    }
}

void PanelSelection::show (const SelectionState& state)
{
    // The groups are bound for the new layer, bank and jog mode first, so that a button stands
    // for the control; its click then does everything a user's click does.
    selection = state;
    surface.bindChannelButtons();
    surface.bindKnobButtons();
    surface.bindJogButtons();

    if (auto* button = selectedButton())
        select (*button);
    else
        session.select (state, session.listedControl());
}

MappableButton* PanelSelection::buttonAtPlaceOf (int n)
{
    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<MappableButton*> (child); button != nullptr && button->getPlaceNumber() == n)
            return button;

    return nullptr;
}

void PanelSelection::goTo (int n)
{
    show (clickOnSurface (selection, n, mapHas).state);
    auto* button = selectedButton();

    // A control the map lacks has no button bound to it: its place is selected as a click there
    // selects it, so that its lists show rather than the previous control's.
    if (button == nullptr && isControlId (n) && (button = buttonAtPlaceOf (n)) != nullptr)
        select (*button);

    if (button != nullptr && button->isShowing())
        button->grabKeyboardFocus();
}

void PanelSelection::reselect()
{
    if (auto* button = selectedButton())
        select (*button);
    else
        forEachButton ([] (MappableButton& b) { b.setToggleState (false, juce::dontSendNotification); });
}
