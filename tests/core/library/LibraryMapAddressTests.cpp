// Where a library entry's map is fetched from: its file resolved against the catalogue's address
// as a relative reference is, never leaving the catalogue's scheme, host and port or its folder.
#include <gtest/gtest.h>
#include "library/LibrarySource.h"

using namespace tarvik;

namespace
{
    TEST (LibraryMapAddress, AnEntrysFileIsResolvedInTheCataloguesFolderOnItsOwnHost)
    {
        struct Case { const char* catalogue; const char* file; const char* map; };
        const Case cases[] {
            // No path at all: the root is the folder, and the file's first name is no host.
            { "https://127.0.0.1:48001", "localhost/ok/gm-drums.mapora", "https://127.0.0.1:48001/localhost/ok/gm-drums.mapora" },
            { "https://maps.example", "m.mapora", "https://maps.example/m.mapora" },
            { "https://maps.example/", "m.mapora", "https://maps.example/m.mapora" },
            { "https://maps.example/a/cat.xml", "m.mapora", "https://maps.example/a/m.mapora" },
            { "https://maps.example/a/cat.xml", "hui/m.mapora", "https://maps.example/a/hui/m.mapora" },
            { "https://maps.example/a/", "m.mapora", "https://maps.example/a/m.mapora" },
            { "https://maps.example/a", "m.mapora", "https://maps.example/m.mapora" },
            // A query or a fragment, slashes and all, is no part of the folder.
            { "https://maps.example/a/cat.xml?v=2", "m.mapora", "https://maps.example/a/m.mapora" },
            { "https://maps.example/a/cat.xml?dir=/b/c/&x=1", "m.mapora", "https://maps.example/a/m.mapora" },
            { "https://maps.example?dir=/b/", "m.mapora", "https://maps.example/m.mapora" },
            { "https://maps.example#/b/", "m.mapora", "https://maps.example/m.mapora" },
            { "https://maps.example/a/cat.xml#part/x", "m.mapora", "https://maps.example/a/m.mapora" },
            // The port and userinfo stay as written, so the host is the catalogue's own.
            { "https://maps.example:8443/cat.xml", "m.mapora", "https://maps.example:8443/m.mapora" },
            { "https://[::1]:48001", "m.mapora", "https://[::1]:48001/m.mapora" },
            { "https://user:secret@maps.example:8443/a/cat.xml", "m.mapora", "https://user:secret@maps.example:8443/a/m.mapora" },
            { "https://127.0.0.1:48001@localhost", "m.mapora", "https://127.0.0.1:48001@localhost/m.mapora" },
            // Dot parts of the catalogue's own path are taken away as the server takes them.
            { "https://maps.example/a/../b/cat.xml", "m.mapora", "https://maps.example/b/m.mapora" },
            { "https://maps.example/./a/cat.xml", "m.mapora", "https://maps.example/a/m.mapora" },
            { "https://maps.example/../cat.xml", "m.mapora", "https://maps.example/m.mapora" },
            { "HTTPS://Maps.Example/A/cat.xml", "v1..2.mapora", "HTTPS://Maps.Example/A/v1..2.mapora" },
        };

        for (const auto& c : cases)
        {
            LibraryEntry entry;
            entry.file = c.file;
            EXPECT_EQ (mapAddressOf ({ c.catalogue, {} }, entry).toString (true), juce::String (c.map))
                << c.catalogue << " + " << c.file;
        }
    }
}
