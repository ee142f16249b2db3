#pragma once

#include "../SelectionState.h"
#include "../../model/OrvPlus.h"
#include <juce_gui_basics/juce_gui_basics.h>

// One button of the device surface. Bound to a control node of the current map, it shows what
// the control sends (on itself or on an attached label), and follows the node as the session
// changes it. It never writes the node. Unbound, with a fixed id, it is one of the editor-only
// buttons.
class MappableButton : public juce::TextButton,
                       private juce::ValueTree::Listener
{
public:
    // A button of `model`, read with the editor's selection state.
    MappableButton (const juce::String& name, OrvPlus&, const SelectionState&);
    ~MappableButton() override;

    void setAttachedLabel (juce::Label*);
    juce::Label* getAttachedLabel() const        { return attachedLabel; }
    void setControlNumber (int);
    int getControlNumber() const                  { return controlNumber; }
    void setKind (ControlKind);
    ControlKind getKind() const                   { return kind; }

    // Takes the node's id as the control number and shows the node, then every change to it.
    void bindToControl (const juce::ValueTree& control);

    // The same for the button's place, which stands for control `placeId`: a loaded map may lack
    // that control's node, and the button is then bound to nothing (control number 0) but still
    // knows the control of its place.
    void bindToControl (const juce::ValueTree& control, int placeId);

    // The control the button's place stands for, with or without a node in the map; the fixed
    // id of an editor-only button.
    int getPlaceNumber() const                    { return placeNumber; }

    int getControlValue() const;
    int getControlValue1() const;
    int getControlValue2() const;

    // Whether the click being handled was made with the popup-menu button (the right button, or
    // Ctrl with the button on a Mac): the panel selects as for any click, then opens the menu.
    bool isPopupMenuClick() const                 { return popupMenuClick; }

    // Shows the mapping text on the attached label, or on the button when it has none.
    virtual void updateText();
    virtual juce::String mappingText();

protected:
    void clicked (const juce::ModifierKeys&) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    void updateAccessibleTitle();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::Label* attachedLabel = nullptr;
    int controlNumber = 0;
    int placeNumber = 0;
    ControlKind kind = ControlKind::button;
    bool popupMenuClick = false;

    // The node shown; the core's mapping text reads it.
    juce::ValueTree boundControl;
    OrvPlus& model;
    const SelectionState& selection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};
