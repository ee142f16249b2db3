/*
 * Builds the simulated device a command asks for, sends maps to it and reports what it holds. The
 * constructor cannot return a failure, so it leaves a text in problem and setup null. The other
 * methods take a null setup to mean that no device is simulated and then answer with empty text or
 * no lines, except sendMap, which needs an active simulation.
 */
#include "Simulation.h"
#include "link/MappingSender.h"
#include "model/OrvPlus.h"

namespace mapora
{
namespace
{
    // Every file a command reads: its file arguments and its firmware file.
    juce::Array<juce::File> filesReadBy (const CommandLine& line)
    {
        // Each positional argument is taken as a path, even one that is not a file, such as a
        // control id. Relative paths start at the working directory and absolute ones stay as they
        // are.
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

    juce::File logFile;

    if (wireLog)
    {
        logFile = juce::File::getCurrentWorkingDirectory().getChildFile (*wireLog);
        problem = simulator::WireLog::problemWith (logFile, filesReadBy (line));

        // Leaving before setup is made keeps isActive() false, so a refused log file starts no
        // device.
        if (problem.isNotEmpty())
            return;
    }

    setup = std::make_unique<simulator::SimulatedSetup>();

    if (wireLog)
        setup->logWire (setup->makeWireLog (logFile));
}

juce::String Simulation::finishWireLog()
{
    return setup != nullptr ? setup->finishWireLog() : juce::String();
}

Simulation::~Simulation() = default;

juce::StringArray Simulation::describeFirmware() const
{
    if (setup == nullptr)
        return {};

    const auto image = setup->upgradeMode().bootLoader().storedImage();
    // The sum wraps at 32 bits. Bytes 0x7F and 0x02 give 0x81, shown as 0x00000081.
    juce::uint32 sum = 0;

    for (auto byte : image)
        sum += byte;

    return { "device holds: firmware of " + juce::String ((int) image.size()) + " bytes, byte sum 0x"
             + juce::String::toHexString ((int) sum).toUpperCase().paddedLeft ('0', 8) };
}

juce::StringArray Simulation::describeProgramming() const
{
    juce::StringArray lines;

    if (setup == nullptr)
        return lines;

    auto& device = setup->device();

    if (auto programming = device.getLastProgramming())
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

    // Faults are listed whether or not the device holds a programming.
    for (const auto& fault : device.getFaults())
        lines.add ("device fault: " + fault.description);

    return lines;
}

juce::Result Simulation::sendMap (OrvPlus& model)
{
    // getDevice() is null without a simulation. The port name has to be set before sendMapping,
    // which is given nothing but the model to find its target.
    jassert (isActive());
    model.setDeviceName (getDevice()->getPortName());
    return sendMapping (model);
}
}
