#pragma once

#include <juce_core/juce_core.h>

namespace ostrel::test
{

// Swallows the framework's log while in scope. Every state save and parse logs one
// assertion line per numeric attribute name, which would drown a test's own output.
class QuietLogger : public juce::Logger
{
public:
    QuietLogger()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    ~QuietLogger() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String&) override {}

private:
    juce::Logger* previous;
};

} // namespace ostrel::test
