#pragma once

#include "../model/ProtocolTables.h"
#include "WireUnits.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

// The stream that programs the device with one map: a frame start marker, the mapping header,
// six byte messages per control for all 87 controls, a second frame start marker and the end
// marker. Every payload byte travels as a channel-16 note-on whose data bytes are its high and
// low four bits.
//
// The stream is first built as an ordered list of steps and only then played to a port, so what
// a tool prints, what the benchmark times and what the device receives are one and the same.
namespace mappingstream
{
    constexpr int productIdentifier = zelvixProductId;
    constexpr int headerPauseMs = 2;
    constexpr int blockPauseMs = 1;
    constexpr int endPauseMs = 1;
    constexpr int bytesPerControl = 6;

    // The units shared with the firmware upload.
    using wireunits::byteMessage;
    using wireunits::frameStartMarker;
    juce::MidiMessage endMarker();          // 9E 7F 7F
    // F0 1D 03 id>>7 id&7F family protocol+1 7F F7
    juce::MidiMessage mappingHeader (int productId, Protocol);

    // One unit of transmission: a single message sent alone, or a block of byte messages sent
    // together; then a pause before the next step.
    struct Step
    {
        std::vector<juce::MidiMessage> messages;
        bool isBlock = false;
        int pauseMs = 0;
    };

    struct Stream
    {
        std::vector<Step> steps;

        int totalPauseMs() const;
        int messageCount() const;
        int blockCount() const;

        // Bytes 0-5 of every control, in id order, read back from the byte messages of the blocks.
        std::vector<std::array<uint8_t, bytesPerControl>> controlRecords() const;
    };

    // The output block of the encoders: collects byte messages and turns them into a step with
    // a pause on every flush. It also carries what the encoders read: the map being sent and the
    // working tables.
    class StreamWriter
    {
    public:
        StreamWriter (const juce::ValueTree& map, const ProtocolTables& tables, Stream& into);

        void addByte (int value);
        void flush (int pauseMs);
        void sendAlone (const juce::MidiMessage&, int pauseMs);

        const juce::ValueTree& map() const          { return sentMap; }
        const ProtocolTables& tables() const        { return workingTables; }

    private:
        juce::ValueTree sentMap;
        const ProtocolTables& workingTables;
        Stream& stream;
        std::vector<juce::MidiMessage> block;
    };

    // The per-group encoders: each writes the control's six bytes as three blocks of two byte
    // messages, with the pause after each block. Ids and the protocol index come from callers
    // and data, so each is guarded: nothing reads outside a table. An index outside 0-4 is mackie.
    void encodeButton (int pauseMs, int id, int protocolIndex, StreamWriter&);
    void encodeJogKey (int pauseMs, int id, int protocolIndex, StreamWriter&);
    void encodeKnob (int pauseMs, int id, int protocolIndex, StreamWriter&);
    void encodeJogWheel (int pauseMs, int id, int protocolIndex, StreamWriter&);   // always the jog wheel
    void encodeFader (int pauseMs, int id, int protocolIndex, StreamWriter&);

    // The whole stream for a map (protocol from its `mode`), nothing sent, nothing waited for.
    Stream buildMappingStream (const juce::ValueTree& map, const ProtocolTables&, int productId);

    // Human-readable listing, one step per line: "8F 7F 7F", "[9F 00 09, 9F 09 00] 1 ms", ...
    juce::String describe (const Stream&);
}
