#include "UpgradeMode.h"
#include "../../shell/MessageLoopWait.h"
#include "UploadWire.h"
#include "../../link/MidiPorts.h"

namespace tarvik
{
const char* const upgradePortName = "Tarvik firmware upgrade";

bool isUpgradePortName (const juce::String& name)
{
    return name.isNotEmpty() && name.contains (upgradePortName);
}

namespace
{
    bool usesSecondShortMessage (ProductId product)
    {
        return product.get() >= 101 && product.get() <= 104;
    }

    // The short pause before each message of the switch. The windows stay live meanwhile; no
    // pause at all runs nothing.
    void pauseBeforeMessage (int milliseconds)
    {
        if (milliseconds > 0)
            messageloop::runFor (milliseconds);
    }
}

juce::StringArray upgradeOutputPortNames()
{
    juce::StringArray found;

    for (const auto& name : midiports::ports().getOutputNames())
        if (isUpgradePortName (name))
            found.add (name);

    return found;
}

bool enterUpgradeMode (const juce::String& portName, ProductId product, const UpgradeModeTiming& timing)
{
    messageloop::runFor (timing.settleMs);
    auto output = midiports::openOutputNamed (portName);

    if (output == nullptr)
        return false;

    constexpr int attempts = 3;

    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        messageloop::runFor (timing.beforeAttemptMs);
        pauseBeforeMessage (timing.pauseMs);
        output->sendMessageNow (frameStartMarker());
        output->sendMessageNow (enterUpgradeModeMessage (product, upgradeModeMessageFormFor (product)));

        if (usesSecondShortMessage (product))
        {
            pauseBeforeMessage (timing.pauseMs);
            output->sendMessageNow (frameStartMarker());
            output->sendMessageNow (enterUpgradeModeMessage (product, UpgradeModeMessageForm::shortForm));
        }

        for (int i = 0; i < timing.checks; ++i)
            messageloop::runFor (timing.checkMs);

        if (! upgradeOutputPortNames().isEmpty())
            return true;
    }

    return false;
}

void resetUpgradePorts (const PortResetTiming& timing)
{
    auto& system = midiports::ports();
    const auto names = system.getOutputNames();
    const auto frame = resetFrame();

    // This runs as the wizard goes, from its destructor: its short gaps sleep rather than run
    // the message loop, which would deliver events to a wizard half taken apart.
    //
    // Every upgrade port is opened before the first reset goes out: a device that has its reset
    // comes back as its ordinary port, and the list of ports changes under the indices while the
    // others still wait, so that an index opened later can name another port. By index, so that
    // two ports of the same name each get their reset.
    std::vector<std::unique_ptr<midiports::OutputPort>> outputs;

    for (int i = 0; i < names.size(); ++i)
        if (isUpgradePortName (names[i]))
            if (auto output = system.openOutput (i))
                outputs.push_back (std::move (output));

    for (auto& output : outputs)
    {
        output->sendMessageNow (frameStartMarker());
        juce::Thread::sleep (timing.gapMs);

        for (auto b : frame)
        {
            output->sendMessageNow (byteMessage (b));
            juce::Thread::sleep (timing.gapMs);
        }
    }

    juce::Thread::sleep (timing.finalMs);
}
}
