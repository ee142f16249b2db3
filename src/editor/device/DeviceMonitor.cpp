/*
 * Turns messages from the device's input port into the monitor's text lines and keeps the newest
 * of them. Log::add takes each message through fixed steps: meaningOf words it and, for a HUI zone
 * select, stores the zone; controlWith then looks for the control, under HUI with that zone;
 * selectionForTouch comes last and moves a local copy of the selection on, so the next message is
 * judged from where this one left it. The model and the caller's selection are only read.
 */
#include "DeviceMonitor.h"
#include "../../link/WireText.h"
#include "TouchSelection.h"
#include "../../surface/ControlTitles.h"
#include "../../surface/MapDiff.h"
#include "../../surface/Vocabulary.h"
#include <array>

namespace devicemonitor
{
namespace
{
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));      // " · "
    const juce::String arrow (juce::CharPointer_UTF8 ("  \xe2\x86\x92  "));   // "  →  "

    // The HUI's zone select and port controllers, on MIDI channel 1.
    constexpr int huiZoneController = 0x0F, huiPortController = 0x2F, huiPortDown = 0x40;

    juce::String channelOf (const juce::MidiMessage& m)   { return ", channel " + juce::String (m.getChannel()); }

    // "D(3) (50)": the note as the editor's lists and buttons write it, without their blank
    // before a one-letter name.
    juce::String noteText (int note)
    {
        return noteName (note).trim() + " (" + juce::String (note) + ")";
    }

    bool isHuiController (const juce::MidiMessage& m, int controller)
    {
        return m.isController() && m.getChannel() == 1 && m.getControllerNumber() == controller;
    }
}

juce::String Line::text() const
{
    // The time is padded to nine characters, so 1234.5 gets three blanks before it. The columns
    // stay aligned up to 9999999.9 ms, about 2.8 hours after opening; a longer time is written
    // whole and pushes its line right.
    return juce::String (milliseconds, 1).paddedLeft (' ', 9) + " ms  " + bytes + "  " + meaning + arrow + control
           + (selects ? " (selected)" : "");
}

juce::String meaningOf (const juce::MidiMessage& m, bool huiFamily, int& huiZone)
{
    if (huiFamily && isHuiController (m, huiZoneController))
    {
        huiZone = m.getControllerValue();
        return "HUI zone " + juce::String (huiZone);
    }

    if (huiFamily && isHuiController (m, huiPortController))
    {
        // The low four bits are the port and 0x40 tells a press from a release: 0x43 reads "HUI
        // port 3 on", 0x03 "HUI port 3 off".
        const auto value = m.getControllerValue();
        return "HUI port " + juce::String (value & 0x0F) + ((value & huiPortDown) != 0 ? " on" : " off")
               + (huiZone >= 0 ? ", zone " + juce::String (huiZone) : juce::String (", no zone yet"));
    }

    if (m.isNoteOn())
        return "Note on " + noteText (m.getNoteNumber()) + " velocity " + juce::String (m.getVelocity()) + channelOf (m);

    // JUCE counts a note on with velocity 0 as a note off, so such a message lands here and not in
    // the branch above.
    if (m.isNoteOff())
        return "Note off " + noteText (m.getNoteNumber()) + " velocity " + juce::String (m.getVelocity()) + channelOf (m);

    if (m.isController())
        return "CC " + juce::String (m.getControllerNumber()) + " = " + juce::String (m.getControllerValue()) + channelOf (m);

    if (m.isPitchWheel())
        return "Pitch bend " + juce::String (m.getPitchWheelValue()) + channelOf (m);

    if (m.isProgramChange())
        return "Program change " + juce::String (m.getProgramChangeNumber()) + channelOf (m);

    return m.getDescription();
}

namespace
{
    using Records = std::vector<std::array<uint8_t, 6>>;

    int controlWith (const OrvPlus& model, const Records& records, const juce::MidiMessage& m, int preferred, int huiZone)
    {
        if (isHuiFamily (model.getProtocol()))
        {
            if (! isHuiController (m, huiPortController) || huiZone < 0)
                return 0;

            // The control whose programmed pair is this zone and this port pressed.
            const auto port = (m.getControllerValue() & 0x0F) | huiPortDown;

            for (size_t i = 0; i < records.size(); ++i)
            {
                const auto& r = records[i];

                // A release finds its control too, since 0x40 was put into the port above: values
                // 0x43 and 0x03 both look for 0x43. The first match wins, and `preferred` plays no
                // part under HUI.
                if (r[2] == huiZoneController && r[3] == huiZone && r[4] == huiPortController && r[5] == port)
                    return (int) i + 1;
            }

            return 0;
        }

        // A release belongs to the control its press comes from.
        const auto asPress = m.isNoteOff() ? juce::MidiMessage::noteOn (m.getChannel(), m.getNoteNumber(), (juce::uint8) 127) : m;
        return touchedControl (model, asPress, preferred).value_or (0);
    }

    Records recordsFor (const OrvPlus& model)
    {
        // Only the HUI search reads the records, so other protocols get an empty list.
        return isHuiFamily (model.getProtocol()) ? mapdiff::sentRecords (model) : Records {};
    }
}

int controlOf (const OrvPlus& model, const juce::MidiMessage& m, int preferred, int huiZone)
{
    return controlWith (model, recordsFor (model), m, preferred, huiZone);
}

juce::String portLine (const juce::String& portName, bool listening)
{
    if (portName.isEmpty())
        return "No port chosen: choose the device with Connect";

    return listening ? "Listening to " + portName : "Port gone: " + portName + ". Lines resume when it is back.";
}

Log::Log (double opened) : openedAt (opened) {}

void Log::add (const OrvPlus& model, const SelectionState& before, const juce::Array<juce::MidiMessage>& messages)
{
    if (paused)
        return;

    const auto hui = isHuiFamily (model.getProtocol());
    const auto records = recordsFor (model);
    // Indexed by control id, which starts at 1; slot 0 stays unused because id 0 means no control.
    std::array<juce::String, controlCount + 1> controlTexts;   // each control's, once per delivery
    auto state = before;

    for (const auto& m : messages)
    {
        Line line;
        line.milliseconds = m.getTimeStamp() - openedAt;
        line.bytes = midiHexLine (m);
        // Must run before controlWith, because it updates huiZone. After controller 0x0F with
        // value 5, a 0x2F with value 0x43 is looked up as port 3 of zone 5.
        line.meaning = meaningOf (m, hui, huiZone);

        if (const auto id = controlWith (model, records, m, state.selectedControl, huiZone); id != 0)
        {
            auto& text = controlTexts[(size_t) id];

            if (text.isEmpty())
                text = controlTitle (id) + dot + mapdiff::editorText (model, id).trim();

            line.control = text;
        }
        else
        {
            line.control = "no control";
        }

        // Touch to select goes through the messages in the same order from the same state.
        if (const auto next = selectionForTouch (model, state, m))
        {
            line.selects = true;
            state = *next;
        }

        held.push_back (std::move (line));

        // One line is added per turn, so dropping one is enough to hold the limit.
        if ((int) held.size() > maximumLines)
            held.pop_front();
    }
}

juce::String Log::text() const
{
    juce::String all;

    for (const auto& line : held)
        all << line.text() << "\n";

    return all;
}
}
