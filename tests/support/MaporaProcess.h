#pragma once

// Runs the built `mapora` binary (MAPORA_CLI_PATH) as a user would: a process in a folder, its
// standard output, standard error and exit status.
#include <juce_core/juce_core.h>

namespace
{
    struct Run
    {
        int status = -1;
        juce::String out, err;
    };

    // Runs mapora with the arguments in `folder`, standard error to a file so the two streams
    // stay apart.
    juce::String shellQuoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }

    Run runProgram (const juce::String& program, const juce::StringArray& arguments, const juce::File& folder)
    {
        const auto errFile = folder.getNonexistentChildFile ("stderr", ".txt");
        juce::String command = "cd " + shellQuoted (folder.getFullPathName()) + " && exec "
                               + shellQuoted (program);

        for (const auto& a : arguments)
            command << " " << shellQuoted (a);

        command << " 2>" << shellQuoted (errFile.getFullPathName());

        juce::ChildProcess process;
        Run run;

        if (! process.start (juce::StringArray { "/bin/sh", "-c", command }, juce::ChildProcess::wantStdOut))
            return run;

        run.out = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        run.status = (int) process.getExitCode();
        // Debug builds of JUCE announce their version on standard error at start-up.
        juce::StringArray errLines;
        errLines.addLines (errFile.loadFileAsString());
        errLines.removeString ("JUCE v7.0.5");
        run.err = errLines.joinIntoString ("\n").trim();
        errFile.deleteFile();
        return run;
    }

    Run mapora (const juce::StringArray& arguments, const juce::File& folder)
    {
        return runProgram (MAPORA_CLI_PATH, arguments, folder);
    }

    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text.trimEnd());
        return lines;
    }
}
