#include "ContentComponent.h"

// Map files from outside the panel's own Load File: the command line, a second start, a drop.

namespace
{
    // The panel's boxes as the opening's questions.
    struct PanelQuestions : OpeningQuestions
    {
        explicit PanelQuestions (PanelDialogs& d) : dialogs (d) {}

        bool replaceUnsavedMap (Protocol p, const juce::File& file) override
        {
            return dialogs.confirmReplace (replaceQuestion (p, file));
        }

        void showLoadFailure (const juce::String& text) override
        {
            dialogs.showWarning ("Load Mapping", text);
        }

        PanelDialogs& dialogs;
    };
}

OpenedMaps ContentComponent::openFiles (const juce::Array<juce::File>& files)
{
    PanelQuestions questions (*dialogs);
    const auto opened = openMapFiles (session, files, questions);

    // As after Load File: the panel re-reads the model whatever the outcome.
    modeBox.setSelectedItemIndex (familyIndex (model.getProtocol()), juce::dontSendNotification);
    stabilize_controls();
    return opened;
}

bool ContentComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.isEmpty())
        return false;

    for (const auto& path : files)
        if (! looksLikeMapFile (path))
            return false;

    return true;
}

void ContentComponent::filesDropped (const juce::StringArray& paths, int, int)
{
    juce::Array<juce::File> files;

    for (const auto& path : paths)
        files.add (juce::File (path));

    // The drop's source waits for the drop to end: the files open once it has.
    juce::Component::SafePointer<ContentComponent> panel (this);
    juce::MessageManager::callAsync ([panel, files]
    {
        if (panel != nullptr)
            panel->openFiles (files);
    });
}
