#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace mapora
{
    // Exit statuses of the tool.
    enum ExitStatus { success = 0, operationFailed = 1, usageError = 2 };

    // A parsed command line: the command, its positional arguments and its --options.
    struct CommandLine
    {
        juce::String command;
        juce::StringArray positional;
        std::map<juce::String, juce::String> values;   // --option VALUE
        std::set<juce::String> flags;                  // --flag
        // Options that may be given more than once, each with its value, in the order given.
        std::vector<std::pair<juce::String, juce::String>> repeated;

        bool has (const juce::String& flag) const { return flags.count (flag) > 0 || values.count (flag) > 0; }
        std::optional<juce::String> value (const juce::String& option) const;
    };

    // What a command accepts: options that take a value and flags that don't.
    struct CommandSyntax
    {
        CommandSyntax (std::set<juce::String> values = {}, std::set<juce::String> flags = {},
                       std::set<juce::String> repeatable = {})
            : valueOptions (std::move (values)), flagOptions (std::move (flags)), repeatableOptions (std::move (repeatable)) {}

        std::set<juce::String> valueOptions;
        std::set<juce::String> flagOptions;
        std::set<juce::String> repeatableOptions;   // options with a value, given any number of times
    };

    // Parses argv after the command name; on a usage error returns nothing and sets `error`.
    std::optional<CommandLine> parse (const juce::String& command, const juce::StringArray& arguments,
                                      const CommandSyntax&, juce::String& error);
}
