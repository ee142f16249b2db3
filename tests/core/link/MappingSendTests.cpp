/*
 * Programs simulated devices through sendMapping and compares what they received with the mapping
 * held by the model. A test plugs a SimulatedZelvix into the fixture's virtual ports, stores a
 * port name in the model, prepares or edits a map and sends it, then reads the device's last
 * programming, its faults and its programming count. The remaining tests cover how the name picks
 * a port: exact matching, error messages, replugging and duplicate names.
 */
#include <gtest/gtest.h>
#include "link/MappingSender.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "model/OrvPlus.h"
#include "simulator/SimulatedZelvix.h"
#include "support/VirtualPortsFixture.h"

namespace
{
    using simulator::SimulatedZelvix;
    using Record = std::array<uint8_t, 6>;

    struct MappingSend : VirtualPortsFixture
    {
        OrvPlus model;

        // Compares the device's records with a stream built afresh from the same model, so it must
        // run before the model is changed again. This shows that nothing is lost on the way, but
        // an encoder error would appear on both sides; the literal records in the tests cover
        // that.
        void expectDeviceHolds (const SimulatedZelvix& device, Protocol p)
        {
            const auto programming = device.getLastProgramming();
            ASSERT_TRUE (programming.has_value()) << toKey (p);
            // The message after << is evaluated only when the check fails, so front() is not
            // reached on an empty fault list.
            EXPECT_TRUE (device.getFaults().empty()) << device.getFaults().front().description;
            EXPECT_EQ (programming->productId, 179);
            EXPECT_EQ (programming->family, familyFlag (p));
            // The device reports the index counted from one, while familyIndex counts from zero.
            EXPECT_EQ (programming->protocolIndex, familyIndex (p) + 1);

            const auto built = mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(), 179).controlRecords();
            ASSERT_EQ (programming->records.size(), 87u);
            EXPECT_EQ (programming->records, built) << toKey (p);
        }
    };

    TEST_F (MappingSend, EveryFactoryMapAsTheEditorShowsItReachesTheDevice)
    {
        SimulatedZelvix device (ports());
        model.setDeviceName ("Tarvik Zelvix MIDI");

        for (int i = 0; i < protocolCount; ++i)
        {
            const auto p = static_cast<Protocol> (i);
            model.selectProtocol (p);
            model.updateProtocolFlag();
            // Selecting the protocol comes first, because the flag and the derived properties are
            // brought up to date for the map that is then current.
            model.rewriteDerivedProperties (false);

            ASSERT_TRUE (sendMapping (model).wasOk());
            expectDeviceHolds (device, p);
            // One device serves the whole loop, so the count also proves that each send programs
            // it exactly once.
            EXPECT_EQ (device.getProgrammingCount(), i + 1);
        }

        // Spot checks against the factory content, independent of the encoders.
        model.selectProtocol (Protocol::mackie);
        model.rewriteDerivedProperties (false);
        ASSERT_TRUE (sendMapping (model).wasOk());
        const auto& r = model.getTables().mackieTable;
        const auto records = device.getLastProgramming()->records;
        // Record n belongs to control n + 1. The first three bytes come from the table row, while
        // the fourth is set by the kind of control: 127 for button 1, 64 for control 78 and 0 for
        // control 87.
        EXPECT_EQ (records[0], (Record { r[0][0], r[0][1], r[0][2], 127, 0, 0 }));
        EXPECT_EQ (records[77], (Record { r[77][0], r[77][1], r[77][2], 64, 0, 0 }));
        EXPECT_EQ (records[86], (Record { r[86][0], r[86][1], r[86][2], 0, 0, 0 }));
    }

    TEST_F (MappingSend, AnEditedUserMcpMapIsSentAsEdited)
    {
        SimulatedZelvix device (ports());
        model.setDeviceName ("Tarvik Zelvix MIDI");
        model.selectProtocol (Protocol::usrdefMcp);
        model.updateProtocolFlag();
        model.rewriteDerivedProperties (false);

        // Three cases in one map: control 10 has type, channel and value changed, control 80 keeps
        // its channel, and control 20 gets the value 0.
        model.setControlType (10, 11);
        model.setControlChannel (10, 5);
        model.setControlValue (10, 77);
        model.setControlType (80, 14);
        model.setControlValue (80, 3);
        model.setControlValue (20, 0);

        ASSERT_TRUE (sendMapping (model).wasOk());
        expectDeviceHolds (device, Protocol::usrdefMcp);

        const auto records = device.getLastProgramming()->records;
        // Type 11 gives the high digit 0xB and channel 5 is stored as 4, hence the status byte
        // 0xB4.
        EXPECT_EQ (records[9], (Record { 11, 0xB4, 77, 127, 0, 0 }));
        EXPECT_EQ (records[79][0], 14);
        // Only the high digit is compared, since the test did not choose a channel for control 80.
        EXPECT_EQ (records[79][1] >> 4, 14);
        EXPECT_EQ (records[79][2], 3);
        EXPECT_EQ (records[79][3], 64);
        // A button with value 0 goes out as note 0 on the first channel.
        EXPECT_EQ (records[19], (Record { 9, 0x90, 0, 127, 0, 0 }));
    }

    TEST_F (MappingSend, FailuresNameTheDevice)
    {
        SimulatedZelvix device (ports());
        // This port is listed but refuses to open, which separates the "could not open" message
        // from "does not exist".
        const auto busy = ports().addOutputPort ("Busy Port", {});
        ports().setOpenable (busy, false);

        struct Row { juce::String name; juce::String message; };
        // The second and third rows differ from the plugged-in device only in case or by a missing
        // word, so a looser name match would program the device and fail the test.
        const Row rows[] {
            { "",                   "No device selected" },
            { "tarvik zelvix midi", "tarvik zelvix midi: device does not exist" },
            { "Tarvik Zelvix",      "Tarvik Zelvix: device does not exist" },
            { "Busy Port",          "Busy Port: could not open device" },
        };

        for (const auto& row : rows)
        {
            model.setDeviceName (row.name);
            model.setDeviceCode (5);
            const auto result = sendMapping (model);
            EXPECT_TRUE (result.failed());
            EXPECT_EQ (result.getErrorMessage(), row.message);
            // A failed send must leave the chosen name in place.
            EXPECT_EQ (model.getDeviceName(), row.name);
        }

        EXPECT_EQ (device.getProgrammingCount(), 0);
        EXPECT_TRUE (device.getFaults().empty());
    }

    TEST_F (MappingSend, ADeviceUnpluggedAfterChoosingItIsReportedAndCanComeBack)
    {
        SimulatedZelvix other (ports(), 179, "Another Port");
        SimulatedZelvix device (ports());
        model.setDeviceName ("Tarvik Zelvix MIDI");

        device.unplug();
        const auto result = sendMapping (model);
        EXPECT_EQ (result.getErrorMessage(), "Tarvik Zelvix MIDI: device does not exist");

        // Replugged after another port: found by name at its new position.
        other.unplug();
        // Ports are listed in the order they are plugged in, so the replug order decides the list
        // checked below.
        other.replug();
        device.replug();
        EXPECT_EQ (midiports::ports().getOutputNames(), juce::StringArray ({ "Another Port", "Tarvik Zelvix MIDI" }));
        // The code is set to a wrong value first, so the 179 found afterwards must have been
        // written by the successful send.
        model.setDeviceCode (5);
        EXPECT_TRUE (sendMapping (model).wasOk());
        EXPECT_EQ (model.getDeviceCode(), 179);
        EXPECT_EQ (device.getProgrammingCount(), 1);
        EXPECT_EQ (other.getProgrammingCount(), 0);
    }

    TEST_F (MappingSend, OfTwoPortsWithTheSameNameTheFirstIsUsed)
    {
        // Both devices register under the same default name, and the one registered first must
        // take the whole mapping.
        SimulatedZelvix first (ports());
        SimulatedZelvix second (ports());
        model.setDeviceName ("Tarvik Zelvix MIDI");

        EXPECT_TRUE (sendMapping (model).wasOk());
        EXPECT_EQ (first.getProgrammingCount(), 1);
        EXPECT_EQ (second.getProgrammingCount(), 0);
    }
}
