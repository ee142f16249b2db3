#pragma once

// Turns a fuzzer's bytes into the MIDI messages a port could deliver. The input is a sequence of
// messages, each a length byte n followed by n raw bytes (a length of 0 is skipped; a message cut
// short by the end of the input keeps the bytes that are there). Nothing about the bytes is
// assumed: a message may be one byte long, start with a data byte or be a long system-exclusive
// message, so the decoders see everything a port layer could hand over.
#include <juce_audio_basics/juce_audio_basics.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzinput
{
    template <typename Callback>
    void forEachMessage (const uint8_t* data, size_t size, Callback&& callback)
    {
        size_t i = 0;

        while (i < size)
        {
            const size_t length = data[i++];
            const size_t available = std::min (length, size - i);

            if (available > 0)
                callback (juce::MidiMessage (data + i, (int) available));

            i += available;
        }
    }

    inline void check (bool condition, const char* what)
    {
        if (! condition)
        {
            std::fprintf (stderr, "invariant broken: %s\n", what);
            std::abort();
        }
    }
}
