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

   #if JUCE_WINDOWS
    // A path of the build machine (the Windows test programs run under Wine there) becomes one
    // that Windows understands: Wine shows the build machine's root as drive Z.
    juce::String nativeProgramPath (const juce::String& program)
    {
        return program.startsWithChar ('/') ? "Z:" + program.replaceCharacter ('/', '\\') : program;
    }

    juce::String commandQuoted (const juce::String& text)
    {
        return "\"" + text.replace ("\"", "\\\"") + "\"";
    }
   #else
    juce::String shellQuoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }
   #endif

    // Runs a program with the arguments in `folder`, standard error to a file so the two
    // streams stay apart: through the POSIX shell, or through cmd.exe on Windows.
    Run runProgramOnce (const juce::String& program, const juce::StringArray& arguments, const juce::File& folder)
    {
        // A name of this run's own, never one that an earlier run wrote and deleted: under Wine a
        // deleted file can outlast its deletion while a handle to it is being closed.
        const auto errFile = folder.getChildFile ("stderr-" + juce::Uuid().toString() + ".txt");
       #if JUCE_WINDOWS
        // Windows starts a process with no folder of its own choosing: the child inherits ours.
        const auto previousFolder = juce::File::getCurrentWorkingDirectory();
        folder.setAsCurrentWorkingDirectory();
        juce::String command = commandQuoted (nativeProgramPath (program));

        for (const auto& a : arguments)
            command << " " << commandQuoted (a);

        command = "cmd.exe /s /c \"" + command + " 2>" + commandQuoted (errFile.getFullPathName()) + "\"";
       #else
        juce::String command = "cd " + shellQuoted (folder.getFullPathName()) + " && exec "
                               + shellQuoted (program);

        for (const auto& a : arguments)
            command << " " << shellQuoted (a);

        command << " 2>" << shellQuoted (errFile.getFullPathName());
       #endif

        juce::ChildProcess process;
        Run run;

       #if JUCE_WINDOWS
        const bool started = process.start (command, juce::ChildProcess::wantStdOut);
        previousFolder.setAsCurrentWorkingDirectory();
       #else
        const bool started = process.start (juce::StringArray { "/bin/sh", "-c", command }, juce::ChildProcess::wantStdOut);
       #endif

        if (! started)
            return run;

        run.out = process.readAllProcessOutput();
       #if JUCE_WINDOWS
        // Text written to a Windows console stream ends its lines with CR LF.
        run.out = run.out.replace ("\r\n", "\n");
       #endif
        process.waitForProcessToFinish (120000);
        run.status = (int) process.getExitCode();
       #if JUCE_WINDOWS
        // Under Wine on a loaded machine, what a program wrote to a file can show there only a
        // moment after the program has ended: a program that failed says why, so its standard
        // error is waited for, within a limit.
        for (int waited = 0; run.status != 0 && errFile.getSize() == 0 && waited < 5000; waited += 20)
            juce::Thread::sleep (20);
       #endif
        // Debug builds of JUCE announce their version on standard error at start-up.
        juce::StringArray errLines;
        errLines.addLines (errFile.loadFileAsString());
        errLines.removeString ("JUCE v7.0.5");
        run.err = errLines.joinIntoString ("\n").trim();
        errFile.deleteFile();
        return run;
    }

    Run runProgram (const juce::String& program, const juce::StringArray& arguments, const juce::File& folder)
    {
        auto run = runProgramOnce (program, arguments, folder);
       #if JUCE_WINDOWS
        // On a loaded machine Wine now and then ends a program before any of its code has run,
        // having written nothing (the test runner starts its programs again for the same reason).
        // A command that fails always says why, so a failure without a word is started again,
        // twice at most.
        for (int again = 0; again < 2 && run.status != 0 && run.out.isEmpty() && run.err.isEmpty(); ++again)
            run = runProgramOnce (program, arguments, folder);
       #endif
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
