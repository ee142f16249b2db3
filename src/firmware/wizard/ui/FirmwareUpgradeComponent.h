#pragma once

#include "../WizardSteps.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

namespace tarvik
{
    // The wizard's content: five steps, each started by its own button, with their labels, the
    // note, the status line and the progress bar. It shows the state of its steps (WizardSteps)
    // and forwards its clicks and keys to them; it answers what they ask (WizardView) with its
    // choosers, its file chooser and its boxes.
    //
    // The steps run the message loop while they wait, so the component can be asked to go while
    // one is running: its window asks isStepRunning() first and defers the close (requestClose)
    // until the step has ended.
    class FirmwareUpgradeComponent : public juce::Component,
                                     public juce::Button::Listener,
                                     private WizardView
    {
    public:
        static constexpr int numSteps = numWizardSteps;

        // `wizards` is what every wizard of the program shares: the modes, the waits, the server.
        FirmwareUpgradeComponent (WizardSession& wizards, ProductId product, bool online);
        ~FirmwareUpgradeComponent() override;

        // Texts of the steps, fixed when a component is built.
        static juce::String stepButtonText (int index, bool online);
        static juce::String stepInstruction (int index, bool online);

        void paint (juce::Graphics&) override;
        void resized() override;
        bool keyPressed (const juce::KeyPress&) override;
        void buttonClicked (juce::Button*) override;

        // The steps' state machine, and what it shows.
        WizardSteps& getSteps() noexcept                     { return steps; }
        void setStep (int n)                                 { steps.setStep ((WizardStep) n); }
        int getStep() const                                  { return (int) steps.getFlow().getStep(); }
        double getProgress() const                           { return steps.getFlow().getProgress(); }
        void setBusy (bool b)                                { steps.setBusy (b); }
        void setUploadProgress (juce::uint32 done, juce::uint32 total) { steps.setUploadProgress (done, total); }
        void setTitleSuffix (const juce::String& suffix = {}) { steps.showTitleSuffix (suffix); }
        const juce::String& getTitleText() const noexcept   { return titleText; }

        // The five steps, as their buttons start them.
        void connect()                                       { steps.connect(); }
        void erase()                                         { steps.erase(); }
        void activate()                                      { steps.activate(); }
        void obtainFirmware()                                { steps.obtainFirmware(); }
        void upgrade()                                       { steps.upgrade(); }

        // A close asked for while a step runs waits for the step's end (WizardSteps::onCloseAllowed).
        bool isStepRunning() const noexcept                  { return steps.isStepRunning(); }
        void requestClose()                                  { steps.requestClose(); }
        bool isCloseRequested() const noexcept               { return steps.isCloseRequested(); }

        bool isOnline() const noexcept                       { return steps.getFlow().isOnline(); }
        ProductId getProduct() const noexcept                { return steps.getSession().getProduct(); }
        UpgradeSession& getSession() noexcept                { return steps.getSession(); }
        const juce::File& getFirmwareFile() const noexcept   { return steps.getFirmwareFile(); }
        const juce::ValueTree& getCatalogue() const noexcept { return steps.getCatalogue(); }

        juce::TextButton& getStepButton (int index)          { return stepButtons[(size_t) index]; }
        juce::Label& getStatusLabel() noexcept               { return statusLabel; }
        juce::Label& getInstructionLabel (int index)         { return instructionLabels[(size_t) index]; }
        juce::Label& getStepNumberLabel (int index)          { return stepNumberLabels[(size_t) index]; }
        juce::Label& getStepLabel (int index)                { return stepLabels[(size_t) index]; }
        juce::Label& getNoteLabel() noexcept                 { return noteLabel; }
        juce::Label& getNoteTextLabel() noexcept             { return noteTextLabel; }
        juce::Label& getImageLabel() noexcept                { return imageLabel; }
        juce::ProgressBar& getProgressBar() noexcept         { return progressBar; }

    private:
        // What the steps ask of the window (WizardView).
        std::optional<juce::String> choosePort (const juce::String& preferredName) override;
        std::optional<juce::ValueTree> chooseRelease (const juce::ValueTree& catalogue) override;
        std::optional<juce::File> chooseFirmwareFile (const juce::File& start) override;
        void showBox (const WizardBox&) override;
        void showTitle (const juce::String&) override;
        void showStatus (const juce::String&) override;
        void showStepState() override;
        void showImageLine (const juce::String&) override;

        // The labels and the button of step `index`, with their texts.
        void addStep (int index, bool online);
        void handleModeKey (juce::juce_wchar letter);

        std::array<juce::Label, numSteps> stepNumberLabels, stepLabels, instructionLabels;
        std::array<juce::TextButton, numSteps> stepButtons;
        juce::Label noteLabel, noteTextLabel, statusLabel, imageLabel;

        // What the bar shows: the flow's progress, copied at each change.
        double shownProgress = 0.0;
        juce::ProgressBar progressBar { shownProgress };

        juce::String titleText;

        // Last, so that it goes first: its reset frames go out before anything else goes.
        WizardSteps steps;

        JUCE_DECLARE_NON_COPYABLE (FirmwareUpgradeComponent)
    };
}
