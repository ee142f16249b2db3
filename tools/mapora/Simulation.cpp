#include "Simulation.h"
#include "WireLog.h"

namespace mapora
{
Simulation::Simulation (const CommandLine& line)
{
    const auto wireLog = line.value ("--wire-log");

    if (! line.has ("--simulate"))
    {
        if (wireLog)
            problem = "--wire-log needs --simulate";

        return;
    }

    ports = std::make_shared<midiports::VirtualMidiPorts>();
    device = std::make_unique<simulator::SimulatedZelvix> (*ports);
    upgradeMode = std::make_unique<simulator::SimulatedUpgradeMode> (*device);

    std::shared_ptr<midiports::PortSystem> installed = ports;

    if (wireLog)
    {
        auto log = std::make_shared<WireLog> (ports, juce::File::getCurrentWorkingDirectory().getChildFile (*wireLog));

        if (! log->isOpen())
            problem = "Could not write the wire log " + *wireLog;

        installed = log;
    }

    previous = midiports::install (installed);
}

Simulation::~Simulation()
{
    if (previous != nullptr)
        midiports::install (previous);

    upgradeMode = nullptr;
    device = nullptr;
}

juce::StringArray Simulation::describeFirmware() const
{
    if (upgradeMode == nullptr)
        return {};

    const auto image = upgradeMode->bootLoader().storedImage();
    juce::uint32 sum = 0;

    for (auto byte : image)
        sum += byte;

    return { "device holds: firmware of " + juce::String ((int) image.size()) + " bytes, byte sum 0x"
             + juce::String::toHexString ((int) sum).toUpperCase().paddedLeft ('0', 8) };
}

juce::StringArray Simulation::describeProgramming() const
{
    juce::StringArray lines;

    if (device == nullptr)
        return lines;

    if (auto programming = device->getLastProgramming())
    {
        lines.add ("device holds: product " + juce::String (programming->productId)
                   + ", family " + juce::String (programming->family)
                   + ", protocol " + juce::String (programming->protocolIndex)
                   + ", " + juce::String ((int) programming->records.size()) + " records");
    }
    else
    {
        lines.add ("device holds: no programming");
    }

    for (const auto& fault : device->getFaults())
        lines.add ("device fault: " + fault.description);

    return lines;
}
}
