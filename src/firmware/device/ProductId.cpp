#include "ProductId.h"

#include <vector>

namespace tarvik
{
namespace
{
    struct NamedProduct { int id; const char* name; };

    const NamedProduct displayNames[] = {
        { 26, "Pivra" },               { 79, "DravoTor" },            { 81, "Fenlo" },
        { 89, "DravoLis" },            { 94, "DravoTor K" },          { 101, "Tessik 12" },
        { 102, "Tessik 17" },          { 103, "Tessik 22" },          { 104, "Tessik 27" },
        { 108, "Tessik 12 Petite" },   { 109, "Tessik 17 Petite" },   { 110, "Tessik K" },
        { 111, "Tessik 12K" },         { 112, "Tessik 17K" },         { 113, "Tessik 22K" },
        { 114, "Tessik 27K" },         { 117, "Orvane J" },           { 118, "Orvane W" },
        { 125, "Tessik 32" },          { 126, "Tessik 32K" },         { 130, "DravoTor KL" },
        { 133, "Tessik 12K (Wendrel Nine)" }, { 134, "Tessik 17K (Wendrel Nine)" },
        { 135, "Tessik 22K (Wendrel Nine)" }, { 136, "Tessik 27K (Wendrel Nine)" },
        { 137, "Tessik 32K (Wendrel Nine)" },
        { 141, "Tessik 12 Dot" },      { 142, "Tessik 17 Dot" },      { 143, "Tessik 22 Dot" },
        { 144, "Tessik 27 Dot" },      { 145, "Tessik 32 Dot" },
        { 147, "Tessik 12V" },         { 148, "Tessik 17V" },         { 149, "Tessik 22V" },
        { 150, "Tessik 27V" },         { 151, "Tessik 32V" },
        { 156, "Orvane J+" },          { 161, "Orvane W+" },          { 170, "Orvane Q+" },
        { 176, "DravoTor R5" },        { 177, "DravoLis R5" },        { 179, "Zelvix" },
        { 186, "Orvane Lume" },
    };

    struct PortPattern { const char* pattern; int id; };

    // Longer designations come before the shorter ones they contain; the size-only Tessik
    // patterns come last because they would match every longer name of the same size.
    const PortPattern portPatterns[] = {
        { "*dravo tor kl*", 130 },          { "*dravo tor k*", 94 },
        { "*dravo?tor?r5*", 176 },          { "*dravo?lis*r5*", 177 },
        { "*dravo tor*", 79 },              { "*dravo lis*", 89 },
        { "*orvane?j+*", 156 },             { "*orvane?j*", 117 },
        { "*orvane?w+*", 161 },             { "*orvane?w*", 118 },
        { "*orvane?q+*", 170 },             { "*orvane?lume*", 186 },
        { "*zelvix*", 179 },                { "*fen?lo*", 81 },
        { "*pivra*", 26 },
        { "*tessik?12v*", 147 },            { "*tessik?17v*", 148 },
        { "*tessik?22v*", 149 },            { "*tessik?27v*", 150 },
        { "*tessik?32v*", 151 },
        { "*tessik?12k?kit*", 133 },        { "*tessik?12k?(wn?nine)*", 133 },
        { "*tessik?17k?kit*", 134 },        { "*tessik?17k?(wn?nine)*", 134 },
        { "*tessik?22k?kit*", 135 },        { "*tessik?22k?(wn?nine)*", 135 },
        { "*tessik?27k?kit*", 136 },        { "*tessik?27k?(wn?nine)*", 136 },
        { "*tessik?32k?kit*", 137 },        { "*tessik?32k?(wn?nine)*", 137 },
        { "*tessik?12k*", 111 },            { "*tessik?17k*", 112 },
        { "*tessik?22k*", 113 },            { "*tessik?27k*", 114 },
        { "*tessik?32k*", 126 },
        { "*tessik?12?petite*", 108 },      { "*tessik?17?petite*", 109 },
        { "*tessik?12?dot*", 141 },         { "*tessik?17?dot*", 142 },
        { "*tessik?22?dot*", 143 },         { "*tessik?27?dot*", 144 },
        { "*tessik?32?dot*", 145 },
        { "*tes?sik?12*", 101 },            { "*tes?sik?17*", 102 },
        { "*tes?sik?22*", 103 },            { "*tes?sik?27*", 104 },
        { "*tes?sik?32*", 125 },
    };

    bool matches (const juce::String& text, const char* pattern)
    {
        return text.matchesWildcard (pattern, true);
    }

