#include "UploadWire.h"
#include <algorithm>

namespace tarvik
{
namespace
{
    constexpr Byte preambleByte = 0x55;
    constexpr int preambleLength = 10;
    constexpr Byte frameIdentity[] = { 0x1D, 0x03, 0x00, 0x49 };

    template <size_t N>
    void writeFrameHead (std::array<Byte, N>& frame, Byte commandByte, Byte parameter)
    {
        std::fill_n (frame.begin(), preambleLength, preambleByte);
        std::copy (std::begin (frameIdentity), std::end (frameIdentity), frame.begin() + preambleLength);
        frame[14] = commandByte;
        frame[15] = parameter;
    }

    std::array<Byte, 200> makeEraseParameterTable()
    {
        std::array<Byte, 200> table;
        table.fill (0x70);

        for (auto id : { 94, 130, 182, 183 })
            table[(size_t) id] = 0x71;

        return table;
    }

    template <typename Frame>
    void appendBytes (std::vector<juce::MidiMessage>& messages, const Frame& frame, size_t from, size_t to)
    {
        for (auto i = from; i < to; ++i)
            messages.push_back (byteMessage (frame[i]));
    }
}

const std::array<Byte, 200> eraseParameterTable = makeEraseParameterTable();

Byte checksumOf (const Byte* bytes, size_t count)
{
    unsigned sum = 0;

    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];

    return (Byte) (sum & 0xFF);
}

CommandFrame commandFrame (Byte commandByte, Byte parameter)
{
    CommandFrame frame {};
    writeFrameHead (frame, commandByte, parameter);
    frame[16] = checksumOf (frame.data(), 16);
    return frame;
}

CommandFrame connectFrame()                 { return commandFrame (command::connect, 0x00); }
CommandFrame eraseFrame (ProductId product) { return commandFrame (command::erase, eraseParameterFor (product)); }
CommandFrame resetFrame()                   { return commandFrame (command::reset, 0x00); }

DataBlock dataBlock (Byte blockNumber, const Byte* image, juce::uint32 imageSize, juce::uint32 offset)
{
    DataBlock block {};
    writeFrameHead (block, command::install, blockNumber);
    block[16] = 0x00;

    const auto available = offset < imageSize ? std::min<juce::uint32> (imageSize - offset, blockImageBytes) : 0u;
    auto* payload = block.data() + blockHeaderSize;

    if (available > 0)
        std::copy_n (image + offset, available, payload);

    std::fill (payload + available, payload + blockImageBytes, blockPadding);
    block[dataBlockSize - 1] = checksumOf (block.data(), dataBlockSize - 1);
    return block;
}

std::vector<juce::MidiMessage> frameMessages (const CommandFrame& frame)
{
    std::vector<juce::MidiMessage> messages;
    messages.reserve (1 + frame.size());
    messages.push_back (frameStartMarker());
    appendBytes (messages, frame, 0, frame.size());
    return messages;
}

std::vector<juce::MidiMessage> frameMessages (const DataBlock& block)
{
    std::vector<juce::MidiMessage> messages;
    messages.reserve (2 + block.size());
    messages.push_back (frameStartMarker());
    appendBytes (messages, block, 0, blockHeaderSize);
    messages.push_back (frameStartMarker());
    appendBytes (messages, block, blockHeaderSize, block.size());
    return messages;
}

Byte eraseParameterFor (ProductId product)
{
    const auto id = product.get();

    if (id < 0 || id >= (int) eraseParameterTable.size())
        return 0x70;

    return eraseParameterTable[(size_t) id];
}

int upgradeModeCode (ProductId product)
{
    const auto id = product.get();

    if (id == 26 || id == 81)                   return 85;
    if (id == 79 || id == 89)                   return 79;
    if ((id >= 110 && id <= 114) || id == 126)  return 110;
    if (id == 176 || id == 177)                 return 176;

    return id;
}

juce::MidiMessage enterUpgradeModeMessage (ProductId product, UpgradeModeMessageForm form)
{
    const auto code = upgradeModeCode (product);
    const auto hi = (Byte) ((code >> 7) & 0x7F);
    const auto lo = (Byte) (code & 0x7F);

    if (form == UpgradeModeMessageForm::shortForm)
    {
        const Byte bytes[] = { 0xF0, 0x1D, 0x03, hi, lo, 0x55, 0x7F, 0xF7 };
        return juce::MidiMessage (bytes, (int) sizeof (bytes));
    }

    const Byte bytes[] = { 0xF0, 0x1D, 0x03, hi, lo, 0x00, 0x7F, 0x7F, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

UpgradeModeMessageForm upgradeModeMessageFormFor (ProductId product)
{
    const auto id = product.get();
    return (id == 26 || id == 81) ? UpgradeModeMessageForm::shortForm : UpgradeModeMessageForm::longForm;
}
}
