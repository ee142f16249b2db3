// Cold start to the main window being shown, and resident memory once it shows, of the editor
// against a bare JUCE window app built from the same JUCE libraries. Each start is a new process;
// the two programs take turns. "Shown" is the X server's MapNotify of the program's first
// top-level window; the memory is VmRSS one second later, after the first paint.
//
//   startup_benchmark [starts [EDITOR BARE_APP]]   (10 starts each by default; the programs of
//                                                 this build unless named; needs a display:
//                                                 xvfb-run -a ...)

#include "BenchTiming.h"
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
    using bench::Clock;
    using bench::median;

    struct Start
    {
        double ms = -1;
        double rssMiB = -1;
    };

    double residentMiB (pid_t pid)
    {
        std::ifstream status ("/proc/" + std::to_string (pid) + "/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return std::atof (line.c_str() + 6) / 1024.0;

        return -1;
    }

    bool mappedBy (Display* display, Clock::time_point deadline)
    {
        while (Clock::now() < deadline)
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);

                if (event.type == MapNotify && ! event.xmap.override_redirect)
                    return true;
            }

            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        return false;
    }

    Start startOnce (Display* display, const char* program)
    {
        XSync (display, True);   // drop events of earlier runs

        char* argv[] { const_cast<char*> (program), nullptr };
        pid_t pid = 0;
        const auto begin = Clock::now();

        // The programs' own output would only get in the way of the figures.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&quiet, 2, "/dev/null", O_WRONLY, 0);
        const auto spawned = posix_spawn (&pid, program, &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy (&quiet);

        if (spawned != 0)
        {
            std::fprintf (stderr, "cannot start %s\n", program);
            std::exit (1);
        }

        Start result;

        if (mappedBy (display, begin + std::chrono::seconds (30)))
        {
            result.ms = std::chrono::duration<double, std::milli> (Clock::now() - begin).count();
            std::this_thread::sleep_for (std::chrono::seconds (1));
            result.rssMiB = residentMiB (pid);
        }

        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
        return result;
    }

}

int main (int argc, char** argv)
{
    const int starts = argc > 1 ? std::max (1, std::atoi (argv[1])) : 10;
    const char* editor = argc > 3 ? argv[2] : MAPORA_EDITOR_PATH;
    const char* bare = argc > 3 ? argv[3] : MAPORA_BARE_APP_PATH;
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "startup_benchmark needs a display (xvfb-run -a ...)\n");
        return 2;
    }

    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);

    // A private temporary folder of its own: the editor's instance hand-over file goes there, so
    // that no editor the user runs meanwhile takes part.
    char folder[] = "/tmp/mapora-startup-XXXXXX";
    if (mkdtemp (folder) != nullptr)
    {
        setenv ("TMPDIR", folder, 1);
        setenv ("XDG_RUNTIME_DIR", folder, 1);
    }

    std::vector<double> editorMs, bareMs, editorRss, bareRss;

    // One start of each first, not counted: both programs' files are in the cache from then on.
    startOnce (display, editor);
    startOnce (display, bare);

    for (int i = 0; i < starts; ++i)
    {
        for (auto [program, ms, rss] : { std::tuple { editor, &editorMs, &editorRss },
                                         std::tuple { bare, &bareMs, &bareRss } })
        {
            const auto s = startOnce (display, program);

            if (s.ms < 0)
            {
                std::fprintf (stderr, "%s showed no window\n", program);
                return 1;
            }

            ms->push_back (s.ms);
            rss->push_back (s.rssMiB);
        }
    }

    XCloseDisplay (display);
    // A killed editor leaves its hand-over file behind.
    unlink ((std::string (folder) + "/zelvix-mapora.handover").c_str());
    rmdir (folder);

    const auto em = median (editorMs), bm = median (bareMs), er = median (editorRss), br = median (bareRss);
    std::printf ("starts: %d each, medians\n", starts);
    std::printf ("  editor:   %8.1f ms to its window, %7.1f MiB resident\n", em, er);
    std::printf ("  bare app: %8.1f ms to its window, %7.1f MiB resident\n", bm, br);
    std::printf ("start-up ratio %.2f (goal at most 1.3), memory ratio %.2f (goal at most 1.5)\n", em / bm, er / br);
    return 0;
}
