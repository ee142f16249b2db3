// Cold start to the main window's first full paint, and resident memory once it shows, of the
// editor against a bare JUCE window app built from the same JUCE libraries (one window of the
// editor's size that paints a line of text in the editor's font). Each start is a new process;
// the two programs take turns.
//
// JUCE maps a window inside setVisible and paints it later, from its message loop: the map alone
// would leave out whatever a window does in its first paint. So two moments are timed: the X
// server's MapNotify of the program's first top-level window, and the first moment at which the
// program's drawing (X DAMAGE events on the root window, which report every drawing on the
// screen) has covered the whole window. At that moment the window's pixels are read, and read
// again a second later with the memory (VmRSS): a start whose window still changed after its
// "full paint" is counted and reported, since its figure would then stop short.
//
//   startup_benchmark [starts [EDITOR BARE_APP]]   (10 starts each by default; the programs of
//                                                 this build unless named; needs a display
//                                                 without a window manager: xvfb-run -a ...)

#include "BenchTiming.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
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

    constexpr double goalRatio = 1.15;

    struct Start
    {
        double mappedMs = -1;
        double paintedMs = -1;
        double rssMiB = -1;
        bool changedAfterPaint = false;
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

    double msBetween (Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::milli> (to - from).count();
    }

    struct Server
    {
        Display* display = nullptr;
        int damageEvent = 0;
        Damage damage = 0;
    };

    // The window's pixels, to see whether the window still changed after its full paint.
    std::vector<unsigned long> pixelsOf (Display* display, Window window, int width, int height)
    {
        std::vector<unsigned long> pixels;
        auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return pixels;

        pixels.reserve ((size_t) width * (size_t) height);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back (XGetPixel (image, x, y));

        XDestroyImage (image);
        return pixels;
    }

    // Waits for the map, then for drawing that covers the whole mapped window.
    bool watchFirstPaint (const Server& server, Clock::time_point begin, Clock::time_point deadline,
                          Start& result, Window& window, XRectangle& area)
    {
        auto* display = server.display;
        bool mapped = false;
        Region painted = XCreateRegion();

        while (Clock::now() < deadline)
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);

                if (! mapped && event.type == MapNotify && ! event.xmap.override_redirect)
                {
                    result.mappedMs = msBetween (begin, Clock::now());
                    mapped = true;
                    window = event.xmap.window;

                    // No window manager under Xvfb: the window is the root's child, at root coordinates.
                    XWindowAttributes attributes;
                    XGetWindowAttributes (display, window, &attributes);
                    area = { (short) attributes.x, (short) attributes.y,
                             (unsigned short) attributes.width, (unsigned short) attributes.height };
                }
                else if (mapped && event.type == server.damageEvent + XDamageNotify)
                {
                    // The events come in the server's order: drawing reported after the MapNotify is
                    // drawing into the mapped window (drawing elsewhere on the screen covers none of it).
                    auto rect = reinterpret_cast<XDamageNotifyEvent&> (event).area;
                    XUnionRectWithRegion (&rect, painted, painted);

                    if (XRectInRegion (painted, area.x, area.y, area.width, area.height) == RectangleIn)
                    {
                        result.paintedMs = msBetween (begin, Clock::now());
                        XDestroyRegion (painted);
                        return true;
                    }
                }
            }

            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }

        XDestroyRegion (painted);
        return false;
    }

    Start startOnce (const Server& server, const char* program)
    {
        auto* display = server.display;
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
        Window window = 0;
        XRectangle area {};

        if (watchFirstPaint (server, begin, begin + std::chrono::seconds (30), result, window, area))
        {
            const auto atPaint = pixelsOf (display, window, area.width, area.height);
            std::this_thread::sleep_for (std::chrono::seconds (1));
            result.rssMiB = residentMiB (pid);
            result.changedAfterPaint = atPaint != pixelsOf (display, window, area.width, area.height);
        }

        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
        return result;
    }

    struct Figures
    {
        std::vector<double> mapped, painted, rss;
        int changedAfterPaint = 0;
    };
}

