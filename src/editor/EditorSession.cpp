#include "EditorSession.h"

EditorSession::EditorSession (int editorJogMode) : jogMode (editorJogMode)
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
    editorModel.rewriteDerivedProperties (jogMode != 0);
}

ControlReading EditorSession::reading (int n) const
{
    return ControlReading::of (getControl (editorModel.getCurrentMap(), n));
}

ValueList EditorSession::list (ValueListId id, int n) const
{
    return valueList (editorModel, id, reading (n), jogMode);
}

juce::Result EditorSession::choose (ValueListId id, int n, int position)
{
    const auto p = editorModel.getProtocol();

    if (! listsAreEditable (p))
        return juce::Result::fail ("The map's protocol is " + toKey (p) + ", whose lists cannot be edited: "
                                   "only usrdef-mcp and usrdef-hui maps can be changed");

    // Writes through either jog button reach the same control; the tool has no buttons to update.
    for (const auto& step : choiceSteps (editorModel, id, position, reading (n), jogMode))
        if (step.action == ChoiceStep::Action::write)
            applyControlWrite (editorModel, n, step.field, step.value, kindOfControl (n), jogMode);

    return juce::Result::ok();
}

std::optional<Protocol> protocolOfKey (const juce::String& key)
{
    for (int p = 0; p < protocolCount; ++p)
        if (key == toKey ((Protocol) p))
            return (Protocol) p;

    return std::nullopt;
}
