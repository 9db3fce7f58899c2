#include "MessageLoop.h"

#include <juce_events/juce_events.h>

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
