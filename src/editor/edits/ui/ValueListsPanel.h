#pragma once

#include "../../session/EditorSession.h"
#include "MapComboBox.h"

// The panel's three message-parameter lists and their labels: each shows what the core's value
// lists say for the control the session lists, follows the session as it changes, and hands the
// user's choice to the session.
class ValueListsPanel : public juce::Component,
                        private juce::ComboBox::Listener,
                        private SessionListener
{
public:
    explicit ValueListsPanel (EditorSession&);
    ~ValueListsPanel() override;

    // Where the row of lists lies in a panel of that height, labels above the boxes.
    static juce::Rectangle<int> boundsInPanel (int panelHeight);


    juce::ComboBox& getTypeBox()      { return typeBox; }
    juce::ComboBox& getChannelBox()   { return channelBox; }
    juce::ComboBox& getNumberBox()    { return numberBox; }
    juce::Label& getTypeLabel()       { return typeLabel; }
    juce::Label& getChannelLabel()    { return channelLabel; }
    juce::Label& getNumberLabel()     { return numberLabel; }

    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void sessionChanged (const SessionChange&) override;

    // The labels (and the lists' accessible titles) for the current protocol.
    void showProtocol();

    // All three lists (type, number, channel) filled for the control the session lists.
    void fillAll();
    void fill (juce::ComboBox&, int n);

    ValueListId idOf (const juce::ComboBox&) const;

    EditorSession& session;
    juce::Label numberLabel, typeLabel, channelLabel;
    MapComboBox numberBox, channelBox, typeBox;

    JUCE_DECLARE_NON_COPYABLE (ValueListsPanel)
};
