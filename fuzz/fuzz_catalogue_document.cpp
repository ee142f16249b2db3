// Reads arbitrary bytes as a downloaded firmware catalogue through the fetch's own path, raw
// bytes and all, for the Zelvix.
// Invariants: a failure carries one of the catalogue's texts and leaves the caller's tree as it
// was; a success leaves only releases of the product, in document order.
#include "FuzzInput.h"
#include "firmware/catalogue/FirmwareCatalogue.h"

using fuzzinput::check;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    constexpr int product = 179;

    juce::ValueTree callers (tarvik::CatalogueIds::firmwares);
    callers.setProperty ("marker", 1, nullptr);
    const auto before = callers;

    const auto result = tarvik::readFirmwareCatalogue (data, size, product, callers);

    if (result.failed())
    {
        const auto text = result.getErrorMessage();
        check (text == "Error connecting to server" || text == "Could not read server response"
               || text == "No firmware matches in the server, please try again manually!",
               "a failure with one of the catalogue's texts");
        check (callers == before && (int) callers["marker"] == 1 && callers.getNumChildren() == 0,
               "a failure leaves the caller's tree as it was");
        return 0;
    }

    check (callers.getNumChildren() > 0, "a success holds releases");

    for (const auto& release : callers)
    {
        check ((int) release[tarvik::CatalogueIds::pid] == product, "only the product's releases");
        (void) tarvik::firmwareFileAddress (release, "https://127.0.0.1/").toString (false);
    }

    return 0;
}
