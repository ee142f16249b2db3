/*
 * Places a boot loader behind a pair of virtual ports. Messages to the output port go to the
 * loader, and its replies leave through the input port while the device is present. portsLock
 * guards the presence flag and the port ids.
 */
#include "SimulatedUpgradeDevice.h"
#include "../firmware/device/UpgradeMode.h"

namespace simulator
{
SimulatedUpgradeDevice::SimulatedUpgradeDevice (midiports::VirtualMidiPorts& p, tarvik::ProductId id, bool startPresent)
    : ports (p),
      loader (id,
              [this] (const juce::MidiMessage& m)
              {
                  midiports::VirtualMidiPorts::PortId port;

                  {
                      std::lock_guard<std::mutex> l (portsLock);

                      if (! present)
                          return;

                      // The id is copied so that the send runs without portsLock, which is not
                      // recursive: a path from the send back to isPresent or removePorts would
                      // otherwise deadlock.
                      port = inputPort;
                  }

                  ports.sendFromDevice (port, m);

                  if (answersBeforeSendReturns)
                      ports.waitUntilDelivered();
              },
              [this] { removePorts(); })
{
    if (startPresent)
        appear();
}

SimulatedUpgradeDevice::~SimulatedUpgradeDevice()
{
    vanish();
}

void SimulatedUpgradeDevice::appear()
{
    {
        std::lock_guard<std::mutex> l (portsLock);

        // A repeated call adds no second pair of ports and does not restart the loader.
        if (present)
            return;

        outputPort = ports.addOutputPort (tarvik::upgradePortName, [this] (const juce::MidiMessage& m) { loader.receive (m); });
        inputPort = ports.addInputPort (tarvik::upgradePortName);
        present = true;
    }

    // Called after the lock is released, as the loader's callbacks take portsLock themselves.
    loader.restart();
}

void SimulatedUpgradeDevice::vanish()
{
    removePorts();
}

void SimulatedUpgradeDevice::removePorts()
{
    std::lock_guard<std::mutex> l (portsLock);

    if (! present)
        return;

    ports.removePort (outputPort);
    ports.removePort (inputPort);
    present = false;
}

bool SimulatedUpgradeDevice::isPresent() const
{
    std::lock_guard<std::mutex> l (portsLock);
    return present;
}

void SimulatedUpgradeDevice::setAnswersBeforeSendReturns (bool b)
{
    answersBeforeSendReturns = b;
}

void SimulatedUpgradeDevice::settle()
{
    // Due replies are sent first, so that the wait covers them too.
    loader.deliverDueReplies();
    ports.waitUntilDelivered();
}
}
