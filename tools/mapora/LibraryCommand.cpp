/*
 * Lists the maps of one or more library sources and fetches one of them by id to a file or to
 * standard output. runLibrary reads the action from the first positional word and passes the whole
 * line on, so each action checks its own words and options. For list and get the order is the
 * same: check the line, turn the source options into catalogues, read the sources, then use their
 * entries. Trouble found before the sources are read ends with usageError, later trouble with
 * operationFailed.
 */
#include "Commands.h"
#include "CommandArguments.h"
#include "LibrarySources.h"
#include "library/LibraryMaps.h"
#include "library/LibrarySearch.h"
#include "shell/LocalFiles.h"
#include <algorithm>
#include <cstdio>

#if JUCE_WINDOWS
 #include <fcntl.h>
 #include <io.h>
#endif

namespace mapora
{
// Defined in LibraryPublishCommand.cpp. It receives the line unchanged, so positional[0] is still
// "publish" and the map files begin at positional[1].
int runLibraryPublish (const CommandLine&);

namespace
{
    // Accepted by list and get alike, so usesOnly adds them to whatever an action allows for
    // itself.
    const std::set<juce::String> sourceOptions { "--catalogue", "--key" };

    // Whether the command line uses only these of the library's options.
    bool usesOnly (const CommandLine& line, std::set<juce::String> allowed)
    {
        // The set was taken by value, so adding to it here leaves the caller's set alone.
        allowed.insert (sourceOptions.begin(), sourceOptions.end());

        for (const auto& [option, value] : line.values)
            if (allowed.count (option) == 0)
                return false;

        // With no flags at all this holds too; a flag other than --help makes the action refuse
        // the line.
        return std::all_of (line.flags.begin(), line.flags.end(), [] (const auto& f) { return f == "--help"; });
    }

    bool anyFailed (const std::vector<tarvik::LibrarySource>& sources)
    {
        return std::any_of (sources.begin(), sources.end(), [] (const auto& s) { return s.failed(); });
    }

    int runList (const CommandLine& line)
    {
        // The single positional word is "list" itself, so a stray word after it is refused.
        if (line.positional.size() != 1 || ! usesOnly (line, { "--search" }))
            return refuse (usageOf (line));

        std::vector<tarvik::CatalogueAddress> catalogues;

        if (const auto named = librarySourcesOf (line, catalogues); named.failed())
            return refuse (named.getErrorMessage());

        const auto sources = readLibrarySources (catalogues);
        const auto rows = tarvik::libraryRows (sources);

        // The filter yields positions in `rows`, and a row in turn holds positions in `sources`
        // and in that source's entries. All three must therefore stay unchanged while the loop
        // runs. Without --search the filter gets an empty text.
        for (const auto index : tarvik::filterLibraryRows (rows, line.value ("--search").value_or (juce::String())))
        {
            const auto& source = sources[(size_t) rows[(size_t) index].source];
            const auto& entry = source.entries[(size_t) rows[(size_t) index].entry];
            // One line for each map with six fields separated by tabs: id, title, protocol key,
            // version, source name and trust text. Scripts can split on the tab, so a new field
            // belongs at the end.
            printOut (juce::StringArray (entry.id, entry.title, toKey (entry.protocol), entry.version,
                                          source.name(), source.trustText()).joinIntoString ("\t"));
        }

        // Rows of the sources that could be read are printed even when another source failed; the
        // status still tells that the list is incomplete.
        return anyFailed (sources) ? operationFailed : success;
    }

    juce::Result writeMap (const juce::String& output, const juce::MemoryBlock& map)
    {
        if (output == "-")
        {
           #if JUCE_WINDOWS
            _setmode (_fileno (stdout), _O_BINARY);   // the bytes exactly, no line ends rewritten
           #endif
            // fwrite may just fill the buffer, so the flush has to succeed as well before the map
            // counts as written. A failure is returned from here because it does not show in the
            // state of std::cout, which main checks at the end.
            const auto written = std::fwrite (map.getData(), 1, map.getSize(), stdout);
            return written == map.getSize() && std::fflush (stdout) == 0 ? juce::Result::ok()
                                                                          : juce::Result::fail ("Could not write the map");
        }

        const auto file = argumentFile (output);

        if (! replaceFileContents (file, map.getData(), map.getSize()))
            return juce::Result::fail ("Could not write " + file.getFullPathName());

        return juce::Result::ok();
    }

    // Why the map may not go to OUT: a folder, or a file that is not a regular one.
    juce::Result checkOutput (const juce::String& output)
    {
        if (output == "-")
            return juce::Result::ok();

        // A path where nothing exists yet passes both tests below, and so does an existing regular
        // file, whose contents writeMap then replaces.
        const auto file = argumentFile (output);

        if (file.isDirectory())
            return juce::Result::fail (file.getFullPathName() + " is a folder");

        if (pathExists (file) && ! isRegularFile (file))
            return juce::Result::fail (file.getFullPathName() + " is not a regular file");

        return juce::Result::ok();
    }

    int runGet (const CommandLine& line)
    {
        const auto output = line.value ("--output");

        if (line.positional.size() != 2 || ! output || ! usesOnly (line, { "--output" }))
            return refuse (usageOf (line));

        std::vector<tarvik::CatalogueAddress> catalogues;

        if (const auto named = librarySourcesOf (line, catalogues); named.failed())
            return refuse (named.getErrorMessage());

        // Checked before any source is read, so that an unusable OUT costs no download and counts
        // as a usage error.
        if (const auto checked = checkOutput (*output); checked.failed())
            return refuse (checked.getErrorMessage());

        const auto id = line.positional[1];

        // All sources are read before the first id is compared. They are searched in the order
        // given, so if two catalogues hold the same id, the first one supplies the map. A failed
        // fetch ends the command there and does not fall through to the next source.
        for (const auto& source : readLibrarySources (catalogues))
            for (const auto& entry : source.entries)
            {
                if (entry.id != id)
                    continue;

                tarvik::LibraryMap map;
                tarvik::DownloadProgress progress;

                if (const auto fetched = tarvik::fetchLibraryMap (source, entry, map, progress); fetched.failed())
                    return fail (source.name() + ": " + id + ": " + fetched.getErrorMessage());

                // Reached after a successful fetch, so a failed download leaves an existing OUT as
                // it was.
                const auto written = writeMap (*output, map.bytes);
                return written.wasOk() ? success : fail (written.getErrorMessage());
            }

        return fail (juce::String (tarvik::librarytext::notInLibrary) + ": " + id);
    }
}

int runLibrary (const CommandLine& line)
{
    // Without an action the text is empty, matches none of the three words and ends in the usage
    // line.
    const auto action = line.positional.isEmpty() ? juce::String() : line.positional[0];

    if (action == "list")      return runList (line);
    if (action == "get")       return runGet (line);
    if (action == "publish")   return runLibraryPublish (line);

    return refuse (usageOf (line));
}
}
