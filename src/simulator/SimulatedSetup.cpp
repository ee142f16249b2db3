/*
 * Assembles virtual ports, a simulated device and its upgrade mode, and makes those ports the
 * process's port system until destruction. A wire log made over the same ports can later be
 * installed in their place.
 */
#include "SimulatedSetup.h"
#include "../shell/LocalFiles.h"

namespace simulator
{
SimulatedSetup::SimulatedSetup()
    : virtualPorts (std::make_shared<midiports::VirtualMidiPorts>()),
      zelvix (std::make_unique<SimulatedZelvix> (*virtualPorts)),
      upgrade (std::make_unique<SimulatedUpgradeMode> (*zelvix))
{
    previous = midiports::install (virtualPorts);
}

SimulatedSetup::~SimulatedSetup()
{
    // The former port system returns before the device goes. The upgrade mode is destroyed first
    // because it refers to the device and clears its callback there.
    midiports::install (previous);
    upgrade = nullptr;
    zelvix = nullptr;
}

std::shared_ptr<WireLog> SimulatedSetup::makeWireLog (const juce::File& file)
{
    return std::make_shared<WireLog> (virtualPorts, file);
}

std::shared_ptr<WireLog> SimulatedSetup::makeWireLog (std::unique_ptr<juce::OutputStream> opened, const juce::File& file)
{
    return std::make_shared<WireLog> (virtualPorts, std::move (opened), file);
}

void SimulatedSetup::logWire (std::shared_ptr<WireLog> wireLog)
{
    log = std::move (wireLog);
    // The return value is left unused so that previous still names the system to restore.
    midiports::install (log);
}

juce::String SimulatedSetup::startWireLogAfresh (const juce::File& file)
{
    juce::String problem;

    if (auto stream = createOwnFileAfresh (file, problem))
        logWire (makeWireLog (std::move (stream), file));

    return problem;
}

juce::String SimulatedSetup::finishWireLog()
{
    if (log != nullptr && ! log->finish())
        return "Could not write the wire log " + log->getFile().getFullPathName();

    return {};
}
}
