#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

// One file chosen by the user in a modal chooser: the system's own where there is one (Windows,
// macOS, Linux with zenity or kdialog); elsewhere JUCE's chooser window, mended in two ways:
// - the window manager's close button ends it as Cancel does (JUCE's window ignores it);
// - a relative path typed into its path box is read against the folder the chooser shows (JUCE
//   takes it for an absolute path and asserts).
enum class ChooserPurpose { open, save };

std::optional<juce::File> chooseLocalFile (ChooserPurpose, const juce::String& title, const juce::File& start,
                                           const juce::String& pattern, bool warnAboutOverwriting = false);

// JUCE's chooser window with the two mends, for callers that run it themselves (and tests).
class ClosableChooserBox : public juce::FileChooserDialogBox
{
public:
    ClosableChooserBox (const juce::String& title, juce::FileBrowserComponent&, bool warnAboutOverwriting);

    void userTriedToCloseWindow() override;

    // The path box a user types a folder into.
    juce::ComboBox* pathBox() const;

private:
    juce::FileBrowserComponent& browser;
};
