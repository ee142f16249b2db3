/*
 * Publishes map files into a library folder, signing with a secret key when --sign names one. The
 * line is checked as a whole first, then copied into a request, the key is read, and publishMaps
 * does the work and reports the entries it made. A malformed line or a folder path that is
 * something else is a usage error; a key or publishing problem is a failed operation.
 */
#include "Commands.h"
#include "CommandArguments.h"
#include "LibrarySources.h"
#include "TerminalPassword.h"
#include "library/LibraryPublish.h"
#include "library/MinisignSignature.h"
#include "shell/LocalFiles.h"

namespace mapora
{
namespace
{
    const std::set<juce::String> publishOptions { "--folder", "--title", "--uses", "--author", "--description", "--sign" };

    // Needs "publish" and at least one map, hence two positional words, and --folder. Options that
    // may be repeated, which are kept apart in `repeated`, are refused outright.
    bool isPublishLine (const CommandLine& line)
    {
        if (line.positional.size() < 2 || ! line.value ("--folder") || ! line.repeated.empty())
            return false;

        for (const auto& [option, value] : line.values)
            if (publishOptions.count (option) == 0)
                return false;

        // A title and a description belong to one map.
        return line.positional.size() == 2 || ! (line.has ("--title") || line.has ("--description"));
    }

    // Fills `key` from the file at `path`; failures of the parser get the file's full path put in
    // front.
    juce::Result readSecretKey (const juce::String& path, tarvik::MinisignSecretKey& key)
    {
        juce::File file;
        juce::String text;

        if (const auto read = readKeyFile (path, file, text); read.failed())
            return read;

        // Captures `file` by reference, which readKeyFile has set by now, so the prompt can name
        // the key it asks about.
        const auto askPassword = [&file] { return readTerminalPassword (file.getFullPathName()); };

        if (const auto read = tarvik::readMinisignSecretKey (text, askPassword, key); read.failed())
            return juce::Result::fail (file.getFullPathName() + ": " + read.getErrorMessage());

        return juce::Result::ok();
    }
}

int runLibraryPublish (const CommandLine& line)
{
    if (! isPublishLine (line))
        return refuse (usageOf (line));

    tarvik::PublishRequest request;
    request.folder = argumentFile (*line.value ("--folder"));
    request.title = line.value ("--title").value_or (juce::String());
    request.description = line.value ("--description").value_or (juce::String());
    request.uses = line.value ("--uses").value_or (juce::String());
    request.author = line.value ("--author").value_or (juce::String());

    // Starts at 1 because positional[0] is the word "publish".
    for (int i = 1; i < line.positional.size(); ++i)
        request.maps.add (argumentFile (line.positional[i]));

    // A folder that does not exist yet passes; a path that exists as something else is refused.
    if (pathExists (request.folder) && ! request.folder.isDirectory())
        return refuse (request.folder.getFullPathName() + " is not a folder");

    // Declared outside the block below because the request keeps a pointer to it, which must stay
    // valid until publishMaps returns. Without --sign the pointer is not set here.
    tarvik::MinisignSecretKey key;

    if (const auto sign = line.value ("--sign"))
    {
        if (const auto read = readSecretKey (*sign, key); read.failed())
            return fail (read.getErrorMessage());

        request.signingKey = &key;
    }

    std::vector<tarvik::LibraryEntry> published;

    if (const auto done = tarvik::publishMaps (request, published); done.failed())
        return fail (done.getErrorMessage());

    // Tab-separated like the lines of `library list`, but ending with the full path of the entry's
    // file inside the folder.
    for (const auto& entry : published)
        printOut (juce::StringArray (entry.id, entry.title, toKey (entry.protocol), entry.version,
                                      request.folder.getChildFile (entry.file).getFullPathName()).joinIntoString ("\t"));

    return success;
}
}