int main (int argc, char** argv)
{
    const int starts = argc > 1 ? std::max (1, std::atoi (argv[1])) : 10;
    const char* editor = argc > 3 ? argv[2] : MAPORA_EDITOR_PATH;
    const char* bare = argc > 3 ? argv[3] : MAPORA_BARE_APP_PATH;
    Server server;
    server.display = XOpenDisplay (nullptr);

    if (server.display == nullptr)
    {
        std::fprintf (stderr, "startup_benchmark needs a display (xvfb-run -a ...)\n");
        return 2;
    }

    int damageError = 0;

    if (! XDamageQueryExtension (server.display, &server.damageEvent, &damageError))
    {
        std::fprintf (stderr, "startup_benchmark needs the X server's DAMAGE extension\n");
        return 2;
    }

    const auto root = DefaultRootWindow (server.display);
    XSelectInput (server.display, root, SubstructureNotifyMask);
    // The pointer off the windows: a button under it lights up once the window learns of it, a
    // change after the first paint that has nothing to do with start-up.
    XWarpPointer (server.display, None, root, 0, 0, 0, 0, 0, 0);
    server.damage = XDamageCreate (server.display, root, XDamageReportRawRectangles);

    // A private temporary folder of its own: the editor's instance hand-over file goes there, so
    // that no editor the user runs meanwhile takes part.
    char folder[] = "/tmp/mapora-startup-XXXXXX";
    if (mkdtemp (folder) != nullptr)
    {
        setenv ("TMPDIR", folder, 1);
        setenv ("XDG_RUNTIME_DIR", folder, 1);
    }

    Figures editorFigures, bareFigures;
    std::vector<double> pairRatios;

    // One start of each first, not counted: both programs' files are in the cache from then on.
    startOnce (server, editor);
    startOnce (server, bare);

    for (int i = 0; i < starts; ++i)
    {
        double pair[2] {};
        int side = 0;

        for (auto [program, figures] : { std::tuple { editor, &editorFigures }, std::tuple { bare, &bareFigures } })
        {
            const auto s = startOnce (server, program);

            if (s.paintedMs < 0)
            {
                std::fprintf (stderr, "%s %s\n", program, s.mappedMs < 0 ? "showed no window" : "never painted its whole window");
                return 1;
            }

            figures->mapped.push_back (s.mappedMs);
            figures->painted.push_back (s.paintedMs);
            figures->rss.push_back (s.rssMiB);
            figures->changedAfterPaint += s.changedAfterPaint ? 1 : 0;
            pair[side++] = s.paintedMs;
        }

        pairRatios.push_back (pair[0] / pair[1]);
    }

    XDamageDestroy (server.display, server.damage);
    XCloseDisplay (server.display);
    // A killed editor leaves its hand-over file behind.
    unlink ((std::string (folder) + "/zelvix-mapora.handover").c_str());
    rmdir (folder);

    const auto row = [] (const char* name, const Figures& f)
    {
        std::printf ("  %-9s %8.1f ms to its window mapped, %8.1f ms to its first full paint, %7.1f MiB resident\n",
                     name, median (f.mapped), median (f.painted), median (f.rss));
    };

    std::printf ("starts: %d each, alternated, medians\n", starts);
    row ("editor:", editorFigures);
    row ("bare app:", bareFigures);

    for (auto [name, figures] : { std::pair { "editor", &editorFigures }, std::pair { "bare app", &bareFigures } })
        if (figures->changedAfterPaint > 0)
            std::printf ("  note: the %s's window still changed after its first full paint in %d of %d starts\n",
                         name, figures->changedAfterPaint, starts);

    const auto [least, most] = std::minmax_element (pairRatios.begin(), pairRatios.end());
    std::printf ("to its window mapped: ratio %.2f\n", median (editorFigures.mapped) / median (bareFigures.mapped));
    std::printf ("start-up ratio to the first full paint %.2f (each start against the next: min %.2f, median %.2f, "
                 "max %.2f; goal at most %.2f), memory ratio %.2f (goal at most 1.5)\n",
                 median (editorFigures.painted) / median (bareFigures.painted), *least, median (pairRatios), *most,
                 goalRatio, median (editorFigures.rss) / median (bareFigures.rss));
    return 0;
}
