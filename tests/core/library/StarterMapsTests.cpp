// The program's starter maps (resources/library, made by resources/draw-library.sh): each one,
// loaded as Load File loads it, programs the device as its catalogue entry says, and each file is
// the one its entry names, byte for byte.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "link/MappingStream.h"
#include "model/FactoryData.h"
#include "surface/Vocabulary.h"
#include <juce_cryptography/juce_cryptography.h>
#include <algorithm>
#include <map>
#include <set>

namespace
{
    using StarterRecord = std::array<uint8_t, mappingstream::bytesPerControl>;

    // The source tree; the Windows build's tests run under Wine, which shows the build machine's
    // root as drive Z.
   #if JUCE_WINDOWS
    const juce::File starterSourceTree { "Z:" + juce::String (MAPORA_SOURCE_DIR).replaceCharacter ('/', '\\') };
   #else
    const juce::File starterSourceTree { MAPORA_SOURCE_DIR };
   #endif

    juce::File starterLibrary()
    {
        return starterSourceTree.getChildFile ("resources/library");
    }

    // The six bytes each control is programmed with, read back from the stream the device is sent
    // (the encoder `mapora stream` and Send Data use).
    std::vector<StarterRecord> programmedRecords (const OrvPlus& model)
    {
        return mappingstream::buildMappingStream (model.getCurrentMap(), model.getTables(),
                                                  mappingstream::productIdentifier).controlRecords();
    }

    std::vector<StarterRecord> factoryRecords (Protocol p)
    {
        FreshSession session;
        session.chooseProtocol (p);
        return programmedRecords (session.model());
    }

    // A starter map loaded exactly as Load File loads it.
    struct LoadedStarter
    {
        explicit LoadedStarter (const juce::String& id)
            : loaded (session.loadFile (starterLibrary().getChildFile (id + ".mapora"))),
              records (programmedRecords (session.model()))
        {
        }

        const StarterRecord& record (int id) const   { return records.at ((size_t) id - 1); }

        FreshSession session;
        juce::Result loaded;
        std::vector<StarterRecord> records;
    };

    // The message an MCP-family control plays by its record: its status byte and its number; a
    // pitch bend has no number (-1). A record whose type byte and status disagree plays nothing.
    std::pair<int, int> mcpMessage (const StarterRecord& r)
    {
        if (r[0] != r[1] >> 4)
            return { -1, -1 };

        return { r[1], r[0] == statusNibble (MessageType::pitch) ? -1 : r[2] };
    }

    std::vector<int> controlRange (int first, int last)
    {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back (id);
        return ids;
    }

    std::vector<int> layerOfChannelButtons (int layer)
    {
        const auto first = ControlIds::channelsPerLayer * (layer - 1) + 1;
        return controlRange (first, first + ControlIds::channelsPerLayer - 1);
    }

    // MCP family: the controls send the type on the channel, with numbers counting up from `first`
    // in the order listed (a pitch bend has no number).
    struct McpRun { std::vector<int> controls; MessageType type; int channel; int first; };

    // HUI family: the k-th control listed holds the strip function `function`.k.
    struct HuiRun { std::vector<int> controls; const char* function; };

    // What each catalogue entry's description says its map sends; every control it does not name
    // keeps the factory programming of the map's protocol.
    struct StarterClaims { const char* id; Protocol protocol; std::vector<McpRun> mcp; std::vector<HuiRun> hui; };

