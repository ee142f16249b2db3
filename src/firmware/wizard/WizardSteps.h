#pragma once

#include "UpgradeSession.h"
#include "WizardFlow.h"
#include "WizardSession.h"
#include "WizardStepTable.h"
#include "WizardView.h"
#include <functional>

namespace tarvik
{
    // The wizard's five steps as a state machine over its flow and its upgrade session. Each
    // step starts from the state its rule gives (WizardStepTable), drives the session, asks the
    // view for the user's choices, waits by running the message loop (the window stays live,
    // its buttons off while a step waits), and leaves the state its rule gives for how it
    // ended; automatic mode then starts the next one (WizardFlow::nextStep).
    //
    // A close asked for while a step runs waits for the outermost step's end: the steps wait in
    // the message loop, and a wizard destroyed under a waiting step would crash it and could
    // leave a device half-written without a word. Message thread only.
    class WizardSteps : public UpgradeOwner
    {
    public:
        WizardSteps (WizardSession&, WizardView&, ProductId product, bool online);

        // Sends the reset frame to every port in upgrade mode: no device is left waiting in
        // upgrade mode once the upgrader has gone.
        ~WizardSteps() override;

        // A step button's click.
        void run (WizardStep);

        void connect();
        void erase();
        void activate();
        void obtainFirmware();
        void upgrade();

        // The step state, as the view shows it.
        void setStep (WizardStep completed, ClosedSteps closed = ClosedSteps::none);
        void setBusy (bool);

        // The title: the flow's base, then ": " and the suffix when there is one.
        void showTitleSuffix (const juce::String& suffix = {});

        bool isStepRunning() const noexcept                  { return runningSteps > 0; }
        void requestClose();
        bool isCloseRequested() const noexcept               { return flow.isCloseRequested(); }
        std::function<void()> onCloseAllowed;

        WizardFlow& getFlow() noexcept                       { return flow; }
        const WizardFlow& getFlow() const noexcept           { return flow; }
        UpgradeSession& getSession() noexcept                { return session; }
        const UpgradeSession& getSession() const noexcept    { return session; }
        const WizardSession& getWizardSession() const noexcept { return shared; }
        const juce::File& getFirmwareFile() const noexcept   { return firmwareFile; }
        const juce::ValueTree& getCatalogue() const noexcept { return catalogue; }

        // What the wizard says of its image (empty until one is loaded).
        const juce::String& getImageLine() const noexcept    { return imageLine; }

        // What the upload reports (UpgradeOwner): the status line, and the last fifth of the bar.
        void setStatusText (const juce::String&) override;
        void setUploadProgress (juce::uint32 done, juce::uint32 total) override;

    private:
        // Marks a step as running for as long as it (and every step it starts) runs; a close
        // asked for meanwhile is carried out when the outermost step has ended.
        class RunningStep
        {
        public:
            explicit RunningStep (WizardSteps& s) : steps (s)   { ++steps.runningSteps; }

            ~RunningStep()
            {
                if (--steps.runningSteps == 0 && steps.isCloseRequested() && steps.onCloseAllowed != nullptr)
                    steps.onCloseAllowed();
            }

        private:
            WizardSteps& steps;
            JUCE_DECLARE_NON_COPYABLE (RunningStep)
        };

        // The state a step starts from; the state its end leaves, then what follows it.
        void begin (WizardStep);
        void finish (WizardStep, StepEnd);
        void returnToStart();
        void wait (int milliseconds);

        void searchForDevices();
        StepEnd obtainOnline();
        StepEnd chooseLocalFile();

        // The image just loaded: its file's name and, from the catalogue, its version.
        void imageLoaded (const juce::String& fileName, const juce::String& version);
        void imageWritten();
        void showImageLine (const juce::String&);

        WizardSession& shared;
        WizardView& view;
        WizardFlow flow;
        UpgradeSession session;
        juce::File firmwareFile;
        juce::ValueTree catalogue;

        juce::String imageName, imageVersion, imageLine;

        int runningSteps = 0;
        bool obtainingImage = false;
        bool uploading = false;

        JUCE_DECLARE_NON_COPYABLE (WizardSteps)
    };
}
