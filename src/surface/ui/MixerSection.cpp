/*
 * Builds the labels and buttons of the device surface and ties the buttons that stand for controls
 * to nodes of the current map. The constructor's order matters: buttons must exist before they are
 * bound, and derived properties are rewritten before the nodes are shown. Bindings to the map all
 * end in bind(), which looks an id up in the model's current map. Ids that vary with layer, knob
 * bank or jog mode are asked of the selection state, so one button can stand for different
 * controls. Nothing here watches the selection, so after it changes the caller must re-bind the
 * groups concerned.
 */
#include "MixerSection.h"
#include "../SurfacePlace.h"

namespace
{
    // Set by bind() alone, so buttons that only get an editor id keep their usual on colour.
    const juce::Colour boundOnColour { 0xff6fbfff };

    void setUpLabel (juce::Label& label, const juce::String& text)
    {
        label.setName ("new label");
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        // Alpha is the first byte: 0x0a is 10 of 255, so the white covers about 4 percent and what
        // lies beneath shows through.
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0x0affffff));
    }
}

MixerSection::MixerSection (OrvPlus& m, const SelectionState& s) : model (m), selection (s)
{
    addLabels();
    addButtons();
    refreshControls();
    // Last, because leaving the empty size calls resized() at once, and by then the children have
    // been created.
    setSize (600, 400);
}

MixerSection::~MixerSection() = default;

void MixerSection::paint (juce::Graphics&)
{
    // Nothing: the panel's background shows between the buttons.
}

void MixerSection::buttonClicked (juce::Button*)
{
    // Every click is the panel's: it listens to each button itself.
}

void MixerSection::addLabels()
{
    // The numbers start at 1: these read tagKno1 to tagKno4 until a bound knob shows its mapping
    // text here.
    for (int i = 0; i < 4; ++i)
        setUpLabel (knobLabels[(size_t) i], "tagKno" + juce::String (i + 1));
    for (int i = 0; i < 4; ++i)
        setUpLabel (knobPushLabels[(size_t) i], "tagMon" + juce::String (i + 1));
    // No binding attaches these labels to a button, so mapping text does not replace Layer1 to
    // Layer5.
    for (int i = 0; i < 5; ++i)
        setUpLabel (layerLabels[(size_t) i], "Layer" + juce::String (i + 1));

    setUpLabel (mainKnobLabel, "tagMainKno");
    setUpLabel (mainKnobPushLabel, "tagMainMon");
    setUpLabel (lockCaption, "Lock");
    setUpLabel (faderCaption, "Fader");
    setUpLabel (touchCaption, "Touch");
    setUpLabel (recordLabel, "REC.1");
    setUpLabel (zoomCaption, "Zoom");
    setUpLabel (jogCaption, "Jog");
    setUpLabel (enterCaption, "Enter");

    for (auto* group : { &knobLabels, &knobPushLabels })
        for (auto& label : *group)
            addAndMakeVisible (label);

    for (auto& label : layerLabels)
        addAndMakeVisible (label);

    for (auto* label : { &mainKnobLabel, &mainKnobPushLabel, &lockCaption, &faderCaption, &touchCaption,
                         &recordLabel, &zoomCaption, &jogCaption, &enterCaption })
        addAndMakeVisible (*label);
}

void MixerSection::addButtons()
{
    // Fills the given slot with a new button. The binding methods dereference these pointers
    // without a test, so a button added to the class must pass through here before
    // refreshControls() runs.
    auto add = [this] (ButtonPointer& button, const juce::String& text = {}, bool clickable = true)
    {
        button = std::make_unique<MappableButton> (juce::String(), model, selection);
        button->setButtonText (text);
        button->addListener (this);

        // The navigation, lock and master buttons are pictures of the device only.
        button->setInterceptsMouseClicks (clickable, clickable);
        button->setEnabled (clickable);
        addAndMakeVisible (*button);
    };

    for (auto& b : knobButtons)      add (b);
    for (auto& b : layerButtons)     add (b);
    add (mainKnobButton);
    add (mainKnobPushButton);
    add (bankButton, "(5-8)");

    // The loop counts the buttons, not the texts, so this array needs an entry for each navigation
    // button.
    const char* navigationTexts[] { "1<", ">1", "<<8", "8>>" };
    for (size_t i = 0; i < navigationButtons.size(); ++i)
        add (navigationButtons[i], navigationTexts[i], false);

    add (lockButton, {}, false);
    add (faderButton);
    add (faderTouchButton);
    for (auto& b : channelButtons)   add (b);

    // In the order the buttons are placed, column by column: Mute over Solo, Rewind over Stop...
    const char* transportTexts[] { "MUTE.1", "SOLO.1", "<<", "Stop", ">>", "Play", "Loop", "Rec" };
    for (size_t i = 0; i < transportButtons.size(); ++i)
        add (transportButtons[i], transportTexts[i]);

    for (auto& b : sideButtons)      add (b);
    add (recordButton);
    // It gets neither a binding nor an editor-only id later, so it keeps the control number it was
    // created with.
    add (masterButton, "Master", false);

    const char* jogModeTexts[] { "||", "=", "||", "=" };   // ids 108, 110, 109, 111
    for (size_t i = 0; i < jogModeButtons.size(); ++i)
        add (jogModeButtons[i], jogModeTexts[i]);

    for (auto& b : jogButtons)       add (b);
    add (enterButton);
}

