#pragma once

#include "Commands.h"
#include <vector>

namespace mapora
{
    // One command of the tool: its name, the usage line's synopsis (which the top-level help
    // lists, `COMMAND --help` prints, and the command prints on a usage error), its description,
    // what it accepts and what runs it.
    struct Command
    {
        const char* name;
        const char* synopsis;
        const char* description;
        CommandSyntax syntax;
        int (*run) (const CommandLine&);
    };

    // Every command, in the order the help lists them.
    const std::vector<Command>& commands();

    // The command of that name, or nullptr.
    const Command* findCommand (const juce::String& name);

    // "usage: " and the command's synopsis.
    juce::String usageLine (const Command&);
}
