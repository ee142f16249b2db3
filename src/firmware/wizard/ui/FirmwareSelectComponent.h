#pragma once

#include "ChooserComponent.h"
#include "../../catalogue/ServerSettings.h"
#include <juce_data_structures/juce_data_structures.h>

namespace tarvik
{
    // The version chooser: one item per release of the catalogue, "name Vversion",
    // the first preselected. Modal result 1 on OK.
    class FirmwareSelectComponent : public ChooserComponent
    {
    public:
        // `pressOkAtOnce`: automatic mode's chooser takes the first release by itself.
        explicit FirmwareSelectComponent (const juce::ValueTree& catalogue,
                                          const juce::String& serverBase = firmwareServerBase(),
                                          bool pressOkAtOnce = false);
        ~FirmwareSelectComponent() override;

        // The chosen release's firmware file, or an empty address when nothing is chosen.
        juce::URL getSelectedFirmwareUrl() const;

        // The chosen release's entry, or an invalid tree when nothing is chosen.
        juce::ValueTree getSelectedRelease() const;

        void buttonClicked (juce::Button*) override;
        void comboBoxChanged (juce::ComboBox*) override {}

    private:
        const juce::ValueTree catalogue;
        const juce::String serverBase;

        JUCE_DECLARE_NON_COPYABLE (FirmwareSelectComponent)
    };
}