void MixerSection::refreshControls()
{
    // Done first so that a button binds to a node whose derived properties already agree with the
    // working tables.
    model.rewriteDerivedProperties (selection.jogUsesControlTable());
    bindAllButtons();
}

void MixerSection::bindAllButtons()
{
    setEditorOnlyIds();

    bindChannelButtons();

    // For groups whose ids do not depend on the selection: the place in the group is enough to
    // find the control.
    const auto fixedControl = [] (SurfaceGroup group, size_t position)
    {
        return controlAt (SurfacePlace::in (group, (int) position));
    };

    for (size_t i = 0; i < navigationButtons.size(); ++i)
        bindWithLabel (*navigationButtons[i], fixedControl (SurfaceGroup::navigationButtons, i), ControlKind::button, nullptr);

    // Record arm, between the first two transport buttons and the rest in id order.
    bindWithLabel (*transportButtons[0], fixedControl (SurfaceGroup::transportButtons, 0), ControlKind::button, nullptr);
    bindWithLabel (*transportButtons[1], fixedControl (SurfaceGroup::transportButtons, 1), ControlKind::button, nullptr);
    bindWithLabel (*recordButton, ControlIds::recordArm, ControlKind::button, &recordLabel);

    for (size_t i = 2; i < transportButtons.size(); ++i)
        bindWithLabel (*transportButtons[i], fixedControl (SurfaceGroup::transportButtons, i), ControlKind::button, nullptr);

    for (size_t i = 0; i < sideButtons.size(); ++i)
        bindWithLabel (*sideButtons[i], fixedControl (SurfaceGroup::sideButtons, i), ControlKind::button, nullptr);

    bindWithLabel (*mainKnobPushButton, ControlIds::mainKnobPush, ControlKind::button, &mainKnobPushLabel);

    // The second half of knobButtons holds the push buttons. Their labels count from 0 again, so
    // the button at knobsPerBank takes knobPushLabels[0]. Twice knobsPerBank must not exceed the 8
    // buttons, nor knobsPerBank the 4 labels.
    for (int i = ControlIds::knobsPerBank; i < 2 * ControlIds::knobsPerBank; ++i)
        bindWithLabel (*knobButtons[(size_t) i], selection.knobControlId (i), ControlKind::button,
                       &knobPushLabels[(size_t) (i - ControlIds::knobsPerBank)]);

    bindWithLabel (*enterButton, ControlIds::enter, ControlKind::button, nullptr);

    bindJogButtons();

    bindWithLabel (*mainKnobButton, ControlIds::mainKnob, ControlKind::knob, &mainKnobLabel);

    for (int i = 0; i < ControlIds::knobsPerBank; ++i)
        bindWithLabel (*knobButtons[(size_t) i], selection.knobControlId (i), ControlKind::knob, &knobLabels[(size_t) i]);

    // Bound without a label, so these two show their mapping text on the button itself.
    bind (*faderTouchButton, ControlIds::faderTouch, ControlKind::button);
    bind (*faderButton, ControlIds::fader, ControlKind::fader);
}

void MixerSection::setEditorOnlyIds()
{
    for (size_t i = 0; i < layerButtons.size(); ++i)
        layerButtons[i]->setControlNumber (EditorButtonIds::layerButton ((int) i));

    bankButton->setControlNumber (EditorButtonIds::bank);
    lockButton->setControlNumber (EditorButtonIds::lock);

    // Added in the order 108, 110, 109, 111: bars left and right, then equals signs.
    const int jogModeIds[] { 108, 110, 109, 111 };
    for (size_t i = 0; i < jogModeButtons.size(); ++i)
        jogModeButtons[i]->setControlNumber (jogModeIds[i]);
}

void MixerSection::bindChannelButtons()
{
    for (size_t i = 0; i < channelButtons.size(); ++i)
        bindWithLabel (*channelButtons[i], selection.channelControlId ((int) i), ControlKind::button, nullptr);
}

// Leaves the attached labels as they are and relies on bindAllButtons() having attached them,
// which the constructor has done. The split into turning and pushing halves must match the one
// made there.
void MixerSection::bindKnobButtons()
{
    for (int i = 0; i < 2 * ControlIds::knobsPerBank; ++i)
        bind (*knobButtons[(size_t) i], selection.knobControlId (i),
              i < ControlIds::knobsPerBank ? ControlKind::knob : ControlKind::button);
}

void MixerSection::bindJogButtons()
{
    for (size_t side = 0; side < jogButtons.size(); ++side)
        bind (*jogButtons[side], selection.jogControlId ((int) side), ControlKind::jogWheel);
}

// The label is attached before the binding, because binding shows the mapping text and has to know
// where. A null label puts the text on the button.
void MixerSection::bindWithLabel (MappableButton& button, int id, ControlKind kind, juce::Label* label)
{
    button.setAttachedLabel (label);
    bind (button, id, kind);
}

void MixerSection::bind (MappableButton& button, int id, ControlKind kind)
{
    button.setKind (kind);
    // The id is passed beside the node because getControl() may find no node for it, and the
    // button must still know its place.
    button.bindToControl (getControl (model.getCurrentMap(), id), id);
    button.setColour (juce::TextButton::buttonOnColourId, boundOnColour);
}
