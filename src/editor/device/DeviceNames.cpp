/*
 * Narrows a list of MIDI port names to those that pass a name test, asking the port system for its
 * outputs on each call.
 */
#include "DeviceNames.h"
#include "../../link/MidiPorts.h"

bool isAcceptedDeviceName (const juce::String& name)
{
    return name.containsIgnoreCase ("Orvane")
        || (name.containsIgnoreCase ("tarvik") && name.containsIgnoreCase ("midi"));
}

juce::StringArray acceptedDeviceNames (const juce::StringArray& portNames)
{
    auto names = portNames;
    // False compares with case, so names differing only in case both stay.
    names.removeDuplicates (false);

    juce::StringArray accepted;

    for (const auto& name : names)
        if (name.trim().isNotEmpty() && isAcceptedDeviceName (name))
            accepted.add (name);

    return accepted;
}

juce::StringArray acceptedOutputPortNames()
{
    return acceptedDeviceNames (midiports::ports().getOutputNames());
}
