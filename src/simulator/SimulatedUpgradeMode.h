#pragma once

#include "DelayedActions.h"
#include "SimulatedZelvix.h"
#include "UpgradeBootLoader.h"

namespace simulator
{
    // Teaches a simulated device of the range (a SimulatedZelvix made with any product
    // identifier) its firmware-upgrade mode. On its enter-upgrade-mode message its ordinary
    // ports disappear at once and, a moment later, an input and an output port named
    // "Tarvik firmware upgrade" appear with the boot loader behind them. After an acknowledged
    // reset the device comes back in ordinary mode under its ordinary name, the same moment later.
    //
    // Attach it before anything is sent to the device, and keep it for the device's life.
    class SimulatedUpgradeMode
    {
    public:
        explicit SimulatedUpgradeMode (SimulatedZelvix&, int switchDelayMs = 300);
        ~SimulatedUpgradeMode();

        bool isActive() const;

        // Enter-upgrade-mode messages the device has recognised.
        int upgradeRequestsReceived() const;

        UpgradeBootLoader& bootLoader() noexcept;

    private:
        class BootMode;

        void requested();
        void resetDone();

        SimulatedZelvix& device;
        const int switchDelayMs;
        std::shared_ptr<BootMode> mode;

        mutable std::mutex lock;
        juce::String ordinaryPortName;
        int requests = 0;

        DelayedActions delayed;
    };
}
