#include "FirmwareCatalogue.h"
#include "../../net/TransferWait.h"
#include "../../shell/XmlText.h"

namespace tarvik
{
    namespace
    {
        constexpr int unknownProduct = 2000;
        constexpr int probeAttempts = 3;
        constexpr int pauseBetweenProbesMs = 50;
        // How often a waiting message thread looks whether the requests have ended.
        constexpr int waitSliceMs = 10;

        const char* const unavailableText = "The firmware server is currently unavailable.";
        const char* const notReadText = "Error connecting to server";

        // A release has four attributes; the bound on them is the parser's own.
        const xmltext::DocumentLimits catalogueLimits { maxCatalogueElements, 32768, 256 };

        // Runs on the requests' own thread: the pause between probes need not run the message
        // loop, which the waiting message thread runs meanwhile.
        bool serverAnswers (const juce::URL& address, const TransferLimits& limits)
        {
            for (int attempt = 0; attempt < probeAttempts; ++attempt)
            {
                if (attempt > 0)
                    juce::Thread::sleep (pauseBetweenProbesMs);

                DownloadProgress progress;

                if (transferHttps (address, limits, firmwareRedirectLimit, progress, nullptr).succeeded())
                    return true;
            }

            return false;
        }

        // The catalogue's bytes, from a 200 answer received whole within the limits.
        juce::Result downloadCatalogue (const juce::URL& address, const CatalogueLimits& limits,
                                        juce::MemoryBlock& bytes)
        {
            if (! serverAnswers (address, limits.probe))
                return juce::Result::fail (unavailableText);

            DownloadProgress progress;
            juce::MemoryOutputStream received;
            const auto outcome = transferHttps (address, limits.read, firmwareRedirectLimit, progress,
                                                [&received] (const void* data, size_t size) { return received.write (data, size); },
                                                AcceptedStatus::only200);

            if (! outcome.succeeded())
                return juce::Result::fail (notReadText);

            bytes = received.getMemoryBlock();
            return juce::Result::ok();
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
                                         const juce::String& serverBase,
                                         const CatalogueLimits& limits)
    {
        if (productIdentifier < 0 || productIdentifier == unknownProduct)
            return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

        const juce::URL address (serverBase + catalogueFileName (productIdentifier));
        juce::MemoryBlock bytes;
        auto downloaded = juce::Result::ok();

        runBesideTheMessageLoop ([&] { downloaded = downloadCatalogue (address, limits, bytes); }, waitSliceMs);

        if (downloaded.failed())
            return downloaded;

        return readFirmwareCatalogue (bytes.getData(), bytes.getSize(), productIdentifier, catalogue);
    }

    juce::Result readFirmwareCatalogue (const void* data, size_t size, int productIdentifier,
                                        juce::ValueTree& catalogue)
    {
        const auto xml = parseCatalogueXml (data, size);

        if (xml == nullptr)
            return juce::Result::fail (notReadText);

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