    bool inRange (int id, int first, int last) { return id >= first && id <= last; }
}

juce::String ProductId::displayName() const
{
    for (const auto& entry : displayNames)
        if (entry.id == id)
            return entry.name;

    return "Unknown";
}

ProductId ProductId::fromPortName (const juce::String& portName)
{
    const auto name = portName.toLowerCase().trim();

    for (const auto& entry : portPatterns)
    {
        if (! matches (name, entry.pattern))
            continue;

        // A "Pivra ... Max" is a different product line; it falls through to the later rules.
        if (entry.id == 26 && matches (name, "*pivra*max*"))
            continue;

        return ProductId (entry.id);
    }

    return {};
}

namespace
{
    // Which firmware files a product line takes: a name matching one of `accepted` and none of
    // `refused`. The same table tells the user what name a refused file should have had, so
    // the rule and its explanation cannot drift apart. Products with no row take any file.
    struct FirmwareFileRule
    {
        int first, last;
        std::vector<const char*> accepted;
        std::vector<const char*> refused;
    };

    const std::vector<FirmwareFileRule>& firmwareFileRules()
    {
        static const char* const kitOrWendrel[] = { "*tessik???k?kit?*", "*tessik???k?wendrel?nine?*" };

        static const std::vector<FirmwareFileRule> rules {
            { 26, 26,   { "*pivra?v*", "*pivras?v*" }, {} },
            { 79, 79,   { "*dravo_tor_lis_*" }, {} },
            { 89, 89,   { "*dravo_tor_lis_*" }, {} },
            { 81, 81,   { "*fen_lo_*" }, {} },
            { 94, 94,   { "*dravo_tor_k_*" }, {} },
            { 108, 109, { "*tessik????petite*" }, {} },
            { 110, 114, { "*tessik???k?*" }, { kitOrWendrel[0], kitOrWendrel[1] } },
            { 126, 126, { "*tessik???k?*" }, { kitOrWendrel[0], kitOrWendrel[1] } },
            { 117, 117, { "*orvane_j_*" }, {} },
            { 118, 118, { "*orvane_w_*" }, {} },
            { 130, 130, { "*dravo_tor_kl_*" }, {} },
            { 133, 137, { kitOrWendrel[0], kitOrWendrel[1] }, {} },
            { 147, 151, { "*tessik_*v_*" }, {} },
            { 156, 156, { "*orvane_j+_*" }, {} },
            { 161, 161, { "*orvane_w+_*" }, {} },
            { 176, 177, { "*dravotorr5_dravolisr5_*" }, {} },
            { 179, 179, { "*zelvix_*" }, {} },
            { 186, 186, { "*orvane_lume_*" }, {} },
        };

        return rules;
    }

    const FirmwareFileRule* firmwareFileRuleOf (int id)
    {
        for (const auto& rule : firmwareFileRules())
            if (inRange (id, rule.first, rule.last))
                return &rule;

        return nullptr;
    }

    bool matchesAny (const juce::String& text, const std::vector<const char*>& patterns)
    {
        for (auto* pattern : patterns)
            if (matches (text, pattern))
                return true;

        return false;
    }

    // A pattern as a file name: "*zelvix_*" reads "zelvix_….bin". The leading star is dropped,
    // since the names the maker publishes start with the line's name; a question mark stays, as
    // it stands for one character of any kind.
    juce::String readableName (const char* pattern)
    {
        auto name = juce::String (pattern);

        if (name.startsWithChar ('*'))
            name = name.substring (1);

        if (name.endsWithChar ('*'))
            name = name.dropLastCharacters (1) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));

        return name.replace ("*", juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"))) + ".bin";
    }

    juce::String readableNames (const std::vector<const char*>& patterns)
    {
        juce::StringArray names;

        for (auto* pattern : patterns)
            names.add (readableName (pattern));

        return names.joinIntoString (" or ");
    }
}

bool ProductId::acceptsFirmwareFile (const juce::String& fileName) const
{
    const auto* rule = firmwareFileRuleOf (id);
    return rule == nullptr || (matchesAny (fileName, rule->accepted) && ! matchesAny (fileName, rule->refused));
}

juce::String ProductId::firmwareFileNames() const
{
    const auto* rule = firmwareFileRuleOf (id);

    if (rule == nullptr)
        return {};

    auto names = readableNames (rule->accepted);

    if (! rule->refused.empty())
        names << " (not " << readableNames (rule->refused) << ")";

    return names;
}
}
