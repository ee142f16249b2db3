/*
 * Runs the user's actions on one model and keeps what belongs to the session around it: selection,
 * undo history, copied assignment, and what was saved or sent. An action that edits the map runs
 * inside a history step, and listeners are then told which kinds of things changed. Choosing a
 * protocol, jog mode or control is navigation and makes no step. After a change of protocol, jog
 * mode or tables, the view is refreshed so that the map's derived properties agree. Undo and redo
 * come back through showStep, which moves the session to the protocol and selection held in the
 * step.
 */
#include "EditorSession.h"
#include "../../link/MappingSender.h"
#include "../../surface/ControlTitles.h"

// The history keeps a reference to the session's selection and calls back through `this`, so the
// session must stay at one address while the history lives.
EditorSession::EditorSession (OrvPlus& m, int jogMode)
    : editorModel (m),
      history (m, selectionOfSession, [this] (Protocol p, const SelectionState& s) { showStep (p, s); })
{
    // Set before start(), whose refresh depends on the jog mode.
    selectionOfSession.jogMode = jogMode;
    start();
}

void EditorSession::start()
{
    // Building the editor's panel refreshes the surface, which rewrites the current map's
    // controls from the working tables.
    editorModel.updateProtocolFlag();
    // The refresh comes first so that its rewriting is part of the starting state: it leaves no
    // step to undo, and the maps are marked saved as they stand after it.
    refreshView();
    history.clear();
    savedMaps.markAllSaved (editorModel);
    sentMapping = {};
}

void EditorSession::startAfresh (int jogMode)
{
    editorModel.restoreFactoryState();
    selectionOfSession = {};
    // Must follow the line above, which would otherwise wipe the jog mode again.
    selectionOfSession.jogMode = jogMode;
    mapFiles = {};
    copied.reset();
    lastLoad = {};
    listed = 0;
    start();
    // Announced once, after everything is reset, so no listener sees a half-cleared session.
    announce (SessionChange::map | SessionChange::protocol | SessionChange::selection | SessionChange::savedOrSent
              | SessionChange::history);
}

void EditorSession::announce (int kinds)
{
    SessionChange change;
    change.kinds = kinds;
    listeners.call ([&change] (SessionListener& l) { l.sessionChanged (change); });
}

// Passes the report through unchanged, so callers can return it directly. A failed report is not
// announced.
EditReport EditorSession::announced (EditReport report)
{
    if (report.result.wasOk())
        announce (SessionChange::controls);

    return report;
}

juce::Result EditorSession::loadFile (const juce::File& file)
{
    auto result = juce::Result::ok();

    history.record ("Load File", [&]
    {
        // The result leaves the step through the captured reference, as `record` itself only tells
        // whether anything changed.
        result = editorModel.loadMapping (file, &lastLoad);
        // Refreshed inside the step, so that the rewritten properties belong to it and are undone
        // together with the load.
        refreshView();

        if (result.wasOk())
            savedMaps.markSaved (editorModel, editorModel.getProtocol());
    });

    // Only after the load, because the file is remembered under the protocol the model is in by
    // then.
    if (result.wasOk())
        rememberFile (file);

    // Whatever the outcome: a load that failed may have changed the model.
    announce (SessionChange::map | SessionChange::protocol | SessionChange::savedOrSent);
    return result;
}

// Differs from loadFile in that the map came from no file: it is not marked as saved and no file
// is remembered. The caller names the step.
juce::Result EditorSession::loadMapTree (const juce::ValueTree& map, const juce::String& step)
{
    auto result = juce::Result::ok();

    history.record (step, [&]
    {
        result = editorModel.loadMappingTree (map, &lastLoad);
        refreshView();
    });

    announce (SessionChange::map | SessionChange::protocol | SessionChange::savedOrSent);
    return result;
}

juce::Result EditorSession::saveFile (const juce::File& file)
{
    auto result = editorModel.saveMapping (file);

    // A failed save leaves the saved mark, the remembered file and the listeners as they were.
    if (result.wasOk())
    {
        savedMaps.markSaved (editorModel, editorModel.getProtocol());
        rememberFile (file);
        announce (SessionChange::savedOrSent);
    }

    return result;
}

void EditorSession::rememberFile (const juce::File& file)
{
    // One file is kept for each protocol, so saving one map does not replace the file remembered
    // for another.
    mapFiles[(size_t) editorModel.getProtocol()] = file;
    editorModel.preferences().rememberMapFolder (file.getParentDirectory());
}

