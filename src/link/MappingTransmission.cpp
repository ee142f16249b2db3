/*
 * Walks a built stream step by step on the calling thread, handing each step to the port and
 * waiting out its pause before touching the next one.
 */
#include "MappingTransmission.h"
#include "PreciseWait.h"

namespace mappingstream
{
void play (midiports::OutputPort& port, const Stream& stream)
{
    // One buffer serves every block step, so it has to be emptied before each one is filled.
    juce::MidiBuffer block;

    for (const auto& step : stream.steps)
    {
        if (step.isBlock)
        {
            // All at sample position 0: a MidiBuffer keeps events of equal time in the order added.
            block.clear();

            for (const auto& m : step.messages)
                block.addEvent (m, 0);

            port.sendBlockOfMessagesNow (block);
        }
        else
        {
            for (const auto& m : step.messages)
                port.sendMessageNow (m);
        }

        precisewait::waitFor (step.pauseMs);
    }
}

void sendMappingStream (midiports::OutputPort& port, const juce::ValueTree& map,
                        const ProtocolTables& tables, int productId)
{
    play (port, buildMappingStream (map, tables, productId));
}
}
