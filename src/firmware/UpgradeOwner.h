#pragma once

#include <juce_core/juce_core.h>

namespace tarvik
{
    // Whoever runs an upload and shows how it goes: the wizard, the command-line tool, tests.
    // Called on the message thread only.
    class UpgradeOwner
    {
    public:
        virtual ~UpgradeOwner() = default;

        virtual void setStatusText (const juce::String& text) = 0;

        // `done` of `total` units; the upload counts image bytes plus three command steps.
        virtual void setUploadProgress (juce::uint32 done, juce::uint32 total) = 0;
    };
}
