#include "EditorPanel.h"
#include "MaporaImages.h"
#include "../edits/ui/LabelledBox.h"
#include "../../surface/ui/SurfaceFrame.h"

ContentComponent::ContentComponent (EditorSession& s)
    : session (s), model (s.model()), selection (s.selection()),
      protocolBox (ChooserItems::familyChooser (model)), modeBox (ChooserItems::modeChooser (model)),
      mckBox (ChooserItems::dawReferenceChooser (model)),
      logo (juce::ImageCache::getFromMemory (MaporaImages::TarvikLogo_png, MaporaImages::TarvikLogo_pngSize)),
      title (juce::ImageCache::getFromMemory (MaporaImages::zvx_png, MaporaImages::zvx_pngSize)),
      surface (model, selection)
{
    tooltipWindow.setMillisecondsBeforeTipAppears (0);
    addWidgets();

    // The focus is always on one of the panel's widgets (the surface at start), never on the panel
    // itself: from there Tab, the arrows and Space work, and the panel's own keys reach it too.
    setWantsKeyboardFocus (false);

    model.updateProtocolFlag();
    stabilize_controls();
    setSize (701, 676);
    session.addListener (this);
}

ContentComponent::~ContentComponent()
{
    session.removeListener (this);
}

void ContentComponent::sessionChanged (const SessionChange& change)
{
    if (change.has (SessionChange::history))
        showHistoryStep();
    else if (change.has (SessionChange::protocol | SessionChange::map))
        stabilize_controls();
}

void ContentComponent::addWidgets()
{
    addAndMakeVisible (surface);

    for (auto [label, box] : { std::pair<juce::Label*, juce::ComboBox*> { &protocolLabel, &protocolBox },
                               { &modeLabel, &modeBox }, { &mckLabel, &mckBox } })
        addLabelledBox (*this, *label, *box, *this);

    // The DAW reference takes no part in editing: a loaded map keeps whatever it brings.
    mckLabel.setVisible (false);
    mckBox.setVisible (false);
    addAndMakeVisible (lists);
    addAndMakeVisible (commandRow);

    protocolLabel.setText ("Control Protocol", juce::dontSendNotification);
    modeLabel.setText ("Control Mode", juce::dontSendNotification);
    mckLabel.setText ("MCP Reference", juce::dontSendNotification);

    // In the command row's free space between Firmware Upgrade and Connect.
    addAndMakeVisible (statusLine);
    setAccessibleTitles();

    for (auto* child : surface.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->addListener (this);
}

void ContentComponent::paint (juce::Graphics& g)
{
    SurfaceFrame::paintPanelBackground (g, getWidth());

    logo.draw (g, logoArea());
    title.draw (g, titleArea());

    if (aboutHover)
    {
        const juce::Rectangle<float> hint (mousePosition.x, mousePosition.y - 10.0f, 51.8f, 20.0f);
        g.setColour (juce::Colour (0xdfffffff));
        g.fillRoundedRectangle (hint, 5.0f);
        g.setColour (juce::Colours::black);
        g.drawText ("About..", (int) hint.getX(), (int) hint.getY(), (int) hint.getWidth(), (int) hint.getHeight(),
                    juce::Justification::centred, true);
    }
}

void ContentComponent::focusHome()
{
    if (! isShowing())
        return;

    if (auto* button = selectedButton(); button != nullptr && button->isShowing())
    {
        button->grabKeyboardFocus();
        return;
    }

    // The surface's first button in Tab order.
    if (auto traverser = surface.createKeyboardFocusTraverser())
        if (auto* first = traverser->getDefaultComponent (&surface))
            first->grabKeyboardFocus();
}

juce::Rectangle<int> ContentComponent::logoArea()
{
    // The logo image is 312 x 100, drawn at a quarter of its size at 100 %.
    return { 34, 24, 312 / 4, 100 / 4 };
}

juce::Rectangle<int> ContentComponent::titleArea()
{
    // The title image is 860 x 80, drawn at half its size at 100 %, a little right of centre.
    return { (701 - 860 / 2) / 2 + 30, 29, 860 / 2, 80 / 2 };
}

void ContentComponent::mouseMove (const juce::MouseEvent& e)
{
    mousePosition = e.position;
    aboutHover = logoArea().toFloat().contains (mousePosition);
    repaint();
}

void ContentComponent::mouseExit (const juce::MouseEvent&)
{
    aboutHover = false;
    repaint();
}

void ContentComponent::mouseDown (const juce::MouseEvent& e)
{
    if (! logoArea().toFloat().contains (e.position))
        return;

    aboutHover = false;
    repaint();
    commands.run (EditorCommand::about);
}

void ContentComponent::resized()
{
    const auto h = getHeight();
    surface.setBounds (0, SurfaceFrame::top, SurfaceFrame::width, SurfaceFrame::height);

    const auto place = [] (juce::Label& label, juce::Component& box, int x, int y, int width)
    {
        box.setBounds (x, y, width, 22);
        label.setBounds (x, y - 18, width, 22);
    };

    place (protocolLabel, protocolBox, 50, h - 95, 110);
    place (modeLabel, modeBox, 168, h - 95, 140);
    place (mckLabel, mckBox, 316, h - 95, 200);
    lists.setBounds (ValueListsPanel::boundsInPanel (h));

    commandRow.setBounds (CommandRow::boundsInPanel (h));
    // Right of the lists, clear of the panel's rounded plate above and the command row below:
    // its two lines level with the two rows of boxes, at the labels' font.
    const auto statusX = 316 + 200 + 8;
    statusLine.setBounds (statusX, h - 95, getWidth() - 12 - statusX, 57);
}

void ContentComponent::stabilize_controls()
{
    showProtocolWidgets();
    surface.refreshControls();
}

void ContentComponent::showProtocolWidgets()
{
    const auto p = model.getProtocol();
    modeBox.setSelectedItemIndex (familyIndex (p), juce::dontSendNotification);
    protocolBox.setEnabled (isUserDefined (p));
    protocolBox.setSelectedId (model.getProtocolFlag() + 1, juce::dontSendNotification);
}

void ContentComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &protocolBox)
        session.chooseFamily (protocolBox.getSelectedItemIndex());
    else if (box == &modeBox)
        session.chooseMode (modeBox.getSelectedItemIndex());
}

