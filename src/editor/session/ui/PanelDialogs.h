#pragma once

#include "../../../firmware/wizard/WizardSession.h"
#include "../../../library/ui/LibraryDialogs.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

class DeviceSelectComponent;
class FillSeriesComponent;

// Everything the panel asks of the user in a window of its own, and its waits. The panel goes
// through one of these for each, so that a test can answer in place of the user: these are the
// program's real dialogs, and a test overrides what it needs. The map library's window asks
// through the same.
class PanelDialogs : public LibraryDialogs
{
public:
    ~PanelDialogs() override = default;

    // "Select your device to connect", modal, centred around `centreAround`; 1 after Select,
    // 0 after Cancel, Escape or the close button. The content stays the caller's.
    // (Spelt ::DeviceSelectComponent: the wizard's port chooser of the same name lives in tarvik,
    // which a source batched before this header may have opened with a using-directive.)
    virtual int runDeviceDialog (::DeviceSelectComponent& content, juce::Component& centreAround);

    // "Fill Series", modal, centred around `centreAround`; 1 after Fill, 0 after Cancel, Escape or
    // the close button. The content stays the caller's.
    virtual int runSeriesDialog (FillSeriesComponent& content, juce::Component& centreAround);

    // The surface's context menu for a control, beside `target`; `chosen` gets the id of the item
    // the user picks, or 0 when the menu is dismissed. The menu may still be open on return.
    virtual void showControlMenu (juce::PopupMenu menu, juce::Component& target, std::function<void (int)> chosen);

    // A "*.mapora" file chosen in a file chooser with the given title; nothing when cancelled.
    // The save chooser asks nothing about an existing file: see confirmOverwrite.
    // Each opens on `initial`: a folder, or (saving) the file name to propose in its folder.
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& initial) override;
    virtual std::optional<juce::File> chooseFileToLoad (const juce::String& title, const juce::File& initial);
    // A "*.png" file chosen in the save chooser titled "Export Picture", opened on `initial` (the
    // name it proposes); nothing when cancelled. Like Save Mapping's, it asks nothing itself.
    virtual std::optional<juce::File> choosePictureToSave (const juce::File& initial);

    // Whether an existing file may be replaced: JUCE's own question ("File already exists",
    // "Overwrite" or "Cancel"), asked by the panel rather than the chooser, because the file a
    // typed name saves to is known only once the panel has added the extension.
    bool confirmOverwrite (const juce::File& file) override;

    // A modal question titled "Unsaved Changes" with "Replace" and "Cancel": true for Replace.
    virtual bool confirmReplace (const juce::String& question);

    // "Add Catalogue": a catalogue's https address and, optionally, its public key (minisign's),
    // as typed; nothing when cancelled.
    std::optional<TypedCatalogue> askCatalogueToAdd() override;

    // A warning box that the caller does not wait for.
    void showWarning (const juce::String& title, const juce::String& message) override;

    // A modal box with no title: returns when the user has closed it.
    virtual void showModalMessage (const juce::String& message);

    // Waits while the windows stay alive.
    virtual void pause (int milliseconds);

    // The firmware upgrade wizard for the Zelvix, centred around `centreAround`, from its
    // opening warning on; returns the wizard dialog's result.
    virtual int runFirmwareUpgrade (juce::Component& centreAround);

    // What the wizards opened here share: their modes outlive a wizard.
    tarvik::WizardSession wizards;
};
