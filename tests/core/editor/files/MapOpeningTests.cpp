// Map files opened from outside Load File (the command line, a second start, a drop): one path,
// with the questions answered by the test.
#include <gtest/gtest.h>
#include "editor/session/FreshSession.h"
#include "editor/files/MapOpening.h"
#include "editor/session/SentMapping.h"
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"

namespace
{
    // Takes the user's place: replies are queued beforehand and each text is kept, so a test can
    // check how often openMapFiles asked or reported, and in which words.
    struct Answers : OpeningQuestions
    {
        std::vector<bool> replies;          // given in turn to the replace questions
        juce::StringArray asked, failures;

        bool replaceUnsavedMap (Protocol p, const juce::String& replacement) override
        {
            // The whole question is kept as replaceQuestion words it, so a test can compare the
            // map name and file name the user would read.
            asked.add (replaceQuestion (p, replacement));
            // With no reply left the answer is no, so an unexpected question cancels the file
            // instead of replacing a map. The emptiness check comes first because front() needs an
            // element.
            const auto reply = ! replies.empty() && replies.front();

            if (! replies.empty())
                replies.erase (replies.begin());

            return reply;
        }

        void showLoadFailure (const juce::String& text) override   { failures.add (text); }
    };

    // A map of the protocol with one edit of its own, saved; and the stream it sends.
    struct SavedMap
    {
        juce::File file;
        juce::String stream;
    };

    // Works in a session of its own, so the session under test knows nothing of the edit. The
    // stream is taken from the same model that was saved, which makes it the reference for what a
    // load of the file must send.
    SavedMap saveEditedMap (const TempFolder& folder, const juce::String& name, Protocol p, int number)
    {
        FreshSession other;
        other.chooseProtocol (p);
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // SavedMap cannot do.
        EXPECT_TRUE (other.choose (ValueListId::number, 5, number).wasOk());
        const auto file = folder.file (name);
        EXPECT_TRUE (other.saveFile (file).wasOk());
        return { file, SentMapping::streamOf (other.model()) };
    }

    TEST (MapOpening, EachFileLoadsAsLoadFileDoesAndFailuresAreTold)
    {
        TempFolder folder;
        const auto mcp = saveEditedMap (folder, "mcp.mapora", Protocol::usrdefMcp, 60);
        const auto hui = saveEditedMap (folder, "hui.mapora", Protocol::usrdefHui, 33);
        // Both bad files carry the map ending, so it is their content that has to make the load
        // fail.
        const auto text = folder.write ("notes.mapora", "not a map at all");
        const auto other = folder.write ("other.mapora", "<?xml version=\"1.0\"?><modes/>");

        struct Case
        {
            const char* name;
            juce::Array<juce::File> files;
            int loaded, failed;
            Protocol current;
            const juce::String* stream;   // the stream of the current map afterwards, if a file gave it
        };

        // In the failure rows the current map is the Mackie one because a fresh session starts
        // there. In the last row the text file fails between two maps without ending the list: hui
        // loads, text fails, mcp loads, which gives 2 loaded, 1 failed and mcp current.
        const Case cases[] {
            { "a good map", { mcp.file }, 1, 0, Protocol::usrdefMcp, &mcp.stream },
            { "a missing file", { folder.file ("missing.mapora") }, 0, 1, Protocol::mackie, nullptr },
            { "a text file", { text }, 0, 1, Protocol::mackie, nullptr },
            { "an XML file that is no map", { other }, 0, 1, Protocol::mackie, nullptr },
            { "two files: the last one's protocol is current", { mcp.file, hui.file }, 2, 0, Protocol::usrdefHui, &hui.stream },
            { "a failure between two maps", { hui.file, text, mcp.file }, 2, 1, Protocol::usrdefMcp, &mcp.stream },
        };

        for (const auto& c : cases)
        {
            FreshSession session;
            const ModelSnapshot before (session.model());
            Answers answers;
            const auto opened = openMapFiles (session, c.files, answers);

            EXPECT_EQ (opened.loaded, c.loaded) << c.name;
            EXPECT_EQ (opened.failed, c.failed) << c.name;
            EXPECT_EQ (answers.failures.size(), c.failed) << c.name;
            EXPECT_TRUE (answers.asked.isEmpty()) << c.name << ": nothing was unsaved";
            EXPECT_EQ (session.model().getProtocol(), c.current) << c.name;

            // Only the first line of a failure text is compared; what follows the line break may
            // vary with the cause.
            for (const auto& failure : answers.failures)
                EXPECT_EQ (failure.upToFirstOccurrenceOf ("\n", false, false), "Could not load mapping data") << c.name;

            // Where no file was loaded, the model must still match the snapshot taken before the
            // call, so a failed file leaves nothing behind.
            if (c.stream != nullptr)
                EXPECT_EQ (SentMapping::streamOf (session.model()), *c.stream) << c.name;
            else
                expectSameModel (before, session.model());

            EXPECT_TRUE (session.mapsWithUnsavedChanges().isEmpty()) << c.name << ": a loaded map reads as saved";
        }
    }

