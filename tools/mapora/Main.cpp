/*
 * Starts the command line tool: it collects the arguments, finds the command, parses its options
 * and turns the outcome into the exit status. runMain answers help and unknown commands itself and
 * passes a parsed line to the command's run function. The print helpers, fail and refuse are
 * shared by the commands, which return their status instead of exiting. main looks at standard
 * output last, so lost output can still change the status.
 */
#include "CommandTable.h"
#include "model/OrvPlus.h"
#include <juce_events/juce_events.h>
#include <iostream>

namespace mapora
{
namespace
{
    // Takes the stream because help that was asked for goes to standard output, while the same
    // text after a mistake goes to standard error.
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

    // What --protocol takes, each key with the name the editor's chooser gives its map.
    juce::String protocolKeysHelp()
    {
        juce::String text ("Protocol keys (--protocol KEY):");

        // The casts need the protocols to be numbered from 0 without gaps. Keys are padded to 12
        // characters so that the titles line up.
        for (int p = 0; p < protocolCount; ++p)
            text << "\n  " << toKey ((Protocol) p).paddedRight (' ', 12) << mapTitle ((Protocol) p);

        return text;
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

        if (const auto* command = findCommand (arguments[0]))
        {
            const auto& c = *command;
            juce::String error;
            // Drops the command's own name: for "edit a.map --control 5" the parser gets the three
            // words after "edit".
            auto line = parse (c.name, juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1),
                               c.syntax, error);

            if (! line)
            {
                std::cerr << "mapora " << c.name << ": " << error << "\n" << usageLine (c) << "\n";
                return usageError;
            }

            // Answered before the command runs, so help does none of its work. The line has been
            // parsed by then, so a parsing error comes first.
            if (line->has ("--help"))
            {
                std::cout << usageLine (c) << "\n\n" << c.description << "\n";

                // Shown just for commands that take --protocol, as the keys mean nothing to the
                // others.
                if (c.syntax.valueOptions.count ("--protocol") > 0)
                    std::cout << "\n" << protocolKeysHelp() << "\n";
                return success;
            }

            return c.run (*line);
        }

        std::cerr << "mapora: unknown command '" << arguments[0] << "'\n\n";
        printUsage (std::cerr);
        return usageError;
    }
}

// A failed write leaves std::cout in a failed state, which later writes do not clear, so main can
// detect it once at the end.
void printOut (const juce::String& line)    { std::cout << line << "\n" << std::flush; }
void printError (const juce::String& line)  { std::cerr << line << "\n" << std::flush; }

// For work that was tried and did not succeed; returning the status lets a caller print and leave
// in one statement.
int fail (const juce::String& text)
{
    printError (text);
    return operationFailed;
}

// For a line that cannot be carried out as typed, which scripts can tell from a failure by the
// status.
int refuse (const juce::String& text)
{
    printError (text);
    return usageError;
}
}

int main (int argc, char* argv[])
{
    // The waits of the firmware protocol run the message loop, so the tool has one.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    // Starts at 1 to skip the program's name; the bytes are read as UTF-8 so that file names
    // beyond ASCII survive.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // Each command works on a model of its own (FreshSession), which never writes the editor's
    // settings file.
    const auto status = mapora::runMain (arguments);

    // Output that never arrived (a full disk, a closed pipe) must not pass for a success.
    if (! (std::cout << std::flush))
    {
        std::cerr << "mapora: could not write to standard output\n";
        // A usage error keeps its status 2, while a success or any other result becomes 1. A
        // `diff` that found no difference thus ends with 1 if its output was lost.
        return status == mapora::usageError ? status : mapora::operationFailed;
    }

    return status;
}
