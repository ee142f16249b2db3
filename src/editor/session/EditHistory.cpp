/*
 * Makes every recorded action undoable by comparing snapshots of the model taken on either side of
 * it. record() wraps the action in a Step, which captures, runs the action, captures again and
 * keeps the maps that differ. Undo applies the earlier snapshot and redo the later one. The model
 * and the selection are held by reference, so both must outlive the history.
 */
#include "EditHistory.h"
#include "../../model/MappingIds.h"

namespace
{
    // Enough for a long session of edits: a step holds two copies of the map it changed (some
    // tens of kilobytes), so the oldest steps go beyond this many.
    constexpr int stepsKept = 200;

    // Keeps only the maps that differ between the two moments, in both.
    void keepChangedMaps (EditHistory::Moment& before, EditHistory::Moment& after)
    {
        std::vector<juce::ValueTree> changedBefore, changedAfter;

        // Maps are paired by position, so an action must leave the order of the root's children
        // alone.
        for (size_t i = 0; i < before.maps.size() && i < after.maps.size(); ++i)
        {
            if (before.maps[i].isEquivalentTo (after.maps[i]))
                continue;

            changedBefore.push_back (before.maps[i]);
            changedAfter.push_back (after.maps[i]);
        }

        before.maps = std::move (changedBefore);
        after.maps = std::move (changedAfter);
    }

    // A table added to ProtocolTables must be compared here too, or an action that changes it
    // alone would count as no change and leave no step.
    bool sameTables (const ProtocolTables& a, const ProtocolTables& b)
    {
        return a.mackieTable == b.mackieTable && a.logicTable == b.logicTable && a.userMcpTable == b.userMcpTable
            && a.userHuiFunction == b.userHuiFunction && a.userHuiAddress == b.userHuiAddress
            && a.userHuiKnobAddress == b.userHuiKnobAddress && a.userHuiFaderAddress == b.userHuiFaderAddress
            && a.userHuiJogAddress == b.userHuiJogAddress;
    }
}

// The step of one action. The first perform() runs the action itself; every later one (redo)
// puts back what the action left.
class EditHistory::Step : public juce::UndoableAction
{
public:
    Step (EditHistory& h, std::function<void()> c) : history (h), change (std::move (c)) {}

    bool perform() override
    {
        if (! change)
        {
            history.apply (after);
            return true;
        }

        before = history.capture();
        change();
        // Callers' lambdas capture locals by reference, which are gone once record() returns, so
        // redo must not run the action again.
        change = nullptr;
        after = history.capture();

        const bool tablesChanged = ! sameTables (before.tables, after.tables);
        keepChangedMaps (before, after);
        // On false the UndoManager deletes the step and keeps its redo steps; a new protocol or
        // selection alone does not count.
        return tablesChanged || ! after.maps.empty();
    }

    bool undo() override
    {
        history.apply (before);
        return true;
    }

    int getSizeInUnits() override   { return 1; }

private:
    EditHistory& history;
    std::function<void()> change;
    Moment before, after;
};

EditHistory::EditHistory (OrvPlus& m, SelectionState& s, Navigate n)
    : model (m), selection (s), navigate (std::move (n)),
      undoManager (std::make_unique<juce::UndoManager> (stepsKept, 1))
{
}

EditHistory::~EditHistory() = default;

EditHistory::Moment EditHistory::capture() const
{
    Moment moment;

    // A ValueTree is a handle to shared data: without createCopy() the earlier snapshot would
    // change along with the model.
    for (const auto& map : model.getRoot())
        moment.maps.push_back (map.createCopy());

    moment.tables = model.getTables();
    moment.protocol = model.getProtocol();
    moment.selection = selection;
    return moment;
}

void EditHistory::apply (const Moment& moment)
{
    for (const auto& map : moment.maps)
        model.restoreMap (map);

    model.restoreTables (moment.tables);
    // Comes last, because the callback reads the family flag after the maps are back.
    navigate (moment.protocol, moment.selection);
}

bool EditHistory::record (const juce::String& name, const std::function<void()>& change)
{
    // Without a new transaction this step would join the previous one, and a single undo would
    // take back both.
    undoManager->beginNewTransaction (name);
    return undoManager->perform (new Step (*this, change));
}

bool EditHistory::undo()          { return undoManager->undo(); }
bool EditHistory::redo()          { return undoManager->redo(); }
bool EditHistory::canUndo() const { return undoManager->canUndo(); }
bool EditHistory::canRedo() const { return undoManager->canRedo(); }
void EditHistory::clear()         { undoManager->clearUndoHistory(); }
