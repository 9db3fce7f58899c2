#pragma once

// The hosted wrapper answers some calls later, on the message thread (latency and parameter updates
// arrive through restartComponent). A console host has no event loop running, so it turns the loop by
// hand while it waits for them.

#include <functional>

namespace ostrel::host
{

class MessageLoop
{
public:
    /** Dispatches messages for the given time. Call on the message thread. */
    static void runFor (int milliseconds);

    /** Dispatches messages for the given time as an application's event loop does, asleep until the next
        event arrives rather than looking every millisecond, so the thread's CPU time is the cost of what
        it dispatched. Call on the message thread. */
    static void sleepAndDispatchFor (int milliseconds);

    /** Dispatches messages until the condition holds or the time is up; returns the condition. */
    static bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds);
};

} // namespace ostrel::host
