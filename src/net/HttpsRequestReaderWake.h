#pragma once

// Wakes a thread from a wait inside JUCE's HTTP client. On curl, JUCE waits for its sockets in
// select() with curl's own time-out, up to the whole connection time-out while a handshake is
// unanswered. WebInputStream::cancel() from another thread closes the sockets, but on Linux a
// socket closed by one thread does not end another thread's select() on it: the cancel would be
// seen only when that time-out runs out. A signal does end it (select() is never restarted after
// a signal handler), and JUCE then finds its stream cancelled and returns.
//
// The signal has a handler that does nothing and is sent only to a thread that watches a stream
// that was stopped. Other clients end their waits on cancel: there this does nothing.
namespace tarvik::readerwake
{
    // The calling thread, as wake() takes it.
    void* thisThread();

    // Interrupts a wait of that thread; nullptr does nothing.
    void wake (void* thread);
}
