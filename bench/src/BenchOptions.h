#pragma once

// The benchmark's few settings. The defaults are the measurement the figures in reports refer to; the
// options exist to point it at another bundle or peer and to shorten a smoke run.

#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel::bench
{

struct BenchOptions
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    juce::File bundle;
    juce::String peerName = "synthv1"; // a fragment of the peer's LV2 URI
    int repetitions = 5;
    double seconds = 20.0;
    int memoryVoices = 64;
    bool listHeavyPatch = false;
    bool measureRenders = true; // the side-by-side renders and the memory per voice
    bool measureEditor = true;

    static juce::String usage();

    /** The options, or nothing and an error text. An empty argument list gives the defaults. */
    static std::optional<BenchOptions> parse (const juce::StringArray& arguments, juce::String& error);
};

} // namespace ostrel::bench
