#include "FirmwareCatalogue.h"
#include "HttpsRequest.h"
#include "../shell/MessageLoopWait.h"
#include "../model/XmlText.h"

#include <juce_events/juce_events.h>
#include <algorithm>
#include <optional>

namespace tarvik
{
    namespace
    {
        constexpr int unknownProduct = 2000;
        constexpr int probeAttempts = 3;
        constexpr int probeTimeoutMs = 2000;
        constexpr int pauseBetweenProbesMs = 50;

        // A release has four attributes; the bound on them is the parser's own.
        const xmltext::DocumentLimits catalogueLimits { maxCatalogueElements, 32768, 256 };

        bool serverAnswers (const juce::URL& address)
        {
            for (int attempt = 0; attempt < probeAttempts; ++attempt)
            {
                if (attempt > 0)
                    messageloop::runFor (pauseBetweenProbesMs);

                if (getHttps (address, probeTimeoutMs, firmwareRedirectLimit).succeeded())
                    return true;
            }

            return false;
        }

        // The catalogue's bytes, or nothing when no stream opens. The read gives up on a server
        // that stops sending, as the probes do, and stops one byte past the size limit.
        std::optional<juce::MemoryBlock> downloadCatalogue (const juce::URL& address)
        {
            auto answer = getHttps (address, probeTimeoutMs, firmwareRedirectLimit);

            if (answer.stream == nullptr)
                return std::nullopt;

            auto& stream = answer.stream;

            juce::MemoryBlock bytes;
            stream->readIntoMemoryBlock (bytes, (ssize_t) maxCatalogueBytes + 1);
            return bytes;
        }

        // The parsed document, or nothing when it is too large or not a well-formed document.
        std::unique_ptr<juce::XmlElement> parseCatalogueXml (const void* start, size_t size)
        {
            if (size > (size_t) maxCatalogueBytes)
                return {};

            return xmltext::parseDocument (start, size, catalogueLimits);
        }
    }

    juce::String catalogueFileName (int productIdentifier)
    {
        return (productIdentifier == 94 || productIdentifier == 130) ? "firmware-special.xml"
                                                                     : "firmware.xml";
    }

    juce::Result fetchFirmwareCatalogue (int productIdentifier,
                                         juce::ValueTree& catalogue,
                                         const juce::String& serverBase)
    {
        if (productIdentifier < 0 || productIdentifier == unknownProduct)
            return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

        const juce::URL address (serverBase + catalogueFileName (productIdentifier));

        if (! serverAnswers (address))
            return juce::Result::fail ("The firmware server is currently unavailable.");

        const auto bytes = downloadCatalogue (address);

        if (! bytes.has_value())
            return juce::Result::fail ("Error connecting to server");

        return readFirmwareCatalogue (bytes->getData(), bytes->getSize(), productIdentifier, catalogue);
    }

    juce::Result readFirmwareCatalogue (const void* data, size_t size, int productIdentifier,
                                        juce::ValueTree& catalogue)
    {
        const auto xml = parseCatalogueXml (data, size);

        if (xml == nullptr)
            return juce::Result::fail ("Error connecting to server");

        auto releases = juce::ValueTree::fromXml (*xml);

        if (! releases.isValid())
            return juce::Result::fail ("Could not read server response");

        // Walking backwards keeps the indices of the entries still to be examined valid, and the
        // survivors keep their document order.
        for (int i = releases.getNumChildren(); --i >= 0;)
            if ((int) releases.getChild (i)[CatalogueIds::pid] != productIdentifier)
                releases.removeChild (i, nullptr);

        if (releases.getNumChildren() == 0)
            return juce::Result::fail ("No firmware matches in the server, please try again manually!");

        catalogue = releases;
        return juce::Result::ok();
    }

    juce::URL firmwareFileAddress (const juce::ValueTree& entry, const juce::String& serverBase)
    {
        return juce::URL (serverBase + entry[CatalogueIds::fw].toString());
    }
}
