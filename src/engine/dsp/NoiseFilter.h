#pragma once

// The first-order low-pass or high-pass of the noise oscillator, one per channel.
// Its coefficients change every sample with the modulated cut-off, so they are
// written into the filter's own coefficient object instead of a new one: nothing is
// allocated or released on the audio thread.

#include <juce_dsp/juce_dsp.h>

namespace ostrel
{

class NoiseFilter
{
public:
    NoiseFilter();

    /** First-order low-pass at the cut-off, held just below half the rate. */
    void setLowPass (double sampleRate, float cutoff) noexcept;
    /** First-order high-pass at the cut-off, held just below half the rate. */
    void setHighPass (double sampleRate, float cutoff) noexcept;

    float processSample (float input) noexcept { return filter.processSample (input); }

    void reset() noexcept { filter.reset(); }

private:
    juce::dsp::IIR::Filter<float> filter;
};

} // namespace ostrel
