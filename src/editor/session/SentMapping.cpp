/*
 * Remembers the port name and stream text of the last send and compares them with a stream rebuilt
 * from the model at each question, so undoing back to the sent map reads as sent again.
 */
#include "SentMapping.h"
#include "../../link/MappingStream.h"

juce::String SentMapping::streamOf (const OrvPlus& model)
{
    return mappingstream::describe (mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                                      mappingstream::productIdentifier));
}

void SentMapping::markSent (const OrvPlus& model)
{
    port = model.getDeviceName();
    stream = streamOf (model);
    anySent = true;
}

bool SentMapping::isCurrentMapSent (const OrvPlus& model) const
{
    // The stream is built last, only when something was sent and the port still matches.
    return anySent && port == model.getDeviceName() && stream == streamOf (model);
}
