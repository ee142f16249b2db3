// The Device Monitor beside the editor: M opens it (not modal), what the device sends appears
// line by line in the map's terms, a burst is held to the newest lines and followed to the end
// unless the user has scrolled up, and Escape closes it, its place kept.
#include "support/PanelHarness.h"
#include "editor/device/ui/DeviceMonitorWindow.h"

namespace
{
    const juce::KeyPress monitorKey ('m', {}, 'm');

    class MonitorPanel : public PanelHarness
    {
    protected:
        const juce::String portName { "Monitor Test Port" };
        midiports::VirtualMidiPorts::PortId devicePort = ports().addInputPort (portName);

        // The editor listening to a device port of the test's own, as Connect leaves it.
        DeviceMonitorComponent& openMonitor (Protocol p)
        {
            build (p);
            model.setDeviceName (portName);
            panel->parts().deviceTouch.listenTo (portName);
            press (monitorKey);
            auto* window = panel->parts().windows.getDeviceMonitor();
            EXPECT_NE (window, nullptr);
            return window->getMonitor();
        }

        void send (const juce::MidiMessage& m)   { ports().sendFromDevice (devicePort, m); }

        void deliver (int ms = 200)
        {
            ports().waitUntilDelivered();
            settle (ms);
        }
    };

    TEST_F (MonitorPanel, MOpensAWindowBesideTheEditorWhoseLinesNameTheControls)
    {
        auto& monitor = openMonitor (Protocol::mackie);
        auto* window = panel->parts().windows.getDeviceMonitor();
        EXPECT_EQ (window->getName(), "Device Monitor");
        EXPECT_TRUE (window->isVisible());
        EXPECT_FALSE (panel->isCurrentlyBlockedByAnotherModalComponent()) << "the editor works on beside it";
        EXPECT_EQ (monitor.getPortLabel().getText(), "Listening to Monitor Test Port");

        // M again only brings it to the front.
        press (monitorKey);
        EXPECT_EQ (panel->parts().windows.getDeviceMonitor(), window);

        send (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127));
        send (juce::MidiMessage::controllerEvent (1, 60, 1));
        deliver();

        const auto& lines = monitor.getLog().lines();
        ASSERT_EQ (lines.size(), 2u);
        EXPECT_EQ (lines[0].control, juce::String (juce::CharPointer_UTF8 ("Channel 1, layer 1 \xc2\xb7 D(3)")));
        EXPECT_TRUE (lines[0].selects);
        EXPECT_EQ (lines[1].control, juce::String (juce::CharPointer_UTF8 ("Jog wheel \xc2\xb7 CC60")));
        EXPECT_EQ (selection.selectedControl, ControlIds::jogWheel) << "touch to select went on as before";
        EXPECT_EQ (monitor.getList().getModel()->getNumRows(), 2);

        // Pause holds the lines, Clear empties them, Copy puts them on the clipboard as text.
        monitor.getCopyButton().triggerClick();
        settle();
        EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), monitor.getLog().text());
        monitor.getPauseButton().triggerClick();
        settle();
        EXPECT_EQ (monitor.getPauseButton().getButtonText(), "Resume");
        send (juce::MidiMessage::noteOn (1, 51, (juce::uint8) 127));
        deliver();
        EXPECT_EQ (lines.size(), 2u);
        monitor.getClearButton().triggerClick();
        settle();
        EXPECT_TRUE (lines.empty());

        // The port gone: one line says so; Escape closes the window and keeps its place.
        ports().removePort (devicePort);
        panel->parts().deviceTouch.getInput().lookForPort();
        monitor.update();
        EXPECT_EQ (monitor.getPortLabel().getText(), "Port gone: Monitor Test Port. Lines resume when it is back.");

        window->setBounds (window->getX(), window->getY(), 500, 300);
        const auto place = window->getWindowStateAsString();
        EXPECT_TRUE (monitor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        settle (50);
        EXPECT_EQ (panel->parts().windows.getDeviceMonitor(), nullptr);
        EXPECT_EQ (model.preferences().keptText (DeviceMonitorWindow::placeKey), place);

        press (monitorKey);
        ASSERT_NE (panel->parts().windows.getDeviceMonitor(), nullptr);
        EXPECT_EQ (panel->parts().windows.getDeviceMonitor()->getWidth(), 500);
    }

    TEST_F (MonitorPanel, ABurstKeepsTheNewestThousandLinesAndFollowsThemUnlessScrolledUp)
    {
        auto& monitor = openMonitor (Protocol::mackie);
        panel->parts().windows.getDeviceMonitor()->setSize (600, 300);

        for (int i = 0; i < 10000; ++i)
            send (juce::MidiMessage::controllerEvent (1, 60, i % 128));

        deliver (300);
        monitor.update();

        const auto& lines = monitor.getLog().lines();
        EXPECT_EQ ((int) lines.size(), devicemonitor::maximumLines);
        EXPECT_EQ (lines.back().bytes, "B0 3C " + juce::String::toHexString (9999 % 128).toUpperCase().paddedLeft ('0', 2));
        EXPECT_TRUE (monitor.isFollowingNewest());

        // Scrolled up, the list stays where the user put it while lines keep coming.
        monitor.getList().scrollToEnsureRowIsOnscreen (0);
        ASSERT_FALSE (monitor.isFollowingNewest());

        for (int i = 0; i < 50; ++i)
            send (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127));

        deliver();
        monitor.update();
        EXPECT_FALSE (monitor.isFollowingNewest());
        EXPECT_EQ (monitor.getList().getViewport()->getViewPositionY(), 0);
    }
}
