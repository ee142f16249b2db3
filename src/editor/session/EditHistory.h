#pragma once

#include "../../surface/SelectionState.h"
#include "../../model/OrvPlus.h"
#include <functional>
#include <vector>

// Undo and redo of the editor's actions. Each user action (a list choice, the tables' reset, a
// load) is one step of a juce::UndoManager: the step holds the content the action changed, before
// and after, and puts it back through the model's restore operations, so the tree and the working
// tables always change together and come back byte for byte.
//
// A step also holds the protocol and the selection of its moment, so that undoing it shows the
// map it changed with the control it changed selected. Choosing a protocol is navigation and is
// never a step of its own.
class EditHistory
{
public:
    // What the editor shows at one moment, and the content a step puts back.
    struct Moment
    {
        std::vector<juce::ValueTree> maps;   // copies of maps, each found again by its `mode` key
        ProtocolTables tables;
        Protocol protocol = Protocol::mackie;
        SelectionState selection;
    };

    // Puts the editor on a protocol and a selection again after a step is undone or redone.
    using Navigate = std::function<void (Protocol, const SelectionState&)>;

    EditHistory (OrvPlus&, SelectionState&, Navigate);
    ~EditHistory();

    // Runs `change` as one step. A change that leaves every map and table as it was leaves no
    // step; returns whether it changed anything.
    bool record (const juce::String& name, const std::function<void()>& change);

    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    void clear();

private:
    class Step;

    Moment capture() const;
    void apply (const Moment&);

    OrvPlus& model;
    SelectionState& selection;
    Navigate navigate;
    std::unique_ptr<juce::UndoManager> undoManager;

    JUCE_DECLARE_NON_COPYABLE (EditHistory)
};
