#pragma once

#include "../model/OrvPlus.h"
#include <optional>

// The model as a freshly started editor holds it, driven the way the editor drives it, so
// that what the command-line tool and the tests print and send is exactly what the editor
// would show and send.
class EditorSession
{
public:
    EditorSession();

    // "Load File": load, then bring the view in line with the model.
    juce::Result loadFile (const juce::File&);

    // Choosing a protocol in the editor's choosers (the family chooser for user-defined ones).
    void chooseProtocol (Protocol);

    OrvPlus& model() { return editorModel; }

private:
    void refreshView();

    OrvPlus editorModel;
};

// A protocol key exactly as written in mapping files; nothing for anything else.
std::optional<Protocol> protocolOfKey (const juce::String& key);
