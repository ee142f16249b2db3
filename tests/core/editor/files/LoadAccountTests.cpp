// What a load filled in or changed: small hand-made map files, the account the loader gives of
// each, its one text, and the map and stream the load makes, which the account leaves as they are.
#include <gtest/gtest.h>
#include "editor/files/LoadAccountText.h"
#include "editor/files/LibraryMapOpening.h"
#include "editor/files/MapOpening.h"
#include "editor/session/FreshSession.h"
#include "editor/session/SentMapping.h"
#include "model/LoadAccount.h"
#include "model/MappingIds.h"
#include "support/TempFolder.h"
#include <functional>

namespace
{
    using MapFileEdit = std::function<void (juce::XmlElement& map, juce::XmlElement& controls)>;

    // The map of the protocol as the editor saves it right after start, changed by `edit`.
    juce::String handMadeMapText (Protocol p, const MapFileEdit& edit)
    {
        // The text comes from a real map of the protocol, so an edit spoils just what its case is
        // about and the rest stays as the editor writes it. The edit receives both the map
        // element, for attributes such as the mode, and the controls below it.
        FreshSession editor;
        editor.chooseProtocol (p);
        auto xml = editor.model().getCurrentMap().createXml();
        edit (*xml, *xml->getChildByName ("controls"));
        return xml->toString();
    }

    juce::XmlElement* controlElementOf (juce::XmlElement& controls, int id)
    {
        // The id is compared as text, and the result is null if no control has it. The edits use
        // the result directly, so they may name a control only while it is still in the map.
        return controls.getChildByAttribute ("id", juce::String (id));
    }

    // Every control but those listed goes.
    void keepOnlyControls (juce::XmlElement& controls, std::initializer_list<int> kept)
    {
        // The loop runs over ids and not over the children, so removing an element cannot upset
        // the walk. The last argument has the removed element deleted as well.
        for (int id = 1; id <= controlCount; ++id)
            if (std::find (kept.begin(), kept.end(), id) == kept.end())
                controls.removeChildElement (controlElementOf (controls, id), true);
    }

    struct AccountCase
    {
        const char* name;
        Protocol protocol;
        MapFileEdit edit;
        // The three lists name controls and the counts below count values. A control with two bad
        // values is listed once and counted twice: control 5 in the second case adds one entry to
        // filled but 2 to filledValues.
        std::vector<int> missing, filled, clamped;
        int filledValues, clampedValues;
        const char* text;
    };

    std::vector<int> allControlsBut (int id)
    {
        std::vector<int> ids;

        for (int n = 1; n <= controlCount; ++n)
            if (n != id)
                ids.push_back (n);

        return ids;
    }

