/*
 * Stores preferences through models whose settings file lies in a temporary folder, then puts
 * hand-made bytes at that path and checks what the next model makes of them. A model built with
 * `true` writes its settings by the time it is destroyed, and one built with `false` leaves the
 * disk alone, so the inner scopes stand for separate starts of the program and their order
 * matters. Bytes that cannot be read are moved aside under a new name and reported once, while the
 * model goes on with its defaults. The helpers build JUCE's binary and XML forms byte by byte, so
 * that a single count, length or check value can be made wrong.
 */
#include <gtest/gtest.h>
#include "shell/SettingsFileCheck.h"
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"
#include <zlib.h>
#include <functional>
#include <string>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    // The product's options with the file moved into a test folder.
    juce::PropertiesFile::Options optionsIn (const TempFolder& folder)
    {
        auto options = Preferences::settingsOptions();
        // JUCE joins the folder name to a system folder, and joining an absolute path gives that
        // path itself. The name, suffix and storage format stay the product's, but the file lands
        // in the test folder.
        options.folderName = folder.get().getChildFile ("Tarvik/ZVX").getFullPathName();
        return options;
    }

    // These values decide where settings are looked for and how they are stored: with a changed
    // name, folder or suffix, a new build would not find the settings an earlier one saved.
    TEST (SettingsFile, ProductOptions)
    {
        const auto options = Preferences::settingsOptions();
        EXPECT_EQ (options.applicationName, "ZVX");
        EXPECT_EQ (options.folderName, "Tarvik/ZVX");
        EXPECT_EQ (options.filenameSuffix, ".conf");
        EXPECT_TRUE (options.commonToAllUsers);
        EXPECT_FALSE (options.ignoreCaseOfKeyNames);
        EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
        EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsCompressedBinary);

       #if JUCE_LINUX
        // JUCE puts files common to all users under /var on Linux, then adds the folder name, the
        // application name and the suffix.
        EXPECT_EQ (options.getDefaultFile(), juce::File ("/var/Tarvik/ZVX/ZVX.conf"));
       #endif
    }

    TEST (SettingsFile, DestroyedProcessModelStoresTheWholeTree)
    {
        TempFolder folder;
        const auto options = optionsIn (folder);
        const auto file = options.getDefaultFile();
        // Stops the test before a model is made if the path is outside the test folder, so that
        // real settings are not touched.
        ASSERT_TRUE (file.isAChildOf (folder.get()));

        // Held by pointer so that the model can be destroyed in the middle of the test, which is
        // what writes the file.
        auto model = std::make_unique<OrvPlus> (options, true);
        model->selectProtocol (Protocol::logic);
        model->rewriteDerivedProperties (false);
        model->setControlValue (3, 101);
        // Taken while the model still lives, to compare with what its destruction stores.
        const auto tree = model->getRoot().createXml()->toString();

        EXPECT_FALSE (file.exists());
        model.reset();
        ASSERT_TRUE (file.existsAsFile());

        // Compressed: the tree's text does not appear in the file.
        EXPECT_FALSE (file.loadFileAsString().contains ("<modes"));

        juce::PropertiesFile stored (file, options);
        // The zoom and the map folder were not set, so the tree is the one value stored.
        EXPECT_EQ (stored.getAllProperties().size(), 1);
        auto xml = stored.getXmlValue ("modes");
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->toString(), tree);

        const auto modes = juce::ValueTree::fromXml (*xml);
        EXPECT_EQ (modes.getNumChildren(), 5);
        EXPECT_EQ (modes[MappingIds::current].toString(), "logic");
        EXPECT_EQ ((int) getControl (modes.getChild (1), 3)[MappingIds::value], 101);
    }

    TEST (SettingsFile, AModelOfItsOwnWritesNothing)
    {
        TempFolder folder;

        {
            OrvPlus model (optionsIn (folder), false);
            model.selectProtocol (Protocol::logic);
            model.preferences().rememberMapFolder (folder.get());
            EXPECT_EQ (model.preferences().lastMapFolder(), folder.get()) << "remembered for its own life";
            model.preferences().keepZoom (150);
            EXPECT_EQ (model.preferences().keptZoom(), 150);
        }

        // Checked after the model is gone, since a save at its destruction would show up here as
        // well.
        EXPECT_TRUE (folder.contents().isEmpty());
    }

    TEST (SettingsFile, TheFolderOfTheLastMapFileIsKeptForTheNextStart)
    {
        TempFolder folder;
        const auto maps = folder.file ("my maps");

        {
            OrvPlus first (optionsIn (folder), true);
            EXPECT_EQ (first.preferences().lastMapFolder(), juce::File()) << "none at the first start";
            first.preferences().rememberMapFolder (maps);
        }

        // The first model has to be destroyed by now, or its folder might not be on disk yet.
        OrvPlus next (optionsIn (folder), true);
        EXPECT_EQ (next.preferences().lastMapFolder(), maps);
    }

    TEST (SettingsFile, TheZoomIsKeptForTheNextStartOnlyOnceChosen)
    {
        TempFolder folder;

        {
            OrvPlus first (optionsIn (folder), true);
            EXPECT_EQ (first.preferences().keptZoom(), std::nullopt) << "none at the first start";
        }

        {
            OrvPlus second (optionsIn (folder), true);
            // The first start ended without a choice. Had it stored a default zoom, this one would
            // find a number instead of nothing.
            EXPECT_EQ (second.preferences().keptZoom(), std::nullopt) << "a start without a choice keeps none";
            second.preferences().keepZoom (175);
        }

        {
            OrvPlus third (optionsIn (folder), true);
            EXPECT_EQ (third.preferences().keptZoom(), 175);
            // Changes a value other than the zoom, so that this start has something to save and
            // the zoom has to survive that save.
            third.preferences().rememberMapFolder (folder.file ("maps"));
        }

        // Kept through a start that changed something else, beside the tree and the folder.
        OrvPlus fourth (optionsIn (folder), true);
        EXPECT_EQ (fourth.preferences().keptZoom(), 175);
        EXPECT_EQ (fourth.preferences().lastMapFolder(), folder.file ("maps"));
    }

    // --- Settings files the program did not write -------------------------------------------

    using Bytes = std::string;

    // The list JUCE's binary forms hold: a little-endian count, then each key and value ended by
    // a zero byte.
    Bytes propertyList (std::initializer_list<std::pair<Bytes, Bytes>> values)
    {
        // Room for the count, filled in below with the lowest byte first. For zoom = 175 the list
        // is 01 00 00 00, then "zoom" and "175" with a zero byte after each: 4 + 5 + 4 = 13 bytes.
        Bytes list (4, '\0');
        const auto count = (uint32_t) values.size();

        for (int i = 0; i < 4; ++i)
            list[(size_t) i] = (char) ((count >> (8 * i)) & 0xff);

        for (const auto& [key, value] : values)
            list += key + '\0' + value + '\0';

        return list;
    }

    // zlib's own stream of the bytes, as JUCE's compressed form holds it after "CPRP".
    Bytes deflated (const Bytes& bytes)
    {
        // The largest size the output can need. compress2 replaces it with the size it really
        // wrote, and the string is then cut to that.
        auto bound = compressBound ((uLong) bytes.size());
        Bytes out (bound, '\0');
        compress2 (reinterpret_cast<Bytef*> (out.data()), &bound, reinterpret_cast<const Bytef*> (bytes.data()), (uLong) bytes.size(), 9);
        out.resize (bound);
        return out;
    }

    // A compressed settings file of half a kilobyte per mebibyte it expands to: "zoom" and then a
    // "modes" text of `mebibytes` MiB. One mebibyte is compressed once, after a full flush (which
    // leaves nothing to refer back to), and its output repeated; the check value is combined.
    Bytes compressedBomb (int mebibytes)
    {
        // The list is built with one value and its count then raised to 2, because the second
        // value is added by hand: its key here, its text as the repeated pieces, and its ending
        // zero as the tail.
        const Bytes head = propertyList ({ { "zoom", "175" } }).replace (0, 1, 1, '\x02') + "modes" + '\0';
        const Bytes piece (1 << 20, 'A');
        const Bytes tail (1, '\0');

        // Zeroed members make zlib use its own memory functions.
        z_stream z {};
        deflateInit (&z, 9);
        Bytes out;

        // Feeds one input through the stream and appends what comes out. A full output buffer may
        // mean that more is waiting, so it goes on until deflate leaves some of the buffer unused.
        const auto run = [&] (const Bytes& in, int flush)
        {
            z.next_in = reinterpret_cast<Bytef*> (const_cast<char*> (in.data()));
            z.avail_in = (uInt) in.size();
            char buffer[1 << 16];

            do
            {
                z.next_out = reinterpret_cast<Bytef*> (buffer);
                z.avail_out = sizeof (buffer);
                deflate (&z, flush);
                out.append (buffer, sizeof (buffer) - z.avail_out);
            } while (z.avail_out == 0);
        };

        run (head, Z_FULL_FLUSH);
        // The flush ended the head on a whole byte, so the piece's output starts exactly here. The
        // second flush ends it the same way, which is why copies can be joined as plain bytes.
        const auto mark = out.size();
        run (piece, Z_FULL_FLUSH);
        const auto repeated = out.substr (mark);

        // Starts at 1 because the first copy is already in the output: 541 MiB adds 540 more.
        for (int i = 1; i < mebibytes; ++i)
            out += repeated;

        // Ends the stream with a check value that covers the piece once. It no longer fits the
        // repeated output and is replaced below.
        run (tail, Z_FINISH);
        deflateEnd (&z);

        // Adler-32 starts from 1. Combining needs just the check values and the length of the
        // second part, so the whole expanded text never has to exist in memory.
        auto check = adler32 (1, reinterpret_cast<const Bytef*> (head.data()), (uInt) head.size());
        const auto pieceCheck = adler32 (1, reinterpret_cast<const Bytef*> (piece.data()), (uInt) piece.size());

        for (int i = 0; i < mebibytes; ++i)
            check = adler32_combine (check, pieceCheck, (z_off_t) piece.size());

        check = adler32_combine (check, adler32 (1, reinterpret_cast<const Bytef*> (tail.data()), 1), 1);

        // A zlib stream ends with its check value highest byte first, the reverse of the count in
        // propertyList. Without the right value, the file could be refused for its checksum and
        // not for its size.
        for (int i = 0; i < 4; ++i)
            out[out.size() - 4 + (size_t) i] = (char) ((check >> (24 - 8 * i)) & 0xff);

        return "CPRP" + out;
    }

    // The program's own settings file, with the zoom 175 kept in it.
    Bytes writtenByTheProgram (const TempFolder& folder)
    {
        {
            // Destroyed at the end of this scope, so that the file is complete before it is read
            // below.
            OrvPlus model (optionsIn (folder), true);
            model.preferences().keepZoom (175);
        }

        const auto file = optionsIn (folder).getDefaultFile();
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // Leaves the path free: the caller decides which bytes go there.
        file.deleteFile();
        return Bytes (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    // An XML settings document whose zoom is followed by a value nested `depth` deep.
    Bytes nestedXml (int depth)
    {
        // The zoom comes first and is well formed, so a reader that kept what it had read before
        // giving up would show 175 where the tests expect none.
        Bytes xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"zoom\" val=\"175\"/><VALUE name=\"modes\">";

        for (int i = 0; i < depth; ++i)
            xml += "<modes>";

        for (int i = 0; i < depth; ++i)
            xml += "</modes>";

        return xml + "</VALUE></PROPERTIES>\n";
    }

    // The ASSERT macros return from the function they stand in, so it has to return void, and a
    // failure here does not stop the calling test.
    void writeSettingsBytes (const juce::File& file, const Bytes& bytes)
    {
        file.getParentDirectory().createDirectory();

        // replaceWithData deletes the file for no bytes.
        if (bytes.empty())
            ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
        else
            ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    Bytes settingsBytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return Bytes (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    struct Crafted
    {
        const char* what;
        // A function and not the bytes themselves, so that large contents are built when their
        // case runs, and so that a case can run a model in the test's folder to get a genuine
        // file.
        std::function<Bytes (const TempFolder&)> bytes;
    };

    // Many cases carry a zoom of 175, so that a partly accepted file is noticed. The list with too
    // many values claims 5 and holds one, and the lone \xc3 opens a two-byte UTF-8 character whose
    // second byte is missing. The random bytes come from a fixed seed and are the same in each
    // run.
    const Crafted craftedFiles[] = {
        // JUCE's own XML reader recursed once per level and ended the program on its stack.
        { "an XML document nested 50,000 deep", [] (const TempFolder&) { return nestedXml (50000); } },
        // JUCE inflated all of it (541 MiB, about 3 s) before the window showed.
        { "a compressed file expanding to 541 MiB", [] (const TempFolder&) { return compressedBomb (541); } },
        { "the program's own file cut off halfway", [] (const TempFolder& f) { const auto b = writtenByTheProgram (f); return b.substr (0, b.size() / 2); } },
        { "the program's own file with bytes after its stream", [] (const TempFolder& f) { return writtenByTheProgram (f) + "more"; } },
        { "garbage", [] (const TempFolder&) { Bytes b; juce::Random r (42); for (int i = 0; i < 4096; ++i) b += (char) r.nextInt (256); return b; } },
        { "garbage after the compressed magic", [] (const TempFolder&) { return Bytes ("CPRP") + "\x78\x9c not a stream"; } },
        { "an empty file", [] (const TempFolder&) { return Bytes(); } },
        { "a list of more values than it holds", [] (const TempFolder&) { return "PROP" + propertyList ({ { "zoom", "175" } }).replace (0, 1, 1, '\x05'); } },
        { "a value that is not UTF-8", [] (const TempFolder&) { return "CPRP" + deflated (propertyList ({ { "zoom", "175" }, { "lastFolder", "/maps/\xc3" } })); } },
        { "an empty key", [] (const TempFolder&) { return "PROP" + propertyList ({ { "zoom", "175" }, { "", "x" } }); } },
        // JUCE's third form, which the program never writes: JUCE's reading of it writes a value
        // with text before a nested element back out through a null pointer.
        { "JUCE's XML form", [] (const TempFolder&) { return Bytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"zoom\" val=\"175\"/>\n</PROPERTIES>\n"); } },
        { "JUCE's XML form with text before a nested element", [] (const TempFolder&) { return Bytes ("<PROPERTIES><VALUE name=\"zoom\" val=\"175\"/><VALUE name=\"modes\"><modes>text<map><controls/></map></modes></VALUE></PROPERTIES>"); } },
    };

    TEST (SettingsFile, AFileThatCannotBeReadIsKeptAsideAndTheEditorStartsFromItsDefaults)
    {
        for (const auto& crafted : craftedFiles)
        {
            SCOPED_TRACE (crafted.what);
            TempFolder folder;
            const auto options = optionsIn (folder);
            const auto file = options.getDefaultFile();
            // Built before the file is written: some cases run a model in this same folder, which
            // writes and then deletes the file at this path.
            const auto bytes = crafted.bytes (folder);
            writeSettingsBytes (file, bytes);

            juce::File keptAs;

            {
                OrvPlus model (options, true);
                const auto started = juce::Time::getMillisecondCounterHiRes();

                EXPECT_EQ (model.preferences().keptZoom(), std::nullopt);
                EXPECT_EQ (model.preferences().lastMapFolder(), juce::File());
                EXPECT_TRUE (model.preferences().keptText ("libraryCatalogues").isEmpty());

                // Measured: the bomb's 32 MiB that are inflated before it is refused take about
                // 0.1 s; JUCE took 3 s for the whole. A margin for a loaded machine and a sanitizer.
                EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 2000.0);

                // Taking the list also empties it, as the second call below shows, so it is kept
                // in a variable for the checks.
                const auto unread = model.preferences().takeUnreadSettings();
                ASSERT_EQ (unread.size(), 1u);
                EXPECT_EQ (unread[0].file, file);
                keptAs = unread[0].keptAs;
                EXPECT_EQ (keptAs.getParentDirectory(), file.getParentDirectory());
                EXPECT_TRUE (keptAs.getFileName().startsWith ("ZVX.conf.unreadable-")) << keptAs.getFileName();
                EXPECT_TRUE (settingsBytesOf (keptAs) == bytes) << "kept as it was";
                // A missing file reads as no bytes too, so in the case of the empty file this
                // holds only if something new already stands at the path.
                EXPECT_FALSE (settingsBytesOf (file) == bytes) << "not read, and not written over";

                const auto notice = settingsfile::noticeText (unread);
                EXPECT_TRUE (notice.contains (keptAs.getFullPathName())) << notice;
                EXPECT_TRUE (notice.contains ("started from its defaults")) << notice;

                EXPECT_TRUE (model.preferences().takeUnreadSettings().empty()) << "said once";
                // Differs from the 175 in the crafted files, so the next start can have got it
                // only from the newly saved settings.
                model.preferences().keepZoom (150);
            }

            // The next start reads the settings the last one wrote, and has nothing to tell.
            OrvPlus next (options, true);
            EXPECT_EQ (next.preferences().keptZoom(), 150);
            EXPECT_TRUE (next.preferences().takeUnreadSettings().empty());
            EXPECT_TRUE (settingsBytesOf (keptAs) == bytes) << "still kept";
        }
    }

    TEST (SettingsFile, BothBinaryFormsAreRead)
    {
        // The second list is built by hand and has a folder name with \xc3\xa9 in it, a complete
        // two-byte character, in contrast to the cut-off one among the crafted files.
        const Crafted readable[] = {
            { "the program's own", [] (const TempFolder& f) { return writtenByTheProgram (f); } },
            { "uncompressed", [] (const TempFolder&) { return "PROP" + propertyList ({ { "zoom", "175" }, { "lastFolder", "/maps/\xc3\xa9t\xc3\xa9" } }); } },
        };

        for (const auto& crafted : readable)
        {
            SCOPED_TRACE (crafted.what);
            TempFolder folder;
            const auto options = optionsIn (folder);
            writeSettingsBytes (options.getDefaultFile(), crafted.bytes (folder));

            OrvPlus model (options, true);
            EXPECT_EQ (model.preferences().keptZoom(), 175);
            EXPECT_TRUE (model.preferences().takeUnreadSettings().empty());
            EXPECT_TRUE (options.getDefaultFile().existsAsFile());
        }
    }

    TEST (SettingsFile, TheBoundsHoldToTheByte)
    {
        const auto list = propertyList ({ { "zoom", "175" }, { "modes", Bytes (1000, 'x') } });
        const auto compressed = "CPRP" + deflated (list);
        // Counts the whole list with its count and zero bytes: 4, then 5 + 4 for the zoom, then 6
        // + 1001 for the modes, 1020 in all. A limit of 1020 reads it and 1019 refuses it.
        const auto expanded = (juce::int64) list.size();

        settingsfile::Limits limits;
        limits.maximumExpandedBytes = expanded;
        const auto read = settingsfile::read (compressed.data(), compressed.size(), limits);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ ((*read)["zoom"], "175");
        EXPECT_EQ ((*read)["modes"].length(), 1000);

        limits.maximumExpandedBytes = expanded - 1;
        EXPECT_FALSE (settingsfile::read (compressed.data(), compressed.size(), limits).has_value()) << "one byte more than it may expand to";

        // Back to the default limits, so that one bound at a time is the reason for a refusal.
        limits = {};
        // This bound is on the stored size, with the four bytes of "CPRP" included, and not on the
        // expanded one.
        limits.maximumFileBytes = (juce::int64) compressed.size() - 1;
        EXPECT_FALSE (settingsfile::read (compressed.data(), compressed.size(), limits).has_value()) << "one byte larger than a file may be";

        limits = {};
        limits.maximumValues = 1;
        EXPECT_FALSE (settingsfile::read (compressed.data(), compressed.size(), limits).has_value()) << "more values than a file may hold";

    }

    TEST (SettingsFile, AFileKeptAsideNeverReplacesOneKeptBefore)
    {
        TempFolder folder;
        const auto file = folder.file ("ZVX.conf");
        // One fixed time for all three files makes them want the same name. JUCE counts months
        // from 0, so the 0 here appears as 01 in the names.
        const auto now = juce::Time (2027, 0, 4, 8, 38, 51);
        juce::Array<juce::File> kept;

        for (const char* text : { "first", "second", "third" })
        {
            // The file has to be written anew each round, because keepAside moved the last one
            // away.
            writeSettingsBytes (file, text);
            kept.add (settingsfile::keepAside (file, now));
        }

        EXPECT_EQ (kept[0].getFileName(), "ZVX.conf.unreadable-20270104-083851");
        // The first file has the plain name, and numbering starts at 2 for the next one.
        EXPECT_EQ (kept[1].getFileName(), "ZVX.conf.unreadable-20270104-083851-2");
        EXPECT_EQ (kept[2].getFileName(), "ZVX.conf.unreadable-20270104-083851-3");
        EXPECT_EQ (settingsBytesOf (kept[0]), "first");
        EXPECT_EQ (settingsBytesOf (kept[1]), "second");
        EXPECT_EQ (settingsBytesOf (kept[2]), "third");
        EXPECT_FALSE (file.exists());
    }

    TEST (SettingsFile, ThePreferencesOfTheToolAndTheTestsLeaveAnUnreadableFileWhereItIs)
    {
        TempFolder folder;
        const auto options = optionsIn (folder);
        writeSettingsBytes (options.getDefaultFile(), nestedXml (50000));

        {
            // With `false` the model may not change the disk, so it neither moves the file aside
            // nor reports it.
            OrvPlus model (options, false);
            EXPECT_EQ (model.preferences().settingsFolder(), options.getDefaultFile().getParentDirectory());
            EXPECT_TRUE (model.preferences().takeUnreadSettings().empty());
        }

        EXPECT_EQ (settingsBytesOf (options.getDefaultFile()), nestedXml (50000));
        // One entry means that the settings file is alone: no copy kept aside and no temporary
        // beside it.
        EXPECT_EQ (options.getDefaultFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }

   #if ! JUCE_WINDOWS
    TEST (SettingsFile, AFileThatCannotBeMovedAsideIsLeftUnreadAndSaidSo)
    {
        // The test relies on a folder's mode stopping a move, and that mode does not bind root.
        if (::geteuid() == 0)
            GTEST_SKIP() << "root moves files out of folders it may not write";

        TempFolder folder;
        const auto options = optionsIn (folder);
        const auto file = options.getDefaultFile();
        // Written while the folder still allows it. Mode 0555 then stops files in it from being
        // renamed, made or deleted, and 0755 at the end lets the folder be emptied again.
        writeSettingsBytes (file, nestedXml (50000));
        ::chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0555);

        {
            // Destroyed before the folder's mode is put back, so its save also meets the read-only
            // folder, and the last check covers that too.
            OrvPlus model (options, true);
            EXPECT_EQ (model.preferences().keptZoom(), std::nullopt);
            const auto unread = model.preferences().takeUnreadSettings();
            ASSERT_EQ (unread.size(), 1u);
            // An empty path says that the file was not moved, and the notice is worded to match.
            EXPECT_EQ (unread[0].keptAs, juce::File());
            EXPECT_TRUE (settingsfile::noticeText (unread).contains ("left as it is"));
        }

        ::chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0755);
        EXPECT_EQ (settingsBytesOf (file), nestedXml (50000)) << "neither read nor written over";
    }
   #endif
}