juce::Result EditorSession::send()
{
    auto result = sendMapping (editorModel);

    if (result.wasOk())
    {
        // Marked only after success, so a failed send leaves the earlier record of what was sent.
        sentMapping.markSent (editorModel);
        announce (SessionChange::savedOrSent);
    }

    return result;
}

void EditorSession::connect (const juce::String& portName)
{
    editorModel.setDeviceName (portName);
    announce (SessionChange::port);
}

void EditorSession::resetTables()
{
    history.record ("Reset", [this]
    {
        editorModel.resetProtocolTables();
        // Brings the current map into line with the reset tables within the same step, so one undo
        // takes back both.
        refreshView();
    });

    announce (SessionChange::map);
}

EditReport EditorSession::copyControl (int n)
{
    // Copying is refused on a read-only map too, although it would write nothing there.
    if (auto editable = checkEditable (editorModel, "Copy"); editable.failed())
        return EditReport::of (editable);

    // Nothing of the map changes: only the commands that paste can now run.
    copied = copyAssignment (editorModel, n);
    return { juce::Result::ok(), "Copied " + assignmentText (*copied) };
}

EditReport EditorSession::paste (int n)
{
    return pasteInto ({ n }, controlTitle (n), "Paste");
}

EditReport EditorSession::pasteToGroup (PasteGroup group)
{
    return pasteInto (controlsOf (group, selectionOfSession), pasteGroupTitle (group, selectionOfSession), "Paste to group");
}

juce::Result EditorSession::checkPasteInto (const std::vector<int>& targets, const juce::String& operation) const
{
    // Tested before the missing copy, so when both apply the read-only map is the reason given.
    if (auto editable = checkEditable (editorModel, operation); editable.failed())
        return editable;

    if (! copied.has_value())
        return juce::Result::fail (operation + ": nothing is copied yet");

    return checkPaste (editorModel, *copied, targets, operation);
}

EditReport EditorSession::pasteInto (const std::vector<int>& targets, const juce::String& title, const juce::String& operation)
{
    // Checked before the history is touched, so a refused paste opens no step. It also makes sure
    // that `copied` holds a value, which the lines below dereference.
    if (auto check = checkPasteInto (targets, operation); check.failed())
        return EditReport::of (check);

    auto result = juce::Result::ok();
    history.record (operation, [&] { result = pasteAssignment (editorModel, *copied, targets, operation); });

    if (result.failed())
        return EditReport::of (result);

    return announced ({ result, "Pasted " + assignmentText (*copied) + " to " + title });
}

EditReport EditorSession::fillSeries (const std::vector<int>& controls, int start, int step)
{
    auto result = checkSeries (editorModel, controls, start, step);

    if (result.failed())
        return EditReport::of (result);

    // Told before the numbers change: the text names the first control's type and channel.
    const auto text = "Filled " + seriesText (editorModel, controls, start, step);
    // The `::` is needed because the member function of the same name hides the free one.
    history.record ("Fill series", [&] { result = ::fillSeries (editorModel, controls, start, step); });
    return result.failed() ? EditReport::of (result) : announced ({ result, text });
}

EditReport EditorSession::resetControl (int n)
{
    auto result = juce::Result::ok();
    // Needs no check beforehand: the free function refuses a read-only map without changing it,
    // and the history keeps no step for a change that changed nothing.
    history.record ("Reset control", [&] { result = ::resetControl (editorModel, n); });

    if (result.failed())
        return EditReport::of (result);

    return announced ({ result, "Reset " + controlTitle (n) + " to its factory message" });
}

void EditorSession::showStep (Protocol p, const SelectionState& s)
{
    // Back on the step's map with the step's selection. The map is not rewritten from the tables:
    // the step holds it exactly as the action left it.
    selectionOfSession = s;
    // A step holds no listed control of its own, so its selected control is listed.
    listed = s.selectedControl;
    editorModel.selectProtocol (p);

    // The user-defined family used last follows, as the family chooser sets it; the map's own
    // flag already reads so unless a loaded file said otherwise, which stays as loaded.
    if (isUserDefined (p) && editorModel.getProtocolFlag() == familyFlag (p))
        editorModel.updateProtocolFlag();
}

void EditorSession::chooseMode (int modeIndex)
{
    // The mode chooser leaves the family flag alone: "User Define" brings back the family used last.
    const auto protocol = modeIndex < 3 ? (Protocol) modeIndex : (Protocol) (3 + editorModel.getLastUserFamily());
    // Indexes 0–2 are protocols themselves. Any higher index means 3 plus the last family, so
    // index 3 with family 1 gives protocol 4.
    editorModel.selectProtocol (protocol);
    refreshView();
    announce (SessionChange::protocol);
}

