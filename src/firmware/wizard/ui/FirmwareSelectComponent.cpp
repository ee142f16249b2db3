#include "FirmwareSelectComponent.h"
#include "../../catalogue/FirmwareCatalogue.h"

namespace tarvik
{
FirmwareSelectComponent::FirmwareSelectComponent (const juce::ValueTree& c, const juce::String& base, bool pressOkAtOnce)
    : catalogue (c.createCopy()), serverBase (base)
{
    for (int i = 0; i < catalogue.getNumChildren(); ++i)
    {
        const auto entry = catalogue.getChild (i);
        comboBox.addItem (entry[CatalogueIds::name].toString() + " V" + entry[CatalogueIds::version].toString(), i + 1);
    }

    comboBox.setSelectedItemIndex (0, juce::sendNotificationAsync);

    if (pressOkAtOnce)
        pressOkSoon();
}

FirmwareSelectComponent::~FirmwareSelectComponent() = default;

juce::URL FirmwareSelectComponent::getSelectedFirmwareUrl() const
{
    const auto index = comboBox.getSelectedItemIndex();

    if (index < 0 || index >= catalogue.getNumChildren())
        return {};

    return firmwareFileAddress (catalogue.getChild (index), serverBase);
}

juce::ValueTree FirmwareSelectComponent::getSelectedRelease() const
{
    const auto index = comboBox.getSelectedItemIndex();
    return index >= 0 ? catalogue.getChild (index) : juce::ValueTree();
}

void FirmwareSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        finish (1);
    else if (button == &cancelButton)
        finish (0);
}
}
