#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include "../../net/HttpsRequest.h"
#include "ServerSettings.h"

namespace tarvik
{
    // Names in the firmware catalogue: the wizard's empty catalogue type and the attributes of
    // one release. The tag names the server uses for the root and its children are not examined.
    namespace CatalogueIds
    {
        inline const juce::Identifier firmwares { "firmwares" };
        inline const juce::Identifier pid { "pid" };
        inline const juce::Identifier name { "name" };
        inline const juce::Identifier version { "version" };
        inline const juce::Identifier fw { "fw" };
        inline const juce::Identifier sha256 { "sha256" };    // optional: the file's SHA-256
    }

    // A catalogue larger than this is not read: nothing the server legitimately lists comes close,
    // and the whole document is held in memory while it is parsed.
    constexpr int maxCatalogueBytes = 1024 * 1024;

    // The tree conversion and the tree's destruction recurse once per level of nesting, so the
    // elements (and with them the depth) are bounded. Real catalogues need one element a release.
    constexpr int maxCatalogueElements = 4096;

    // Bounds of a fetch: each of its probes, and the read of the catalogue. A server that sends
    // nothing for 2 s, or drips its catalogue, is given up on well before a user would.
    struct CatalogueLimits
    {
        TransferLimits probe { 5000, 2000, 0 };
        TransferLimits read { 15000, 2000, maxCatalogueBytes };
    };

    // The catalogue document that lists a product's releases, relative to the server base.
    juce::String catalogueFileName (int productIdentifier);

    // Reads the server's catalogue and keeps the releases of one product, in document order.
    // Only a 200 answer is a catalogue. On success the tree replaces the caller's catalogue; on
    // any failure the caller's tree is left as it was and the result carries the reason.
    //
    // The requests run on a thread of their own; a caller on the message thread keeps running
    // the message loop until they have ended, so its windows never stop answering.
    juce::Result fetchFirmwareCatalogue (int productIdentifier,
                                         juce::ValueTree& catalogue,
                                         const juce::String& serverBase = firmwareServerBase(),
                                         const CatalogueLimits& limits = {});

    // What a fetch does with the catalogue once it has been downloaded: turns the document's
    // bytes, exactly as the server sent them, into the releases of one product. Fails with
    // "Error connecting to server" for anything that cannot be read as a catalogue, and like a
    // fetch otherwise; on failure the caller's tree is left as it was.
    juce::Result readFirmwareCatalogue (const void* bytes, size_t size, int productIdentifier,
                                        juce::ValueTree& catalogue);

    // Address of the firmware file of one catalogue entry.
    juce::URL firmwareFileAddress (const juce::ValueTree& entry,
                                   const juce::String& serverBase = firmwareServerBase());
}