void EditorSession::chooseFamily (int familyIndex)
{
    // The index is clamped to 0–1, so the result is protocol 3 or 4 whatever is passed: an index
    // of 5 gives 4.
    editorModel.selectProtocol ((Protocol) (3 + juce::jlimit (0, 1, familyIndex)));
    editorModel.updateProtocolFlag();
    refreshView();
    announce (SessionChange::protocol);
}

void EditorSession::chooseProtocol (Protocol protocol)
{
    // A user-defined protocol has to go by its family, since chooseMode would bring back the
    // family used last and not the one asked for.
    if (isUserDefined (protocol))
        chooseFamily (familyFlag (protocol));
    else
        chooseMode ((int) protocol);
}

void EditorSession::setJogMode (int jogMode)
{
    // Stored before the refresh, which asks the selection whether the jog mode uses the control
    // table. The refresh can rewrite the map, hence the second kind announced.
    selectionOfSession.jogMode = jogMode;
    refreshView();
    announce (SessionChange::selection | SessionChange::map);
}

void EditorSession::select (const SelectionState& s, int listedControl)
{
    selectionOfSession = s;
    // Kept apart from the selection because the listed control may differ from the selected one.
    listed = listedControl;
    announce (SessionChange::selection);
}

bool EditorSession::undo()
{
    if (! history.undo())
        return false;

    // By now the history has restored the content and called showStep, so listeners find the
    // session already at the step's protocol and selection.
    announce (SessionChange::history);
    return true;
}

bool EditorSession::redo()
{
    if (! history.redo())
        return false;

    announce (SessionChange::history);
    return true;
}

void EditorSession::refreshView()
{
    editorModel.rewriteDerivedProperties (selectionOfSession.jogUsesControlTable());
}

ControlReading EditorSession::reading (int n) const
{
    return ControlReading::ofControlIn (editorModel.getCurrentMap(), n);
}

ValueList EditorSession::list (ValueListId id, int n) const
{
    // Uses the session's jog mode, whereas the edits of many controls derive one from each
    // control's id.
    return valueList (editorModel, id, reading (n), selectionOfSession.jogMode);
}

juce::Result EditorSession::choose (ValueListId id, int n, int position, std::vector<ValueListId>* listsChanged)
{
    const auto p = editorModel.getProtocol();

    if (! listsAreEditable (p))
        return juce::Result::fail ("The map's protocol is " + toKey (p) + ", whose lists cannot be edited: "
                                   "only usrdef-mcp and usrdef-hui maps can be changed");

    // Both jog buttons of jog mode 0 stand for the same control, so every write goes to n, once:
    // both buttons follow the control's node. Undoing the step selects the control again.
    selectionOfSession.selectedControl = n;
    listed = n;
    // Worked out before the first write and kept, as the refill steps are still needed after the
    // writes.
    const auto steps = choiceSteps (editorModel, id, position, reading (n), selectionOfSession.jogMode);

    history.record ("Choose", [&]
    {
        for (const auto& step : steps)
            if (step.action == ChoiceStep::Action::write)
                applyControlWrite (editorModel, n, step.field, step.value, kindOfControl (n), selectionOfSession.jogMode);
    });

    // Entries are added to the caller's vector without clearing it, and a null pointer means the
    // caller does not want them. A refusal above leaves the vector untouched.
    if (listsChanged != nullptr)
        for (const auto& step : steps)
            if (step.action == ChoiceStep::Action::refill)
                listsChanged->push_back (step.list);

    // Sent even if the choice wrote nothing new, because the selection may have moved to n.
    announce (SessionChange::controls | SessionChange::selection);
    return juce::Result::ok();
}

juce::String protocolKeys()
{
    juce::StringArray keys;

    // Relies on the protocols being numbered from 0 to protocolCount - 1 without gaps, as does the
    // search below.
    for (int p = 0; p < protocolCount; ++p)
        keys.add (toKey ((Protocol) p));

    return keys.joinIntoString (", ");
}

std::optional<Protocol> protocolOfKey (const juce::String& key)
{
    // The key must match exactly, upper and lower case included; an unknown key gives nothing, not
    // a default protocol.
    for (int p = 0; p < protocolCount; ++p)
        if (key == toKey ((Protocol) p))
            return (Protocol) p;

    return std::nullopt;
}
