// Feeds arbitrary MIDI streams to the simulated device's upgrade-mode decoder (its boot loader),
// with fault switches taken from the input.
// Invariants: the boot loader only ever answers with the protocol's replies; it keeps only whole,
// in-sequence blocks; and after it starts afresh, a sound upload is taken exactly.
#include "FuzzInput.h"
#include "firmware/device/UploadWire.h"
#include "simulator/UpgradeBootLoader.h"

using fuzzinput::check;

namespace
{
    const tarvik::ProductId product { tarvik::ProductId::zelvix };

    bool isProtocolReply (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();

        if (m.getRawDataSize() != 3 || d[0] != 0x9F)
            return false;

        if (d[2] == tarvik::reply::powerCycleVelocity)
            return d[1] == tarvik::reply::resetDone;

        return d[1] == tarvik::reply::connected || d[1] == tarvik::reply::eraseDone
               || d[1] == tarvik::reply::blockWritten || d[1] == tarvik::reply::resetDone;
    }

    void checkFlash (const simulator::UpgradeBootLoader& loader)
    {
        const auto flash = loader.storedImage();
        const auto numbers = loader.blockNumbersReceived();
        check (flash.size() == numbers.size() * (size_t) tarvik::blockImageBytes, "whole blocks only");
        check (flash.size() <= 0xF800, "never more than the flash");

        for (size_t i = 0; i < numbers.size(); ++i)
            check (numbers[i] == (int) (i & 0xFF), "blocks in sequence from 0");
    }

    // Connect, erase, three blocks, reset: the messages and the image they carry.
    struct SoundUpload
    {
        std::vector<juce::MidiMessage> messages;
        std::vector<tarvik::Byte> image;

        SoundUpload()
        {
            constexpr juce::uint32 size = 3 * tarvik::blockImageBytes - 100;
            image.resize (size + 1);

            for (juce::uint32 i = 0; i < size; ++i)
                image[i] = (tarvik::Byte) (i * 31 + 7);

            const auto add = [this] (const std::vector<juce::MidiMessage>& frame)
            {
                messages.insert (messages.end(), frame.begin(), frame.end());
            };

            add (tarvik::frameMessages (tarvik::connectFrame()));
            add (tarvik::frameMessages (tarvik::eraseFrame (product)));

            for (juce::uint32 offset = 0, n = 0; offset < size; offset += tarvik::blockImageBytes, ++n)
                add (tarvik::frameMessages (tarvik::dataBlock ((tarvik::Byte) n, image.data(), size, offset)));

            add (tarvik::frameMessages (tarvik::resetFrame()));
            image.resize (size);
        }
    };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<juce::MidiMessage> replies;
    int vanished = 0;

    simulator::UpgradeBootLoader loader (product,
                                         [&] (const juce::MidiMessage& m) { replies.push_back (m); },
                                         [&] { ++vanished; });

    // The first two bytes choose the faults; a fault's block is one of the first four.
    if (size >= 2)
    {
        simulator::UpgradeBootLoader::Faults faults;
        const auto a = data[0], b = data[1];
        faults.ignoreConnect = (a & 1) != 0;
        faults.ignoreErase = (a & 2) != 0;
        faults.ignoreReset = (a & 4) != 0;
        faults.powerCycleOnReset = (a & 8) != 0;
        faults.ignoreBlock = (a & 0x10) != 0 ? (b & 3) : -1;
        faults.damageBlock = (a & 0x20) != 0 ? ((b >> 2) & 3) : -1;
        faults.vanishAtBlock = (a & 0x40) != 0 ? ((b >> 4) & 3) : -1;
        loader.setFaults (faults);
        data += 2;
        size -= 2;
    }

    fuzzinput::forEachMessage (data, size, [&] (const juce::MidiMessage& m)
    {
        loader.receive (m);
        checkFlash (loader);
    });

    for (const auto& r : replies)
        check (isProtocolReply (r), "only the protocol's replies");

    // Started afresh and without faults, the boot loader takes a sound upload whole.
    static const SoundUpload sound;
    replies.clear();
    loader.setFaults ({});
    loader.restart();

    for (const auto& m : sound.messages)
        loader.receive (m);

    check (replies.size() == 6, "connect, erase, three blocks and reset are answered");
    const int expectedNotes[] { 127, 0, 1, 1, 1, 2 };

    for (size_t i = 0; i < replies.size(); ++i)
        check (replies[i].getRawData()[1] == expectedNotes[i] && replies[i].getRawData()[2] != 127,
               "the answers in order");

    const auto flash = loader.storedImage();
    check (flash.size() == 3 * (size_t) tarvik::blockImageBytes, "three blocks stored");
    check (std::equal (sound.image.begin(), sound.image.end(), flash.begin()), "the image stored as sent");
    checkFlash (loader);
    return 0;
}
