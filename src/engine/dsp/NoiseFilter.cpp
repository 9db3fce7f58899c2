#include "engine/dsp/NoiseFilter.h"

#include "engine/dsp/NyquistLimit.h"

namespace ostrel
{

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;
using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;
} // namespace

// The default coefficients are already first order, so the state never has to be
// resized when the real ones are written in.
NoiseFilter::NoiseFilter()
    : filter (new Coefficients (1.0f, 0.0f, 1.0f, 0.0f))
{
}

void NoiseFilter::setLowPass (double sampleRate, float cutoff) noexcept
{
    *filter.coefficients =
        ArrayCoefficients::makeFirstOrderLowPass (sampleRate, limitCutoffBelowNyquist (cutoff, sampleRate));
}

void NoiseFilter::setHighPass (double sampleRate, float cutoff) noexcept
{
    *filter.coefficients =
        ArrayCoefficients::makeFirstOrderHighPass (sampleRate, limitCutoffBelowNyquist (cutoff, sampleRate));
}

} // namespace ostrel
