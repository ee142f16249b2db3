#pragma once

#include "../../surface/ui/MixerSection.h"
#include "Choosers.h"
#include "CommandButton.h"
#include "MapComboBox.h"

// The editor's single panel: the device surface, the protocol choosers, the three
// message-parameter lists and the command buttons. It keeps no copy of the mapping: everything
// it shows comes from the model and from the surface's buttons, and it is the only writer of the
// selection state.
class ContentComponent : public juce::Component,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener
{
public:
    // The panel of the program's model and selection state.
    ContentComponent();
    ContentComponent (OrvPlus&, SelectionState&);
    ~ContentComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    // Brings every widget into line with the model.
    void stabilize_controls();

    // Refills one of the three lists for the control of a surface button.
    void fillValueList (juce::ComboBox& box, MappableButton& button);
    void refreshValueLists (MappableButton& button);

    // The first surface button that stands for the selected control, if any.
    MappableButton* selectedButton();

    MixerSection& getSurface()        { return surface; }
    juce::ComboBox& getTypeBox()      { return typeBox; }
    juce::ComboBox& getChannelBox()   { return channelBox; }
    juce::ComboBox& getNumberBox()    { return numberBox; }
    juce::ComboBox& getModeBox()      { return modeBox; }
    juce::ComboBox& getProtocolBox()  { return protocolBox; }

private:
    void addWidgets();
    void selectControl (MappableButton& clicked);
    MappableButton& selectGroupMember (MappableButton& clicked, int id);
    void applyListChoice (juce::ComboBox& box);
    juce::ComboBox& boxFor (ValueListId);
    MappableButton& otherJogButton (MappableButton&);
    void forEachSurfaceButton (const std::function<void (MappableButton&)>&);

    OrvPlus& model;
    SelectionState& selection;

    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    juce::Label protocolLabel, modeLabel, mckLabel, numberLabel, typeLabel, channelLabel;
    CtPtclComboBox protocolBox;
    CtModeComboBox modeBox;
    CtMckComboBox mckBox;
    MapComboBox numberBox, channelBox, typeBox;
    CommandButton saveButton, loadButton, sendButton, firmwareButton, connectButton;
    MixerSection surface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
