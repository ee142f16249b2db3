#pragma once

#include "ControlEdits.h"
#include "ControlGroups.h"
#include "EditHistory.h"
#include "SavedMaps.h"
#include "../../surface/SelectionState.h"
#include "SentMapping.h"
#include "SessionChange.h"
#include "ValueLists.h"
#include "../../model/LoadAccount.h"
#include <array>
#include <optional>

// The editor's work on the model, in the core: what the panel does when the user loads a file,
// chooses a protocol or picks a list entry, so that the editor, the command-line tool and the
// tests drive the model along one path and can never disagree.
//
// A session drives a model it does not own and holds the editor's selection state. Whoever
// needs one makes it: the program over its model, each command of the tool and each test over a
// model of their own (FreshSession), and hands it to the panel and the surface they build.
//
// Each action announces what it changed (SessionChange) to the session's listeners, the views,
// once and before it returns: no action has to know which views show what it changed.
class EditorSession
{
public:
    // A session over `model`, started as the editor starts: the family flag settled and the
    // current map's controls rewritten from the working tables. jogMode (0-4) is the editor's
    // jog mode as its jog-mode buttons had set it before anything else happened.
    explicit EditorSession (OrvPlus& model, int jogMode = 0);

    // The views that follow the session; a listener must be removed before it goes.
    void addListener (SessionListener* l)      { listeners.add (l); }
    void removeListener (SessionListener* l)   { listeners.remove (l); }

    // The model back to its factory state and the selection cleared, then started as above.
    void startAfresh (int jogMode = 0);

    // "Load File": load, then bring the view in line with the model whatever the outcome. One
    // step of the history; a loaded map reads as saved.
    juce::Result loadFile (const juce::File&);

    // A map from elsewhere than a file (a library), read from its bytes as strictly as Load File
    // reads a file (OrvPlus::readMappingData), loaded as one step of the history named `step`.
    // No file holds the map, so it does not read as saved.
    juce::Result loadMapTree (const juce::ValueTree& map, const juce::String& step);

    // What the last load that succeeded (loadFile or loadMapTree) filled in or changed.
    const LoadAccount& lastLoadAccount() const   { return lastLoad; }

    // "Save File": the current map to the file; once saved it reads as saved.
    juce::Result saveFile (const juce::File&);

    // The file the map of protocol p was last loaded from or saved to; an invalid file when none.
    // Load File and Save File remember its folder in the model.
    juce::File mapFile (Protocol p) const   { return mapFiles[(size_t) p]; }

    // "Send Data": the current map to the chosen port; once sent it reads as sent.
    juce::Result send();

    // "Connect": the output port the map is sent to, and the device's input port touch listens to.
    void connect (const juce::String& portName);

    // The R key: the current protocol's working tables back to the factory's, the view with them.
    // One step of the history.
    void resetTables();

    // "Control Mode" item index 0-3: mackie, logic, pro-tools, or the user-defined protocol of
    // the family made current last.
    void chooseMode (int modeIndex);

    // "Control Protocol" item index 0-1: usrdef-mcp or usrdef-hui.
    void chooseFamily (int familyIndex);

    // A protocol as the two choosers reach it: a user-defined one through the family chooser,
    // any other through the mode chooser.
    void chooseProtocol (Protocol);

    // The editor's jog-mode buttons: the jog mode the lists and the jog wheel's readers use.
    void setJogMode (int jogMode);

    // A selection as the surface's click rule made it (a click, a touch on the device, Go to
    // Control). listed: the control whose lists the editor shows, which is the selected control,
    // or the control of a clicked place the map lacks (selected for no edit, its lists shown);
    // 0 leaves the lists as they are.
    void select (const SelectionState&, int listed);

    // The control whose lists the editor shows; 0 for none.
    int listedControl() const               { return listed; }

    // The list as the editor shows it for control n of the current map.
    ValueList list (ValueListId, int n) const;

    // A user's choice of list position `position` for control n: every write of the choice, as
    // one step of the history. Fails, changing nothing, under a protocol whose lists cannot be edited.
    // The lists whose items the choice changed (a new type changes the numbers on offer) are
    // added to listsChanged, for a view to fill again.
    juce::Result choose (ValueListId, int n, int position, std::vector<ValueListId>* listsChanged = nullptr);

    // The edits of many controls. Each edit is one step of the history (none when it changes
    // nothing); its report says what it did, or why nothing changed, for the status line.
    //
    // Copy: control n's assignment as its lists show it, kept for the pastes.
    EditReport copyControl (int n);
    const std::optional<CopiedAssignment>& copiedAssignment() const   { return copied; }

    // Paste: the copy into control n, as choosing the same items in its lists would.
    EditReport paste (int n);

    // Paste to group: the copy into every control of the group, or, when one cannot take it,
    // into none. The state's layer and bank decide the group.
    EditReport pasteToGroup (PasteGroup);

    // Whether the copy can go into the controls: the refusal a paste would give, or ok.
    juce::Result checkPasteInto (const std::vector<int>& targets, const juce::String& operation) const;

    // The copy into the controls in order, all or none; `title` names them in the report.
    EditReport pasteInto (const std::vector<int>& targets, const juce::String& title, const juce::String& operation);

    // Fill series: the first control's type and channel into each, and the numbers start,
    // start + step, ...; none when the series would pass 127.
    EditReport fillSeries (const std::vector<int>& controls, int start, int step);

    // Reset this control: control n back to its factory message.
    EditReport resetControl (int n);

    // Undo and redo put the tree, the tables, the protocol and the selection of the step back.
    bool undo();
    bool redo();
    bool canUndo() const        { return history.canUndo(); }
    bool canRedo() const        { return history.canRedo(); }

    // Unsaved and sent state of the maps.
    bool hasUnsavedChanges (Protocol p) const   { return savedMaps.isUnsaved (editorModel, p); }
    juce::Array<Protocol> mapsWithUnsavedChanges() const   { return savedMaps.unsavedMaps (editorModel); }
    bool isCurrentMapSent() const               { return sentMapping.isCurrentMapSent (editorModel); }

    // Rewrites the current map's controls from the working tables, as the surface does when it
    // re-binds its buttons.
    void refreshView();

    OrvPlus& model()                        { return editorModel; }
    const OrvPlus& model() const            { return editorModel; }
    SelectionState& selection()             { return selectionOfSession; }
    const SelectionState& selection() const { return selectionOfSession; }
    int getJogMode() const                  { return selectionOfSession.jogMode; }

private:
    void start();
    void announce (int kinds);
    EditReport announced (EditReport);
    void rememberFile (const juce::File&);
    void showStep (Protocol, const SelectionState&);
    ControlReading reading (int n) const;

    OrvPlus& editorModel;
    SelectionState selectionOfSession;
    EditHistory history;
    std::optional<CopiedAssignment> copied;
    std::array<juce::File, protocolCount> mapFiles;
    SavedMaps savedMaps;
    SentMapping sentMapping;
    LoadAccount lastLoad;
    int listed = 0;
    juce::ListenerList<SessionListener> listeners;

    JUCE_DECLARE_NON_COPYABLE (EditorSession)
};

// A protocol key exactly as written in mapping files; nothing for anything else.
std::optional<Protocol> protocolOfKey (const juce::String& key);

// Every protocol key, in the choosers' order: "mackie, logic, pro-tools, usrdef-mcp, usrdef-hui".
juce::String protocolKeys();
