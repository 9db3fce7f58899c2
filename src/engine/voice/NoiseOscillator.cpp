#include "engine/voice/NoiseOscillator.h"

#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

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
    : waveforms (seed)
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
    const float cutoff = cutoffFromNote (controls.cutoffNote);
    const float width = clampUnit (controls.width);
    const float pan = clampUnit (controls.pan);
    const float level = clampUnit (controls.level);
    const float leftLevel = level * (1.0f - pan);
    const float rightLevel = level * pan;

    // The noise type is fixed for the block, so the type is chosen once per sample,
    // outside the unison loop. An unknown type draws nothing and repeats the last value.
    const auto sumUnison = [&] (auto draw) noexcept
    {
        StereoSample sum;
        for (int i = 0; i < layout.getCount(); ++i)
        {
            output = draw();
            layout.addVoice (sum, i, output, leftLevel, rightLevel, width);
        }
        return sum;
    };

    StereoSample sum;
    switch (block.noiseType)
    {
        case whiteNoise:
            sum = sumUnison ([this]() noexcept { return waveforms.whiteNoise(); });
            break;
        case pinkNoise:
            sum = sumUnison ([this]() noexcept { return waveforms.pinkNoise(); });
            break;
        default:
            sum = sumUnison ([this]() noexcept { return output; });
            break;
    }

    return filter (sum, cutoff);
}

StereoSample NoiseOscillator::filter (StereoSample input, float cutoff) noexcept
{
    if (block.filterType != lowPass6 && block.filterType != highPass6)
        return input;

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
