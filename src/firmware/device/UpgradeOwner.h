#pragma once

#include <juce_core/juce_core.h>

namespace tarvik
{
    // Whoever runs an upload and shows how it goes: the wizard, the command-line tool, tests.
    // Called on the message thread only. Both calls do nothing unless overridden, so a caller
    // that shows nothing (a test, a benchmark, a fuzz target) needs no owner of its own.
    class UpgradeOwner
    {
    public:
        virtual ~UpgradeOwner() = default;

        virtual void setStatusText (const juce::String& /*text*/) {}

        // `done` of `total` units; the upload counts image bytes plus three command steps.
        virtual void setUploadProgress (juce::uint32 /*done*/, juce::uint32 /*total*/) {}
    };
}
