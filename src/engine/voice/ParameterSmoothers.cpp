/*
 * Feeds a fixed set of linear smoothers from bound float parameters. At each render call,
 * startBlock puts every smoother at its previous target with a ramp length derived from the sample
 * rate, then aims it at the parameter's current value. A cut-off is converted from Hz to a note
 * number before it is smoothed, and an unbound slot reads as 0.
 */
#include "ParameterSmoothers.h"

#include "engine/dsp/FastMath.h"

#include <cmath>

namespace ostrel
{

namespace
{
constexpr float semitonesPerOctave = 12.0f;
constexpr float referenceNote = 69.0f;
constexpr float inverseReferenceFrequency = 1.0f / 440.0f;
} // namespace

void ParameterSmoothers::bind (int index, const juce::AudioParameterFloat* parameter, bool cutoffAsNoteNumber)
{
    jassert (index >= 0 && index < numSmoothers);
    parameters[(size_t) index] = parameter;
    isCutoff[(size_t) index] = cutoffAsNoteNumber;
}

// 440 Hz gives 12 × log2 (1) + 69 = 69, and 880 Hz gives 12 × 1 + 69 = 81: one octave adds 12 to
// the note number.
float ParameterSmoothers::cutoffToNoteNumber (float frequency) noexcept
{
    return semitonesPerOctave * fastLog2 (frequency * inverseReferenceFrequency) + referenceNote;
}

float ParameterSmoothers::readTarget (int index) const noexcept
{
    const auto* parameter = parameters[(size_t) index];
    // An unbound slot aims at 0, so its smoother settles there.
    if (parameter == nullptr)
        return 0.0f;

    const float value = parameter->get();
    return isCutoff[(size_t) index] ? cutoffToNoteNumber (value) : value;
}

bool ParameterSmoothers::readParameters (ParameterValues& values) const noexcept
{
    // Every slot is written, even after a mismatch has made same false. The comparison uses raw
    // parameter values (Hz for the cut-offs), not the note numbers the smoothers hold.
    bool same = true;
    for (int i = 0; i < numSmoothers; ++i)
    {
        const auto* parameter = parameters[(size_t) i];
        const float value = parameter != nullptr ? parameter->get() : 0.0f;
        same = same && value == values[(size_t) i];
        values[(size_t) i] = value;
    }
    return same;
}

void ParameterSmoothers::snapToParameters() noexcept
{
    for (int i = 0; i < numSmoothers; ++i)
        smoothers[(size_t) i].setCurrentAndTargetValue (readTarget (i));
}

void ParameterSmoothers::startBlock (double sampleRate) noexcept
{
    // The ramp's length in samples, as the smoother would work it out from the rate and the time.
    const auto rampSteps = static_cast<int> (std::floor (rampSeconds * sampleRate));
    // Example: 0.02205 × 44100 = 972.405, which floors to 972 steps; at 88200 Hz the ramp is 1944
    // steps.
    for (int i = 0; i < numSmoothers; ++i)
    {
        auto& smoother = smoothers[(size_t) i];
        // reset with a step count also puts the smoother at its previous target, at rest, so the
        // new ramp starts from where the last one was headed.
        smoother.reset (rampSteps);
        smoother.setTargetValue (readTarget (i));
    }
}

} // namespace ostrel
