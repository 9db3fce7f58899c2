/*
 * Turns the benchmark's command-line arguments into a BenchOptions. It starts from the defaults
 * and overrides one field for each recognised option. Flags stand alone, every other option takes
 * the next argument as its value, and numeric values are checked against the limits below. The
 * first unknown option, missing value or out-of-range number stops parsing, puts a message in the
 * error text and yields no options.
 */
#include "BenchOptions.h"

namespace ostrel::bench
{

namespace
{
constexpr int maximumRepetitions = 1000;
constexpr double minimumSeconds = 0.1;
constexpr double maximumSeconds = 3600.0;
constexpr int minimumMemoryVoices = 2;
constexpr int maximumMemoryVoices = 128; // the voice-count parameter's top

juce::File defaultBundle()
{
    // The build hands over a path that may run through "..": let the file system resolve it.
    return juce::File::getCurrentWorkingDirectory().getChildFile (OSTREL_BENCH_BUNDLE_PATH);
}
} // namespace

juce::String BenchOptions::usage()
{
    return "usage: ostrel-bench [--bundle Ostrel.vst3] [--peer synthv1] [--reps 5] [--seconds 20]\n"
           "                    [--memory-voices 64] [--list-heavy] [--editor-only | --no-editor]\n";
}

std::optional<BenchOptions> BenchOptions::parse (const juce::StringArray& arguments, juce::String& error)
{
    BenchOptions result;
    result.bundle = defaultBundle();

    for (int index = 0; index < arguments.size(); ++index)
    {
        const auto& option = arguments[index];

        if (option == "--list-heavy")
        {
            result.listHeavyPatch = true;
            continue;
        }

        // Each of these two flags sets both fields, so if both appear the later one wins:
        // "--editor-only --no-editor" leaves renders on and the editor off.
        if (option == "--editor-only" || option == "--no-editor")
        {
            result.measureRenders = option == "--no-editor";
            result.measureEditor = option == "--editor-only";
            continue;
        }

        // Only value-taking options get this far, so an unknown option in last place is reported
        // as needing a value rather than as unknown.
        if (index + 1 >= arguments.size())
        {
            error = "option " + option + " needs a value";
            return std::nullopt;
        }

        // The index moves past the value so the loop's increment lands on the next option; the
        // value is taken as it stands, even when it begins with "--".
        const auto value = arguments[++index];

        if (option == "--bundle")
        {
            result.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        }
        else if (option == "--peer")
        {
            result.peerName = value;
        }
        else if (option == "--reps")
        {
            result.repetitions = value.getIntValue();

            // The digit check turns away text such as "5x" or "-3", which getIntValue would still
            // read as a number; "0" passes the check and then fails the range.
            if (!value.containsOnly ("0123456789") || result.repetitions < 1
                || result.repetitions > maximumRepetitions)
            {
                error = "--reps wants a whole number from 1 to " + juce::String (maximumRepetitions);
                return std::nullopt;
            }
        }
        else if (option == "--seconds")
        {
            result.seconds = value.getDoubleValue();

            // Only digits and dots pass, so "1e2" is refused; "0.05" passes the characters but
            // falls below the 0.1 minimum.
            if (!value.containsOnly ("0123456789.") || result.seconds < minimumSeconds
                || result.seconds > maximumSeconds)
            {
                error = "--seconds wants a number from " + juce::String (minimumSeconds) + " to "
                        + juce::String (maximumSeconds);
                return std::nullopt;
            }
        }
        else if (option == "--memory-voices")
        {
            result.memoryVoices = value.getIntValue();

            if (!value.containsOnly ("0123456789") || result.memoryVoices < minimumMemoryVoices
                || result.memoryVoices > maximumMemoryVoices)
            {
                error = "--memory-voices wants a whole number from " + juce::String (minimumMemoryVoices)
                        + " to " + juce::String (maximumMemoryVoices);
                return std::nullopt;
            }
        }
        else
        {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }

    return result;
}

} // namespace ostrel::bench
