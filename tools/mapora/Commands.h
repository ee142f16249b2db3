#pragma once

#include "CommandLine.h"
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

    void printOut (const juce::String& line);
    void printError (const juce::String& line);
}
