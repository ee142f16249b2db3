/*
 * Listens on a MIDI input port and prints a line for each message heard, until a count or a time
 * is reached. The request is read and checked in full before withSimulationAndMap supplies the
 * session and simulation. Messages reach Printer through a DeviceTouchInput callback, which needs
 * the message loop, so printUntilDone runs that loop in short slices. With --press, the map goes
 * to the simulated device first, then listening starts, and only then are the controls played, so
 * that their messages are heard.
 */
#include "CommandArguments.h"
#include "CommandOpening.h"
#include "ControlList.h"
#include "editor/device/DeviceMonitor.h"
#include "editor/device/DeviceTouchInput.h"
#include "editor/device/TouchSelection.h"
#include "shell/MessageLoopWait.h"
#include <limits>

namespace mapora
{
namespace
{
    // Length of one run of the message loop, and so roughly how late the end of the count or of
    // the time is noticed.
    constexpr int lookEveryMs = 10;

    // An absent option leaves `number` unset and still returns true; only a malformed or too small
    // value prints and returns false.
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

    // What the command line asks of the monitor.
    struct MonitorRequest
    {
        juce::String port;
        std::optional<int> count, seconds;
        std::vector<int> presses;
    };

    // Nothing, with the reason printed, on a usage error.
    std::optional<MonitorRequest> readMonitorRequest (const CommandLine& line)
    {
        MonitorRequest request;
        const auto port = line.value ("--port");

        // The equality holds when --protocol and a single FILE are both given or both absent, so
        // exactly one must name the map. The last test catches --protocol with two or more files,
        // where the two sides differ.
        if (! port || line.has ("--protocol") == (line.positional.size() == 1) || line.positional.size() > 1)
        {
            printError (usageOf (line));
            return std::nullopt;
        }

        request.port = *port;

        // The first bad number ends the reading, so only one reason is printed. --seconds accepts
        // 0 while --count starts at 1.
        if (! optionalNumber (line, "--count", 1, request.count) || ! optionalNumber (line, "--seconds", 0, request.seconds))
            return std::nullopt;

        if (const auto list = line.value ("--press"))
        {
            const auto ids = controlList (*list);

            // A malformed list is reported before a missing --simulate when both apply. From here
            // on, a request with presses implies --simulate, which playPresses relies on when it
            // uses getDevice() without a null check.
            if (! line.has ("--simulate") || ! ids)
            {
                printError (! ids ? "mapora monitor: --press takes control ids from 1 to " + juce::String (controlCount) + ", such as 1,77,87"
                                  : juce::String ("mapora monitor: --press plays controls of the simulated device: it needs --simulate"));
                return std::nullopt;
            }

            request.presses = *ids;
        }

        return request;
    }

    // Prints each line as it arrives, and follows touch to select as the editor does, so that
    // the lines mark the same touches.
    class Printer
    {
    public:
        explicit Printer (EditorSession& s) : session (s) {}

        void take (const juce::Array<juce::MidiMessage>& messages)
        {
            // The lines are made with the selection as it stood before this batch; the selection
            // moves only at the end of take.
            log.add (session.model(), session.selection(), messages);

            // Starts at the last messages.size() lines, or at the first if there are fewer: 5
            // lines for 3 messages start at index 2. The subtraction cannot go below zero because
            // of the jmin. The limit is tested per line, since one batch may hold more messages
            // than are still wanted.
            for (auto i = log.lines().size() - juce::jmin (log.lines().size(), (size_t) messages.size()); i < log.lines().size(); ++i)
                if (count < limit)
                    printOut (log.lines()[i].text()), ++count;

            log.clear();

            // No value means the touches select nothing new, and the session keeps its selection.
            // This goes on after the limit is reached.
            if (const auto next = selectionForTouches (session.model(), session.selection(), messages))
                session.selection() = *next;
        }

        // Read by printUntilDone to know when to stop; counts printed lines, not batches.
        int count = 0;
        int limit = std::numeric_limits<int>::max();

    private:
        EditorSession& session;
        devicemonitor::Log log { juce::Time::getMillisecondCounterHiRes() };
    };

    // Plays the controls on the simulated device, each once the last one's messages are in.
    juce::Result playPresses (Simulation& simulation, const std::vector<int>& presses)
    {
        for (auto id : presses)
        {
            // The first press that fails ends the sequence, and the controls after it are not
            // played.
            if (auto pressed = simulation.getDevice()->press (id); pressed.failed())
                return pressed;

            simulation.waitUntilDelivered();
        }

        return juce::Result::ok();
    }

    // Until the count is reached or the time is up; after presses, until their messages are in.
    void printUntilDone (const Printer& printer, const MonitorRequest& request)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        // --seconds wins over the other two cases: 5 gives 5000 ms, even with presses. Without it,
        // presses get deliveryMs, and a plain monitor has no time limit, so only --count ends it.
        const auto lastMs = request.seconds ? *request.seconds * 1000.0
                                            : (request.presses.empty() ? std::numeric_limits<double>::max() : (double) Simulation::deliveryMs);

        while (printer.count < printer.limit && juce::Time::getMillisecondCounterHiRes() - start < lastMs)
            messageloop::runFor (lookEveryMs);
    }

    // Returns the exit code of the command; each failure on the way ends it through fail with its
    // own text.
    int monitor (const MonitorRequest& request, Simulation& simulation, EditorSession& session)
    {
        // The simulated device plays what it was last sent: it gets this map first.
        if (! request.presses.empty())
            if (auto sent = simulation.sendMap (session.model()); sent.failed())
                return fail (sent.getErrorMessage());

        Printer printer (session);
        // Set before the input exists, so that no batch is taken under the default limit.
        printer.limit = request.count.value_or (std::numeric_limits<int>::max());
        // The callback holds a reference to printer, so printer must be declared first: locals are
        // destroyed in reverse order, and the input goes before what it calls.
        DeviceTouchInput input (DeviceTouchInput::Batches {}, [&printer] (const juce::Array<juce::MidiMessage>& m) { printer.take (m); });
        input.listenTo (request.port);

        // listenTo gives no result here, so a port that could not be opened shows only in this
        // test. Without it the loop would wait on a port that sends nothing.
        if (! input.isListening())
            return fail (devicemonitor::portLine (request.port, false));

        if (auto played = playPresses (simulation, request.presses); played.failed())
            return fail (played.getErrorMessage());

        printUntilDone (printer, request);
        return success;
    }
}

int runMonitor (const CommandLine& line)
{
    const auto request = readMonitorRequest (line);

    if (! request)
        return usageError;

    // Capturing request by reference relies on the lambda running before withSimulationAndMap
    // returns, which the returned exit code implies.
    return withSimulationAndMap (line, [&request] (Simulation& simulation, EditorSession& session)
    {
        return monitor (*request, simulation, session);
    });
}
}
