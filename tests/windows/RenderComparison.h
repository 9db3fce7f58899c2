#pragma once

// Renders the same MIDI file through the Linux module here and through the Windows module under Wine, and
// measures how far the two outputs lie apart.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel::test
{

struct RenderPair
{
    juce::AudioBuffer<float> onLinux;
    juce::AudioBuffer<float> onWindows;
};

struct SampleDifference
{
    float largest = 0.0f;    // the largest absolute difference of two samples
    int differing = 0;       // samples, over both channels, that are not bit-identical
    int firstDiffering = -1; // the first such sample's position, -1 when there is none
};

class RenderComparison
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    /** Renders the file for the given length on both platforms, after restoring the state file if one is
        given; nothing when either side fails (the test has been failed then). */
    static std::optional<RenderPair> render (const juce::File& midiFile, double seconds,
                                             const juce::File& stateFile = {});

    static SampleDifference compare (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

    /** A 32-bit float WAV file read back as written. */
    static juce::AudioBuffer<float> readWav (const juce::File& file);
};

} // namespace ostrel::test
