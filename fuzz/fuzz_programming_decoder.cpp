// Feeds arbitrary MIDI streams to the simulated Zelvix's programming decoder, which reads the
// device's ordinary input the way the device does.
// Invariants: every message ends in at most one outcome; a programming is only ever reported for
// the decoder's own product, with a known family and protocol and all 87 records; and whatever
// came before, a sound programming stream that follows is decoded exactly.
#include "FuzzInput.h"
#include "link/MappingStream.h"
#include "simulator/ProgrammingDecoder.h"

using fuzzinput::check;

namespace
{
    constexpr int product = 179;

    void checkOutcome (const simulator::ProgrammingDecoder::Outcome& outcome)
    {
        const int kinds = (outcome.programming ? 1 : 0) + (outcome.fault ? 1 : 0) + (outcome.upgradeRequested ? 1 : 0);
        check (kinds <= 1, "one message, at most one outcome");

        if (outcome.programming)
        {
            const auto& p = *outcome.programming;
            check (p.productId == product, "a programming for the decoder's product only");
            check (p.family == 0 || p.family == 1, "a known family");
            check (p.protocolIndex >= 1 && p.protocolIndex <= 4, "a known protocol");
            check ((int) p.records.size() == simulator::Programming::recordCount, "87 records");
        }
    }

    // A complete, sound programming: frame start, header, 522 byte messages, frame start, end.
    std::vector<juce::MidiMessage> soundProgramming()
    {
        std::vector<juce::MidiMessage> stream;
        stream.push_back (mappingstream::frameStartMarker());
        stream.push_back (mappingstream::mappingHeader (product, Protocol::usrdefHui));

        for (int i = 0; i < simulator::ProgrammingDecoder::byteCount; ++i)
            stream.push_back (mappingstream::byteMessage (i * 7));

        stream.push_back (mappingstream::frameStartMarker());
        stream.push_back (mappingstream::endMarker());
        return stream;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    simulator::ProgrammingDecoder decoder (product);

    fuzzinput::forEachMessage (data, size, [&] (const juce::MidiMessage& m)
    {
        checkOutcome (decoder.handle (m));
    });

    // Whatever state the stream left behind, a sound programming that follows is taken whole.
    static const auto sound = soundProgramming();
    std::optional<simulator::Programming> last;

    for (const auto& m : sound)
    {
        auto outcome = decoder.handle (m);
        checkOutcome (outcome);

        if (outcome.programming)
            last = std::move (outcome.programming);
    }

    check (last.has_value(), "a sound programming after any stream is decoded");
    check (last->family == 1 && last->protocolIndex == 4, "its header is read");

    for (int i = 0; i < simulator::ProgrammingDecoder::byteCount; ++i)
        check (last->records[(size_t) (i / 6)][(size_t) (i % 6)] == (uint8_t) (i * 7), "its bytes are read");

    return 0;
}
