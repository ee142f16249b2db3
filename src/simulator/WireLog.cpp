/*
 * Writes the MIDI messages sent through its output ports to a file, one line each, and passes them
 * on to the wrapped port system. Every port opened here shares the one log and its lock, so lines
 * from several ports never mix. The first failure ends the logging but not the sending, and finish
 * reports it. Inputs are passed through unlogged.
 */
#include "WireLog.h"
#include "../link/WireText.h"
#include "../shell/LocalFiles.h"

namespace simulator
{
class WireLog::LoggedOutput : public midiports::OutputPort
{
public:
    LoggedOutput (WireLog& l, std::unique_ptr<midiports::OutputPort> o) : log (l), output (std::move (o)) {}

    void sendMessageNow (const juce::MidiMessage& m) override
    {
        log.write (m);
        output->sendMessageNow (m);
    }

    void sendBlockOfMessagesNow (const juce::MidiBuffer& buffer) override
    {
        for (const auto metadata : buffer)
            log.write (metadata.getMessage());

        output->sendBlockOfMessagesNow (buffer);
    }

private:
    // A plain reference: the log must outlive the ports it has opened.
    WireLog& log;
    std::unique_ptr<midiports::OutputPort> output;
};

WireLog::WireLog (std::shared_ptr<midiports::PortSystem> i, const juce::File& f) : inner (std::move (i)), file (f) {}

WireLog::WireLog (std::shared_ptr<midiports::PortSystem> i, std::unique_ptr<juce::OutputStream> opened, const juce::File& f)
    : inner (std::move (i)), file (f), stream (std::move (opened))
{
    // A null stream counts as failed from the start, so write never opens the path itself instead.
    failed = stream == nullptr;
}

// Only looks and creates nothing; an empty string means no objection. The folder test comes first
// to give its own message.
juce::String WireLog::problemWith (const juce::File& log, const juce::Array<juce::File>& inputs)
{
    const auto name = log.getFullPathName();

    if (log.isDirectory())
        return "the wire log " + name + " is a folder";

    if (pathExists (log) && ! isRegularFile (log))
        return "the wire log " + name + " exists and is not a regular file";

    for (const auto& input : inputs)
        if (isSameFile (log, input))
            return "the wire log " + name + " is a file this command reads";

    if (! log.getParentDirectory().isDirectory())
        return "Could not write the wire log " + name;

    return {};
}

bool WireLog::open()
{
    // Written in place rather than deleted and made again: the path was checked to name a
    // regular file or nothing, and a file replaced this way keeps its owner and permissions.
    auto opened = std::make_unique<juce::FileOutputStream> (file);
    // JUCE opens an existing file at its end, so going back to 0 and truncating is what removes
    // the old contents.
    const bool ok = opened->openedOk() && opened->setPosition (0) && opened->truncate().wasOk();
    stream = std::move (opened);
    return ok;
}

void WireLog::write (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);

    // Nothing is written after a failure, so the log has no gap followed by later messages.
    if (failed)
        return;

    if (stream == nullptr && ! open())
    {
        failed = true;
        return;
    }

    failed = ! stream->writeText (midiHexLine (message) + "\n", false, false, nullptr);
}

// If no message was ever sent, no file has been opened and this still succeeds.
bool WireLog::finish()
{
    const juce::ScopedLock sl (lock);

    if (stream != nullptr)
    {
        stream->flush();

        if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (stream.get()))
            failed = failed || fileStream->getStatus().failed();
    }

    return ! failed;
}

juce::StringArray WireLog::getOutputNames()   { return inner->getOutputNames(); }
juce::StringArray WireLog::getInputNames()    { return inner->getInputNames(); }

std::unique_ptr<midiports::OutputPort> WireLog::openOutput (int index)
{
    if (auto output = inner->openOutput (index))
        return std::make_unique<LoggedOutput> (*this, std::move (output));

    return nullptr;
}

std::unique_ptr<midiports::InputPort> WireLog::openInput (int index, juce::MidiInputCallback& callback)
{
    return inner->openInput (index, callback);
}
}
