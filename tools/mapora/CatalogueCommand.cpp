/*
 * Prints the firmware releases a server offers for one product: the product number is checked, the
 * catalogue is fetched into a ValueTree, and each entry becomes a tab-separated line with name and
 * version, file address and, where published, the digest.
 */
#include "Commands.h"
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "firmware/catalogue/FirmwareDigest.h"

namespace mapora
{
int runCatalogue (const CommandLine& line)
{
    const auto product = line.value ("--product");

    // containsOnly accepts an empty text, so emptiness is tested separately. The limit of nine
    // digits keeps the largest number, 999999999, within the int that getIntValue returns.
    if (! line.positional.isEmpty() || ! product || ! product->containsOnly ("0123456789") || product->isEmpty()
        || product->length() > 9)
    {
        printError (usageOf (line));
        return usageError;
    }

    juce::ValueTree catalogue (tarvik::CatalogueIds::firmwares);
    const auto server = line.value ("--server").value_or (tarvik::firmwareServerBase());

    if (auto result = tarvik::fetchFirmwareCatalogue (product->getIntValue(), catalogue, server); result.failed())
    {
        printError (result.getErrorMessage());
        return operationFailed;
    }

    // A release that publishes its file's SHA-256 shows it after the address.
    for (const auto& entry : catalogue)
    {
        const auto digest = tarvik::publishedDigestText (entry);
        printOut (entry[tarvik::CatalogueIds::name].toString() + " V" + entry[tarvik::CatalogueIds::version].toString()
                  + "\t" + tarvik::firmwareFileAddress (entry, server).toString (false)
                  + (digest.isEmpty() ? juce::String() : "\tsha256 " + digest));
    }

    return success;
}
}
