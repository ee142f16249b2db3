#include "EditorSession.h"

EditorSession::EditorSession()
{
    // Building the editor's panel refreshes the surface, which rewrites the current map's
    // controls from the working tables.
    editorModel.updateProtocolFlag();
    refreshView();
}

juce::Result EditorSession::loadFile (const juce::File& file)
{
    auto result = editorModel.loadMapping (file);
    refreshView();   // the editor re-reads the model whatever the outcome
    return result;
}

void EditorSession::chooseProtocol (Protocol protocol)
{
    editorModel.selectProtocol (protocol);

    if (isUserDefined (protocol))
        editorModel.updateProtocolFlag();

    refreshView();
}

void EditorSession::refreshView()
{
    // The jog buttons of a freshly started editor stand for the jog wheel.
    editorModel.rewriteDerivedProperties (false);
}

std::optional<Protocol> protocolOfKey (const juce::String& key)
{
    for (int p = 0; p < protocolCount; ++p)
        if (key == toKey ((Protocol) p))
            return (Protocol) p;

    return std::nullopt;
}
