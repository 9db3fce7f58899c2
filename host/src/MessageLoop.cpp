#include "MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its event loop; with false it sleeps until an event arrives.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ostrel::host
{

namespace
{
constexpr int pollIntervalMilliseconds = 5;
}

void MessageLoop::runFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void MessageLoop::sleepAndDispatchFor (int milliseconds)
{
    // A timer wakes the loop at the end, and again after that should it come a little early.
    struct WakeUp final : juce::Timer
    {
        void timerCallback() override {}
    } wakeUp;

    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    wakeUp.startTimer (juce::jmax (1, milliseconds));

    while (juce::Time::getMillisecondCounter() < deadline)
        juce::dispatchNextMessageOnSystemQueue (false);
}

bool MessageLoop::runUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return condition();

        runFor (pollIntervalMilliseconds);
    }

    return true;
}

} // namespace ostrel::host
