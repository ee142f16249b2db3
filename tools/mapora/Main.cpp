#include "Commands.h"
#include "model/OrvPlus.h"
#include <juce_events/juce_events.h>
#include <iostream>

namespace mapora
{
namespace
{
    struct Command
    {
        const char* name;
        const char* synopsis;
        const char* description;
        CommandSyntax syntax;
        int (*run) (const CommandLine&);
    };

    const CommandSyntax simulateOnly { {}, { "--simulate" } };
    const CommandSyntax withWireLog { { "--wire-log" }, { "--simulate" } };

    const std::vector<Command>& commands()
    {
        static const std::vector<Command> list {
            { "ports", "mapora ports [--simulate]",
              "Lists every MIDI output and input port with the product it identifies as.",
              simulateOnly, runPorts },
            { "identify", "mapora identify NAME...",
              "Prints, for each port name, the product identifier, a tab and the product's name.",
              simulateOnly, runIdentify },
            { "show", "mapora show FILE.mapora",
              "Prints the map as a table: id, kind, type, channel, value, value1, value2 and the text\n"
              "the editor shows on the control.",
              simulateOnly, runShow },
            { "stream", "mapora stream (FILE.mapora | --protocol KEY)",
              "Prints exactly the MIDI messages \"Send Data\" transmits for the file (or for a protocol's\n"
              "factory map), one message a line, bytes in hexadecimal.",
              { { "--protocol" }, { "--simulate" } }, runStream },
            { "send", "mapora send FILE.mapora --port NAME [--simulate [--wire-log FILE]]",
              "Loads the file and programs the device on the named MIDI output port.",
              { { "--port", "--wire-log" }, { "--simulate" } }, runSend },
            { "upgrade", "mapora upgrade --port NAME (--file FW.bin | --online) [--server URL] [--simulate [--wire-log FILE]]",
              "Upgrades the firmware of the device on the named port: identification, the file check,\n"
              "upgrade mode, the upload and its outcome.",
              { { "--port", "--file", "--server", "--wire-log" }, { "--online", "--simulate" } }, runUpgrade },
            { "catalogue", "mapora catalogue --product ID [--server URL]",
              "Lists the firmware releases the server offers for a product, one a line.",
              { { "--product", "--server" }, { "--simulate" } }, runCatalogue },
            { "lists", "mapora lists (FILE.mapora | --protocol KEY) --control N [--jog-mode M]",
              "Prints the editor's three lists for a control (typeBox, channelBox, numberBox): a line\n"
              "NAME, enabled|disabled, the selected index (-1 for none) and the item count, tab-separated,\n"
              "then each item's text after a tab. --jog-mode (0-4, default 0) is the editor's jog mode.\n"
              "--protocol KEY takes the protocol's factory map, as the editor shows it after start.",
              { { "--control", "--jog-mode", "--protocol" }, { "--simulate" } }, runLists },
            { "edit", "mapora edit (FILE.mapora | --protocol KEY) --control N (--type POS | --channel POS | --number POS) [--jog-mode M] [--output OUT]",
              "Chooses list position POS for a control exactly as a user's choice in the editor's list\n"
              "does, and saves the map to OUT (default: the file itself). Only usrdef-mcp and usrdef-hui\n"
              "maps can be edited. --protocol KEY edits the protocol's factory map instead of a file and\n"
              "needs --output.",
              { { "--control", "--jog-mode", "--type", "--channel", "--number", "--output", "--protocol" }, { "--simulate" } }, runEdit },
            { "press", "mapora press ID (FILE.mapora | --protocol KEY) --simulate [--wire-log FILE]",
              "Sends the map to the simulated Zelvix, then plays control ID (1-87) on it as a user would:\n"
              "prints each message the device sends for it (a note on and off, a controller value or a\n"
              "pitch bend, by the map it now holds), one a line in hexadecimal, and the control the\n"
              "editor's touch to select picks for them, with the layer, knob bank or jog mode it shows.\n"
              "Under the HUI family the device plays nothing. --wire-log logs the send.",
              { { "--protocol", "--wire-log" }, { "--simulate" } }, runPress },
            { "diff", "mapora diff A.mapora (B.mapora | --factory)",
              "Compares what two maps program the device with (--factory: A with the factory map of its\n"
              "protocol). Prints nothing when both send the same stream; otherwise one line per control\n"
              "whose programming differs, in control order, naming the control and giving, for A then B,\n"
              "the text the editor shows on it and its message in hexadecimal; a first line says so when\n"
              "the protocols differ. Exit status: 0 the same, 1 different, 2 a usage error or a file that\n"
              "cannot be loaded.",
              { {}, { "--factory", "--simulate" } }, runDiff },
        };

        return list;
    }

    void printUsage (std::ostream& out)
    {
        out << "usage: mapora COMMAND [OPTIONS]\n\nCommands:\n";

        for (const auto& c : commands())
            out << "  " << c.synopsis << "\n";

        out << "\nOptions:\n"
               "  --simulate        use the in-process simulated Zelvix instead of the system's MIDI ports\n"
               "  --wire-log FILE   with --simulate: write every message the simulated device received\n"
               "  --server URL      firmware server base address for the online commands\n"
               "  --help            this text; mapora COMMAND --help describes one command\n"
               "  --                ends the options: what follows is a file name even if it starts with --\n"
               "\nExit status: 0 success, 1 the operation failed, 2 a usage error (diff: 0 the same,\n"
               "1 different, 2 a usage error or a map that cannot be loaded).\n";
    }

    int runMain (const juce::StringArray& arguments)
    {
        if (arguments.isEmpty())
        {
            printUsage (std::cerr);
            return usageError;
        }

        if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help")
        {
            printUsage (std::cout);
            return success;
        }

        for (const auto& c : commands())
        {
            if (arguments[0] != c.name)
                continue;

            juce::String error;
            auto line = parse (c.name, juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1),
                               c.syntax, error);

            if (! line)
            {
                std::cerr << "mapora " << c.name << ": " << error << "\nusage: " << c.synopsis << "\n";
                return usageError;
            }

            if (line->has ("--help"))
            {
                std::cout << "usage: " << c.synopsis << "\n\n" << c.description << "\n";
                return success;
            }

            return c.run (*line);
        }

        std::cerr << "mapora: unknown command '" << arguments[0] << "'\n\n";
        printUsage (std::cerr);
        return usageError;
    }
}

void printOut (const juce::String& line)    { std::cout << line << "\n" << std::flush; }
void printError (const juce::String& line)  { std::cerr << line << "\n" << std::flush; }
}

int main (int argc, char* argv[])
{
    // The waits of the firmware protocol run the message loop, so the tool has one.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // Each command works on a model of its own (FreshSession), which never writes the editor's
    // settings file.
    const auto status = mapora::runMain (arguments);

    // Output that never arrived (a full disk, a closed pipe) must not pass for a success.
    if (! (std::cout << std::flush))
    {
        std::cerr << "mapora: could not write to standard output\n";
        return status == mapora::usageError ? status : mapora::operationFailed;
    }

    return status;
}
