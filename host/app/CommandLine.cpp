/*
 * Turns the arguments after the program name into a CommandLine. The first two are the command and
 * the bundle; after them, options come as pairs of a name and a value, except for the lone flag
 * --phrase. Relative paths resolve against the working directory. A render is then checked for
 * required output, conflicting sources and value ranges, and it falls back to the built-in phrase
 * when no MIDI file was given. Every failure leaves its message in error and returns nothing.
 */
#include "CommandLine.h"

namespace ostrel::host
{

namespace
{
constexpr double minimumSampleRate = 8000.0;
constexpr double maximumSampleRate = 384000.0;
constexpr int maximumBlockSize = 8192;

// A relative path is resolved against the current working directory. An absolute path stays as
// given.
juce::File toFile (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

juce::String CommandLine::usage()
{
    return "usage:\n"
           "  ostrel-host info <bundle.vst3>\n"
           "  ostrel-host render <bundle.vst3> --out file.wav [--midi file.mid | --phrase]\n"
           "                     [--rate 48000] [--block 512] [--seconds N] [--set ID=VALUE ...]\n";
}

std::optional<CommandLine> CommandLine::parse (const juce::StringArray& arguments, juce::String& error)
{
    if (arguments.size() < 2)
    {
        error = "a command and a bundle are needed";
        return std::nullopt;
    }

    CommandLine result;
    result.command = arguments[0];
    result.bundle = toFile (arguments[1]);

    if (result.command != "info" && result.command != "render")
    {
        error = "unknown command \"" + result.command + "\"";
        return std::nullopt;
    }

    for (int index = 2; index < arguments.size(); ++index)
    {
        const auto& option = arguments[index];
        // An option in the last position has no value. --phrase is tested before this, because it
        // takes none.
        const auto hasValue = index + 1 < arguments.size();
        const auto value = hasValue ? arguments[index + 1] : juce::String();

        if (option == "--phrase")
        {
            result.usePhrase = true;
            continue;
        }

        if (!hasValue)
        {
            error = "option " + option + " needs a value";
            return std::nullopt;
        }

        // Steps past the value so that the loop resumes at the next option. For "--rate 44100
        // --phrase", index 2 reads 44100 from index 3, then moves on to 4.
        ++index;

        if (option == "--out")
            result.output = toFile (value);
        else if (option == "--midi")
            result.midiFile = toFile (value);
        else if (option == "--rate")
            result.sampleRate = value.getDoubleValue();
        else if (option == "--block")
            result.blockSize = value.getIntValue();
        else if (option == "--seconds")
            result.seconds = value.getDoubleValue();
        else if (option == "--set" && value.containsChar ('='))
            result.settings.set (value.upToFirstOccurrenceOf ("=", false, false).trim(),
                                 value.fromFirstOccurrenceOf ("=", false, false).trim());
        else
        {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }

    if (result.command == "render")
    {
        // Only the first failing check is reported, in this order.
        if (result.output == juce::File())
            error = "render needs --out file.wav";
        else if (result.usePhrase && result.midiFile != juce::File())
            error = "give either --midi or --phrase, not both";
        else if (result.sampleRate < minimumSampleRate || result.sampleRate > maximumSampleRate)
            error = "--rate must lie between 8000 and 384000";
        else if (result.blockSize < 1 || result.blockSize > maximumBlockSize)
            error = "--block must lie between 1 and 8192";
        else if (result.seconds.has_value() && !(*result.seconds > 0.0))
            error = "--seconds must be positive";

        if (error.isNotEmpty())
            return std::nullopt;

        // With neither --midi nor --phrase, the built-in phrase is used.
        if (result.midiFile == juce::File())
            result.usePhrase = true;
    }

    return result;
}

} // namespace ostrel::host
