/*
 * Moves a simulated device between ordinary and upgrade mode. A request unplugs it and schedules
 * the boot loader's ports; a reset schedules the way back. Both delayed steps run on the worker
 * thread of delayed, so the lock guards the request count and the remembered name.
 */
#include "SimulatedUpgradeMode.h"
#include "../firmware/device/UpgradeMode.h"

namespace simulator
{
class SimulatedUpgradeMode::BootMode : public SimulatedZelvix::Mode
{
public:
    explicit BootMode (SimulatedZelvix& d)
        : loader (tarvik::ProductId (d.getProductId()),
                  [&d] (const juce::MidiMessage& m) { d.sendToProgram (m); },
                  [&d] { d.unplug(); })
    {
    }

    void receive (const juce::MidiMessage& m) override   { loader.receive (m); }

    UpgradeBootLoader loader;
};

SimulatedUpgradeMode::SimulatedUpgradeMode (SimulatedZelvix& d, int delayMs)
    : device (d), switchDelayMs (delayMs), mode (std::make_shared<BootMode> (d))
{
    mode->loader.setOnReset ([this] { resetDone(); });
    device.onUpgradeRequest = [this] (const juce::MidiMessage&) { requested(); };
}

SimulatedUpgradeMode::~SimulatedUpgradeMode()
{
    // Stopped first, since delayed actions use this object and the loader. The callbacks cleared
    // next also capture this.
    delayed.stop();
    mode->loader.setOnReset (nullptr);
    device.onUpgradeRequest = nullptr;
}

bool SimulatedUpgradeMode::isActive() const
{
    // Still false during the delay after a request, until the delayed action has set the mode.
    return device.getMode() == mode;
}

int SimulatedUpgradeMode::upgradeRequestsReceived() const
{
    std::lock_guard<std::mutex> l (lock);
    return requests;
}

UpgradeBootLoader& SimulatedUpgradeMode::bootLoader() noexcept
{
    return mode->loader;
}

void SimulatedUpgradeMode::requested()
{
    {
        std::lock_guard<std::mutex> l (lock);
        ++requests;
        // Saved now because the device is later plugged under the upgrade name, and resetDone
        // needs the ordinary one.
        ordinaryPortName = device.getPortName();
    }

    // The ordinary ports go at once; the boot loader's come up after the device has restarted,
    // without holding up the program's send.
    device.unplug();

    delayed.after (switchDelayMs, [this]
    {
        // The loader is restarted and set as the mode before the ports appear, so the first
        // message through them finds it ready.
        mode->loader.restart();
        device.setMode (mode);
        device.plugAs (tarvik::upgradePortName);
    });
}

void SimulatedUpgradeMode::resetDone()
{
    delayed.after (switchDelayMs, [this]
    {
        juce::String name;

        {
            std::lock_guard<std::mutex> l (lock);
            name = ordinaryPortName;
        }

        device.setOrdinaryMode();
        device.plugAs (name);
    });
}
}
