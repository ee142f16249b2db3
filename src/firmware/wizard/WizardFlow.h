#pragma once

#include <juce_core/juce_core.h>
#include <bitset>
#include <functional>
#include <optional>

namespace tarvik
{
    // The wizard's five steps, in the order of their buttons. As the wizard's state a step is
    // the last one completed; `none` until a Connect has completed.
    enum class WizardStep : int
    {
        none = -1,
        connect,
        erase,
        activate,
        obtainFirmware,
        upgrade
    };

    constexpr int numWizardSteps = 5;

    // The step buttons that are enabled, bit i for the button of step i.
    using StepButtons = std::bitset<numWizardSteps>;

    // Steps whose buttons stay off although the state alone would allow them: once the upgrade
    // port is open, going back would leave the device waiting in upgrade mode.
    enum class ClosedSteps
    {
        none,
        connect,
        connectAndErase
    };

    // How a step ended, as automatic mode tells the endings apart.
    enum class StepEnd
    {
        succeeded,  // the step did what it is for
        fellShort,  // it did not, but the way on stays open (a download that failed, a port
                    // that would not open, an unknown device taken in all-ports mode)
        stopped,    // the user's answer ended it: a chooser cancelled, a chosen file refused
        abandoned   // a close was asked for while it waited: it asks nothing more
    };

    // The factory modes, switched by the wizard's hidden keys. They are wizard-wide and outlive
    // a wizard; only some are reset when one opens.
    struct WizardModeFlags
    {
        bool allPorts = false;        // upgrade ports count as devices, any port is taken
        bool stopRequested = false;   // Escape: ends the repetition
        bool busy = false;            // a step is waiting
        bool automatic = false;       // each successful step starts the next
        bool repeat = false;          // an automatic upgrade starts again
        int completedUpgrades = 0;    // counted in automatic mode

        static constexpr int repeatLimit = 20;
    };

    // The wizard's flow without its widgets: the step state and the buttons it enables, the
    // progress, the title, the device search at Connect, and what automatic and repeat mode do
    // next. The steps (WizardSteps) drive it; the wizard's component shows its state and
    // forwards its keys here.
    //
    // Message thread only, apart from the step state and progress, which are read under a lock.
    class WizardFlow
    {
    public:
        // `online` is the catalogue mode the wizard was made with (a local file otherwise).
        WizardFlow (WizardModeFlags& modes, bool online);

        //==============================================================================
        // The step state: the last completed step, the progress it shows, the buttons it enables.

        // Reaching the Upgrade step counts one completed upgrade in automatic mode. A value past
        // the last step enables no button; one below the first is `none`.
        void setStep (WizardStep completed, ClosedSteps closed = ClosedSteps::none);
        WizardStep getStep() const;
        double getProgress() const;

        // The upload is the last fifth of the wizard's way.
        void setUploadProgress (juce::uint32 done, juce::uint32 total);

        // While a step waits no button is enabled; once it has ended, every one is, and the step
        // narrows them with setStep where it wants to.
        void setBusy (bool);

        StepButtons getEnabledButtons() const;

        // The buttons the state of a completed step enables: every step up to the next one.
        static StepButtons buttonsAfter (WizardStep completed, ClosedSteps closed = ClosedSteps::none);

        //==============================================================================
        // The dialog's title.

        static const char* const plainTitle;

        // By mode: the repeat counter, else a "." in all-ports mode.
        juce::String titleBase() const;

        // The base, then ": " and the suffix when there is one.
        juce::String title (const juce::String& suffix = {}) const;

        // What the mode keys write: the all-ports key names only the plain title; the offline
        // key adds all-ports mode's "." to any base, then " [M]" while offline.
        juce::String titleAfterAllPortsKey() const;
        juce::String titleAfterOfflineKey() const;

        //==============================================================================
        // The keys and the online flag.

        void toggleAllPorts();
        void toggleRepeat();      // also clears a stop request
        void toggleAutomatic();
        void requestStop();       // Escape: also ends repeat mode

        bool isOnline() const noexcept                { return online; }
        void toggleOnline();

        // A Connect starts afresh: the online flag of construction, no stop request.
        void startConnect();

        //==============================================================================
        // The device search at Connect.

        // A look for device ports; if it finds none, up to five more, each after `pauseBefore`
        // (given 1 to 5), then a last one. In automatic mode up to three such searches, none
        // after a close was asked for. True once a look found a port; a device that is never
        // found does not stop the step.
        bool searchForDevices (const std::function<juce::StringArray()>& look,
                               const std::function<void (int wait)>& pauseBefore) const;

        // The title's suffix while the search waits.
        static juce::String searchWaitSuffix (int wait);

        //==============================================================================
        // Automatic mode.

        // A close asked for while a step runs: no further step starts by itself.
        void requestClose() noexcept                  { closeRequested = true; }
        bool isCloseRequested() const noexcept        { return closeRequested; }

        // The step automatic mode starts once `finished` has ended so, if any. After an
        // upgrade, repeat mode starts Connect again until the limit is reached, then sets the
        // counter back to 0.
        std::optional<WizardStep> nextStep (WizardStep finished, StepEnd);

        // The success box is left out in automatic mode, which runs unattended.
        bool announcesSuccess() const noexcept        { return ! modes.automatic; }

    private:
        bool continuesAutomatically() const;
        std::optional<WizardStep> nextAfterUpgrade();

        WizardModeFlags& modes;
        const bool onlineAtConstruction;
        bool online;
        bool closeRequested = false;

        juce::CriticalSection lock;
        WizardStep step = WizardStep::none;
        double progress = 0.0;
        StepButtons enabled;

        JUCE_DECLARE_NON_COPYABLE (WizardFlow)
    };
}
