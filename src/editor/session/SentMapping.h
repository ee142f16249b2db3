#pragma once

#include "../../model/OrvPlus.h"

// Whether the device already holds what the editor shows: the stream and the port of the last
// successful send, compared with the stream the current map would make now. Another map, any
// change of the map or a send to another port reads as not sent.
class SentMapping
{
public:
    void markSent (const OrvPlus&);
    bool isCurrentMapSent (const OrvPlus&) const;

    // The programming stream of the current map, as `mapora stream` lists it.
    static juce::String streamOf (const OrvPlus&);

private:
    juce::String port, stream;
    bool anySent = false;
};
