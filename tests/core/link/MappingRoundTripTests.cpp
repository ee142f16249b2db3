#include <gtest/gtest.h>
#include "link/MappingStream.h"
#include "model/FactoryData.h"
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"

namespace
{
    // What the device is sent, and what every control shows: the working tables and each
    // control's properties in the current map. The MCP family neither sends nor shows a
    // control's value1 and value2.
    struct DeviceView
    {
        juce::String stream;
        ProtocolTables tables;
        juce::StringArray controls;

        explicit DeviceView (const OrvPlus& model)
            : stream (mappingstream::describe (mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                                                  mappingstream::productIdentifier))),
              tables (model.getTables())
        {
            for (int id = 1; id <= controlCount; ++id)
            {
                const auto c = getControl (model.getCurrentMap(), id);
                auto text = juce::String (id) + ": " + c[MappingIds::type].toString()
                            + " chan " + juce::String (intProperty (c, MappingIds::chan))
                            + " value " + juce::String (intProperty (c, MappingIds::value));

                if (isHuiFamily (model.getProtocol()))
                    text << " (" << intProperty (c, MappingIds::value1) << ", " << intProperty (c, MappingIds::value2) << ")";

                controls.add (text);
            }
        }
    };

    void expectSameDevice (const DeviceView& expected, const DeviceView& actual, const char* when)
    {
        EXPECT_EQ (expected.stream, actual.stream) << when;
        EXPECT_TRUE (expected.tables == actual.tables) << when;

        for (int i = 0; i < controlCount; ++i)
            EXPECT_EQ (expected.controls[i], actual.controls[i]) << when;
    }

    // The edits the editor's lists make under usrdef-hui: the address bytes, then the function.
    void chooseHuiFunction (OrvPlus& model, int id, HuiAddress address, int function, bool jogKeys)
    {
        model.setControlHuiByte (id, 1, address.first, jogKeys);
        model.setControlHuiByte (id, 2, address.second, jogKeys);
        model.setControlValue (id, function);
    }

    void editUserHuiMap (OrvPlus& model)
    {
        const auto& addresses = FactoryData::huiAddressTable();
        chooseHuiFunction (model, 1, addresses[2], 2, false);                 // button
        chooseHuiFunction (model, 47, addresses[91], 91, false);              // record button
        chooseHuiFunction (model, 79, FactoryData::knobAddressTable()[6], 6, false);
        chooseHuiFunction (model, 76, FactoryData::knobAddressTable()[3], 3, false);
        chooseHuiFunction (model, 87, FactoryData::faderAddressTable()[12], 12, false);
        chooseHuiFunction (model, 68, addresses[30], 30, true);               // jog keys
        chooseHuiFunction (model, 71, addresses[100], 100, true);
    }

    void editUserMcpMap (OrvPlus& model)
    {
        model.setControlType (5, 11);
        model.setControlChannel (5, 2);
        model.setControlValue (5, 7);
        model.setControlValue (10, 0);
        model.setControlChannel (78, 3);
        model.setControlValue (78, 40);
        model.setControlType (70, 11);
        model.setControlValue (70, 99);
        model.setControlChannel (85, 9);
        model.setControlType (87, 9);
        model.setControlValue (87, 12);
        model.setControlChannel (87, 16);
    }

    struct RoundTrip : public ::testing::TestWithParam<std::tuple<Protocol, bool>> {};

    // An edited user-defined map, saved and loaded into a freshly started program, programs the
    // device exactly as before and shows the same assignments, whether or not the surface
    // refreshed the map between the edits and the save, and in either jog mode.
    TEST_P (RoundTrip, EditedUserMapComesBackWhole)
    {
        const auto [protocol, refreshBeforeSave] = GetParam();
        TempFolder folder;
        const auto file = folder.file ("user.mapora");

        OrvPlus original;
        original.selectProtocol (protocol);
        original.updateProtocolFlag();
        original.setDawReference (DawMode::reason);
        original.rewriteDerivedProperties (false);

        if (protocol == Protocol::usrdefHui)
            editUserHuiMap (original);
        else
            editUserMcpMap (original);

        if (refreshBeforeSave)
            original.rewriteDerivedProperties (false);

        ASSERT_TRUE (original.saveMapping (file).wasOk());
        const DeviceView asEdited (original);

        OrvPlus restarted;
        ASSERT_TRUE (restarted.loadMapping (file).wasOk());
        ASSERT_EQ (restarted.getProtocol(), protocol);

        restarted.rewriteDerivedProperties (false);
        expectSameDevice (asEdited, DeviceView (restarted), "as edited");

        for (bool jogKeys : { false, true })
        {
            original.rewriteDerivedProperties (jogKeys);
            restarted.rewriteDerivedProperties (jogKeys);
            expectSameDevice (DeviceView (original), DeviceView (restarted), jogKeys ? "jog keys" : "jog wheel");
        }
    }

    INSTANTIATE_TEST_SUITE_P (UserMaps, RoundTrip,
                              ::testing::Combine (::testing::Values (Protocol::usrdefMcp, Protocol::usrdefHui),
                                                  ::testing::Bool()));

    // A refresh of the surface keeps a user HUI knob, fader or jog key on its function.
    TEST (RoundTrip, RefreshKeepsUserHuiFunctions)
    {
        OrvPlus model;
        model.selectProtocol (Protocol::usrdefHui);
        model.rewriteDerivedProperties (false);
        editUserHuiMap (model);
        const DeviceView edited (model);

        model.rewriteDerivedProperties (false);
        expectSameDevice (edited, DeviceView (model), "after a refresh");
    }
}
