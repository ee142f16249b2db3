#pragma once

#include "LibraryMaps.h"
#include <juce_events/juce_events.h>
#include <deque>
#include <functional>
#include <memory>

namespace tarvik
{
    // The library's downloads, off the message thread: one job at a time in the order asked, each
    // outcome handed to the message thread. The job running can be cancelled (the downloads stop
    // within a read); those waiting are dropped with it. Destroying this cancels and waits, and no
    // outcome arrives after it has gone.
    class LibraryWork : private juce::Thread
    {
    public:
        LibraryWork();
        ~LibraryWork() override;

        void readSource (const CatalogueAddress&, std::function<void (const LibrarySource&)> done);
        void fetchMap (const LibrarySource&, const LibraryEntry&,
                       std::function<void (const juce::Result&, const LibraryMap&)> done);

        // What is being done, for a progress bar: "Reading ADDRESS" or "Downloading TITLE"; empty
        // when nothing is.
        juce::String activity() const;
        // The share of the running download received, 0-1; -1 while its size is unknown.
        double fractionDone() const;
        bool isBusy() const;

        void cancel();

    private:
        struct Job
        {
            juce::String name;
            std::function<std::function<void()> (DownloadProgress&)> run;   // gives what to deliver
        };

        void add (Job);
        void run() override;

        mutable juce::CriticalSection lock;
        std::deque<Job> jobs;
        juce::String running;
        std::shared_ptr<DownloadProgress> progress;
        juce::WaitableEvent jobAdded;
        std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    };
}
