#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <optional>
#include <vector>

namespace simulator
{
    // One complete programming as the device stores it: the header fields and 87 six-byte records.
    struct Programming
    {
        static constexpr int recordCount = 87;
        static constexpr int bytesPerRecord = 6;

        int productId = 0;
        int family = 0;          // 1 HUI, 0 MCP
        int protocolIndex = 0;   // as on the wire: mackie 1, logic 2, pro-tools 3, user-defined 4
        std::vector<std::array<uint8_t, bytesPerRecord>> records;   // recordCount entries, id order
    };

    struct Fault
    {
        enum class Kind
        {
            missingStartMarker,   // a frame's content without a frame start marker first
            missingHeader,        // frame start marker not followed by a mapping header
            wrongProduct,         // a mapping header or upgrade request for another product
            badHeader,            // a header whose family or protocol the device does not know
            nibbleAboveFifteen,   // a byte message whose hi or lo is above 15
            foreignMessage,       // anything else inside a frame
            wrongCount,           // second marker after a number of byte messages other than 522
            missingSecondMarker,  // end marker straight after the byte messages
            missingEndMarker      // second marker not followed by the end marker
        };

        Kind kind;
        juce::String description;
    };

    // Reads the device's ordinary input byte by byte of the wire format, as the device does:
    //   8F 7F 7F, mapping header F0 1D 03 hi lo family protocol 7F F7, 522 x 9F hi lo, 8F 7F 7F, 9E 7F 7F.
    // A frame is accepted only when it is complete and sound; the first fault ends the frame.
    // Outside a frame, messages that are not part of a programming are ignored.
    class ProgrammingDecoder
    {
    public:
        static constexpr int byteCount = Programming::recordCount * Programming::bytesPerRecord;

        explicit ProgrammingDecoder (int productId);

        struct Outcome
        {
            std::optional<Programming> programming;      // a frame just completed
            std::optional<Fault> fault;                  // a frame just failed
            bool upgradeRequested = false;               // the enter-upgrade-mode message arrived
        };

        Outcome handle (const juce::MidiMessage&);

        bool isInsideFrame() const   { return state != State::idle; }

        // The enter-upgrade-mode message for a product: long form F0 1D 03 hi lo 00 7F 7F F7 or
        // short form F0 1D 03 hi lo 55 7F F7, hi/lo the product's 14-bit device code.
        static bool isUpgradeRequest (const juce::MidiMessage&, int productId);
        static int upgradeModeCode (int productId);

    private:
        enum class State { idle, expectHeader, readingBytes, expectEnd };

        // One for each state.
        Outcome handleOutsideFrame (const juce::MidiMessage&);
        Outcome handleHeader (const juce::MidiMessage&);
        Outcome handleBytes (const juce::MidiMessage&);
        Outcome handleEnd (const juce::MidiMessage&);

        Outcome takeUpgradeRequest (const juce::MidiMessage&);
        Outcome readHeader (const juce::MidiMessage&);
        Outcome readByte (const juce::MidiMessage&);
        Outcome completeFrame();

        Outcome fail (Fault::Kind, const juce::String&, const juce::MidiMessage&);
        void startFrame();

        const int productId;
        State state = State::idle;
        Programming pending;
        std::vector<uint8_t> bytes;
    };
}
