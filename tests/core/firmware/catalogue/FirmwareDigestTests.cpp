#include <gtest/gtest.h>
#include "firmware/catalogue/FirmwareCatalogue.h"
#include "firmware/catalogue/FirmwareDigest.h"
#include "support/TempFolder.h"

namespace
{
    using namespace tarvik;

    // SHA-256 of the three bytes "abc" (FIPS 180-2, appendix B.1).
    constexpr const char* abcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

    juce::ValueTree release (const juce::var& digest = {})
    {
        juce::ValueTree r ("firmware");
        r.setProperty (CatalogueIds::fw, "fw/zelvix.bin", nullptr);

        if (! digest.isVoid())
            r.setProperty (CatalogueIds::sha256, digest, nullptr);

        return r;
    }

    TEST (FirmwareDigest, OnlySixtyFourHexDigitsAreADigest)
    {
        EXPECT_FALSE (publishedDigest (release()).has_value());

        struct Row { const char* attribute; const char* expected; };
        const Row rows[] {
            { abcDigest, abcDigest },
            { "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", abcDigest },
            { " ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n", abcDigest },
            { "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a", "" },     // 63 digits
            { "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad0", "" },   // 65
            { "ga7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "" },    // not hex
            { "ba7816bf 8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015a", "" },    // a blank inside
            { "", "" },
        };

        for (const auto& r : rows)
        {
            const auto digest = publishedDigest (release (r.attribute));
            ASSERT_TRUE (digest.has_value()) << r.attribute;
            EXPECT_EQ (*digest, r.expected) << r.attribute;
            EXPECT_EQ (publishedDigestText (release (r.attribute)), *r.expected == 0 ? "malformed" : r.expected);
        }

        EXPECT_EQ (publishedDigestText (release()), "");
    }

    TEST (FirmwareDigest, AnImageIsTakenOnlyWhenItMatchesAPublishedDigest)
    {
        TempFolder folder;
        const auto image = folder.file ("zelvix.bin");
        ASSERT_TRUE (image.replaceWithText ("abc"));
        EXPECT_EQ (firmwareDigestOf (image), abcDigest);

        EXPECT_TRUE (checkPublishedDigest (release(), image).wasOk());
        EXPECT_TRUE (checkPublishedDigest (release (juce::String (abcDigest).toUpperCase()), image).wasOk());

        for (const char* refused : { "0000000000000000000000000000000000000000000000000000000000000000", "abc", "" })
            EXPECT_EQ (checkPublishedDigest (release (refused), image).getErrorMessage(), juce::String (firmwareDigestMismatch)) << refused;

        ASSERT_TRUE (image.replaceWithText ("abd"));
        EXPECT_TRUE (checkPublishedDigest (release (abcDigest), image).failed());
    }
}
