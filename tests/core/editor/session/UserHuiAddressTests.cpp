#include <gtest/gtest.h>
#include "editor/session/ValueLists.h"
#include "link/MappingStream.h"
#include "model/FactoryData.h"
#include "model/MappingIds.h"
#include "support/TempFolder.h"

// A user HUI button or jog key takes any zone from its first list and any port from its second.
// Most of those pairs are no entry of the address table, so no function names them: the pair
// itself must survive the surface's refresh, a save and a load.
namespace
{
    juce::String streamOf (const OrvPlus& model)
    {
        return mappingstream::describe (mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                                           mappingstream::productIdentifier));
    }

    HuiAddress shownAddress (const OrvPlus& model, int id)
    {
        const auto control = getControl (model.getCurrentMap(), id);
        return { (uint8_t) intProperty (control, MappingIds::value1), (uint8_t) intProperty (control, MappingIds::value2) };
    }

    // Chooses list position `position` for control `id` as the editor's lists do.
    void choose (OrvPlus& model, int id, ValueListId list, int position, int jogMode)
    {
        const auto reading = ControlReading::of (getControl (model.getCurrentMap(), id));

        for (const auto& step : choiceSteps (model, list, position, reading, jogMode))
            if (step.action == ChoiceStep::Action::write)
                applyControlWrite (model, id, step.field, step.value, kindOfControl (id), jogMode);
    }

    void startUserHui (OrvPlus& model, int jogMode)
    {
        model.selectProtocol (Protocol::usrdefHui);
        model.updateProtocolFlag();
        model.rewriteDerivedProperties (jogMode != 0);
    }

    struct ListedControl { int id; int jogMode; const char* name; };

    void PrintTo (const ListedControl& c, std::ostream* out)  { *out << c.name << " in jog mode " << c.jogMode; }

    class EveryListedPair : public ::testing::TestWithParam<ListedControl> {};

    TEST_P (EveryListedPair, SurvivesRefreshSaveAndLoad)
    {
        const auto [id, jogMode, name] = GetParam();
        const bool jogKeys = jogMode != 0;
        TempFolder folder;
        const auto file = folder.file ("pair.mapora");
        OrvPlus edited, loaded;
        startUserHui (edited, jogMode);

        for (int zone = 0; zone < FactoryData::huiZoneCount; ++zone)
        {
            for (int port = 0; port < FactoryData::huiPortCount; ++port)
            {
                const HuiAddress chosen { (uint8_t) zone, (uint8_t) (FactoryData::huiPortBase + port) };
                const auto where = juce::String (name) + " zone " + juce::String (zone) + " port " + juce::String (port);

                choose (edited, id, ValueListId::type, zone, jogMode);
                choose (edited, id, ValueListId::channel, port, jogMode);
                ASSERT_TRUE (edited.getTables().userHuiAddress[(size_t) (id - 1)] == chosen) << where;
                const auto sent = streamOf (edited);

                // The surface rewrites the map from the tables whenever it re-binds.
                edited.rewriteDerivedProperties (jogKeys);
                EXPECT_TRUE (shownAddress (edited, id) == chosen) << where << ": after a refresh";
                EXPECT_EQ (streamOf (edited), sent) << where << ": after a refresh";

                ASSERT_TRUE (edited.saveMapping (file).wasOk());
                ASSERT_TRUE (loaded.loadMapping (file).wasOk());
                loaded.rewriteDerivedProperties (jogKeys);
                EXPECT_TRUE (shownAddress (loaded, id) == chosen) << where << ": after a load";
                EXPECT_EQ (streamOf (loaded), sent) << where << ": after a load";
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P (UserHui, EveryListedPair,
                              ::testing::Values (ListedControl { 19, 0, "channel button 19" },
                                                 ListedControl { 68, 1, "jog key 68" }),
                              [] (const ::testing::TestParamInfo<ListedControl>& param) { return "control" + std::to_string (param.param.id); });

    // Files written before the pairs were kept: an address the table holds, or bytes the lists
    // never offer, still follow the function in `value`.
    TEST (UserHuiAddress, EarlierFilesLoadAsBefore)
    {
        struct Case { int value; juce::String value1, value2; HuiAddress expected; };
        const auto& table = FactoryData::huiAddressTable();
        const Case cases[] {
            { 5, juce::String (table[7].first), juce::String (table[7].second), table[5] },   // a table pair, another function
            { 3, {}, {}, table[3] },                                                           // no address in the file
            { 12, "30", "64", table[12] },                                                     // a zone past the list
            { 12, "9", "72", table[12] },                                                      // a port past the list
            { 0, "9", "71", HuiAddress { 9, 0x47 } },                                          // a listed pair no entry holds
            { -1, "9", "71", HuiAddress { 9, 0x47 } },
        };

        TempFolder folder;
        OrvPlus factory;
        startUserHui (factory, 0);
        const auto saved = folder.file ("factory.mapora");
        ASSERT_TRUE (factory.saveMapping (saved).wasOk());

        for (const auto& c : cases)
        {
            auto xml = juce::parseXML (saved);
            ASSERT_NE (xml, nullptr);
            auto* control = xml->getChildByName ("controls")->getChildByAttribute ("id", "19");
            control->setAttribute ("value", c.value);
            control->removeAttribute ("value1");
            control->removeAttribute ("value2");

            if (c.value1.isNotEmpty())
            {
                control->setAttribute ("value1", c.value1);
                control->setAttribute ("value2", c.value2);
            }

            const auto file = folder.file ("case.mapora");
            ASSERT_TRUE (xml->writeTo (file));
            OrvPlus loaded;
            ASSERT_TRUE (loaded.loadMapping (file).wasOk());
            EXPECT_TRUE (loaded.getTables().userHuiAddress[18] == c.expected)
                << "value " << c.value << ", bytes " << c.value1 << " " << c.value2;
        }
    }
}
