/*
 * Runs one modal choice of a file and returns it, or nothing when the user backs out. Where the
 * platform has a dialog, that one is used and the box class plays no part; otherwise a browser
 * component is built on the stack and shown inside the box. The box wraps the path field's change
 * handler, so typed text is made absolute before the earlier handler acts on it.
 */
#include "LocalFileChooser.h"

ClosableChooserBox::ClosableChooserBox (const juce::String& title, juce::FileBrowserComponent& b, bool warnAboutOverwriting)
    : FileChooserDialogBox (title, {}, b, warnAboutOverwriting, b.findColour (juce::AlertWindow::backgroundColourId)),
      browser (b)
{
    if (auto* box = pathBox())
    {
        // Copied before it is replaced, and called last, so that it works on the rewritten text.
        auto goToTypedFolder = box->onChange;

        box->onChange = [this, box, goToTypedFolder]
        {
            const auto typed = box->getText().trim().unquoted();

            // With the browser at /home/a, typing maps gives /home/a/maps. Sending no notification
            // keeps this change from calling the handler again.
            if (typed.isNotEmpty() && ! juce::File::isAbsolutePath (typed) && ! typed.startsWithChar ('~'))
                box->setText (browser.getRoot().getChildFile (typed).getFullPathName(), juce::dontSendNotification);

            if (goToTypedFolder != nullptr)
                goToTypedFolder();
        };
    }
}

void ClosableChooserBox::userTriedToCloseWindow()
{
    // What Cancel does: hiding the box ends its modal run with 0.
    setVisible (false);
}

juce::ComboBox* ClosableChooserBox::pathBox() const
{
    // Without a combo box of that name the result is null, and the constructor then leaves typed
    // paths as they are.
    for (auto* child : browser.getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child); box != nullptr && box->getName() == "path")
            return box;

    return nullptr;
}

std::optional<juce::File> chooseLocalFile (ChooserPurpose purpose, const juce::String& title, const juce::File& start,
                                           const juce::String& pattern, bool warnAboutOverwriting)
{
    const bool save = purpose == ChooserPurpose::save;

    if (juce::FileChooser::isPlatformDialogAvailable())
    {
        juce::FileChooser chooser (title, start, pattern, true);

        if (save ? chooser.browseForFileToSave (warnAboutOverwriting) : chooser.browseForFileToOpen())
            return chooser.getResult();

        return std::nullopt;
    }

    // As JUCE's FileChooser builds its own window, with the mended box in place of its own.
    const int flags = juce::FileBrowserComponent::canSelectFiles
                    | (save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode)
                    | (save && warnAboutOverwriting ? juce::FileBrowserComponent::warnAboutOverwriting : 0);
    // The order of these three matters: each is used by the next, so each must be destroyed after
    // it.
    juce::WildcardFileFilter filter (pattern, {}, {});
    juce::FileBrowserComponent browser (flags, start, &filter, nullptr);
    ClosableChooserBox box (title, browser, save && warnAboutOverwriting);

    if (box.show())
        return browser.getSelectedFile (0);

    return std::nullopt;
}
