#pragma once

#include <juce_core/juce_core.h>

// Which MIDI output ports the editor offers in its "Connect" dialog: the ports whose names look
// like a device of the maker's range.

// True when the name contains "Orvane", or both "tarvik" and "midi"; case is ignored.
bool isAcceptedDeviceName (const juce::String& name);

// The names as the dialog lists them: exact duplicates once (case matters), blank names
// dropped, the accepted ones kept in their order.
juce::StringArray acceptedDeviceNames (const juce::StringArray& portNames);

// acceptedDeviceNames of the output ports of the process's port system.
juce::StringArray acceptedOutputPortNames();
