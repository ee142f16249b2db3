#include "KeptCatalogues.h"
#include "MinisignPublicKey.h"
#include "../net/HttpsRequest.h"
#include "../shell/Preferences.h"
#include <algorithm>

namespace tarvik
{
    namespace librarytext
    {
        const char* const alreadyAdded = "This catalogue is already in the library";
    }

    namespace
    {
        // One catalogue a line: its address, a tab and its key (none for an unsigned one).
        const juce::String keptKey ("libraryCatalogues");
    }

    std::vector<CatalogueAddress> keptCatalogues (const Preferences& preferences)
    {
        std::vector<CatalogueAddress> kept;

        for (const auto& line : juce::StringArray::fromLines (preferences.keptText (keptKey)))
        {
            // Without a tab the whole line is the address and the key is empty, so the catalogue
            // counts as unsigned.
            const CatalogueAddress catalogue { line.upToFirstOccurrenceOf ("\t", false, false).trim(),
                                               line.fromFirstOccurrenceOf ("\t", false, false).trim() };

            // The stored text is checked again, so blank lines and addresses that are not https
            // are skipped without an error.
            if (isHttpsAddress (juce::URL (catalogue.address)))
                kept.push_back (catalogue);
        }

        return kept;
    }

    void keepCatalogues (Preferences& preferences, const std::vector<CatalogueAddress>& catalogues)
    {
        juce::StringArray lines;

        for (const auto& catalogue : catalogues)
            lines.add (catalogue.address + "\t" + catalogue.publicKey);

        preferences.keepText (keptKey, lines.joinIntoString ("\n"));
    }

    juce::Result checkCatalogueToAdd (const juce::String& address, const juce::String& publicKey,
                                      const std::vector<CatalogueAddress>& kept, CatalogueAddress& added)
    {
        const auto trimmed = address.trim();

        // A tab or line break inside the address would split the stored line in the wrong place.
        if (! isHttpsAddress (juce::URL (trimmed)) || trimmed.containsAnyOf (" \t\r\n"))
            return juce::Result::fail (librarytext::onlyHttps);

        CatalogueAddress catalogue { trimmed, {} };

        if (publicKey.trim().isNotEmpty())
        {
            MinisignPublicKey key;

            if (const auto read = readMinisignPublicKey (publicKey, key); read.failed())
                return read;

            catalogue.publicKey = minisignPublicKeyLine (key);
        }

        // The match is on the exact text: two spellings of one address count as two catalogues.
        if (std::any_of (kept.begin(), kept.end(), [&trimmed] (const auto& k) { return k.address == trimmed; }))
            return juce::Result::fail (librarytext::alreadyAdded);

        added = catalogue;
        return juce::Result::ok();
    }
}
