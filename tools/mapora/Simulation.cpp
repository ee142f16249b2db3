#include "Simulation.h"
#include "WireLog.h"

namespace mapora
{
namespace
{
    // Every file a command reads: its file arguments and its firmware file.
    juce::Array<juce::File> filesReadBy (const CommandLine& line)
    {
        juce::Array<juce::File> files;
        const auto here = juce::File::getCurrentWorkingDirectory();

        for (const auto& argument : line.positional)
            files.add (here.getChildFile (argument));

        if (const auto firmware = line.value ("--file"))
            files.add (here.getChildFile (*firmware));

        return files;
    }
}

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
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (*wireLog);
        problem = WireLog::problemWith (file, filesReadBy (line));

        if (problem.isNotEmpty())
            return;

        log = std::make_shared<WireLog> (ports, file);
        installed = log;
    }

    previous = midiports::install (installed);
}

juce::String Simulation::finishWireLog()
{
    if (log != nullptr && ! log->finish())
        return "Could not write the wire log " + log->getFile().getFullPathName();

    return {};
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
