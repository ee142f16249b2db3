#include "SystemMidiPorts.h"

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

namespace midiports
{
namespace
{
    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& device : devices)
            names.add (device.name);

        return names;
    }

    // Sole owner of an opened device, which closes with it. The pointer is not null, as openOutput
    // wraps only a device that did open.
    class SystemOutput : public OutputPort
    {
    public:
        explicit SystemOutput (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o)) {}

        void sendMessageNow (const juce::MidiMessage& m) override          { output->sendMessageNow (m); }
        void sendBlockOfMessagesNow (const juce::MidiBuffer& b) override   { output->sendBlockOfMessagesNow (b); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };

    class SystemInput : public InputPort
    {
    public:
        explicit SystemInput (std::unique_ptr<juce::MidiInput> i) : input (std::move (i)) {}
        // Stops the callbacks before the device itself is destroyed.
        ~SystemInput() override { input->stop(); }

        void start() override { input->start(); }
        void stop() override  { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };
}

#if JUCE_LINUX
// JUCE opens ALSA's sequencer afresh for every port listing, and on a machine without one ALSA
// prints "ALSA lib seq_hw.c:...: open /dev/snd/seq failed" to standard error each time: the
// status line's port checks would fill the terminal twice a second. The failure itself still
// reaches the program as an empty port list (shown as "No port chosen"); only ALSA's own printing
// is turned off, for the whole process, since the handler is ALSA's one global setting.
static void ignoreAlsaMessage (const char*, int, const char*, int, const char*, ...) {}
#endif

SystemMidiPorts::SystemMidiPorts()
{
   #if JUCE_LINUX
    snd_lib_error_set_handler (ignoreAlsaMessage);
   #endif
}

juce::StringArray SystemMidiPorts::getOutputNames() { return namesOf (juce::MidiOutput::getAvailableDevices()); }
juce::StringArray SystemMidiPorts::getInputNames()  { return namesOf (juce::MidiInput::getAvailableDevices()); }

std::unique_ptr<OutputPort> SystemMidiPorts::openOutput (int index)
{
    const auto devices = juce::MidiOutput::getAvailableDevices();

    // Catches a negative index as well as one past the end of a list that has shrunk since it was
    // read.
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    if (auto output = juce::MidiOutput::openDevice (devices[index].identifier))
        return std::make_unique<SystemOutput> (std::move (output));

    return nullptr;
}

std::unique_ptr<InputPort> SystemMidiPorts::openInput (int index, juce::MidiInputCallback& callback)
{
    const auto devices = juce::MidiInput::getAvailableDevices();

    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    // The callback is not owned and must outlive the input; it gets nothing until start() is
    // called.
    if (auto input = juce::MidiInput::openDevice (devices[index].identifier, &callback))
        return std::make_unique<SystemInput> (std::move (input));

    return nullptr;
}
}
