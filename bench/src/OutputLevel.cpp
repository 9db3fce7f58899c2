/*
 * Scans every sample of the first numChannels channels once, keeping the largest magnitude and the
 * sum of squares. It then turns both into dBFS, floored at silenceDecibels.
 */
#include "OutputLevel.h"

#include <cmath>

namespace ostrel::bench
{

namespace
{
double toDecibels (double gain)
{
    constexpr double decibelsPerDecade = 20.0;
    // 20·log10 of an amplitude: a peak of 0.5 gives about -6.02 dB, and any gain of 1e-10 or less,
    // zero included, reports the floor of -200.
    return gain > 0.0 ? juce::jmax (OutputLevel::silenceDecibels, decibelsPerDecade * std::log10 (gain))
                      : OutputLevel::silenceDecibels;
}
} // namespace

OutputLevel OutputLevel::measure (const juce::AudioBuffer<float>& audio, int numChannels)
{
    // Clamped, so asking for more channels than the buffer holds reads only the real ones.
    const auto channels = juce::jmin (numChannels, audio.getNumChannels());
    const auto samples = audio.getNumSamples();
    double peak = 0.0;
    double sumOfSquares = 0.0;

    for (int channel = 0; channel < channels; ++channel)
    {
        const auto* data = audio.getReadPointer (channel);

        for (int index = 0; index < samples; ++index)
        {
            const auto value = (double) data[index];
            peak = juce::jmax (peak, std::abs (value));
            sumOfSquares += value * value;
        }
    }

    const auto count = (double) channels * samples;
    // An empty buffer or zero channels gives a count of zero and reads as silence instead of
    // dividing by zero.
    const auto rms = count > 0.0 ? std::sqrt (sumOfSquares / count) : 0.0;
    return {toDecibels (peak), toDecibels (rms)};
}

} // namespace ostrel::bench
