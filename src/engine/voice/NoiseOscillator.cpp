#include "engine/voice/NoiseOscillator.h"

#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{
float clampUnit (float v) noexcept
{
    return clampWidened (v, 0.0, 1.0);
}
} // namespace

NoiseOscillator::NoiseOscillator() = default;

NoiseOscillator::NoiseOscillator (juce::int64 seed)
    : generator (seed)
{
}

void NoiseOscillator::prepareBlock (const BlockSettings& settings) noexcept
{
    if (settings.sampleRate != block.sampleRate)
        coefficientCutoff = -1.0f; // the coefficients depend on the rate

    block = settings;
    layout.setCount (block.unisonVoices);
}

float NoiseOscillator::cutoffFromNote (float note) noexcept
{
    return clampWidened (cutoffFromNoteNumber (note), minCutoff, maxCutoff);
}

StereoSample NoiseOscillator::renderSample (const Controls& controls) noexcept
{
    const float width = clampUnit (controls.width);
    const float pan = clampUnit (controls.pan);
    const float level = clampUnit (controls.level);
    const float leftLevel = level * (1.0f - pan);
    const float rightLevel = level * pan;

    // The noise type is fixed for the block. The unison values are drawn as one run first, then
    // mixed; an unknown type draws nothing and repeats the last value.
    const int count = layout.getCount();
    std::array<float, UnisonLayout::maxVoices> values;
    switch (block.noiseType)
    {
        case whiteNoise:
            generator.white (values.data(), count);
            break;
        case pinkNoise:
            generator.pink (values.data(), count);
            break;
        default:
            std::fill_n (values.begin(), count, output);
            break;
    }
    if (count > 0)
        output = values[(size_t) count - 1];

    const auto sum = mixUnison (values.data(), leftLevel, rightLevel, width);
    // Tested here, so that unfiltered noise costs no call.
    if (block.filterType != lowPass6 && block.filterType != highPass6)
        return sum;
    return filter (sum, controls.cutoffNote);
}

StereoSample NoiseOscillator::mixUnison (const float* values, float leftLevel, float rightLevel,
                                         float width) const noexcept
{
    // Each voice's share first, which vectorises, then the sums in voice order.
    const int count = layout.getCount();
    std::array<float, UnisonLayout::maxVoices> left, right;
    for (int i = 0; i < count; ++i)
    {
        left[(size_t) i] = values[i] * leftLevel * layout.leftGain (i, width);
        right[(size_t) i] = values[i] * rightLevel * layout.rightGain (i, width);
    }

    StereoSample sum;
    for (size_t i = 0; i < (size_t) count; ++i)
    {
        sum.left += left[i];
        sum.right += right[i];
    }
    return sum;
}

StereoSample NoiseOscillator::filter (StereoSample input, float cutoffNote) noexcept
{
    const float cutoff = cutoffFromNote (cutoffNote);

    if (block.filterType != coefficientType || cutoff != coefficientCutoff)
    {
        for (auto& f : noiseFilters)
        {
            if (block.filterType == lowPass6)
                f.setLowPass (block.sampleRate, cutoff);
            else
                f.setHighPass (block.sampleRate, cutoff);
        }

        coefficientType = block.filterType;
        coefficientCutoff = cutoff;
    }

    std::array<float, 2> channels{input.left, input.right};

    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        channels[c] = noiseFilters[c].processSample (channels[c]);

        // A non-finite value would stay in the filter's state for the voice's lifetime.
        if (!std::isfinite (channels[c]))
        {
            noiseFilters[c].reset();
            channels[c] = 0.0f;
        }
    }

    return {channels[0], channels[1]};
}

} // namespace ostrel
