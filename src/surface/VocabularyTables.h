#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The constant name tables behind the vocabulary lookups; an entry may be empty.
namespace VocabularyTables
{
    constexpr int mcpEntryCount = 128;
    constexpr int huiFunctionCount = 115;

    // The Mackie function layouts, one per table.
    enum class McpLayout { mackie = 0, logic, live, samplitude, reaper, studioOne, reason, sonar, bitwig, audition };
    constexpr int mcpLayoutCount = 10;

    using McpNames = std::array<juce::String, mcpEntryCount>;

    const McpNames& mcpFunctionNames (McpLayout);
    const McpNames& controllerNames();
    const std::array<juce::String, huiFunctionCount>& huiFunctionNames();
}
