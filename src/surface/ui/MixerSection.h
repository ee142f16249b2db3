#pragma once

#include "MappableButton.h"
#include <array>
#include <memory>

// The device surface: a schematic of the Zelvix's top panel made of 54 buttons and 22 labels at
// fixed positions. Buttons that stand for controls are bound to the current map's nodes; which
// control a shared button stands for (layer, knob bank, jog mode) comes from the selection state.
// The editor panel listens to every button and does all the work; the surface only binds.
class MixerSection : public juce::Component, public juce::Button::Listener
{
public:
    // The surface of a model, shown as the editor's selection state says.
    MixerSection (OrvPlus&, const SelectionState&);
    ~MixerSection() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Rewrites the current map's controls from the working tables, then re-binds every button.
    void refreshControls();

    // Re-binds every button to the current map as it is, rewriting nothing: for a map put back
    // exactly as an earlier moment left it.
    void bindAllButtons();

    // The groups the panel re-binds on its own after a layer, bank or jog-mode change.
    void bindChannelButtons();
    void bindKnobButtons();
    void bindJogButtons();

    MappableButton& channelButton (int position)   { return *channelButtons[(size_t) position]; }
    MappableButton& knobButton (int position)      { return *knobButtons[(size_t) position]; }
    MappableButton& jogButton (int side)           { return *jogButtons[(size_t) side]; }
    MappableButton& layerButton (int layer)        { return *layerButtons[(size_t) layer]; }

private:
    using ButtonPointer = std::unique_ptr<MappableButton>;
    template <size_t size> using Buttons = std::array<ButtonPointer, size>;
    template <size_t size> using Labels = std::array<juce::Label, size>;

    void addLabels();
    void addButtons();
    void setEditorOnlyIds();
    void bind (MappableButton&, int id, ControlKind);
    void bindWithLabel (MappableButton&, int id, ControlKind, juce::Label*);

    OrvPlus& model;
    const SelectionState& selection;

    // Labels first: the buttons are destroyed before them and drawn above them.
    Labels<4> knobLabels, knobPushLabels;
    Labels<5> layerLabels;
    juce::Label mainKnobLabel, mainKnobPushLabel, lockCaption, faderCaption, touchCaption,
                recordLabel, zoomCaption, jogCaption, enterCaption;

    Buttons<8> knobButtons;
    Buttons<5> layerButtons;
    ButtonPointer mainKnobButton, mainKnobPushButton, bankButton;
    Buttons<4> navigationButtons;
    ButtonPointer lockButton, faderButton, faderTouchButton;
    Buttons<8> channelButtons, transportButtons;
    Buttons<6> sideButtons;
    ButtonPointer recordButton, masterButton;
    Buttons<4> jogModeButtons;   // ids 108, 110, 109, 111: the order they are added in
    Buttons<2> jogButtons;
    ButtonPointer enterButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSection)
};
