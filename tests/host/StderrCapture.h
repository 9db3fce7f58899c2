#pragma once

// What the process writes to its standard error while a capture lives. The module carries its own copy
// of the framework, whose assertion logging writes there ("JUCE Assertion failure in ..."), out of reach
// of the host's logger; a test counts the plug-in's assertions by capturing the stream at the level of
// the file descriptor, which both copies share. What was captured is passed on to the real stream at the
// end, so a failing run's log still shows it.

#include <juce_core/juce_core.h>

namespace ostrel::test
{

class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();

    /** Everything written since the capture began. */
    juce::String text() const;

    /** The framework's assertion lines among it, from either copy of the framework. */
    juce::StringArray assertionLines() const;

private:
    juce::TemporaryFile file;
    int savedDescriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (StderrCapture)
};

} // namespace ostrel::test
