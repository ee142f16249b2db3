#pragma once

#include "ProductId.h"
#include "../../link/WireUnits.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

// The bytes of a firmware upgrade as they go over the wire: the two wire units, the command
// frames, the data blocks and the enter-upgrade-mode message. Everything here is a pure function
// so that the exact bytes can be checked without a device.
namespace tarvik
{
    using Byte = juce::uint8;

    constexpr int commandFrameSize = 17;
    constexpr int blockHeaderSize = 17;
    constexpr int blockImageBytes = 512;
    constexpr int dataBlockSize = blockHeaderSize + blockImageBytes + 1;   // 530

    // Valid images fill at least one block and stay below the device's 0xF800-byte flash area.
    constexpr juce::uint32 minimumImageSize = 512;
    constexpr juce::uint32 maximumImageSize = 0xF800 - 1;   // 63487

    // The one rule for an image's size, wherever an image is chosen, loaded or sent.
    constexpr bool isUploadableImageSize (juce::int64 bytes)
    {
        return bytes >= (juce::int64) minimumImageSize && bytes <= (juce::int64) maximumImageSize;
    }

    // Past the end of the image the last block carries erased flash.
    constexpr Byte blockPadding = 0xFF;

    namespace command
    {
        constexpr Byte erase = 0x00;
        constexpr Byte install = 0x01;
        constexpr Byte reset = 0x02;
        constexpr Byte connect = 0x7F;
    }

    // The device's replies, by note number (velocity below 127).
    namespace reply
    {
        constexpr int eraseDone = 0;
        constexpr int blockWritten = 1;
        constexpr int resetDone = 2;
        constexpr int connected = 127;
        constexpr int powerCycleVelocity = 127;
    }

    // The wire units: 8F 7F 7F, and 9F hi lo carrying one byte as two nibbles.
    using wireunits::frameStartMarker;
    using wireunits::byteMessage;

    // Sum of the bytes modulo 256.
    Byte checksumOf (const Byte* bytes, size_t count);

    using CommandFrame = std::array<Byte, commandFrameSize>;
    using DataBlock = std::array<Byte, dataBlockSize>;

    CommandFrame commandFrame (Byte commandByte, Byte parameter);
    CommandFrame connectFrame();
    CommandFrame eraseFrame (ProductId);
    CommandFrame resetFrame();

    // Block `blockNumber` holding the 512 image bytes from `offset`; bytes past the end of the
    // image are blockPadding, and the checksum covers them.
    DataBlock dataBlock (Byte blockNumber, const Byte* image, juce::uint32 imageSize, juce::uint32 offset);

    // The messages that carry a frame, in order: a start marker, then one byte message per byte.
    // A data block carries a second start marker after its 17 header bytes.
    std::vector<juce::MidiMessage> frameMessages (const CommandFrame&);
    std::vector<juce::MidiMessage> frameMessages (const DataBlock&);

    // One erase parameter per product identifier 0-199.
    extern const std::array<Byte, 200> eraseParameterTable;

    // The table's entry; an identifier outside the table gets the common value 70.
    Byte eraseParameterFor (ProductId);

    // The 14-bit code that asks a product to switch into firmware-upgrade mode.
    int upgradeModeCode (ProductId);

    enum class UpgradeModeMessageForm
    {
        shortForm = 8,   // F0 1D 03 hi lo 55 7F F7
        longForm = 9     // F0 1D 03 hi lo 00 7F 7F F7
    };

    juce::MidiMessage enterUpgradeModeMessage (ProductId, UpgradeModeMessageForm);

    // The form a product understands: the short one for identifiers 26 and 81.
    UpgradeModeMessageForm upgradeModeMessageFormFor (ProductId);
}