void ContentComponent::showHistoryStep()
{
    // As stabilize_controls, but the map stays exactly as the step holds it: the buttons are
    // bound again (its nodes are new) without rewriting it from the tables, and the step's
    // control is selected as a click on it would select it.
    showProtocolWidgets();
    surface.bindAllButtons();
    surfaceSelection.reselect();
}

void ContentComponent::setAccessibleTitles()
{
    protocolBox.setTitle ("Control Protocol");
    modeBox.setTitle ("Control Mode");
    mckBox.setTitle ("MCP Reference");
}

void ContentComponent::buttonClicked (juce::Button* button)
{
    if (auto* clicked = dynamic_cast<MappableButton*> (button))
    {
        surfaceSelection.select (*clicked);

        // A right-click selects as any click does, then opens the control's menu.
        if (clicked->isPopupMenuClick() && isControlId (clicked->getControlNumber()))
            commands.run (EditorCommand::controlMenu);
    }
}

bool ContentComponent::keyPressed (const juce::KeyPress& key)
{
    // A list's popup is open inside the panel: every key is the popup's, none is the panel's.
    if (isCurrentlyBlockedByAnotherModalComponent())
        return true;

    commands.keyPressed (key);

    // Never consumed: the window still sees every key (Escape quits it).
    return false;
}

bool ContentComponent::keyStateChanged (bool isKeyDown)
{
    // The Menu key reaches JUCE only as a change of key state: once per press, however long held.
    const auto down = isKeyDown && juce::KeyPress::isKeyCurrentlyDown (menuKeyCode());

    if (down && ! menuKeyDown && ! isCurrentlyBlockedByAnotherModalComponent())
        commands.run (EditorCommand::controlMenu);

    menuKeyDown = down;
    return false;
}

// Map files dropped onto the panel open as files from outside do (FileCommands).
bool ContentComponent::isInterestedInFileDrag (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return false;

    for (const auto& path : paths)
        if (! looksLikeMapFile (path))
            return false;

    return true;
}

void ContentComponent::filesDropped (const juce::StringArray& paths, int, int)
{
    juce::Array<juce::File> dropped;

    for (const auto& path : paths)
        dropped.add (juce::File (path));

    // The drop's source waits for the drop to end: the files open once it has.
    juce::Component::SafePointer<ContentComponent> panel (this);
    juce::MessageManager::callAsync ([panel, dropped]
    {
        if (panel != nullptr)
            panel->openFiles (dropped);
    });
}

ContentComponent::Parts ContentComponent::parts()
{
    return { session, surface, surfaceSelection, protocolBox, modeBox, lists, commandRow, statusLine, logo, title, commands,
             files, manyControls, sessionCommands, windows, zoom, deviceTouch, keyboard };
}