    // Later tests pick rows by their index: 0 for the values out of range, 2 for the missing fader
    // and 6 for the untouched map. A new row belongs at the end, or those indices have to move
    // with it.
    const AccountCase accountCases[] {
        { "one control with a channel and a number out of range", Protocol::usrdefMcp,
          [] (juce::XmlElement&, juce::XmlElement& controls)
          {
              keepOnlyControls (controls, { 1 });
              // Both values lie above their range, so channel 99 becomes 16 and number 300 becomes
              // 127. That is one clamped control with two clamped values, beside the 86 of 87
              // controls that are gone.
              controlElementOf (controls, 1)->setAttribute ("chan", "99");
              controlElementOf (controls, 1)->setAttribute ("value", "300");
          },
          allControlsBut (1), {}, { 1 }, 0, 2,
          "86 controls missing from the file send Note 0, channel 1; 2 values out of range were clamped (Channel 1, layer 1)" },

        { "values missing or unreadable, one below range", Protocol::usrdefMcp,
          [] (juce::XmlElement&, juce::XmlElement& controls)
          {
              // Control 5 lacks its channel and has a number that does not read as one, and the
              // fader has an unknown type: three filled values on two controls. The channel -3 can
              // be read but is below range, so it counts as clamped instead.
              controlElementOf (controls, 5)->removeAttribute ("chan");
              controlElementOf (controls, 5)->setAttribute ("value", "x7");
              controlElementOf (controls, 87)->setAttribute ("type", "Pitch");
              controlElementOf (controls, 9)->setAttribute ("chan", "-3");
          },
          {}, { 5, 87 }, { 9 }, 3, 1,
          "3 missing or unreadable values were filled in (Channel 5, layer 1 / Fader); "
          "1 value out of range was clamped (Channel 1, layer 2)" },

        { "one control missing", Protocol::usrdefMcp,
          [] (juce::XmlElement&, juce::XmlElement& controls) { controls.removeChildElement (controlElementOf (controls, 87), true); },
          { 87 }, {}, {}, 0, 0,
          "1 control missing from the file sends Note 0, channel 1 (Fader)" },

        { "a user HUI map without a function and a control", Protocol::usrdefHui,
          [] (juce::XmlElement&, juce::XmlElement& controls)
          {
              controls.removeChildElement (controlElementOf (controls, 3), true);
              controls.removeChildElement (controlElementOf (controls, 77), true);
              // The control is still in the file and lacks only its function, so it counts as
              // filled and not as missing.
              controlElementOf (controls, 1)->removeAttribute ("value");
              controlElementOf (controls, 2)->setAttribute ("chan", "99");   // a HUI map takes no channel
          },
          { 3, 77 }, { 1 }, {}, 1, 0,
          "2 controls missing from the file are sent with empty values (Channel 3, layer 1 / Knob 1, lower bank); "
          "1 missing or unreadable value was filled in (Channel 1, layer 1)" },

        { "a factory protocol's map with values of its own", Protocol::logic,
          [] (juce::XmlElement&, juce::XmlElement& controls) { controlElementOf (controls, 1)->setAttribute ("value", "300"); },
          {}, {}, {}, 0, 0,
          "The Logic Pro map's assignments are the device's own and were not taken from the file" },

        { "an unknown protocol", Protocol::mackie,
          [] (juce::XmlElement& map, juce::XmlElement&) { map.setAttribute ("mode", "cubase"); },
          {}, {}, {}, 0, 0,
          "The file's protocol \"cubase\" is unknown: it was read as Mackie; "
          "The Mackie map's assignments are the device's own and were not taken from the file" },

        { "a map as the editor saves it", Protocol::usrdefMcp,
          [] (juce::XmlElement&, juce::XmlElement&) {},
          {}, {}, {}, 0, 0, "" },

        { "a user HUI map as the editor saves it", Protocol::usrdefHui,
          [] (juce::XmlElement&, juce::XmlElement&) {},
          {}, {}, {}, 0, 0, "" },
    };

    TEST (LoadAccount, SaysWhatTheLoadFilledInOrClamped)
    {
        TempFolder folder;

        for (const auto& c : accountCases)
        {
            SCOPED_TRACE (c.name);
            const auto file = folder.write ("hand.mapora", handMadeMapText (c.protocol, c.edit));

            OrvPlus model;
            LoadAccount account;
            // Even the most damaged of these files loads. The account is the place where the
            // damage is told, not the result of the load.
            ASSERT_TRUE (model.loadMapping (file, &account).wasOk());

            EXPECT_EQ (account.protocol, c.protocol);
            // The flag follows the protocol the file was read as, so the file with the unknown
            // mode counts as a factory map, being read as Mackie. Under a factory map the file's
            // values are not used, which is why the 300 in the Logic case is not counted as
            // clamped.
            EXPECT_EQ (account.assignmentsAreFactory, ! isUserDefined (c.protocol));
            EXPECT_EQ (account.missingControls, c.missing);
            EXPECT_EQ (account.filledControls, c.filled);
            EXPECT_EQ (account.clampedControls, c.clamped);
            EXPECT_EQ (account.filledValues, c.filledValues);
            EXPECT_EQ (account.clampedValues, c.clampedValues);
            EXPECT_EQ (loadAccountText (account), c.text);
            // Callers may use either sign that there is nothing to tell, so an empty account and
            // an empty text have to go together.
            EXPECT_EQ (account.isEmpty(), juce::String (c.text).isEmpty());
        }
    }

