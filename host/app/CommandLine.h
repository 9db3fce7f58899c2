#pragma once

// The console host's arguments: a command, a bundle and a few options, with the defaults a render wants.

#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel::host
{

struct CommandLine
{
    static constexpr double defaultSampleRate = 48000.0;
    static constexpr int defaultBlockSize = 512;

    juce::String command; // "info" or "render"
    juce::File bundle;
    juce::File output;
    juce::File midiFile;
    bool usePhrase = false;
    double sampleRate = defaultSampleRate;
    int blockSize = defaultBlockSize;
    std::optional<double> seconds;
    // Parameters set before the render, by ID, to a value in the parameter's own terms ("183=-6").
    juce::StringPairArray settings;

    /** Parses the arguments after the program name; nothing (and an error text) when they do not fit. */
    static std::optional<CommandLine> parse (const juce::StringArray& arguments, juce::String& error);

    static juce::String usage();
};

} // namespace ostrel::host
