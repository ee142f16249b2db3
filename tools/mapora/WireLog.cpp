/*
 * Outputs opened here come back wrapped: a message is written to one shared file, then forwarded
 * to the inner port. Inputs and name lists pass straight through. If the file can't be opened,
 * messages still go out, unlogged.
 */
#include "WireLog.h"
#include "HexFormat.h"

namespace mapora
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
    // A plain reference, so the WireLog must outlive the ports it opened.
    WireLog& log;
    std::unique_ptr<midiports::OutputPort> output;
};

WireLog::WireLog (std::shared_ptr<midiports::PortSystem> i, const juce::File& file) : inner (std::move (i))
{
    // FileOutputStream appends to an existing file, so an old log has to go first.
    file.deleteFile();
    stream = std::make_unique<juce::FileOutputStream> (file);
}

void WireLog::write (const juce::MidiMessage& message)
{
    // Output ports share the stream; the lock keeps lines whole when they send from different
    // threads.
    const juce::ScopedLock sl (lock);

    if (isOpen())
    {
        *stream << toHexLine (message) << "\n";
    }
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