    // The loader stays as lenient as it was: asking for the account changes neither the map nor
    // the tables, and the out-of-range file programs the device as it always has.
    TEST (LoadAccount, LeavesTheLoadedMapAndStreamAsTheyWere)
    {
        TempFolder folder;

        for (const auto& c : accountCases)
        {
            SCOPED_TRACE (c.name);
            const auto file = folder.write ("hand.mapora", handMadeMapText (c.protocol, c.edit));

            // Two sessions with the same start load the same file, and the one difference is
            // whether an account is asked for. Any difference in the tree or the stream must then
            // come from the account.
            FreshSession plain, accounted;
            ASSERT_TRUE (plain.model().loadMapping (file).wasOk());
            LoadAccount account;
            ASSERT_TRUE (accounted.model().loadMapping (file, &account).wasOk());

            EXPECT_EQ (accounted.model().getRoot().toXmlString(), plain.model().getRoot().toXmlString());
            EXPECT_EQ (SentMapping::streamOf (accounted.model()), SentMapping::streamOf (plain.model()));
        }

        FreshSession session;
        ASSERT_TRUE (session.loadFile (folder.write ("one.mapora", handMadeMapText (Protocol::usrdefMcp, accountCases[0].edit))).wasOk());
        const auto& table = session.model().getTables().userMcpTable;
        // The record of control 1 holds its type 9, the status 0x9F and the number. The low half
        // of the status is the channel less one, so F is channel 16, clamped from 99, and 127 is
        // clamped from 300.
        EXPECT_EQ (std::vector<int> ({ table[0][0], table[0][1], table[0][2] }), std::vector<int> ({ 9, 0x9F, 127 }));
        // Control 77 is at index 76 and is missing from the file. Its record is Note 0 on channel
        // 1: type 9, status 0x90, number 0.
        EXPECT_EQ (std::vector<int> ({ table[76][0], table[76][1], table[76][2] }), std::vector<int> ({ 9, 0x90, 0 }));
        // The filling in takes place in the tables alone. The map keeps its single control, so
        // what the file lacked is not turned into content of the map.
        EXPECT_EQ (session.model().getCurrentMap().getChildWithName (MappingIds::controls).getNumChildren(), 1)
            << "the missing controls are not made up in the map";
    }

    // The session keeps the account of its last load that succeeded; an opening names each file's.
    TEST (LoadAccount, TheSessionAndAnOpeningKeepTheAccountOfEachLoad)
    {
        TempFolder folder;
        const auto clean = folder.write ("clean.mapora", handMadeMapText (Protocol::usrdefMcp, accountCases[6].edit));
        const auto hand = folder.write ("hand.mapora", handMadeMapText (Protocol::usrdefMcp, accountCases[2].edit));

        FreshSession session;
        ASSERT_TRUE (session.loadFile (hand).wasOk());
        EXPECT_EQ (session.lastLoadAccount().missingControls, std::vector<int> ({ 87 }));
        // The file does not exist, so the load fails. The account must go on describing the map
        // still in the session, which is the one from the load before.
        EXPECT_TRUE (session.loadFile (folder.file ("missing.mapora")).failed());
        EXPECT_EQ (session.lastLoadAccount().missingControls, std::vector<int> ({ 87 })) << "a failed load tells nothing new";
        ASSERT_TRUE (session.loadFile (clean).wasOk());
        // A load that succeeds replaces the account whole, so the missing fader of the earlier
        // file must not linger.
        EXPECT_TRUE (session.lastLoadAccount().isEmpty());

        // Opening a map may ask whether to replace unsaved work. Answering yes each time lets the
        // test run without a dialog.
        struct NoQuestions : OpeningQuestions
        {
            bool replaceUnsavedMap (Protocol, const juce::String&) override   { return true; }
            void showLoadFailure (const juce::String&) override              {}
        } questions;

        // A library's map is opened as read from its bytes: the same account, after its name.
        tarvik::LibraryEntry entry;
        entry.title = "Pads";
        tarvik::LibraryMap map { entry, {}, {} };
        // The library map carries both the file's bytes and the tree read from them. Both are
        // taken from the same hand-made file, so its account can be compared with that of the
        // plain load above.
        ASSERT_TRUE (hand.loadFileAsData (map.bytes));
        map.map = OrvPlus::readMappingData (map.bytes.getData(), map.bytes.getSize()).value_or (juce::ValueTree());
        ASSERT_TRUE (openLibraryMap (session, map, questions).wasOk());
        EXPECT_EQ (libraryMapOpened (entry, session.lastLoadAccount()),
                   "Opened \"Pads\" from the map library: 1 control missing from the file sends Note 0, channel 1 (Fader)");
        // Without an account the text ends after the title, with no colon or empty remark behind
        // it.
        EXPECT_EQ (libraryMapOpened (entry), "Opened \"Pads\" from the map library");

        // The clean file stands between two openings of the damaged one. All three count as
        // loaded, but it adds no line to the report, not even an empty one. The damaged file is
        // reported once for each opening, so equal lines are not merged.
        const auto opened = openMapFiles (session, { hand, clean, hand }, questions);
        EXPECT_EQ (opened.loaded, 3);
        EXPECT_EQ (opened.report(), "hand.mapora: 1 control missing from the file sends Note 0, channel 1 (Fader)\n"
                                    "hand.mapora: 1 control missing from the file sends Note 0, channel 1 (Fader)");
    }
}
