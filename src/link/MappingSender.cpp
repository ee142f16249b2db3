#include "MappingSender.h"
#include "MappingTransmission.h"
#include "../model/OrvPlus.h"

juce::Result sendMapping (OrvPlus& model)
{
    const auto name = model.getDeviceName();

    if (name.isEmpty())
        return juce::Result::fail ("No device selected");

    // The port is looked up by name at every send: the device may have been unplugged or
    // replugged at another position since it was chosen. The first exact match wins.
    auto& system = midiports::ports();
    const auto index = system.getOutputNames().indexOf (name, false);

    if (index < 0)
        return juce::Result::fail (name + ": device does not exist");

    auto port = system.openOutput (index);

    if (port == nullptr)
        return juce::Result::fail (name + ": could not open device");

    model.setDeviceCode (mappingstream::productIdentifier);
    mappingstream::sendMappingStream (*port, model.getCurrentMap(), model.getTables(), model.getDeviceCode());
    return juce::Result::ok();
}
