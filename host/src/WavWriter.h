#pragma once

// Writes a rendered buffer as a PCM WAV file (24-bit by default), replacing any file already there.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace ostrel::host
{

class WavWriter
{
public:
    static constexpr int defaultBitsPerSample = 24;

    static bool write (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                       int bitsPerSample, juce::String& error);
};

} // namespace ostrel::host
