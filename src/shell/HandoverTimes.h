#pragma once

// The single-instance handover's time limits, all in one place because they only work together:
// a launch that gets no answer starts a window of its own, so the running instance must have
// either answered or given the request up before the launch stops waiting, or two windows come up.
namespace handover
{
    // How long a launch tries to connect. On loopback a connect succeeds at once or is refused
    // (nothing listens any more): a second is plenty.
    constexpr int connectLimitMs = 1000;

    // How long a launch waits for the listener's proof that it is this user's editor, from the
    // start of its connect. The running editor proves itself on a thread of its own, whatever its
    // window is doing, and it serves every connection at once: a port that gives no proof within
    // this is no running editor's (or one that is stopped: JUCE's lock then tells the launch so).
    constexpr int proofLimitMs = 1500;

    // How long a launch waits for the running editor, from its request to the answer. A running
    // editor on a busy machine comes to the front well within it; a stuck one keeps the user
    // waiting no longer than this before the launch starts its own window.
    constexpr int answerLimitMs = 2000;

    // How long the running editor waits for each line of a connection: the hello after the
    // connect, the request after its proof. A launch writes each straight away; a peer that says
    // nothing is no launch, and is closed.
    constexpr int requestLimitMs = 1000;

    // How long the running editor waits for its message thread to take a request before giving it
    // up. Half a second below the launch's limit: a raise taken just before then still has time to
    // bring the window up and answer, and a request given up is never raised after the launch has
    // started its own window.
    constexpr int raiseLimitMs = 1500;

    // How often the running editor looks whether its port file is still there. A later editor (one
    // a launch started while this one did not answer) replaced it and, when it quit, removed its
    // own: this editor then puts its own back, so that launches find it again.
    constexpr int portFileCheckMs = 1000;

    // How long the listener's thread sleeps between looks at its connections while it serves
    // some and none has anything to say: how late past its limit a silent one is closed.
    constexpr int listenerPollMs = 50;

    // How long closing the listener waits for its thread, which at most finishes one look.
    constexpr int listenerStopLimitMs = 4000;

    static_assert (raiseLimitMs < answerLimitMs,
                   "the running editor gives a request up before the launch stops waiting for it");
    static_assert (connectLimitMs < proofLimitMs, "a launch that connects still has time to be given the proof");
    static_assert (listenerPollMs * 10 < requestLimitMs, "the listener looks at its connections well within their limits");
    static_assert (portFileCheckMs < listenerStopLimitMs, "closing the listener outlasts its longest look");
}
