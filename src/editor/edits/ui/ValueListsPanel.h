#pragma once

#include "../../session/EditorSession.h"
#include "../../ui/PanelView.h"
#include "MapComboBox.h"

class MappableButton;

// The panel's three message-parameter lists and their labels: each shows what the core's value
// lists say for the selected control, and hands the user's choice to the session.
class ValueListsPanel : public juce::Component,
                        private juce::ComboBox::Listener
{
public:
    ValueListsPanel (EditorSession&, PanelView&);
    ~ValueListsPanel() override;

    // Where the row of lists lies in a panel of that height, labels above the boxes.
    static juce::Rectangle<int> boundsInPanel (int panelHeight);

    // The labels (and the lists' accessible titles) for a protocol.
    void showProtocol (Protocol);

    // One list, or all three (type, number, channel), filled for the control of a surface button.
    void fill (juce::ComboBox&, MappableButton&);
    void fillAll (MappableButton&);

    juce::ComboBox& getTypeBox()      { return typeBox; }
    juce::ComboBox& getChannelBox()   { return channelBox; }
    juce::ComboBox& getNumberBox()    { return numberBox; }
    juce::Label& getTypeLabel()       { return typeLabel; }
    juce::Label& getChannelLabel()    { return channelLabel; }
    juce::Label& getNumberLabel()     { return numberLabel; }

    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    juce::ComboBox& boxFor (ValueListId);
    ValueListId idOf (const juce::ComboBox&) const;

    EditorSession& session;
    PanelView& view;
    juce::Label numberLabel, typeLabel, channelLabel;
    MapComboBox numberBox, channelBox, typeBox;

    JUCE_DECLARE_NON_COPYABLE (ValueListsPanel)
};