    std::vector<StarterClaims> starterClaims()
    {
        using T = MessageType;
        const auto layer = layerOfChannelButtons;

        return {
            { "learn-every-control", Protocol::usrdefMcp,
              { { controlRange (1, 75), T::note, 1, 1 }, { { ControlIds::faderTouch }, T::note, 1, 86 },
                { controlRange (ControlIds::mainKnob, ControlIds::jogWheel), T::cc, 1, 102 },
                { { ControlIds::fader }, T::pitch, 1, 0 } }, {} },
            { "gm-drums", Protocol::usrdefMcp, { { controlRange (1, 40), T::note, 10, 35 } }, {} },
            { "layer-channels", Protocol::usrdefMcp,
              { { layer (1), T::note, 1, 60 }, { layer (2), T::note, 2, 60 }, { layer (3), T::note, 3, 60 },
                { layer (4), T::note, 4, 60 }, { layer (5), T::note, 5, 60 },
                { controlRange (ControlIds::firstLowerKnob, ControlIds::lastKnob), T::cc, 1, 16 },
                { { ControlIds::mainKnob }, T::cc, 1, 24 }, { { ControlIds::fader }, T::cc, 1, 7 } }, {} },
            { "hui-strips", Protocol::usrdefHui, {},
              { { layer (1), "Mute" }, { layer (2), "Solo" }, { layer (3), "Rec" }, { layer (4), "Sel" } } },
        };
    }

    void expectMcpRun (const LoadedStarter& starter, const McpRun& run)
    {
        for (size_t k = 0; k < run.controls.size(); ++k)
        {
            const auto status = statusNibble (run.type) * 16 + run.channel - 1;
            const auto number = run.type == MessageType::pitch ? -1 : run.first + (int) k;
            EXPECT_EQ (mcpMessage (starter.record (run.controls[k])), std::make_pair (status, number))
                << "control " << run.controls[k];
        }
    }

    // A HUI button sends its zone, then its port: CC 0F zone, CC 2F port.
    void expectHuiRun (const LoadedStarter& starter, const HuiRun& run)
    {
        for (size_t k = 0; k < run.controls.size(); ++k)
        {
            const auto& r = starter.record (run.controls[k]);
            EXPECT_EQ (r, (StarterRecord { 0x0B, 0xB0, 0x0F, r[3], 0x2F, r[5] })) << "control " << run.controls[k];

            const auto function = FactoryData::indexOfAddress (FactoryData::huiAddressTable(), HuiAddress { r[3], r[5] });
            EXPECT_EQ (huiFunctionName (ControlKind::button, function, 0), run.function + juce::String (".") + juce::String ((int) k + 1))
                << "control " << run.controls[k];
        }
    }

    TEST (StarterMaps, EachProgramsWhatItsEntrySays)
    {
        for (const auto& claims : starterClaims())
        {
            SCOPED_TRACE (claims.id);
            const LoadedStarter starter (claims.id);
            ASSERT_TRUE (starter.loaded.wasOk()) << starter.loaded.getErrorMessage();
            ASSERT_EQ (starter.session.model().getProtocol(), claims.protocol);

            std::set<int> named;

            for (const auto& run : claims.mcp)
            {
                expectMcpRun (starter, run);
                named.insert (run.controls.begin(), run.controls.end());
            }

            for (const auto& run : claims.hui)
            {
                expectHuiRun (starter, run);
                named.insert (run.controls.begin(), run.controls.end());
            }

            const auto factory = factoryRecords (claims.protocol);

            for (int id = 1; id <= controlCount; ++id)
            {
                if (named.count (id) == 0)
                {
                    EXPECT_EQ (starter.record (id), factory[(size_t) id - 1]) << "control " << id << " keeps its factory message";
                }
            }
        }
    }

    // Whatever the runs say, MIDI learn needs 87 messages that differ: a button of number 0, say,
    // would be sent as note 0 on channel 1 whatever its type and channel.
    TEST (StarterMaps, LearnMapGivesEveryControlAMessageOfItsOwn)
    {
        const LoadedStarter starter ("learn-every-control");
        ASSERT_TRUE (starter.loaded.wasOk()) << starter.loaded.getErrorMessage();

        std::map<std::pair<int, int>, int> sender;

        for (int id = 1; id <= controlCount; ++id)
        {
            const auto message = mcpMessage (starter.record (id));
            EXPECT_NE (message.first, -1) << "control " << id << " plays a message";

            const auto [first, isNew] = sender.emplace (message, id);
            EXPECT_TRUE (isNew) << "controls " << first->second << " and " << id << " send the same message";
        }
    }

