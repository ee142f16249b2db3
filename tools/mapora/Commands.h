#pragma once

#include "CommandLine.h"
#include "editor/session/FreshSession.h"
#include <iostream>

namespace mapora
{
    // Each command returns an ExitStatus; failures print their text on standard error.
    int runPorts (const CommandLine&);
    int runIdentify (const CommandLine&);
    int runShow (const CommandLine&);
    int runStream (const CommandLine&);
    int runSend (const CommandLine&);
    int runUpgrade (const CommandLine&);
    int runCatalogue (const CommandLine&);
    int runLists (const CommandLine&);
    int runEdit (const CommandLine&);
    int runPress (const CommandLine&);
    int runDiff (const CommandLine&);
    int runPaste (const CommandLine&);
    int runFill (const CommandLine&);
    int runRender (const CommandLine&);
    int runSheet (const CommandLine&);
    int runMonitor (const CommandLine&);
    int runLibrary (const CommandLine&);

    // The map a command names, loaded as the editor's Load File does (the last positional
    // argument), or with --protocol KEY the protocol's factory map chosen as the editor's
    // choosers do; a failure text for the user otherwise.
    juce::Result loadNamedMap (EditorSession&, const CommandLine&);

    // The command's usage line, "usage: " and its synopsis, as `mapora COMMAND --help` prints it.
    juce::String usageOf (const CommandLine&);

    void printOut (const juce::String& line);
    void printError (const juce::String& line);

    // How a command ends early: the text on standard error, and the status of a failed operation
    // or of a usage error.
    int fail (const juce::String& text);
    int refuse (const juce::String& text);
}
