// A burst from the device against the editor with its Device Monitor open: 10,000 controller
// messages sent through the virtual port system within one second, as a control surface's knob
// spun hard might. Prints the longest time the message thread was busy in one go (the window
// must stay responsive: a 60 Hz frame is 16.7 ms), the lines the monitor holds, and how long
// after the burst's end the newest line is in view. Prints figures only; nothing passes or fails.
// Needs a display (the monitor is a window of its own): run it under xvfb-run.
//
//   monitor_benchmark [messages] [milliseconds]     (default 10000 in 1000)

#include "editor/session/EditorSession.h"
#include "editor/ui/EditorPanel.h"
#include "link/VirtualMidiPorts.h"
#include <atomic>
#include <cstdio>

namespace
{
    // Beats every millisecond; the longest gap between beats is the longest the thread was held.
    class Heartbeat : private juce::Timer
    {
    public:
        Heartbeat()                     { startTimer (1); }
        ~Heartbeat() override           { stopTimer(); }
        void reset()                    { last = juce::Time::getMillisecondCounterHiRes(); longest = 0; }
        double longestGap() const       { return longest; }

    private:
        void timerCallback() override
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            longest = juce::jmax (longest, now - last);
            last = now;
        }

        double last = juce::Time::getMillisecondCounterHiRes(), longest = 0;
    };
}

int main (int argc, char** argv)
{
    // A process that is not an application dies on JUCE's unhandled X errors when it opens a
    // window; counting as one installs JUCE's own error handler.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;
    const int count = argc > 1 ? juce::jmax (1, juce::String (argv[1]).getIntValue()) : 10000;
    const int spreadMs = argc > 2 ? juce::jmax (1, juce::String (argv[2]).getIntValue()) : 1000;

    auto ports = std::make_shared<midiports::VirtualMidiPorts>();
    const auto previous = midiports::install (ports);
    const juce::String portName ("Benchmark Device");
    const auto devicePort = ports->addInputPort (portName);

    {
        OrvPlus model;
        EditorSession session (model);
        ContentComponent panel (session);
        model.setDeviceName (portName);
        panel.parts().deviceTouch.listenTo (portName);
        panel.parts().windows.openDeviceMonitor();
        auto& monitor = panel.parts().windows.getDeviceMonitor()->getMonitor();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        Heartbeat heartbeat;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        heartbeat.reset();

        // The device's side: its messages spread evenly over the time given, from a thread of its
        // own; the burst ends when its last message has reached the program.
        std::atomic<double> deliveredAt { 0.0 };

        juce::Thread::launch ([&ports, &deliveredAt, devicePort, count, spreadMs]
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();

            for (int i = 0; i < count; ++i)
            {
                while (juce::Time::getMillisecondCounterHiRes() - start < (double) i * spreadMs / count)
                    juce::Thread::yield();

                ports->sendFromDevice (devicePort, juce::MidiMessage::controllerEvent (1, 60, i % 128));
            }

            ports->waitUntilDelivered();
            deliveredAt = juce::Time::getMillisecondCounterHiRes();
        });

        const auto lastBytes = "B0 3C " + juce::String::toHexString ((count - 1) % 128).toUpperCase().paddedLeft ('0', 2);
        const auto& lines = monitor.getLog().lines();

        // The newest line is in view: the list has every line and shows its end.
        const auto newestShown = [&]
        {
            return ! lines.empty() && lines.back().bytes == lastBytes
                   && monitor.getList().getModel()->getNumRows() == (int) lines.size() && monitor.isFollowingNewest();
        };

        const auto started = juce::Time::getMillisecondCounterHiRes();
        size_t mostHeld = 0;

        while ((deliveredAt == 0.0 || ! newestShown()) && juce::Time::getMillisecondCounterHiRes() - started < spreadMs + 10000.0)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            mostHeld = juce::jmax (mostHeld, lines.size());
        }

        const auto shownAfter = juce::Time::getMillisecondCounterHiRes() - deliveredAt;

        std::printf ("burst: %d messages in %d ms through the virtual port system\n", count, spreadMs);
        std::printf ("longest the message thread was held:  %6.1f ms  (= %.2f of a 60 Hz frame, 16.7 ms)\n",
                     heartbeat.longestGap(), heartbeat.longestGap() / (1000.0 / 60.0));
        std::printf ("lines held at most:                   %6d     (limit %d)\n", (int) mostHeld, devicemonitor::maximumLines);
        std::printf ("newest line in view after the burst:  %6.1f ms  (= %.2f of 100 ms)\n", shownAfter, shownAfter / 100.0);

        panel.parts().windows.closeDeviceMonitor();
    }

    midiports::install (previous);
    return 0;
}
