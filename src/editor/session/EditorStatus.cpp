/*
 * Turns the session's state and a list of port names into the texts and flags of the status line,
 * and words the quit box. editorStatus settles the three flags first and builds each text from
 * them, so the short lines and the full sentences agree. currentEditorStatus is the same
 * computation fed with the port layer's names. Nothing is kept between calls, so each result is a
 * snapshot that ages as the session or the ports change.
 */
#include "EditorStatus.h"
#include "../../link/MidiPorts.h"

const char* const quitBoxTitle = "Unsaved Changes";
const char* const quitButtonText = "Quit";
const char* const cancelButtonText = "Cancel";

EditorStatus editorStatus (const EditorSession& session, const juce::StringArray& outputPortNames)
{
    EditorStatus status;
    const auto& model = session.model();
    const auto port = model.getDeviceName();

    // The port is found by its exact name, as a send finds it.
    status.portGone = port.isNotEmpty() && ! outputPortNames.contains (port, false);
    status.unsaved = session.hasUnsavedChanges (model.getProtocol());
    status.sent = session.isCurrentMapSent();

    // An empty name leaves portGone false, so emptiness has to be tested first: otherwise no
    // choice at all would read as a present port without a name.
    status.portLine = port.isEmpty() ? juce::String ("No port chosen")
                                     : (status.portGone ? "Port gone: " : "Port: ") + port;
    status.stateLine = juce::String (status.unsaved ? "Unsaved" : "Saved") + (status.sent ? ", sent" : ", not sent");

    const auto portSentence = port.isEmpty() ? juce::String ("No output port is chosen.")
                            : status.portGone ? "The output port " + port + " is no longer there."
                                              : "Output port: " + port + ".";
    status.description = portSentence + " The " + mapTitle (model.getProtocol()) + " map "
                       + (status.unsaved ? "has unsaved changes" : "has no unsaved changes")
                       + (status.sent ? " and is what the device was last sent." : " and differs from what was last sent.");

    // A default File stands for a map without a file: fileName then stays empty and the
    // description ends before the file sentence.
    if (const auto file = session.mapFile (model.getProtocol()); file != juce::File())
    {
        status.fileName = file.getFileName();
        status.description << " Its file: " << file.getFullPathName() << ".";
    }

    return status;
}

EditorStatus currentEditorStatus (const EditorSession& session)
{
    return editorStatus (session, midiports::ports().getOutputNames());
}

juce::String quitQuestion (const juce::Array<Protocol>& unsavedMaps)
{
    juce::StringArray names;

    for (auto p : unsavedMaps)
        names.add (mapTitle (p));

    // An empty array would take the plural wording with nothing after the colon, so the text suits
    // one map or more.
    return (unsavedMaps.size() == 1 ? "The " + names[0] + " map has unsaved changes."
                                    : "These maps have unsaved changes: " + names.joinIntoString (", ") + ".")
         + "\nQuit without saving them?";
}