    TEST (StarterMaps, DrumMapSendsGeneralMidiPercussionOnChannel10)
    {
        // General MIDI's percussion key map: notes 35 (Acoustic Bass Drum) to 81 (Open Triangle),
        // on channel 10 (status 0x99 for a note on).
        constexpr int firstPercussionNote = 35, lastPercussionNote = 81, noteOnChannel10 = 0x99;

        struct Named { const char* sound; int note; int layer; };
        const Named named[] { { "Acoustic Bass Drum", 35, 1 }, { "Bass Drum 1", 36, 1 }, { "Acoustic Snare", 38, 1 },
                              { "Closed Hi-Hat", 42, 1 }, { "Long Guiro", 74, 5 } };

        const LoadedStarter starter ("gm-drums");
        ASSERT_TRUE (starter.loaded.wasOk()) << starter.loaded.getErrorMessage();

        for (int id = 1; id <= ControlIds::lastChannelStripButton; ++id)
        {
            const auto [status, note] = mcpMessage (starter.record (id));
            EXPECT_EQ (status, noteOnChannel10) << "control " << id;
            EXPECT_TRUE (note >= firstPercussionNote && note <= lastPercussionNote) << "control " << id << ": note " << note;
        }

        for (const auto& n : named)
        {
            const auto layer = layerOfChannelButtons (n.layer);
            const auto found = std::any_of (layer.begin(), layer.end(), [&] (int id)
            {
                return mcpMessage (starter.record (id)) == std::make_pair (noteOnChannel10, n.note);
            });
            EXPECT_TRUE (found) << n.sound << " on layer " << n.layer;
        }
    }

    void expectEntryIsItsFile (const juce::XmlElement& entry)
    {
        const auto id = entry.getStringAttribute ("id");
        EXPECT_TRUE (entry.hasTagName ("map"));
        EXPECT_TRUE (id.isNotEmpty() && id.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789-"));

        for (auto* field : { "title", "description", "uses", "author", "version" })
            EXPECT_TRUE (entry.getStringAttribute (field).trim().isNotEmpty()) << field;

        // The library's files are plain names in the catalogue's folder, named by their ids.
        ASSERT_EQ (entry.getStringAttribute ("file"), id + ".mapora");
        const auto file = starterLibrary().getChildFile (id + ".mapora");
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (entry.getStringAttribute ("size"), juce::String (file.getSize()));
        EXPECT_EQ (entry.getStringAttribute ("sha256"), juce::SHA256 (file).toHexString());

        const auto protocolKey = entry.getStringAttribute ("protocol");
        const auto protocol = fromKey<Protocol> (protocolKey);
        EXPECT_EQ (protocolKey, toKey (protocol));
        EXPECT_TRUE (isUserDefined (protocol)) << protocolKey;

        FreshSession session;
        ASSERT_TRUE (session.loadFile (file).wasOk());
        EXPECT_EQ (session.model().getProtocol(), protocol);

        EXPECT_TRUE (starterSourceTree.getChildFile ("docs/library/" + id + ".png").existsAsFile()) << "its sheet";
    }

    TEST (StarterMaps, CatalogueEntriesAreTheirFiles)
    {
        const auto catalogue = starterLibrary().getChildFile ("catalogue.xml");
        EXPECT_TRUE (catalogue.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

        const auto xml = juce::parseXML (catalogue);
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("mapLibrary"));
        EXPECT_EQ (xml->getStringAttribute ("version"), "1");

        std::set<juce::String> entries;

        for (auto* entry : xml->getChildIterator())
        {
            const auto id = entry->getStringAttribute ("id");
            SCOPED_TRACE (id);
            EXPECT_TRUE (entries.insert (id).second) << "one entry per id";
            expectEntryIsItsFile (*entry);
        }

        // Every map of the folder is listed, and every listed map's claims are checked above.
        std::set<juce::String> files, checked;

        for (const auto& file : starterLibrary().findChildFiles (juce::File::findFiles, false, "*.mapora"))
            files.insert (file.getFileNameWithoutExtension());

        for (const auto& claims : starterClaims())
            checked.insert (claims.id);

        EXPECT_EQ (files, entries);
        EXPECT_EQ (checked, entries);
    }
}
