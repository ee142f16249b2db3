#pragma once

// What one action of the editor session changed, as the session announces it to the views that
// show it. Announced once, where the change happens, and synchronously: when the action returns,
// every view already shows it.
struct SessionChange
{
    enum Kind
    {
        controls = 1 << 0,    // assignments of single controls (a list choice, a paste, a reset)
        map = 1 << 1,         // the current map's content as a whole (a load, the tables' reset)
        protocol = 1 << 2,    // the current protocol, or the family chosen for it
        selection = 1 << 3,   // the selection state: the control the lists show, layer, bank, jog mode
        savedOrSent = 1 << 4, // a map saved, or sent to the device
        history = 1 << 5,     // a step undone or redone: map, protocol and selection put back
        port = 1 << 6         // the output port chosen to send to
    };

    int kinds = 0;

    bool has (int kind) const   { return (kinds & kind) != 0; }

    // Whether the change can alter what the selected control's lists show.
    bool reachesLists() const   { return has (controls | map | protocol | selection | history); }
};

// A view of the session: told of each change after it is made.
class SessionListener
{
public:
    virtual ~SessionListener() = default;
    virtual void sessionChanged (const SessionChange&) = 0;
};