    TEST (MapOpening, AFileThatWouldReplaceUnsavedWorkAsksFirst)
    {
        TempFolder folder;
        const auto mcp = saveEditedMap (folder, "daw.mapora", Protocol::usrdefMcp, 60);
        const auto hui = saveEditedMap (folder, "hui.mapora", Protocol::usrdefHui, 20);

        FreshSession session;
        session.chooseProtocol (Protocol::usrdefMcp);
        // This edit leaves only the user MCP map unsaved, which is what makes the two files below
        // behave differently.
        ASSERT_TRUE (session.choose (ValueListId::number, 9, 99).wasOk());
        const ModelSnapshot edited (session.model());

        // Cancel keeps the unsaved map; a file for another, saved map loads without a question.
        Answers cancel;
        cancel.replies = { false };
        // The first file would replace the unsaved map, gets the one reply, no, and counts as
        // cancelled; the second still loads. A no ends one file, not the whole list.
        auto opened = openMapFiles (session, { mcp.file, hui.file }, cancel);
        EXPECT_EQ (cancel.asked, juce::StringArray ("The User Define (MCP) map has unsaved changes.\n\nReplace it with daw.mapora?"));
        EXPECT_EQ (opened.cancelled, 1);
        EXPECT_EQ (opened.loaded, 1);
        // The HUI file has made its own map current, so the MCP table is compared directly instead
        // of through the current map's stream.
        EXPECT_EQ (session.model().getTables().userMcpTable, edited.tables.userMcpTable);
        EXPECT_TRUE (session.hasUnsavedChanges (Protocol::usrdefMcp));

        // Replace loads it, and it reads as saved.
        Answers replace;
        replace.replies = { true };
        // The HUI map is current at this point, so the question depends on the map the file would
        // replace and not on the one shown.
        opened = openMapFiles (session, { mcp.file }, replace);
        EXPECT_EQ (replace.asked.size(), 1);
        EXPECT_EQ (opened.loaded, 1);
        EXPECT_EQ (SentMapping::streamOf (session.model()), mcp.stream);
        EXPECT_FALSE (session.hasUnsavedChanges (Protocol::usrdefMcp));
    }

    TEST (MapOpening, CommandLineArgumentsAndDroppedNames)
    {
        const juce::File folder ("/home/user/maps");
        // Five arguments give three files in their order: a relative name is resolved against the
        // folder, quotes are taken off, and ".." climbs from /home/user/maps to /home/user. The
        // argument with a leading dash and the empty one are dropped.
        const auto files = mapFilesOfArguments ({ "a.mapora", "\"/tmp/b c.mapora\"", "-psn_0_123", "../x.mapora", "" }, folder);
        EXPECT_EQ (files, (juce::Array<juce::File> { juce::File ("/home/user/maps/a.mapora"), juce::File ("/tmp/b c.mapora"),
                                                     juce::File ("/home/user/x.mapora") }));

        // The ending counts in either case but must come last and have its dot, so "b.mapora.txt"
        // and a file just called "mapora" are refused.
        for (auto [path, taken] : { std::pair<const char*, bool> { "/a/b.mapora", true }, { "/a/B.MAPORA", true },
                                    { "/a/b.mapora.txt", false }, { "/a/b.xml", false }, { "/a/mapora", false } })
            EXPECT_EQ (looksLikeMapFile (path), taken) << path;
    }
}
