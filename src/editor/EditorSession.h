#pragma once

#include "ValueLists.h"
#include <optional>

// The model as a freshly started editor holds it, driven the way the editor drives it, so
// that what the command-line tool and the tests print and send is exactly what the editor
// would show and send.
class EditorSession
{
public:
    // jogMode (0-4) as the editor's jog-mode buttons had set it before anything was loaded.
    explicit EditorSession (int jogMode = 0);

    // "Load File": load, then bring the view in line with the model.
    juce::Result loadFile (const juce::File&);

    // Choosing a protocol in the editor's choosers (the family chooser for user-defined ones).
    void chooseProtocol (Protocol);

    // The list as the editor shows it for control n of the current map.
    ValueList list (ValueListId, int n) const;

    // A user's choice of list position `position` for control n: every write of the choice.
    // Fails, changing nothing, under a protocol whose lists cannot be edited.
    juce::Result choose (ValueListId, int n, int position);

    OrvPlus& model() { return editorModel; }
    int getJogMode() const { return jogMode; }

private:
    void refreshView();
    ControlReading reading (int n) const;

    OrvPlus editorModel;
    int jogMode = 0;
};

// A protocol key exactly as written in mapping files; nothing for anything else.
std::optional<Protocol> protocolOfKey (const juce::String& key);
