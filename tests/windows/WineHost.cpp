#include "WineHost.h"

namespace ostrel::test
{

namespace
{
constexpr int timeoutMilliseconds = 180000;

// Wine leaves its server and services running after a program ends, holding on to whatever the program's
// output went to; the output goes to files, so that waiting for the program never waits for them.
juce::StringArray commandFor (const juce::StringArray& arguments, const juce::File& output,
                              const juce::File& errors)
{
    juce::StringArray command{"/bin/sh", "-c", "out=$1; err=$2; shift 2; exec \"$@\" > \"$out\" 2> \"$err\"",
                              "sh", output.getFullPathName(), errors.getFullPathName(), "env",
                              "WINEPREFIX=" + WineHost::prefix().getFullPathName(),
                              // No prompts to install Mono or Gecko, and no crash debugger that waits.
                              "WINEDLLOVERRIDES=mscoree,mshtml=;winedbg.exe=d", "WINEDEBUG=-all", "wine",
                              OSTREL_WINDOWS_HOST_PATH};
    command.addArray (arguments);
    return command;
}
} // namespace

juce::String WineRun::describe() const
{
    return (finished ? "exit code " + juce::String (exitCode) : juce::String ("timed out")) + "\nstdout:\n"
           + output + "\nstderr:\n" + errors;
}

juce::File WineHost::windowsModule()
{
    return juce::File (OSTREL_WINDOWS_BUNDLE_PATH).getChildFile ("Contents/x86_64-win/Ostrel.vst3");
}

juce::String WineHost::moduleArgument()
{
    return windowsPath (windowsModule());
}

WineRun WineHost::run (const juce::StringArray& arguments)
{
    const juce::TemporaryFile output (".out"), errors (".err");
    juce::ChildProcess process;
    WineRun result;

    if (!process.start (commandFor (arguments, output.getFile(), errors.getFile()), 0))
    {
        result.errors = "could not start wine";
        return result;
    }

    result.finished = process.waitForProcessToFinish (timeoutMilliseconds);

    if (!result.finished)
        process.kill();

    result.exitCode = result.finished ? (int) process.getExitCode() : -1;
    result.output = output.getFile().loadFileAsString();
    result.errors = errors.getFile().loadFileAsString();
    return result;
}

juce::String WineHost::windowsPath (const juce::File& file)
{
    return "Z:" + file.getFullPathName().replaceCharacter ('/', '\\');
}

juce::File WineHost::prefix()
{
    return juce::File (OSTREL_WINE_PREFIX);
}

} // namespace ostrel::test
