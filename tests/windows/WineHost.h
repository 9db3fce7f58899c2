#pragma once

// Runs the Windows build of our console host under Wine, as the Windows half of tests that compare the
// Windows module with the Linux one. Files are handed over by their path on the Z: drive, which Wine maps
// to the Linux root.

#include <juce_core/juce_core.h>

namespace ostrel::test
{

struct WineRun
{
    bool finished = false; // false when it ran out of time and was stopped
    int exitCode = -1;
    juce::String output;
    juce::String errors;

    bool succeeded() const noexcept { return finished && exitCode == 0; }
    juce::String describe() const;
};

class WineHost
{
public:
    /** The Windows module inside the Windows bundle, which a host on Windows is given. */
    static juce::File windowsModule();

    /** The Windows bundle's module as ostrel-host.exe is given it. */
    static juce::String moduleArgument();

    /** Runs ostrel-host.exe with these arguments and waits for it. */
    static WineRun run (const juce::StringArray& arguments);

    /** A Linux path as a program under Wine names it. */
    static juce::String windowsPath (const juce::File& file);

    /** The Wine prefix the tests run in; its system32 folder holds the system DLLs. */
    static juce::File prefix();
};

} // namespace ostrel::test
