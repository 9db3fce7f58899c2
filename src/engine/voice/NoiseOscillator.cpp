#include "engine/voice/NoiseOscillator.h"

#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel
{

namespace
{
// The bounds are exact floats, so this is clampWidened (v, 0, 1): a NaN goes to +0 (its bits cleared),
// and a -0 passes, as with a max that keeps its second operand unless the first is greater (and a
// min likewise).
float clampUnit (float v) noexcept
{
#if defined(__SSE2__)
    const __m128 x = _mm_set_ss (v);
    const __m128 ordered = _mm_and_ps (x, _mm_cmpord_ss (x, x));
    const __m128 atLeastZero = _mm_max_ss (_mm_setzero_ps(), ordered);
    return _mm_cvtss_f32 (_mm_min_ss (_mm_set_ss (1.0f), atLeastZero));
#else
    return clampWidened (v, 0.0, 1.0);
#endif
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
    // The unison values are drawn as one run first, then mixed.
    std::array<float, UnisonLayout::maxVoices> values;
    draw (values.data(), layout.getCount());
    return mixAndFilter (values.data(), controls);
}

void NoiseOscillator::renderRun (const Controls* controls, StereoSample* sums, int count) noexcept
{
    // The draws follow one another whether they are taken sample by sample or many at once.
    const int voices = layout.getCount();
    const int samplesPerDraw = std::max (1, maxRunValues / std::max (voices, 1));
    for (int start = 0; start < count; start += samplesPerDraw)
    {
        const int samples = std::min (samplesPerDraw, count - start);
        draw (runValues.data(), samples * voices);
        for (int i = 0; i < samples; ++i)
            sums[start + i] += mixAndFilter (runValues.data() + i * voices, controls[start + i]);
    }
}

void NoiseOscillator::draw (float* values, int count) noexcept
{
    // The noise type is fixed for the block; an unknown type draws nothing and repeats the last value.
    switch (block.noiseType)
    {
        case whiteNoise:
            generator.white (values, count);
            break;
        case pinkNoise:
            generator.pink (values, count);
            break;
        default:
            std::fill_n (values, count, output);
            break;
    }
}

StereoSample NoiseOscillator::mixAndFilter (const float* values, const Controls& controls) noexcept
{
    const float width = clampUnit (controls.width);
    const float pan = clampUnit (controls.pan);
    const float level = clampUnit (controls.level);
    const float leftLevel = level * (1.0f - pan);
    const float rightLevel = level * pan;

    const int count = layout.getCount();
    if (count > 0)
        output = values[count - 1];

    const auto sum = mixUnison (values, leftLevel, rightLevel, width);
    // Tested here, so that unfiltered noise costs no call.
    if (block.filterType != lowPass6 && block.filterType != highPass6)
        return sum;
    return filter (sum, controls.cutoffNote);
}

StereoSample NoiseOscillator::mixUnison (const float* values, float leftLevel, float rightLevel,
                                         float width) const noexcept
{
    const int count = layout.getCount();
#if defined(__SSE2__)
    // Four voices at a time, left and right side by side in the low two lanes of the sum, which
    // takes the voices' shares one by one in voice order.
    if (count % 4 == 0)
    {
        const __m128 one = _mm_set1_ps (1.0f);
        const __m128 widths = _mm_set1_ps (width);
        const __m128 leftLevels = _mm_set1_ps (leftLevel);
        const __m128 rightLevels = _mm_set1_ps (rightLevel);
        __m128 sum = _mm_setzero_ps();
        for (int i = 0; i < count; i += 4)
        {
            const __m128 v = _mm_loadu_ps (values + i);
            const __m128 leftGains =
                _mm_sub_ps (one, _mm_mul_ps (widths, _mm_loadu_ps (layout.getLeftWeights() + i)));
            const __m128 rightGains =
                _mm_sub_ps (one, _mm_mul_ps (widths, _mm_loadu_ps (layout.getRightWeights() + i)));
            const __m128 left = _mm_mul_ps (_mm_mul_ps (v, leftLevels), leftGains);
            const __m128 right = _mm_mul_ps (_mm_mul_ps (v, rightLevels), rightGains);
            const __m128 first = _mm_unpacklo_ps (left, right);  // voices i, i + 1
            const __m128 second = _mm_unpackhi_ps (left, right); // voices i + 2, i + 3
            sum = _mm_add_ps (sum, first);
            sum = _mm_add_ps (sum, _mm_movehl_ps (first, first));
            sum = _mm_add_ps (sum, second);
            sum = _mm_add_ps (sum, _mm_movehl_ps (second, second));
        }
        return {_mm_cvtss_f32 (sum), _mm_cvtss_f32 (_mm_shuffle_ps (sum, sum, _MM_SHUFFLE (1, 1, 1, 1)))};
    }
#endif

    // Each voice's share first, which vectorises, then the sums in voice order.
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
