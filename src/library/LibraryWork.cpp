/*
 * Runs queued jobs one at a time on a background thread. A job does its slow part there and
 * returns a closure that makes the caller's callback, which is posted to the message thread. The
 * lock guards the queue, the running job's name and its progress, which callers may read while the
 * thread works.
 */
#include "LibraryWork.h"

namespace tarvik
{
    LibraryWork::LibraryWork() : juce::Thread ("Map library")
    {
        startThread();
    }

    LibraryWork::~LibraryWork()
    {
        *alive = false;
        // The exit flag is set before the wake-up, or the thread could find no job and wait again.
        // A running download is cancelled because stopThread waits here without a time limit.
        signalThreadShouldExit();
        cancel();
        jobAdded.signal();
        stopThread (-1);
    }

    void LibraryWork::readSource (const CatalogueAddress& catalogue, std::function<void (const LibrarySource&)> done)
    {
        add ({ "Reading " + catalogue.address, [catalogue, done] (DownloadProgress& download) -> std::function<void()>
        {
            auto source = readCatalogueSource (catalogue, download);
            return [source, done] { done (source); };
        } });
    }

    void LibraryWork::fetchMap (const LibrarySource& source, const LibraryEntry& entry,
                                std::function<void (const juce::Result&, const LibraryMap&)> done)
    {
        add ({ "Downloading " + entry.title, [source, entry, done] (DownloadProgress& download) -> std::function<void()>
        {
            LibraryMap map;
            const auto result = fetchLibraryMap (source, entry, map, download);
            return [result, map, done] { done (result, map); };
        } });
    }

    juce::String LibraryWork::activity() const
    {
        const juce::ScopedLock sl (lock);
        return running;
    }

    // Gives -1 when no job runs or the size is not known; 512 of 2048 bytes gives 0.25.
    double LibraryWork::fractionDone() const
    {
        const juce::ScopedLock sl (lock);

        if (progress == nullptr || progress->bytesExpected() <= 0)
            return -1.0;

        return juce::jlimit (0.0, 1.0, (double) progress->bytesReceived() / (double) progress->bytesExpected());
    }

    bool LibraryWork::isBusy() const
    {
        const juce::ScopedLock sl (lock);
        return running.isNotEmpty() || ! jobs.empty();
    }

    // Waiting jobs are dropped without their callbacks, while the running one still ends through
    // its own.
    void LibraryWork::cancel()
    {
        const juce::ScopedLock sl (lock);
        jobs.clear();

        if (progress != nullptr)
            progress->cancel();
    }

    void LibraryWork::add (Job job)
    {
        {
            const juce::ScopedLock sl (lock);
            jobs.push_back (std::move (job));
        }

        jobAdded.signal();
    }

    void LibraryWork::run()
    {
        while (! threadShouldExit())
        {
            Job job;
            auto jobProgress = std::make_shared<DownloadProgress>();

            {
                const juce::ScopedLock sl (lock);

                if (! jobs.empty())
                {
                    // Taking the job and setting its name and progress under one lock leaves no
                    // gap in which isBusy would miss it or cancel could not reach it.
                    job = std::move (jobs.front());
                    jobs.pop_front();
                    running = job.name;
                    progress = jobProgress;
                }
            }

            if (job.run == nullptr)
            {
                // A signal sent since the queue was checked is kept by the event, so this wait
                // then returns at once.
                jobAdded.wait (-1);
                continue;
            }

            auto deliver = job.run (*jobProgress);

            {
                const juce::ScopedLock sl (lock);
                // Cleared before delivery, so the callback no longer finds its own job running.
                running.clear();
                progress.reset();
            }

            // Delivered on the message thread, unless this has gone meanwhile.
            juce::MessageManager::callAsync ([deliver, flag = alive] { if (*flag) deliver(); });
        }
    }
}
