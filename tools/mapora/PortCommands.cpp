/*
 * Lists the MIDI ports and names the product behind a port name, in tab-separated rows. Both
 * commands take the product from the port's name alone, through one helper, so runIdentify needs
 * no such port to be present and opens no simulation.
 */
#include "CommandOpening.h"
#include "firmware/device/ProductId.h"
#include "link/MidiPorts.h"

namespace mapora
{
namespace
{
    juce::String productColumns (const juce::String& portName)
    {
        const auto product = tarvik::ProductId::fromPortName (portName);
        return juce::String (product.get()) + "\t" + product.displayName();
    }
}

int runPorts (const CommandLine& line)
{
    if (! line.positional.isEmpty())
        return refuse (usageOf (line));

    // The simulated Zelvix's ports are listed while it is plugged in.
    return withSimulation (line, [] (Simulation&) -> int
    {
        auto& ports = midiports::ports();

        for (const auto& name : ports.getOutputNames())
            printOut ("output\t" + name + "\t" + productColumns (name));

        for (const auto& name : ports.getInputNames())
            printOut ("input\t" + name + "\t" + productColumns (name));

        return success;
    });
}

int runIdentify (const CommandLine& line)
{
    // At least one name is needed; the rows follow the order given, and a repeated name gets a
    // repeated row.
    if (line.positional.isEmpty())
    {
        printError (usageOf (line));
        return usageError;
    }

    for (const auto& name : line.positional)
        printOut (productColumns (name));

    return success;
}
}
