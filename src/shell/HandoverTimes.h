#pragma once

// The single-instance handover's time limits, all in one place because they only work together:
// a launch that gets no answer starts a window of its own, so the running instance must have
// either answered or given the request up before the launch stops waiting, or two windows come up.
namespace handover
{
    // How long a launch waits for the running editor, from its connect to the answer. A running
    // editor on a busy machine comes to the front well within it; a stopped or stuck one keeps
    // the user waiting no longer than this before the launch starts its own window.
    constexpr int answerLimitMs = 2000;

    // How long a launch tries to connect. On loopback a connect succeeds at once or is refused
    // (nothing listens any more): a second is plenty, and the answer's limit caps it as well.
    constexpr int connectLimitMs = 1000;

    // How long the running editor waits for the request after a launch has connected. A launch
    // writes its one line straight after connecting; a peer that says nothing is no launch.
    constexpr int requestLimitMs = 1000;

    // How long the running editor waits for its message thread to take a request before giving it
    // up. Half a second below the launch's limit: a raise taken just before then still has time to
    // bring the window up and answer, and a request given up is never raised after the launch has
    // started its own window.
    constexpr int raiseLimitMs = 1500;

    // How long closing the listener waits for its thread, which may be in the middle of one
    // request: reading it, then waiting for the message thread.
    constexpr int listenerStopLimitMs = 4000;

    static_assert (raiseLimitMs < answerLimitMs,
                   "the running editor gives a request up before the launch stops waiting for it");
    static_assert (connectLimitMs < answerLimitMs, "a launch that connects still has time to be answered");
    static_assert (requestLimitMs + raiseLimitMs < listenerStopLimitMs,
                   "closing the listener outlasts the longest request it may be answering");
}
