#pragma once

#include "link/MidiPorts.h"
#include "link/VirtualMidiPorts.h"
#include <gtest/gtest.h>

// Installs a fresh in-process port system as the process-wide one for as long as it lives and
// puts the previous system back afterwards, so that no port leaks from one test into another.
class ScopedVirtualPorts
{
public:
    ScopedVirtualPorts()
        : virtualPorts (std::make_shared<midiports::VirtualMidiPorts>()),
          previous (midiports::install (virtualPorts))
    {
    }

    ~ScopedVirtualPorts()
    {
        midiports::install (previous);
    }

    midiports::VirtualMidiPorts& ports()   { return *virtualPorts; }

private:
    std::shared_ptr<midiports::VirtualMidiPorts> virtualPorts;
    std::shared_ptr<midiports::PortSystem> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedVirtualPorts)
};

// GoogleTest fixture form: `TEST_F (SomeSuite, ...)` with `ports()` at hand.
class VirtualPortsFixture : public ::testing::Test
{
protected:
    midiports::VirtualMidiPorts& ports()   { return scoped.ports(); }

private:
    ScopedVirtualPorts scoped;
};
