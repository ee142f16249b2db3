#include "firmware/device/UploadWire.h"
#include "support/MidiBytes.h"
#include <gtest/gtest.h>

using namespace tarvik;

namespace
{
template <size_t N>
std::vector<Byte> tail (const std::array<Byte, N>& frame, size_t n)
{
    return { frame.end() - (long) n, frame.end() };
}

TEST (UploadWire, CommandFramesAreByteExact)
{
    const CommandFrame expectedConnect = { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                                           0x1D, 0x03, 0x00, 0x49, 0x7F, 0x00, 0x3A };
    EXPECT_EQ (connectFrame(), expectedConnect);

    EXPECT_EQ (tail (eraseFrame (ProductId (179)), 3), (std::vector<Byte> { 0x00, 0x70, 0x2B }));
    EXPECT_EQ (tail (eraseFrame (ProductId (94)), 3), (std::vector<Byte> { 0x00, 0x71, 0x2C }));
    EXPECT_EQ (tail (resetFrame(), 3), (std::vector<Byte> { 0x02, 0x00, 0xBD }));
}

TEST (UploadWire, EraseParameterTableAndIdentifiersOutsideIt)
{
    for (int id = 0; id < 200; ++id)
    {
        const bool special = id == 94 || id == 130 || id == 182 || id == 183;
        EXPECT_EQ (eraseParameterTable[(size_t) id], special ? 0x71 : 0x70) << "identifier " << id;
        EXPECT_EQ (eraseParameterFor (ProductId (id)), eraseParameterTable[(size_t) id]);
    }

    for (int id : { -1, 200, 2000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ (eraseParameterFor (ProductId (id)), 0x70) << "identifier " << id;
}

TEST (UploadWire, DataBlockCarriesHeaderImageAndChecksum)
{
    std::vector<Byte> image (700);

    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (Byte) (i * 7 + 3);

    const auto first = dataBlock (0, image.data(), (juce::uint32) image.size(), 0);
    const std::vector<Byte> header (first.begin(), first.begin() + 17);
    EXPECT_EQ (header, (std::vector<Byte> { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55,
                                            0x1D, 0x03, 0x00, 0x49, 0x01, 0x00, 0x00 }));
    EXPECT_TRUE (std::equal (image.begin(), image.begin() + 512, first.begin() + 17));

    unsigned sum = 0x55 * 10 + 0x1D + 0x03 + 0x49 + 0x01;
    for (size_t i = 0; i < 512; ++i)
        sum += image[i];
    EXPECT_EQ (first[529], (Byte) (sum & 0xFF));

    // The last block: 188 image bytes, then erased flash, all under the checksum.
    const auto last = dataBlock (1, image.data(), (juce::uint32) image.size(), 512);
    EXPECT_EQ (last[15], 0x01);
    EXPECT_TRUE (std::equal (image.begin() + 512, image.end(), last.begin() + 17));
    EXPECT_TRUE (std::all_of (last.begin() + 17 + 188, last.begin() + 529, [] (Byte b) { return b == 0xFF; }));
    EXPECT_EQ (last[529], checksumOf (last.data(), 529));
}

TEST (UploadWire, FramesTravelAsMarkerAndNibbleMessages)
{
    EXPECT_EQ (bytesOf (frameStartMarker()), (std::vector<Byte> { 0x8F, 0x7F, 0x7F }));
    EXPECT_EQ (bytesOf (byteMessage (0xBD)), (std::vector<Byte> { 0x9F, 0x0B, 0x0D }));
    EXPECT_EQ (bytesOf (byteMessage (0x00)), (std::vector<Byte> { 0x9F, 0x00, 0x00 }));

    const auto command = frameMessages (resetFrame());
    ASSERT_EQ (command.size(), 18u);
    EXPECT_EQ (bytesOf (command.front()), bytesOf (frameStartMarker()));
    EXPECT_EQ (bytesOf (command.back()), bytesOf (byteMessage (0xBD)));

    std::vector<Byte> image (512, 0xA7);
    const auto block = dataBlock (5, image.data(), 512, 0);
    const auto messages = frameMessages (block);
    ASSERT_EQ (messages.size(), 532u);

    // A start marker before the frame and a second one right after the 17 header bytes.
    for (size_t i = 0, byte = 0; i < messages.size(); ++i)
    {
        if (i == 0 || i == 18)
            EXPECT_EQ (bytesOf (messages[i]), bytesOf (frameStartMarker())) << "message " << i;
        else
            EXPECT_EQ (bytesOf (messages[i]), bytesOf (byteMessage (block[byte++]))) << "message " << i;
    }
}

TEST (UploadWire, UpgradeModeCodesAndMessages)
{
    const std::pair<int, int> codes[] = {
        { 26, 85 }, { 81, 85 }, { 79, 79 }, { 89, 79 }, { 110, 110 }, { 112, 110 }, { 114, 110 },
        { 126, 110 }, { 176, 176 }, { 177, 176 }, { 179, 179 }, { 94, 94 }, { 125, 125 }, { 2000, 2000 },
    };

    for (const auto& [id, code] : codes)
        EXPECT_EQ (upgradeModeCode (ProductId (id)), code) << "identifier " << id;

    EXPECT_EQ (bytesOf (enterUpgradeModeMessage (ProductId (179), UpgradeModeMessageForm::longForm)),
               (std::vector<Byte> { 0xF0, 0x1D, 0x03, 0x01, 0x33, 0x00, 0x7F, 0x7F, 0xF7 }));
    EXPECT_EQ (bytesOf (enterUpgradeModeMessage (ProductId (26), UpgradeModeMessageForm::shortForm)),
               (std::vector<Byte> { 0xF0, 0x1D, 0x03, 0x00, 0x55, 0x55, 0x7F, 0xF7 }));
    EXPECT_EQ (bytesOf (enterUpgradeModeMessage (ProductId (81), UpgradeModeMessageForm::shortForm)),
               (std::vector<Byte> { 0xF0, 0x1D, 0x03, 0x00, 0x55, 0x55, 0x7F, 0xF7 }));

    EXPECT_EQ (upgradeModeMessageFormFor (ProductId (26)), UpgradeModeMessageForm::shortForm);
    EXPECT_EQ (upgradeModeMessageFormFor (ProductId (81)), UpgradeModeMessageForm::shortForm);
    EXPECT_EQ (upgradeModeMessageFormFor (ProductId (179)), UpgradeModeMessageForm::longForm);
    EXPECT_EQ (upgradeModeMessageFormFor (ProductId (101)), UpgradeModeMessageForm::longForm);
}
}
