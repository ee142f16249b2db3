#pragma once

#include "../../../link/ui/ReturnChoosesComboBox.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvik
{
    // What the wizard's two choosers share: a combo box, "Cancel" and "OK", their layout, and
    // how a choice ends the dialog. Both are named "DeviceSelectComponent".
    class ChooserComponent : public juce::Component,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener
    {
    public:
        ChooserComponent();
        ~ChooserComponent() override;

        void resized() override;

        // The modal result the chooser ended with (0 until it ends), and whether it has ended.
        int getResult() const noexcept          { return result; }
        bool hasFinished() const noexcept       { return finished; }

        // Whether it presses its own OK once its dialog runs (the wizard's automatic mode).
        bool pressesOkItself() const noexcept   { return okPressedItself; }

        juce::ComboBox& getComboBox() noexcept  { return comboBox; }
        juce::TextButton& getOkButton() noexcept       { return okButton; }
        juce::TextButton& getCancelButton() noexcept   { return cancelButton; }

    protected:
        // Ends the chooser, and the modal dialog holding it, with a result.
        void finish (int modalResult);

        // The automatic mode's own OK, pressed once the dialog runs.
        void pressOkSoon();

        // Declared in the Part's order: the combo box, then the two buttons.
        ReturnChoosesComboBox comboBox;
        juce::TextButton cancelButton { "Cancel" }, okButton { "OK" };

    private:
        int result = 0;
        bool finished = false, okPressedItself = false;

        JUCE_DECLARE_NON_COPYABLE (ChooserComponent)
    };
}
