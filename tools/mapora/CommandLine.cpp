#include "CommandLine.h"

namespace mapora
{
std::optional<juce::String> CommandLine::value (const juce::String& option) const
{
    if (auto it = values.find (option); it != values.end())
        return it->second;

    return std::nullopt;
}

std::optional<CommandLine> parse (const juce::String& command, const juce::StringArray& arguments,
                                  const CommandSyntax& syntax, juce::String& error)
{
    CommandLine line;
    line.command = command;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (! argument.startsWith ("--") || argument == "--")
        {
            line.positional.add (argument);
            continue;
        }

        if (syntax.flagOptions.count (argument) > 0 || argument == "--help")
        {
            line.flags.insert (argument);
            continue;
        }

        if (syntax.valueOptions.count (argument) > 0)
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }

            line.values[argument] = arguments[++i];
            continue;
        }

        error = "unknown option " + argument;
        return std::nullopt;
    }

    return line;
}
}
