/*
 * Plays a device that has either its ordinary ports or its upgrade ports, and moves between them
 * on request. The ordinary output port feeds receiveOrdinary, which looks for a marker followed by
 * the upgrade request, unplugs the ordinary ports and schedules the upgrade ports. The boot
 * loader's reset hook schedules the opposite move. One lock guards the ordinary ports' state and
 * the request count.
 */
#include "SimulatedUpgradeableDevice.h"
#include <cstring>

namespace simulator
{
SimulatedUpgradeableDevice::SimulatedUpgradeableDevice (midiports::VirtualMidiPorts& p, tarvik::ProductId id,
                                                        const juce::String& name, int delayMs)
    : ports (p), product (id), portName (name), switchDelayMs (delayMs), upgrade (p, id, false)
{
    upgrade.bootLoader().setOnReset ([this]
    {
        delayed.after (switchDelayMs, [this]
        {
            upgrade.vanish();
            plugOrdinary();
        });
    });

    plugOrdinary();
}

SimulatedUpgradeableDevice::~SimulatedUpgradeableDevice()
{
    // A delayed action could plug ports again, so these are stopped before the ordinary ports are
    // removed for good.
    delayed.stop();
    upgrade.bootLoader().setOnReset (nullptr);
    unplugOrdinary();
}

tarvik::UpgradeModeMessageForm SimulatedUpgradeableDevice::formUnderstoodBy (tarvik::ProductId id)
{
    // For example 26 and 102 take the short form, while 100 and 105 lie just outside the range and
    // take the long one.
    const auto n = id.get();
    return (n == 26 || n == 81 || (n >= 101 && n <= 104)) ? tarvik::UpgradeModeMessageForm::shortForm
                                                          : tarvik::UpgradeModeMessageForm::longForm;
}

void SimulatedUpgradeableDevice::plugOrdinary()
{
    std::lock_guard<std::mutex> l (lock);

    if (ordinaryPlugged)
        return;

    ordinaryOutput = ports.addOutputPort (portName, [this] (const juce::MidiMessage& m) { receiveOrdinary (m); });
    ordinaryInput = ports.addInputPort (portName);
    ordinaryPlugged = true;
    // A marker heard before the ports went away must not count for a request that arrives after
    // they are back.
    afterMarker = false;
}

void SimulatedUpgradeableDevice::unplugOrdinary()
{
    std::lock_guard<std::mutex> l (lock);

    if (! ordinaryPlugged)
        return;

    ports.removePort (ordinaryOutput);
    ports.removePort (ordinaryInput);
    ordinaryPlugged = false;
}

bool SimulatedUpgradeableDevice::isInOrdinaryMode() const
{
    std::lock_guard<std::mutex> l (lock);
    return ordinaryPlugged;
}

int SimulatedUpgradeableDevice::upgradeRequestsReceived() const
{
    std::lock_guard<std::mutex> l (lock);
    return requests;
}

void SimulatedUpgradeableDevice::setRefusesUpgrade (bool b)
{
    std::lock_guard<std::mutex> l (lock);
    refuses = b;
}

void SimulatedUpgradeableDevice::receiveOrdinary (const juce::MidiMessage& message)
{
    static const auto marker = tarvik::frameStartMarker();
    const auto request = tarvik::enterUpgradeModeMessage (product, formUnderstoodBy (product));

    const auto same = [] (const juce::MidiMessage& a, const juce::MidiMessage& b)
    {
        return a.getRawDataSize() == b.getRawDataSize()
               && std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
    };

    bool switching = false;

    {
        std::lock_guard<std::mutex> l (lock);

        // A message may already be on its way while the ports are being removed; it is ignored.
        if (! ordinaryPlugged)
            return;

        // The request must directly follow the marker: marker then request counts, but marker,
        // another message, request does not. The flag is read here before the next line overwrites
        // it for the following message.
        const bool requested = afterMarker && same (message, request);
        afterMarker = same (message, marker);

        if (! requested)
            return;

        ++requests;
        // A refused request is counted all the same. The switch itself waits until the lock is
        // released, because unplugOrdinary takes the same non-recursive mutex.
        switching = ! refuses;
    }

    if (! switching)
        return;

    // The ordinary ports go at once; the boot loader's ports come up a moment later.
    unplugOrdinary();
    delayed.after (switchDelayMs, [this] { upgrade.appear(); });
}
}
