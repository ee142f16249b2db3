/*
 * On Linux, opens a second X connection, asks it for structure events on the component's window
 * and has JUCE's event loop call back when that connection has something to read. A DestroyNotify
 * for the window then runs the callback, at most once. The component needs its peer before the
 * watch is built; without one nothing is watched.
 */
#include "NativeWindowWatch.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>

struct NativeWindowWatch::Connection
{
    Connection (::Window w, std::function<void()> d) : window (w), destroyed (std::move (d))
    {
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        // Each client chooses its own events on a window: this one asks only for structure
        // notices, which leaves JUCE's own selection untouched.
        XSelectInput (display, window, StructureNotifyMask);
        // Xlib only buffers the request; unflushed, it could stay unsent, since events are read
        // only once the descriptor becomes readable.
        XFlush (display);
        juce::LinuxEventLoop::registerFdCallback (ConnectionNumber (display), [this] (int) { readEvents(); });
    }

    ~Connection()
    {
        if (display == nullptr)
            return;

        // Unregistered before the display closes, so the loop does not poll a closed descriptor or
        // call into a destroyed object.
        juce::LinuxEventLoop::unregisterFdCallback (ConnectionNumber (display));
        XCloseDisplay (display);
    }

    void readEvents()
    {
        bool gone = false;

        // Drains the whole queue: events Xlib has already read into memory no longer make the
        // descriptor readable.
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            gone = gone || (event.type == DestroyNotify && event.xdestroywindow.window == window);
        }

        if (gone && ! told)
        {
            told = true;
            destroyed();
        }
    }

    ::Display* display = nullptr;
    ::Window window;
    std::function<void()> destroyed;
    bool told = false;
};

NativeWindowWatch::NativeWindowWatch (juce::Component& windowOnDesktop, std::function<void()> destroyed)
{
    if (auto* peer = windowOnDesktop.getPeer())
        connection = std::make_unique<Connection> ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle(),
                                                   std::move (destroyed));
}

bool NativeWindowWatch::isWatching() const
{
    return connection != nullptr && connection->display != nullptr;
}

#else

struct NativeWindowWatch::Connection {};

NativeWindowWatch::NativeWindowWatch (juce::Component&, std::function<void()>) {}

bool NativeWindowWatch::isWatching() const
{
    return false;
}

#endif

NativeWindowWatch::~NativeWindowWatch() = default;
