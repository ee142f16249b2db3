#pragma once

#include "../WizardBoxes.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <optional>

namespace tarvik
{
    class ChooserComponent;

    // Every dialog the wizard opens goes through this seam: the real one shows JUCE's modal
    // dialogs, file chooser and message boxes; a test installs one that answers them.
    class WizardDialogs
    {
    public:
        virtual ~WizardDialogs() = default;

        // The opening warning: a modal OK/Cancel information box; true for OK.
        virtual bool confirm (const juce::String& title, const juce::String& text);

        // A chooser in a modal dialog centred on `around` (Escape closes it, native title bar,
        // not resizable); the dialog's modal result. The chooser stays the caller's.
        virtual int runChooser (ChooserComponent& chooser, const juce::String& title, juce::Component* around);

        // The manual choice's native file chooser for one file to open; nothing when cancelled.
        virtual std::optional<juce::File> chooseFile (const juce::String& title, const juce::File& start,
                                                      const juce::String& pattern);

        // An asynchronous message box.
        virtual void showMessage (juce::MessageBoxIconType, const juce::String& title, const juce::String& text);

        // One of the wizard's boxes, shown through showMessage with JUCE's icon for its own.
        void showBox (const WizardBox&);
    };

    // The installed seam (the real dialogs unless a test installed another).
    WizardDialogs& wizardDialogs();

    // Installs a seam and returns the one it replaces (nullptr for the real one).
    std::unique_ptr<WizardDialogs> installWizardDialogs (std::unique_ptr<WizardDialogs>);
}
