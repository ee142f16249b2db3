#pragma once

#include "ChooserComponent.h"
#include "../UpgradeSession.h"
#include "../../../link/ui/PortListFollower.h"

namespace tarvik
{
    // The wizard's port chooser: lists the MIDI output ports and preselects the one
    // whose name holds the preferred text. Modal result 1 on an accepted OK; the chosen name is
    // read from it afterwards. While it is open the list follows the ports: the choice stays
    // while its port does, and the preselection rule picks again when it went. (The editor has a chooser of the same name outside this namespace.)
    class DeviceSelectComponent : public ChooserComponent
    {
    public:
        // `pressOkWhenPreselected`: automatic mode's chooser presses its own OK once it has
        // preselected a port without a warning. `pauseMs` paces its looks for the preferred
        // port and its Cancel; the message loop runs meanwhile.
        explicit DeviceSelectComponent (const juce::String& preferredName = {}, bool pressOkWhenPreselected = false,
                                        int pauseMs = StepWaits().chooserPauseMs);
        ~DeviceSelectComponent() override;

        const juce::String& getSelectedName() const noexcept   { return selectedName; }

        void buttonClicked (juce::Button*) override;
        void comboBoxChanged (juce::ComboBox*) override;

        // Reads the ports again now, as the chooser does about once a second; true when the
        // list changed.
        bool refreshPortList()   { return follower.refreshNow(); }

    private:
        // Whether a port was preselected without the warning.
        bool preselect();

        // The item holding the preferred name, when exactly one port of the system does; -1 otherwise.
        int preferredItemNow() const;

        void select (int index);
        void cancelAfterPause();

        const juce::String preferredName;
        const int pauseMs;
        juce::String selectedName;
        PortListFollower follower;
        bool cancelling = false;

        JUCE_DECLARE_NON_COPYABLE (DeviceSelectComponent)
    };
}
