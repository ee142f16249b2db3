#pragma once

// Runs the real `minisign` (Debian's package, installed by scripts/setup.sh) in a folder: the peer
// whose files this program must read and which must read this program's. The Windows test
// programs run under Wine, where the tool is not at hand; those cases run in the Linux build.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
    struct MinisignRun
    {
        int status = -1;
        juce::String out, err;
    };

    juce::String quotedForShell (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }

   #if ! JUCE_WINDOWS
    bool minisignInstalled()
    {
        juce::ChildProcess which;
        return which.start (juce::StringArray { "/bin/sh", "-c", "command -v minisign" })
               && which.readAllProcessOutput().trim().isNotEmpty();
    }
   #endif

    // `minisign ARGUMENTS` in `folder`, with `input` as its standard input (it reads passwords
    // from there when that is no terminal).
    MinisignRun runMinisign (const juce::StringArray& arguments, const juce::File& folder,
                             const juce::String& input = {})
    {
        const auto inputFile = folder.getNonexistentChildFile ("stdin", ".txt");
        const auto errFile = folder.getNonexistentChildFile ("stderr", ".txt");
        inputFile.replaceWithText (input);

        juce::String command = "cd " + quotedForShell (folder.getFullPathName()) + " && exec minisign";

        for (const auto& a : arguments)
            command << " " << quotedForShell (a);

        command << " <" << quotedForShell (inputFile.getFullPathName())
                << " 2>" << quotedForShell (errFile.getFullPathName());

        MinisignRun run;
        juce::ChildProcess process;

        if (process.start (juce::StringArray { "/bin/sh", "-c", command }, juce::ChildProcess::wantStdOut))
        {
            run.out = process.readAllProcessOutput();
            process.waitForProcessToFinish (120000);
            run.status = (int) process.getExitCode();
            run.err = errFile.loadFileAsString().trim();
        }

        inputFile.deleteFile();
        errFile.deleteFile();
        return run;
    }
}

// The tool is needed: without it a case fails, saying how to get it, rather than passing unseen.
#if JUCE_WINDOWS
 #define REQUIRE_MINISIGN() GTEST_SKIP() << "the minisign tool runs in the Linux build"
#else
 #define REQUIRE_MINISIGN() \
    do { \
        if (! minisignInstalled()) \
            FAIL() << "the minisign tool is not installed: scripts/setup.sh installs it (Debian package minisign)"; \
    } while (false)
#endif
