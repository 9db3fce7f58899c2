#pragma once

// Peak and RMS of a whole render, over all channels, in dBFS: the proof that a plug-in made sound at
// all, and a rough check that two plug-ins were compared at similar loudness.

#include <juce_audio_basics/juce_audio_basics.h>

namespace ostrel::bench
{

struct OutputLevel
{
    double peakDecibels = 0.0;
    double rmsDecibels = 0.0;

    static constexpr double silenceDecibels = -200.0; // reported for digital silence

    static OutputLevel measure (const juce::AudioBuffer<float>& audio, int numChannels);
};

} // namespace ostrel::bench
