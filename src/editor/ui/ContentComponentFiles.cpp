#include "ContentComponent.h"

// Map files dropped onto the panel open as files from outside do (FileCommands).

bool ContentComponent::isInterestedInFileDrag (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return false;

    for (const auto& path : paths)
        if (! looksLikeMapFile (path))
            return false;

    return true;
}

void ContentComponent::filesDropped (const juce::StringArray& paths, int, int)
{
    juce::Array<juce::File> dropped;

    for (const auto& path : paths)
        dropped.add (juce::File (path));

    // The drop's source waits for the drop to end: the files open once it has.
    juce::Component::SafePointer<ContentComponent> panel (this);
    juce::MessageManager::callAsync ([panel, dropped]
    {
        if (panel != nullptr)
            panel->openFiles (dropped);
    });
}
