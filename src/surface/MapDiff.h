#pragma once

#include "../model/OrvPlus.h"
#include <array>
#include <cstdint>
#include <vector>

// What tells two loaded maps apart on the device. Two maps are the same when they program the
// device with the same stream: a difference the device never receives (the DAW reference, the
// order of a file's nodes, text the editor ignores) is no difference. Where the streams differ,
// the protocols are named first when they differ, then every control whose six sent bytes
// differ, in id order, with what the editor shows on it and the message it sends in each map.
namespace mapdiff
{
    struct ControlDifference
    {
        int controlId = 0;
        juce::String textA, textB;         // the editor's text on the control, as the surface shows it
        juce::String messageA, messageB;   // the programmed message, in hexadecimal
    };

    struct Differences
    {
        bool protocolsDiffer = false;
        Protocol protocolA = Protocol::mackie, protocolB = Protocol::mackie;
        std::vector<ControlDifference> controls;

        bool sameStream() const   { return ! protocolsDiffer && controls.empty(); }
    };

    // Compares the current maps of two models, each as its editor session left it after a load.
    Differences compare (const OrvPlus& a, const OrvPlus& b);

    // One line each: "Protocols differ: mackie (Mackie) | logic (Logic Pro)" first when they do,
    // then per control "Channel 3, layer 4 (19): "Play" 90 5E 7F | "Stop" 90 5D 7F".
    juce::StringArray describe (const Differences&);

    // What the device is programmed with for each control of the model's current map: the six
    // bytes "Send Data" sends for control id - 1, in id order.
    std::vector<std::array<uint8_t, 6>> sentRecords (const OrvPlus&);

    // The text the editor shows on control `id` of the model's current map, as a freshly started
    // editor shows it (a jog key in the jog mode that puts it on the jog buttons).
    juce::String editorText (const OrvPlus&, int id);

    // The message a control's sent record programs: status and two data bytes in hexadecimal,
    // and the second message of the HUI family's two-message records after a comma. A record
    // whose type nibble disagrees with its status byte is shown whole, all six bytes in brackets.
    juce::String messageText (const std::array<uint8_t, 6>& record);
}
