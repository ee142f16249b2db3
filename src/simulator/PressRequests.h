#pragma once

#include "SimulatedZelvix.h"
#include <juce_events/juce_events.h>
#include <functional>

namespace simulator
{
    // The simulated-device build's stand-in for a user's finger on the device: control ids
    // written to a file ("1,77" or one a line) are played on the simulated Zelvix, in order, and
    // the file is removed. It looks about five times a second. Only a regular file of the user's
    // own, of a few hundred bytes, is read (the file lies in the shared temporary folder).
    class PressRequests : private juce::Timer
    {
    public:
        static constexpr int lookIntervalMs = 200;

        // What a press that plays nothing says ("Simulated Zelvix: control 27 plays nothing: the
        // simulated device holds no map yet..."): a tester who writes a request must learn why
        // nothing came. By default it goes to standard error.
        using Report = std::function<void (const juce::String&)>;
        static void printToStandardError (const juce::String&);

        PressRequests (SimulatedZelvix&, const juce::File& requestFile, Report report = printToStandardError);
        ~PressRequests() override;

        // One look now; what the timer does.
        void look();

        // The control ids a request holds, the request removed. A file that is not a small
        // regular file of the user's own is left where it is and gives none.
        static juce::Array<int> takeRequest (const juce::File& requestFile);

    private:
        void timerCallback() override   { look(); }

        SimulatedZelvix& device;
        const juce::File file;
        const Report report;
    };
}
