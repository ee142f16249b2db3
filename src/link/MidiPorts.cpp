/*
 * Keeps the process-wide port system in a function-local static, built on first use, and opens
 * ports by looking up a name's position in its lists.
 */
#include "MidiPorts.h"
#include "SystemMidiPorts.h"

namespace midiports
{
namespace
{
    std::shared_ptr<PortSystem>& installed()
    {
        static std::shared_ptr<PortSystem> system = std::make_shared<SystemMidiPorts>();
        return system;
    }
}

PortSystem& ports()
{
    return *installed();
}

std::shared_ptr<PortSystem> install (std::shared_ptr<PortSystem> system)
{
    jassert (system != nullptr);
    // The swap leaves the replaced system in the parameter, which is handed back; a reference
    // taken earlier from ports() stays valid only while someone owns that system.
    std::swap (installed(), system);
    return system;
}

std::unique_ptr<OutputPort> openOutputNamed (const juce::String& name)
{
    auto& system = ports();
    const auto index = system.getOutputNames().indexOf (name, false);
    return index < 0 ? nullptr : system.openOutput (index);
}

std::unique_ptr<InputPort> openInputNamed (const juce::String& name, juce::MidiInputCallback& callback)
{
    auto& system = ports();
    const auto index = system.getInputNames().indexOf (name, false);
    return index < 0 ? nullptr : system.openInput (index, callback);
}
}
