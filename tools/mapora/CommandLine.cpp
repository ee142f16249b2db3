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

    bool optionsEnded = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // "--" ends the options, as usual: what follows is positional even when it starts
        // with "--", so a file of that name can still be given.
        if (argument == "--" && ! optionsEnded)
        {
            optionsEnded = true;
            continue;
        }

        if (optionsEnded || ! argument.startsWith ("--"))
        {
            line.positional.add (argument);
            continue;
        }

        if (syntax.repeatableOptions.count (argument) > 0)
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }

            line.repeated.emplace_back (argument, arguments[++i]);
            continue;
        }

        // Taking the last of two values silently would act on something the user may not
        // have meant: a repeated option is a mistake to point out.
        if (line.has (argument))
        {
            error = argument + " is given more than once";
            return std::nullopt;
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
