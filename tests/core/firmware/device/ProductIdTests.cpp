#include "firmware/device/ProductId.h"
#include <gtest/gtest.h>

using tarvik::ProductId;

namespace
{
struct PortNameCase { const char* portName; int expected; };

const PortNameCase portNameCases[] = {
    { "DRAVO TOR KL", 130 },
    { "dravo tor kl ", 130 },              // trailing blank is trimmed
    { "Dravo Tor K", 94 },
    { "Dravo Tor", 79 },
    { "Dravo-Tor R5", 176 },
    { "Dravo Lis R5", 177 },
    { "Dravo Lis", 89 },
    { "Pivra Max", 2000 },                 // a different line; no later rule matches it
    { "Pivra", 26 },
    { "  PIVRA 2 MIDI ", 26 },
    { "Tes-Sik 12", 101 },
    { "Tessik 12", 2000 },                 // the size-only rules need a separator in the family word
    { "Tes Sik 32", 125 },
    { "Tessik 12K Kit", 133 },
    { "Tessik 17K (WN Nine)", 134 },
    { "Tessik 12K", 111 },
    { "Tessik 32K", 126 },
    { "Tessik 12V", 147 },
    { "Tessik 17 Petite", 109 },
    { "Tessik 27 Dot", 144 },
    { "Orvane J+", 156 },
    { "Orvane-J", 117 },
    { "Orvane W+", 161 },
    { "Orvane W", 118 },
    { "Orvane Q+", 170 },
    { "Orvane Lume", 186 },
    { "Fen-lo MIDI 1", 81 },
    { "Zelvix", 179 },
    { "ZELVIX MIDI 1", 179 },
    { "Tarvik firmware upgrade", 2000 },
    { "", 2000 },
};

TEST (ProductIdentification, PortNamesGiveTheFirstMatchingProduct)
{
    for (const auto& c : portNameCases)
        EXPECT_EQ (ProductId::fromPortName (c.portName).get(), c.expected) << "port name '" << c.portName << "'";
}

TEST (ProductIdentification, NoProductByDefaultAndUnknownNames)
{
    EXPECT_EQ (ProductId().get(), 2000);
    EXPECT_FALSE (ProductId().isKnown());
    EXPECT_TRUE (ProductId (179).isKnown());
    EXPECT_EQ (ProductId::fromPortName ("").displayName(), "Unknown");

    const std::pair<int, const char*> names[] = {
        { 179, "Zelvix" }, { 110, "Tessik K" }, { 26, "Pivra" }, { 133, "Tessik 12K (Wendrel Nine)" },
        { 186, "Orvane Lume" }, { 2000, "Unknown" }, { 0, "Unknown" }, { 100, "Unknown" }, { -1, "Unknown" },
    };

    for (const auto& [id, name] : names)
        EXPECT_EQ (ProductId (id).displayName(), juce::String (name)) << "identifier " << id;
}

struct FileCase { int id; const char* fileName; bool accepted; };

const FileCase fileCases[] = {
    { 179, "zelvix_v1.05.bin", true },
    { 179, "orvane_j_v1.05.bin", false },
    { 179, "ZELVIX_V1.05.BIN", true },               // matching ignores case anyway
    { 170, "anything at all.bin", true },
    { 2000, "zelvix_v1.05.bin", true },
    { 111, "tessik_12k_kit_v2.bin", false },
    { 111, "tessik_12k_v2.bin", true },
    { 133, "tessik_12k_kit_v2.bin", true },
    { 133, "tessik_12k_v2.bin", false },
    { 137, "tessik_32k_wendrel_nine_v3.bin", true },
    { 112, "tessik_17k_wendrel_nine_v3.bin", false },
    { 26, "pivra_v1.bin", true },
    { 26, "pivras_v1.bin", true },
    { 26, "zelvix_v1.bin", false },
    { 79, "dravo_tor_lis_v4.bin", true },
    { 89, "dravo_tor_lis_v4.bin", true },
    { 94, "dravo_tor_k_v4.bin", true },
    { 94, "dravo_tor_lis_v4.bin", false },
    { 130, "dravo_tor_kl_v1.bin", true },
    { 108, "tessik_12_petite_v1.bin", true },
    { 147, "tessik_12v_v1.bin", true },
    { 156, "orvane_j+_v1.bin", true },
    { 117, "orvane_j+_v1.bin", false },
    { 176, "dravotorr5_dravolisr5_v2.bin", true },
    { 186, "orvane_lume_v1.bin", true },
    { 81, "fen_lo_v1.bin", true },
};

// The names a refusal tells the user come from the rules themselves: a name written as shown,
// with "…" and "?" filled in, is one the product takes.
TEST (ProductIdentification, TheNamedFirmwareFileNamesAreOnesTheProductTakes)
{
    const auto ellipsis = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));

    const std::pair<int, const char*> shown[] = {
        { 179, "zelvix_\xe2\x80\xa6.bin" },
        { 26, "pivra?v\xe2\x80\xa6.bin or pivras?v\xe2\x80\xa6.bin" },
        { 111, "tessik???k?\xe2\x80\xa6.bin (not tessik???k?kit?\xe2\x80\xa6.bin or tessik???k?wendrel?nine?\xe2\x80\xa6.bin)" },
        { 170, "" },
        { 2000, "" },
    };

    for (const auto& [id, names] : shown)
        EXPECT_EQ (ProductId (id).firmwareFileNames(), juce::String (juce::CharPointer_UTF8 (names))) << "identifier " << id;

    int named = 0;

    for (int id = 0; id <= 2000; ++id)
    {
        const ProductId product (id);
        const auto names = product.firmwareFileNames();

        if (names.isEmpty())
            continue;

        ++named;
        const auto first = names.upToFirstOccurrenceOf (" ", false, false);
        const auto example = first.replace (ellipsis, "v1").replace ("?", "_").toLowerCase();
        EXPECT_TRUE (product.acceptsFirmwareFile (example)) << "identifier " << id << ", file '" << example << "'";
    }

    EXPECT_EQ (named, 32) << "every product with a file rule names its files";
}

TEST (ProductIdentification, FirmwareFilesMustFitTheProductLine)
{
    for (const auto& c : fileCases)
        EXPECT_EQ (ProductId (c.id).acceptsFirmwareFile (c.fileName), c.accepted)
            << "identifier " << c.id << ", file '" << c.fileName << "'";
}
}
