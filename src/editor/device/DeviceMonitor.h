#pragma once

#include "../../surface/SelectionState.h"
#include "../../model/OrvPlus.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <deque>

// What the device says, in the editor's own terms: each message from its input port as a line
// with its time, its bytes, what it means and the control of the current map that sends it.
// The editor's Device Monitor window and `mapora monitor` show the same lines.
namespace devicemonitor
{
    // The lines kept: a burst from the device never holds more.
    constexpr int maximumLines = 1000;

    struct Line
    {
        double milliseconds = 0;   // since the monitor opened
        juce::String bytes;        // "90 32 7F"
        juce::String meaning;      // "Note on D3 (50) velocity 127, channel 1"
        juce::String control;      // "Channel 1, layer 1 · D(3)", or "no control"
        bool selects = false;      // touch to select picks the control

        // "  1234.5 ms  90 32 7F  Note on D3 (50) velocity 127, channel 1  →  Channel 1, layer 1 · D(3)"
        // and " (selected)" when it selects.
        juce::String text() const;
    };

    // The text meaning of a message. Under the HUI family a controller 0x0F on channel 1 selects
    // a zone and 0x2F presses or releases a port of it; `huiZone` carries the zone from one
    // message to the next (-1: none yet).
    juce::String meaningOf (const juce::MidiMessage&, bool huiFamily, int& huiZone);

    // The control of the model's current map that sends the message, as touch to select finds it
    // (a key's release names the control its press would), or 0. Under the HUI family the
    // control whose zone and port these are.
    int controlOf (const OrvPlus&, const juce::MidiMessage&, int preferred, int huiZone);

    // The one line above the monitor's lines that says what it listens to: "Listening to NAME",
    // "No port chosen: choose the device with Connect" or, while the port is away, "Port gone:
    // NAME. Lines resume when it is back."
    juce::String portLine (const juce::String& portName, bool listening);

    // The lines of one monitor, oldest first.
    class Log
    {
    public:
        // `openedAt`: when the monitor opened, in juce::Time::getMillisecondCounterHiRes() terms.
        explicit Log (double openedAt);

        // Lines for messages stamped with their arrival (as DeviceTouchInput stamps them), read
        // under the model's current map and the selection state before them. Only the newest
        // maximumLines are kept. Nothing is added while paused.
        void add (const OrvPlus&, const SelectionState& before, const juce::Array<juce::MidiMessage>&);

        const std::deque<Line>& lines() const noexcept   { return held; }
        void clear()                                     { held.clear(); }
        void setPaused (bool p) noexcept                 { paused = p; }
        bool isPaused() const noexcept                   { return paused; }

        // All lines as text, one a line (the Copy button's).
        juce::String text() const;

    private:
        double openedAt;
        std::deque<Line> held;
        int huiZone = -1;
        bool paused = false;
    };
}
