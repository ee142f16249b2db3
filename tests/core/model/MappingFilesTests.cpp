/*
 * Exercises saving the current map to an XML file and loading one back into an OrvPlus. The save
 * tests cover the exact text layout, replacing existing files, and failures that must leave the
 * folder as it was. The load tests build a file from a factory map, alter it, and check the
 * outcome in two places: the property tree, where the loaded map takes its protocol's position,
 * and the working tables, which only the two user-defined protocols refresh. A refused file must
 * leave both untouched, which is checked against a snapshot taken beforehand.
 */
#include <gtest/gtest.h>
#include "model/FactoryData.h"
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    const juce::String loadFailure ("Could not load mapping data");

    // The Part's text is the first line of a load failure; the file and the reason follow.
    juce::String firstLine (const juce::Result& r)   { return r.getErrorMessage().upToFirstOccurrenceOf ("\n", false, false); }

    // Names come back in document order, so comparing the array checks the order of the attributes
    // as well as their presence.
    juce::StringArray attributeNames (const juce::XmlElement& e)
    {
        juce::StringArray names;

        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));

        return names;
    }

    // The XML of a fresh model's map of the protocol, as the surface shows it.
    std::unique_ptr<juce::XmlElement> factoryMapXml (Protocol p)
    {
        // The local model can go out of scope on return because createXml builds a separate
        // element tree that the caller owns.
        OrvPlus model;
        model.selectProtocol (p);
        model.rewriteDerivedProperties (false);
        return model.getCurrentMap().createXml();
    }

    // The pointer belongs to the map and is valid only while that element stays in it. Ids are
    // matched as attribute text, hence the conversion, and a missing id gives null. The map must
    // have a controls child, since that lookup is not checked.
    juce::XmlElement* controlElement (juce::XmlElement& map, int id)
    {
        return map.getChildByName ("controls")->getChildByAttribute ("id", juce::String (id));
    }

    // GoogleTest constructs this anew for each TEST_F, so a test starts with its own folder and a
    // factory-state model, and loads in one test cannot affect another.
    struct MappingFiles : public ::testing::Test
    {
        TempFolder folder;
        OrvPlus model;
    };

    TEST_F (MappingFiles, SavedMapHasTheFileLayout)
    {
        model.rewriteDerivedProperties (false);
        const auto file = folder.file ("mackie.mapora");
        ASSERT_TRUE (model.saveMapping (file).wasOk());

        const auto text = file.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.substring (0, 80);
        EXPECT_FALSE (text.contains ("DOCTYPE"));

        // Attributes in the tree's property order, wrapped at 60 characters.
        EXPECT_TRUE (text.contains ("<map mode=\"mackie\" name=\"Mackie\" protocol=\"0\" mck=\"midi-values\">"));
        // Line ends are CRLF. The wrapped attribute is indented by 13 spaces, four for the nesting
        // and nine for "<control ", so it lines up under id.
        EXPECT_TRUE (text.contains ("\r\n    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"50\" value1=\"50\"\r\n"
                                    "             value2=\"50\"/>\r\n"));

        auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "mode", "name", "protocol", "mck" }));

        auto* controls = xml->getChildByName ("controls");
        ASSERT_NE (controls, nullptr);
        EXPECT_EQ (controls->getNumChildElements(), 87);

        // Counts along with the iteration, so the controls must appear in ascending id order
        // without gaps from 1 to 87.
        int id = 1;

        for (auto* control : controls->getChildIterator())
        {
            EXPECT_EQ (control->getIntAttribute ("id"), id++);
            EXPECT_EQ (attributeNames (*control),
                       juce::StringArray ({ "id", "kind", "type", "chan", "value", "value1", "value2" }));
        }
    }

    TEST_F (MappingFiles, SavedLogicMapNamesItself)
    {
        model.selectProtocol (Protocol::logic);
        const auto file = folder.file ("logic.mapora");
        ASSERT_TRUE (model.saveMapping (file).wasOk());

        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("mode"), "logic");
        EXPECT_EQ (xml->getStringAttribute ("name"), "Logic Pro");
    }

    // A file that is loaded and saved again comes back byte for byte, for every protocol.
    TEST_F (MappingFiles, LoadThenSaveGivesTheSameBytes)
    {
        for (int p = 0; p < protocolCount; ++p)
        {
            OrvPlus original;
            original.selectProtocol ((Protocol) p);
            // Differs from the midi-values a fresh model starts with, so the round trip does not
            // run on the default DAW mode alone.
            original.setDawReference (DawMode::bitwig);
            original.updateProtocolFlag();
            original.rewriteDerivedProperties (false);

            const auto first = folder.file ("first" + juce::String (p) + ".mapora");
            const auto second = folder.file ("second" + juce::String (p) + ".mapora");
            ASSERT_TRUE (original.saveMapping (first).wasOk());

            // A separate model does the loading, so what it writes to the second file cannot be
            // left over from the one that wrote the first.
            OrvPlus loader;
            ASSERT_TRUE (loader.loadMapping (first).wasOk());
            EXPECT_EQ (loader.getProtocol(), (Protocol) p);
            ASSERT_TRUE (loader.saveMapping (second).wasOk());

            // Raw bytes are compared rather than parsed XML, so a change in line ends, wrapping or
            // attribute order would also fail.
            juce::MemoryBlock a, b;
            first.loadFileAsData (a);
            second.loadFileAsData (b);
            EXPECT_TRUE (a == b) << "protocol " << p;
        }
    }

    TEST_F (MappingFiles, SaveWithoutCurrentMapFails)
    {
        // 7 lies outside the five protocols, so no map is current. The assertion after it confirms
        // that precondition before the save is tried.
        model.selectProtocol ((Protocol) 7);
        ASSERT_FALSE (model.getCurrentMap().isValid());

        const auto file = folder.file ("none.mapora");
        const auto result = model.saveMapping (file);
        EXPECT_EQ (result.getErrorMessage(), "Could not save current mapping to disk");
        EXPECT_FALSE (file.exists());
    }

    TEST_F (MappingFiles, SaveIntoAFileInsteadOfAFolderFails)
    {
        const auto notAFolder = folder.write ("plain", "just text");
        // The parent of this path is a regular file, so nothing can be created beneath it. The
        // checks below also make sure that file keeps its text and that no temporary file stays in
        // the folder.
        const auto result = model.saveMapping (notAFolder.getChildFile ("map.mapora"));

        EXPECT_EQ (result.getErrorMessage(), "Failed to write mapping file");
        EXPECT_EQ (notAFolder.loadFileAsString(), "just text");
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "plain" }));
    }

    TEST_F (MappingFiles, SaveReplacesAFileWholeAndLeavesNothingBeside)
    {
        // The old text is 12 x 5000 = 60,000 characters, far longer than a saved map, so the new
        // content has to replace it rather than overwrite just its beginning.
        const auto file = folder.write ("map.mapora", juce::String::repeatedString ("old content ", 5000));
        ASSERT_TRUE (model.saveMapping (file).wasOk());

        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("mode"), "mackie");
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "map.mapora" }));
    }

    TEST_F (MappingFiles, AReplacedFileKeepsItsModeAndOwner)
    {
       #if JUCE_WINDOWS
        GTEST_SKIP() << "file modes and owners are POSIX ones";
       #else
        // Modes a new file would not get from the usual umask of 022.
        for (const mode_t mode : { 0600, 0640, 0664, 0444 })
        {
            SCOPED_TRACE (juce::String::toHexString ((int) mode));
            const auto file = folder.write ("map.mapora", "old");
            // chmod sets the mode exactly, while the mode given at creation would be reduced by
            // the umask.
            ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);

            // Root passes this check even for 0444, so that mode is carried through to the
            // comparison only when the tests run as root.
            if (! file.hasWriteAccess())
                continue;   // read-only to an ordinary user: the save is refused (MappingWriteFailure)

            ASSERT_TRUE (model.saveMapping (file).wasOk());
            struct stat info {};
            ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
            // st_mode also holds the file type; the mask leaves the permission, set-id and sticky
            // bits to compare.
            EXPECT_EQ (info.st_mode & 07777, mode);
            // Without this, a save that did nothing would pass, since the untouched file would
            // still have its mode.
            EXPECT_NE (file.loadFileAsString(), "old");
            // The next mode then starts from a newly written file instead of inheriting this one's
            // permissions.
            file.deleteFile();
        }

        // Root may replace another user's file: it stays theirs.
        if (::geteuid() == 0)
        {
            const auto theirs = folder.write ("theirs.mapora", "old");
            // A file newly created by root would belong to uid 0, so the owner checked below
            // survives only if the save carries it over to the replacement.
            ASSERT_EQ (::chown (theirs.getFullPathName().toRawUTF8(), 65534, 65534), 0);
            ASSERT_EQ (::chmod (theirs.getFullPathName().toRawUTF8(), 0640), 0);
            ASSERT_TRUE (model.saveMapping (theirs).wasOk());
            struct stat info {};
            ASSERT_EQ (::stat (theirs.getFullPathName().toRawUTF8(), &info), 0);
            EXPECT_EQ (info.st_uid, (uid_t) 65534);
            EXPECT_EQ (info.st_gid, (gid_t) 65534);
            EXPECT_EQ (info.st_mode & 07777, (mode_t) 0640);
        }
       #endif
    }

    TEST_F (MappingFiles, AReplacementThatCannotHappenLeavesTheTargetAlone)
    {
        // The target is a folder with content: the finished temporary file cannot be renamed over it.
        const auto target = folder.file ("map.mapora");
        target.createDirectory();
        target.getChildFile ("inside").replaceWithText ("kept");

        const auto result = model.saveMapping (target);

        EXPECT_EQ (result.getErrorMessage(), "Failed to write mapping file");
        EXPECT_EQ (target.getChildFile ("inside").loadFileAsString(), "kept");
        // Only the target itself may remain: the temporary file has to be removed when the rename
        // fails.
        EXPECT_EQ (folder.contents(), juce::StringArray ({ "map.mapora" }));
    }

    TEST_F (MappingFiles, BadFilesAreRefusedAndChangeNothing)
    {
        // Some state that a load could disturb.
        model.selectProtocol (Protocol::usrdefMcp);
        // The model is put on usrdef-mcp with an edited control, so that a load which reset the
        // maps, the tables or the protocol would differ from the snapshot.
        model.rewriteDerivedProperties (false);
        model.setControlValue (5, 99);
        const ModelSnapshot before (model);

        // The cases are derived from a usrdef-hui map while the model is on usrdef-mcp, so a fault
        // that slipped through would visibly switch the protocol.
        const auto valid = factoryMapXml (Protocol::usrdefHui)->toString();

        struct Bad { const char* what; juce::MemoryBlock bytes; };
        auto bytesOf = [] (const juce::String& s) { return juce::MemoryBlock (s.toRawUTF8(), s.getNumBytesAsUTF8()); };
        // Joins raw bytes to the text at block level, because a juce::String could not carry a
        // zero byte or broken UTF-8 unchanged.
        auto withBytes = [&] (juce::String s, std::initializer_list<uint8_t> extra, bool atEnd)
        {
            juce::MemoryBlock b;
            const juce::MemoryBlock raw (extra.begin(), extra.size());

            if (atEnd)
            {
                b.append (s.toRawUTF8(), s.getNumBytesAsUTF8());
                b.append (raw.getData(), raw.getSize());
            }
            else
            {
                // Bytes inside the mode attribute's value.
                const auto at = s.indexOf ("usrdef-hui");
                // indexOf counts characters but append takes bytes. The two agree here because the
                // text before the mode value is plain ASCII.
                b.append (s.toRawUTF8(), (size_t) at);
                b.append (raw.getData(), raw.getSize());
                b.append (s.toRawUTF8() + at, s.getNumBytesAsUTF8() - (size_t) at);
            }

            return b;
        };

        std::vector<Bad> cases;
        cases.push_back ({ "empty", {} });
        cases.push_back ({ "not XML", bytesOf ("this is not a mapping") });
        cases.push_back ({ "cut short", bytesOf (valid.substring (0, valid.length() / 2)) });
        cases.push_back ({ "root is not a map", bytesOf ("<modes current=\"usrdef-hui\">" + valid + "</modes>") });
        cases.push_back ({ "root is a control", bytesOf ("<control id=\"1\" kind=\"button\" value=\"3\"/>") });
        cases.push_back ({ "lone continuation byte", withBytes (valid, { 0x80 }, false) });
        cases.push_back ({ "overlong lead byte", withBytes (valid, { 0xF8, 0x88, 0x80, 0x80, 0x80 }, false) });
        // Decoded loosely, the pair would be 1 x 64 + 29 = 93, the character "]". UTF-8 demands
        // the shortest form, so a one-byte character spelled in two bytes is invalid.
        cases.push_back ({ "overlong two-byte form", withBytes (valid, { 0xC1, 0x9D }, false) });
        cases.push_back ({ "sequence cut by the end", withBytes (valid, { 0xE2, 0x82 }, true) });
        // 0xE2 announces a three-byte sequence, but 0x41 is a plain letter and no continuation
        // byte.
        cases.push_back ({ "sequence cut inside", withBytes (valid, { 0xE2, 0x41 }, false) });
        // Zero is valid UTF-8 but not allowed in XML, and code that treats the content as a C
        // string would see the text end there.
        cases.push_back ({ "zero byte", withBytes (valid, { 0x00 }, false) });
        // Expanding the entity would produce itself again without end, so the parser has to refuse
        // the reference.
        cases.push_back ({ "entity naming itself",
                           bytesOf ("<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY a \"x&a;\">]>\n<map mode=\"&a;\"/>") });

        // The tags come to 300,000 x 3 + 300,000 x 4 = 2.1 million bytes, which is below the 4 MB
        // limit. The size check therefore cannot catch this case; the depth itself has to be
        // refused.
        cases.push_back ({ "nesting deep enough to exhaust the stack",
                           bytesOf ("<map mode=\"usrdef-hui\">" + juce::String::repeatedString ("<a>", 300000)
                                    + juce::String::repeatedString ("</a>", 300000) + "</map>") });
        cases.push_back ({ "a character reference cut off at the end", bytesOf (valid + "&#x53") });
        cases.push_back ({ "an ampersand that starts no reference",
                           bytesOf (valid.replace ("<controls>", "<controls>&<x>&#x5")) });
        // Control 1 already has a value attribute, so the inserted one makes a duplicate, which
        // XML does not allow.
        cases.push_back ({ "an attribute given twice",
                           bytesOf (valid.replace ("<control id=\"1\" ", "<control id=\"1\" value=\"9\" ")) });

        juce::MemoryBlock huge;
        huge.append (valid.toRawUTF8(), valid.getNumBytesAsUTF8());
        // One byte over the limit: 4,194,305. Passing false leaves the added bytes uninitialised,
        // so they are filled with spaces next. Blanks after the document element are legal XML,
        // which leaves the size as the only fault.
        huge.setSize (4 * 1024 * 1024 + 1, false);
        std::memset (static_cast<char*> (huge.getData()) + valid.getNumBytesAsUTF8(), ' ',
                     huge.getSize() - valid.getNumBytesAsUTF8());
        cases.push_back ({ "larger than 4 MB", huge });

        for (const auto& bad : cases)
        {
            const auto file = folder.write ("bad.mapora", bad.bytes.getData(), bad.bytes.getSize());
            EXPECT_EQ (firstLine (model.loadMapping (file)), loadFailure) << bad.what;
            expectSameModel (before, model);
        }

        EXPECT_EQ (firstLine (model.loadMapping (folder.file ("missing.mapora"))), loadFailure);
        // The folder itself is passed as the file, so opening something that exists but has no
        // content to read must fail in the same way.
        EXPECT_EQ (firstLine (model.loadMapping (folder.get())), loadFailure);
        expectSameModel (before, model);

        // The same bytes without the fault load.
        const auto good = folder.write ("good.mapora", valid);
        EXPECT_TRUE (model.loadMapping (good).wasOk());
    }

    // Beneath the Part's text a failed load names the file and says what is wrong with it, so
    // the user knows whether to look for the file, fix its XML or pick another one.
    TEST_F (MappingFiles, ALoadFailureNamesTheFileAndTheReason)
    {
        struct Case { const char* name; const char* content; const char* reason; };
        const Case cases[] {
            { "text.mapora", "just some notes", "not XML" },
            { "blanks.mapora", "  \n\t ", "not XML" },
            { "broken.mapora", "<map mode=\"logic\">\n<controls>\n<control id=\"1\">\n</controls>\n</map>",
              "the XML breaks at line 4 (mismatched tag)" },
            { "unclosed.mapora", "<map mode=\"logic\">\n<controls>\n", "the XML breaks at line 3 (no element found)" },
            { "other.mapora", "<modes current=\"x\"/>", "XML, but not a mapping (its document element is <modes>, not <map>)" },
        };

        for (const auto& c : cases)
        {
            const auto file = folder.write (c.name, c.content);
            EXPECT_EQ (model.loadMapping (file).getErrorMessage(),
                       loadFailure + "\n" + c.name + ": " + c.reason) << c.name;
        }

        // A file of zero bytes has its own reason, unlike blanks.mapora above, whose white space
        // is reported as not XML.
        const auto empty = folder.file ("empty.mapora");
        ASSERT_TRUE (empty.create().wasOk());
        EXPECT_EQ (model.loadMapping (empty).getErrorMessage(), loadFailure + "\nempty.mapora: empty");

        // In UTF-8 the byte 0xE9 would start a three-byte sequence, but a quote follows it. The
        // size is given as sizeof - 1 so that the literal's terminating zero does not end up in
        // the file and become a second fault.
        const char latin1[] = "<map mode=\"\xE9\"/>";
        EXPECT_EQ (model.loadMapping (folder.write ("latin1.mapora", latin1, sizeof (latin1) - 1)).getErrorMessage(),
                   loadFailure + "\nlatin1.mapora: not XML (not UTF-8 text)");

        EXPECT_EQ (model.loadMapping (folder.file ("gone.mapora")).getErrorMessage(),
                   loadFailure + "\ngone.mapora: the file does not exist");

        folder.file ("maps.mapora").createDirectory();
        EXPECT_EQ (model.loadMapping (folder.file ("maps.mapora")).getErrorMessage(),
                   loadFailure + "\nmaps.mapora: a folder, not a file");

       #if ! JUCE_WINDOWS
        // Root reads any file, so the unreadable case only shows for an ordinary user.
        if (::geteuid() != 0)
        {
            // The content is a well-formed map element, so the permission is what stops the load.
            // The message is compared only up to its known beginning, leaving room for more text
            // after it.
            const auto locked = folder.write ("locked.mapora", "<map/>");
            ASSERT_EQ (::chmod (locked.getFullPathName().toRawUTF8(), 0), 0);
            EXPECT_TRUE (model.loadMapping (locked).getErrorMessage()
                             .startsWith (loadFailure + "\nlocked.mapora: the file cannot be read"));
        }
       #endif
    }

    TEST_F (MappingFiles, FileWithByteOrderMarkLoads)
    {
        const auto text = factoryMapXml (Protocol::logic)->toString();
        // The three bytes are the UTF-8 form of U+FEFF. They come before the XML declaration and
        // must be skipped, not taken as text in front of the document.
        juce::MemoryBlock bytes ("\xEF\xBB\xBF", 3);
        bytes.append (text.toRawUTF8(), text.getNumBytesAsUTF8());

        const auto file = folder.write ("bom.mapora", bytes.getData(), bytes.getSize());
        EXPECT_TRUE (model.loadMapping (file).wasOk());
        // A fresh model is on mackie, so seeing logic shows that the map was really taken in.
        EXPECT_EQ (model.getProtocol(), Protocol::logic);
    }

    // A loaded map takes the key of the protocol it is read as, so it stays the protocol's map.
    TEST_F (MappingFiles, LoadedMapTakesTheKeyOfItsProtocol)
    {
        struct Row { const char* mode; Protocol expected; };
        // Modes are read as fromKey reads protocol keys: trimmed, compared with case, and mackie
        // when unknown. A null pointer stands for a file without the attribute.
        const Row rows[] { { "", Protocol::mackie }, { "   ", Protocol::mackie }, { "Logic", Protocol::mackie },
                           { "unheard-of", Protocol::mackie }, { nullptr, Protocol::mackie },
                           { " logic ", Protocol::logic }, { "\tpro-tools\n", Protocol::proTools },
                           { "usrdef-mcp", Protocol::usrdefMcp } };

        for (const auto& row : rows)
        {
            OrvPlus fresh;
            auto xml = factoryMapXml (Protocol::mackie);
            // The altered name tells the loaded map from the factory one. Without it, the rows
            // that end as mackie could pass with the old map still in place.
            xml->setAttribute ("name", "From a file");

            if (row.mode == nullptr)
                xml->removeAttribute ("mode");
            else
                xml->setAttribute ("mode", row.mode);

            const auto file = folder.write ("mode.mapora", xml->toString());
            ASSERT_TRUE (fresh.loadMapping (file).wasOk()) << (row.mode ? row.mode : "(none)");

            const auto key = toKey (row.expected);
            auto root = fresh.getRoot();
            // The enumeration value doubles as the map's position under the root, so the loaded
            // map must replace that child and not be added as a sixth.
            const auto position = (int) row.expected;

            EXPECT_EQ (root.getNumChildren(), 5);
            // The stored mode is the clean key, not the file's text: " logic " becomes "logic",
            // equal to the root's current property checked below.
            EXPECT_EQ (root.getChild (position)[MappingIds::mode].toString(), key);
            EXPECT_EQ (root.getChild (position)[MappingIds::name].toString(), "From a file");
            EXPECT_EQ (root[MappingIds::current].toString(), key);
            EXPECT_EQ (fresh.getCurrentMap(), root.getChild (position));
            EXPECT_EQ (fresh.getProtocol(), row.expected);
        }
    }

    TEST_F (MappingFiles, UserHuiFileRefreshesFunctionsAndAddresses)
    {
        // The altered ids cover two address rules: 1, 10 and 68 are buttons or jog keys, whose
        // address follows the function, while 79 is a knob, whose address stays. Control 20 is
        // removed to show what a gap in the file does.
        auto xml = factoryMapXml (Protocol::usrdefHui);
        controlElement (*xml, 1)->setAttribute ("value", 2);
        controlElement (*xml, 68)->setAttribute ("value", 30);
        controlElement (*xml, 79)->setAttribute ("value", 5);
        controlElement (*xml, 87)->setAttribute ("value", "12");
        controlElement (*xml, 10)->setAttribute ("value", 400);
        xml->getChildByName ("controls")->removeChildElement (controlElement (*xml, 20), true);

        // Copied before the load, as auto drops the reference. A reference would follow the model
        // and make the comparisons below pass trivially.
        const auto factory = model.getTables();
        ASSERT_TRUE (model.loadMapping (folder.write ("hui.mapora", xml->toString())).wasOk());

        EXPECT_EQ (model.getProtocol(), Protocol::usrdefHui);
        EXPECT_EQ (model.getRoot().getChild (4), model.getCurrentMap());

        const auto& t = model.getTables();
        const auto& addresses = FactoryData::huiAddressTable();
        EXPECT_EQ (t.userHuiFunction[0], 2);
        EXPECT_EQ (t.userHuiFunction[67], 30);
        EXPECT_EQ (t.userHuiFunction[78], 5);
        EXPECT_EQ (t.userHuiFunction[86], 12);
        // The out-of-range function is kept as it was read; only the address lookup rejects it,
        // which is why index 9 has an address of { 0, 0 } below.
        EXPECT_EQ (t.userHuiFunction[9], 400);
        EXPECT_EQ (t.userHuiFunction[19], 0);   // missing control

        // Buttons and jog keys take the address of their function; no function, no address.
        EXPECT_EQ (t.userHuiAddress[0], (HuiAddress { 0x00, 0x42 }));
        EXPECT_EQ (t.userHuiAddress[67], addresses[30]);
        EXPECT_EQ (t.userHuiAddress[9], (HuiAddress { 0, 0 }));
        EXPECT_EQ (t.userHuiAddress[78], factory.userHuiAddress[78]);
        EXPECT_TRUE (t.userMcpTable == factory.userMcpTable);
        EXPECT_TRUE (t.userHuiKnobAddress == factory.userHuiKnobAddress);
    }

    // Records keep a valid status byte and a MIDI data byte whatever the file says.
    TEST_F (MappingFiles, UserMcpFileFillsTheRecords)
    {
        struct Row { const char* type; const char* chan; const char* value; uint8_t b0, b1, b2; };
        // The status byte is the type's nibble shifted up plus the channel less one: cc on channel
        // 2 gives 0xB0 + 1 = 0xB1. Channels are held within 1 to 16, so 17 gives 0xBF and -3 gives
        // 0xB0, and values within 0 to 127, so 200 gives 127. A type that is not matched exactly,
        // such as " cc", counts as note, and a missing channel or value reads as channel 1 or
        // value 0.
        const Row rows[] {
            { "cc", "2", "7", 11, 0xB1, 7 },
            { "note", "16", "127", 9, 0x9F, 127 },
            { "pitch", "1", "0", 14, 0xE0, 0 },
            { " cc", "3", "60", 9, 0x92, 60 },
            { "", "1", "5", 9, 0x90, 5 },
            { "cc", "0", "7", 11, 0xB0, 7 },
            { "cc", "17", "7", 11, 0xBF, 7 },
            { "cc", "-3", "7", 11, 0xB0, 7 },
            { "cc", "text", "7", 11, 0xB0, 7 },
            { "note", "4", "200", 9, 0x93, 127 },
            { "note", "4", "128", 9, 0x93, 127 },
            { "note", "4", "-1", 9, 0x93, 0 },
            { "note", "4", "99999999999", 9, 0x93, 127 },
            { "note", nullptr, nullptr, 9, 0x90, 0 },
        };

        for (const auto& row : rows)
        {
            OrvPlus fresh;
            auto xml = factoryMapXml (Protocol::usrdefMcp);
            auto* control = controlElement (*xml, 5);
            control->setAttribute ("type", row.type);

            if (row.chan == nullptr) control->removeAttribute ("chan"); else control->setAttribute ("chan", row.chan);
            if (row.value == nullptr) control->removeAttribute ("value"); else control->setAttribute ("value", row.value);

            // A copy from before the load. Control 5 sits at index 4, and the load may change only
            // its first three bytes, so the remaining three are compared with this.
            const auto before = fresh.getTables().userMcpTable[4];
            ASSERT_TRUE (fresh.loadMapping (folder.write ("mcp.mapora", xml->toString())).wasOk());

            const auto& record = fresh.getTables().userMcpTable[4];
            const auto label = juce::String (row.type) + "/" + (row.chan ? row.chan : "-") + "/" + (row.value ? row.value : "-");
            EXPECT_EQ (record[0], row.b0) << label;
            EXPECT_EQ (record[1], row.b1) << label;
            EXPECT_EQ (record[2], row.b2) << label;
            EXPECT_EQ (record[3], before[3]) << label;
            EXPECT_EQ (record[4], before[4]) << label;
            EXPECT_EQ (record[5], before[5]) << label;
        }
    }

    TEST_F (MappingFiles, OtherProtocolsLeaveTheTables)
    {
        // Also a copy, and taken once: the same model loads the three files in turn, so a table
        // changed by an earlier load would still show in a later round.
        const auto tables = model.getTables();

        for (auto p : { Protocol::mackie, Protocol::logic, Protocol::proTools })
        {
            auto xml = factoryMapXml (p);
            // Both edits would alter the record of control 1 if these protocols were treated like
            // usrdef-mcp.
            controlElement (*xml, 1)->setAttribute ("value", 99);
            controlElement (*xml, 1)->setAttribute ("chan", 9);
            ASSERT_TRUE (model.loadMapping (folder.write ("other.mapora", xml->toString())).wasOk());
            EXPECT_EQ (model.getProtocol(), p);
            // The edit does arrive in the property tree, so unchanged tables cannot be explained
            // by a load that ignored the file.
            EXPECT_EQ ((int) getControl (model.getCurrentMap(), 1)[MappingIds::value], 99);
            EXPECT_TRUE (model.getTables() == tables);
        }
    }
}
