#pragma once

#include "MappingStream.h"
#include "MidiPorts.h"

namespace mappingstream
{
    // Plays a built stream to an open port: single messages with sendMessageNow, blocks with
    // sendBlockOfMessagesNow (in the order built), each followed by its pause. Failures of the
    // port are not detected.
    void play (midiports::OutputPort&, const Stream&);

    // Builds and plays the whole programming stream of the map; returns when the last pause has
    // passed. Blocks the calling thread for at least 264 ms.
    void sendMappingStream (midiports::OutputPort&, const juce::ValueTree& map,
                            const ProtocolTables&, int productId);
}
