#pragma once

#include "../UpgradeSession.h"
#include "../WizardBoxes.h"
#include "../WizardFlow.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

namespace tarvik
{
    // The wizard's content: five steps, each started by its own button, with their
    // labels, the note, the status line and the progress bar. The steps drive an UpgradeSession
    // and a WizardFlow and add the dialogs and the boxes: all protocol lives in the session,
    // every rule of the steps' order, buttons, title and modes in the flow.
    //
    // The steps run the message loop while they wait, so the component can be asked to go while
    // one is running: its window asks isStepRunning() first and defers the close (requestClose)
    // until the step has ended.
    class FirmwareUpgradeComponent : public juce::Component,
                                     public juce::Button::Listener,
                                     public UpgradeOwner
    {
    public:
        static constexpr int numSteps = numWizardSteps;

        FirmwareUpgradeComponent (ProductId product, bool online);

        // Sends the reset frame to every port in upgrade mode before anything else goes.
        ~FirmwareUpgradeComponent() override;

        // Texts of the steps, fixed when a component is built.
        static juce::String stepButtonText (int index, bool online);
        static juce::String stepInstruction (int index, bool online);

        void paint (juce::Graphics&) override;
        void resized() override;
        bool keyPressed (const juce::KeyPress&) override;
        void buttonClicked (juce::Button*) override;

        // What the upload reports (UpgradeOwner).
        void setStatusText (const juce::String&) override;
        void setUploadProgress (juce::uint32 done, juce::uint32 total) override;

        // Step state (WizardFlow): the last completed step (-1 to 4), the progress it shows, busy;
        // the buttons show what the flow enables.
        void setStep (int n)                                 { setStep ((WizardStep) n); }
        void setStep (WizardStep completed, ClosedSteps closed = ClosedSteps::none);
        int getStep() const                                  { return (int) flow.getStep(); }
        double getProgress() const                           { return flow.getProgress(); }
        void setBusy (bool);

        // The dialog's title: the flow's base, then ": " and the suffix when there is one.
        void setTitleSuffix (const juce::String& suffix = {});
        const juce::String& getTitleText() const noexcept   { return titleText; }

        // The five steps, as their buttons start them.
        void connect();
        void erase();
        void activate();
        void obtainFirmware();
        void upgrade();

        // A close asked for while a step runs waits for the step's end, then onCloseAllowed runs.
        bool isStepRunning() const noexcept                  { return runningSteps > 0; }
        void requestClose();
        bool isCloseRequested() const noexcept               { return flow.isCloseRequested(); }
        std::function<void()> onCloseAllowed;

        bool isOnline() const noexcept                       { return flow.isOnline(); }
        ProductId getProduct() const noexcept                { return session.getProduct(); }
        UpgradeSession& getSession() noexcept                { return session; }
        const juce::File& getFirmwareFile() const noexcept   { return firmwareFile; }
        const juce::ValueTree& getCatalogue() const noexcept { return catalogue; }

        juce::TextButton& getStepButton (int index)          { return stepButtons[(size_t) index]; }
        juce::Label& getStatusLabel() noexcept               { return statusLabel; }
        juce::Label& getInstructionLabel (int index)         { return instructionLabels[(size_t) index]; }
        juce::Label& getStepNumberLabel (int index)          { return stepNumberLabels[(size_t) index]; }
        juce::Label& getStepLabel (int index)                { return stepLabels[(size_t) index]; }
        juce::Label& getNoteLabel() noexcept                 { return noteLabel; }
        juce::Label& getNoteTextLabel() noexcept             { return noteTextLabel; }
        juce::ProgressBar& getProgressBar() noexcept         { return progressBar; }

    private:
        // Marks a step as running for as long as it (and every step it starts) runs. A close
        // asked for meanwhile is carried out when the outermost step has ended: the steps wait
        // in the message loop, and a component destroyed under a waiting step would crash it
        // and could leave a device half-written without a word.
        class StepScope
        {
        public:
            explicit StepScope (FirmwareUpgradeComponent& c) : owner (c)   { ++owner.runningSteps; }

            ~StepScope()
            {
                if (--owner.runningSteps == 0 && owner.isCloseRequested() && owner.onCloseAllowed != nullptr)
                    owner.onCloseAllowed();
            }

        private:
            FirmwareUpgradeComponent& owner;
            JUCE_DECLARE_NON_COPYABLE (StepScope)
        };

        void showStepState();
        void wait (int milliseconds);
        void showBox (juce::MessageBoxIconType, const juce::String& title, const juce::String& text);
        void showBox (const WizardBox&);
        void applyTitle (const juce::String& title);

        // Starts the step automatic mode takes next, if any.
        void continueAfter (WizardStep finished, StepEnd);
        void start (WizardStep);

        void searchForDevices();
        StepEnd obtainOnline();
        StepEnd chooseLocalFile();
        void handleModeKey (juce::juce_wchar letter);

        WizardFlow flow;
        UpgradeSession session;

        std::array<juce::Label, numSteps> stepNumberLabels, stepLabels, instructionLabels;
        std::array<juce::TextButton, numSteps> stepButtons;
        juce::Label noteLabel, noteTextLabel, statusLabel;

        // What the bar shows: the flow's progress, copied at each change.
        double shownProgress = 0.0;
        juce::ProgressBar progressBar { shownProgress };

        juce::File firmwareFile;
        juce::ValueTree catalogue;
        juce::String titleText;

        int runningSteps = 0;

        JUCE_DECLARE_NON_COPYABLE (FirmwareUpgradeComponent)
    };
}
