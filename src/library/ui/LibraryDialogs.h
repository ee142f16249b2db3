#pragma once

#include "../../model/MappingFileName.h"

// What the map library's window asks of the user in windows of its own: where to save a map (as
// Save File asks it) and which catalogue to add. The editor supplies its dialogs; these defaults
// answer nothing and show nothing, for a window that nobody works in (a benchmark).
class LibraryDialogs : public SaveFileQuestions
{
public:
    std::optional<juce::File> chooseFileToSave (const juce::String&, const juce::File&) override   { return std::nullopt; }
    bool confirmOverwrite (const juce::File&) override                                           { return false; }
    void showWarning (const juce::String&, const juce::String&) override                         {}

    // "Add Catalogue": a catalogue's https address and, optionally, its public key (minisign's),
    // as typed; nothing when cancelled.
    struct TypedCatalogue { juce::String address, publicKey; };
    virtual std::optional<TypedCatalogue> askCatalogueToAdd()                                     { return std::nullopt; }
};
