#include "CommandArguments.h"
#include "Commands.h"
#include "ControlList.h"
#include "Simulation.h"
#include "editor/DeviceMonitor.h"
#include "editor/DeviceTouchInput.h"
#include "editor/TouchSelection.h"
#include "shell/MessageLoopWait.h"
#include <limits>

namespace mapora
{
namespace
{
    // How long the device's messages may take to reach the tool after the last press.
    constexpr int deliveryMs = 100;
    constexpr int lookEveryMs = 10;

    bool optionalNumber (const CommandLine& line, const juce::String& option, int low, std::optional<int>& number)
    {
        if (const auto text = line.value (option))
        {
            const auto value = wholeNumber (*text);

            if (! value || *value < low)
            {
                printError ("mapora monitor: " + option + " takes a whole number from " + juce::String (low) + ", not '" + *text + "'");
                return false;
            }

            number = *value;
        }

        return true;
    }

    // Prints each line as it arrives, and follows touch to select as the editor does, so that
    // the lines mark the same touches.
    class Printer
    {
    public:
        explicit Printer (EditorSession& s) : session (s) {}

        void take (const juce::Array<juce::MidiMessage>& messages)
        {
            log.add (session.model(), session.selection(), messages);

            for (auto i = log.lines().size() - juce::jmin (log.lines().size(), (size_t) messages.size()); i < log.lines().size(); ++i)
                if (count < limit)
                    printOut (log.lines()[i].text()), ++count;

            log.clear();

            for (const auto& m : messages)
                if (const auto next = selectionForTouch (session.model(), session.selection(), m))
                    session.selection() = *next;
        }

        int count = 0;
        int limit = std::numeric_limits<int>::max();

    private:
        EditorSession& session;
        devicemonitor::Log log { juce::Time::getMillisecondCounterHiRes() };
    };
}

int runMonitor (const CommandLine& line)
{
    const auto port = line.value ("--port");
    std::optional<int> count, seconds;

    if (! port || line.has ("--protocol") == (line.positional.size() == 1) || line.positional.size() > 1)
    {
        printError (usageOf (line));
        return usageError;
    }

    if (! optionalNumber (line, "--count", 1, count) || ! optionalNumber (line, "--seconds", 0, seconds))
        return usageError;

    std::vector<int> presses;

    if (const auto list = line.value ("--press"))
    {
        const auto ids = controlList (*list);

        if (! line.has ("--simulate") || ! ids)
        {
            printError (! ids ? "mapora monitor: --press takes control ids from 1 to " + juce::String (controlCount) + ", such as 1,77,87"
                              : juce::String ("mapora monitor: --press plays controls of the simulated device: it needs --simulate"));
            return usageError;
        }

        presses = *ids;
    }

    Simulation simulation (line);

    if (simulation.getProblem().isNotEmpty())
    {
        printError (simulation.getProblem());
        return usageError;
    }

    FreshSession session;

    if (auto loaded = loadNamedMap (session, line); loaded.failed())
    {
        printError (loaded.getErrorMessage());
        return operationFailed;
    }

    // The simulated device plays what it was last sent: it gets this map first.
    if (! presses.empty())
    {
        if (auto sent = simulation.sendMap (session.model()); sent.failed())
        {
            printError (sent.getErrorMessage());
            return operationFailed;
        }
    }

    Printer printer (session);
    printer.limit = count.value_or (std::numeric_limits<int>::max());
    DeviceTouchInput input (DeviceTouchInput::Batches {}, [&printer] (const juce::Array<juce::MidiMessage>& m) { printer.take (m); });
    input.listenTo (*port);

    if (! input.isListening())
    {
        printError (devicemonitor::portLine (*port, false));
        return operationFailed;
    }

    for (auto id : presses)
    {
        if (auto pressed = simulation.getDevice()->press (id); pressed.failed())
        {
            printError (pressed.getErrorMessage());
            return operationFailed;
        }

        simulation.waitUntilDelivered();
    }

    // Until the count is reached or the time is up; after presses, until their messages are in.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto lastMs = seconds ? *seconds * 1000.0 : (presses.empty() ? std::numeric_limits<double>::max() : (double) deliveryMs);

    while (printer.count < printer.limit && juce::Time::getMillisecondCounterHiRes() - start < lastMs)
        messageloop::runFor (lookEveryMs);

    return success;
}
}
