// The voice's render for the common steady case: no modulation slot in use, the tone oscillators'
// smoothers at rest and no cross-modulation between them. Then the sources (envelopes, LFOs) and the
// tone oscillators do not feed each other within a sample, and each can run a piece of the block on
// its own: first the sources (which also find the sample where the voice ends), then each tone
// oscillator, then noise, filter and the sum into the output. Every value is computed by the same
// expressions, in the same order per sample, as the sample-by-sample render, so the output is the
// same bit for bit; the work only runs in tighter loops.

#include "Voice.h"
#include "processor/OstrelAudioProcessor.h"

#include <algorithm>
#include <emmintrin.h>

namespace ostrel
{

namespace
{
using S = ModulationSource;
constexpr size_t firstLfoSource = S::lfo1 - S::first;

static_assert (sizeof (StereoSample) == 2 * sizeof (float), "pairs are read as runs of floats");

// Adds (filtered + bypass) x amplitude of each sample of a run into the output channels. Four samples
// go at a time in SSE lanes, each lane doing the same operations as the one-sample form of the tail,
// so the result is the same bit for bit.
void addRunToOutput (float* const* channels, int numChannels, int firstSample, const StereoSample* filtered,
                     const StereoSample* bypasses, const float* amplitudes, int count) noexcept
{
    constexpr int lanes = 4;
    float* const left = numChannels > 0 ? channels[0] + firstSample : nullptr;
    float* const right = numChannels > 1 ? channels[1] + firstSample : nullptr;
    const auto* filteredValues = reinterpret_cast<const float*> (filtered);
    const auto* bypassValues = reinterpret_cast<const float*> (bypasses);

    int i = 0;
    if (left != nullptr)
    {
        for (; i + lanes <= count; i += lanes)
        {
            // Samples i and i + 1, then i + 2 and i + 3, as left, right, left, right.
            const __m128 first =
                _mm_add_ps (_mm_loadu_ps (filteredValues + 2 * i), _mm_loadu_ps (bypassValues + 2 * i));
            const __m128 second = _mm_add_ps (_mm_loadu_ps (filteredValues + 2 * i + lanes),
                                              _mm_loadu_ps (bypassValues + 2 * i + lanes));
            const __m128 gains = _mm_loadu_ps (amplitudes + i);
            const __m128 firstOut = _mm_mul_ps (first, _mm_unpacklo_ps (gains, gains));
            const __m128 secondOut = _mm_mul_ps (second, _mm_unpackhi_ps (gains, gains));

            const __m128 lefts = _mm_shuffle_ps (firstOut, secondOut, _MM_SHUFFLE (2, 0, 2, 0));
            _mm_storeu_ps (left + i, _mm_add_ps (_mm_loadu_ps (left + i), lefts));
            if (right != nullptr)
            {
                const __m128 rights = _mm_shuffle_ps (firstOut, secondOut, _MM_SHUFFLE (3, 1, 3, 1));
                _mm_storeu_ps (right + i, _mm_add_ps (_mm_loadu_ps (right + i), rights));
            }
        }
    }

    for (; i < count; ++i)
    {
        const float out[] = {(filtered[i].left + bypasses[i].left) * amplitudes[i],
                             (filtered[i].right + bypasses[i].right) * amplitudes[i]};
        for (int c = 0; c < numChannels; ++c)
            channels[c][firstSample + i] += out[c];
    }
}
} // namespace

bool Voice::canRenderSteadyRun() const noexcept
{
    if (!matrix.isQuiet())
        return false;

    for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
        if (blockPower.tones[n] && (!toneControlsSteady[n] || oscillators[n].isModulated()))
            return false;

    return true;
}

int Voice::advanceSteadySources (int numSamples, bool& ended) noexcept
{
    // What renderSample and finishSample do for the sources, sample by sample; with a quiet matrix
    // the simple sources add nothing and the switched-off LFOs clear nothing.
    const auto sampleRate = static_cast<float> (getSampleRate());
    const double renderRate = getSampleRate();
    const float tempo = OstrelAudioProcessor::getHostBpm();
    ended = false;

    // A switched-off modulation envelope only goes to Idle and clears sums that a quiet matrix holds at
    // 0; that is the same after one sample as after many, so it is done once for the run. Envelope 1
    // runs every sample, as its value is the amplitude. The stages that do run are listed once, so
    // that a sample visits only them.
    std::array<size_t, numEnvelopes - 1> modulationEnvelopes{};
    std::array<size_t, numEnvelopes - 1> offEnvelopes{};
    size_t numModulationEnvelopes = 0, numOffEnvelopes = 0;
    for (size_t n = 1; n < envelopes.size(); ++n)
    {
        if (envelopes[n].isOnForCall())
        {
            modulationEnvelopes[numModulationEnvelopes++] = n;
            continue;
        }
        envelopes[n].process (matrix);
        offEnvelopes[numOffEnvelopes++] = n;
    }

    std::array<size_t, numLfos> runningLfos{}, wrappingLfos{};
    size_t numRunningLfos = 0, numWrappingLfos = 0;
    for (size_t n = 0; n < lfos.size(); ++n)
    {
        if (blockPower.sources[firstLfoSource + n])
            runningLfos[numRunningLfos++] = n;
        if (blockWraps.lfos[n])
            wrappingLfos[numWrappingLfos++] = n;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        steadyAmplitudes[(size_t) i] = envelopes[0].process (matrix);
        for (size_t k = 0; k < numModulationEnvelopes; ++k)
            envelopes[modulationEnvelopes[k]].process (matrix);

        const auto envelope1State = envelopes[0].getState();
        for (size_t k = 0; k < numRunningLfos; ++k)
            lfos[runningLfos[k]].process (matrix, envelope1State, renderRate, tempo);

        envelopes[0].finishRelease();
        if (envelopes[0].isIdle())
        {
            // The voice ends after this sample, before anything else of the sample's end.
            ended = true;
            return i + 1;
        }

        for (size_t k = 0; k < numModulationEnvelopes; ++k)
            envelopes[modulationEnvelopes[k]].finishRelease();
        envelopes[0].snapGainDelta();
        for (size_t k = 0; k < numModulationEnvelopes; ++k)
            envelopes[modulationEnvelopes[k]].snapGainDelta();
        // Nothing else changes a switched-off envelope's gain difference, so its snap, which only
        // ever drops it, gives the same from the first sample on.
        if (i == 0)
            for (size_t k = 0; k < numOffEnvelopes; ++k)
                envelopes[offEnvelopes[k]].snapGainDelta();
        for (size_t k = 0; k < numWrappingLfos; ++k)
            lfos[wrappingLfos[k]].wrapPhase();
        envelopes[0].advance (matrix, sampleRate);
        for (size_t k = 0; k < numModulationEnvelopes; ++k)
            envelopes[modulationEnvelopes[k]].advance (matrix, sampleRate);
    }
    return numSamples;
}

void Voice::renderSteadyRun (const OutputChannels& output, int startSample, int numSamples) noexcept
{
    for (int runStart = 0; runStart < numSamples; runStart += steadyRunLength)
    {
        const int runLength = juce::jmin (steadyRunLength, numSamples - runStart);
        bool ended = false;
        const int rendered = advanceSteadySources (runLength, ended);

        // The routing's two sums, formed oscillator by oscillator instead of sample by sample: each
        // starts at 0 and takes the switched-on oscillators' pairs in oscillator order, noise last,
        // as the routing step adds them. A switched-off oscillator's pair is 0, which leaves a sum
        // that started at +0 as it is, so it is left out. The first oscillator of a sum adds its pair
        // to a 0 of its own instead of to a cleared sum, which gives the same; a sum that no
        // oscillator starts is cleared.
        bool filterInputsStarted = false, bypassesStarted = false;

        // Each oscillator's samples, with the phase wrap that ends every sample; at the voice's end
        // the phases are reset anyway, so wrapping after the last sample changes nothing.
        for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
        {
            auto& oscillator = oscillators[n];
            if (blockPower.tones[n])
            {
                auto& sums = blockRouting[n] ? steadyFilterInputs : steadyBypasses;
                auto& started = blockRouting[n] ? filterInputsStarted : bypassesStarted;
                const auto addInto = [&] (auto startOf)
                {
                    for (int i = 0; i < rendered; ++i)
                    {
                        sums[(size_t) i] =
                            startOf (sums[(size_t) i]) + oscillator.renderSteadySample (pitchBend);
                        oscillator.wrapPhases();
                    }
                };
                if (started)
                    addInto ([] (StereoSample sum) { return sum; });
                else
                    addInto ([] (StereoSample) { return StereoSample{}; });
                started = true;
                continue;
            }

            if (blockWraps.tones[n])
                for (int i = 0; i < rendered; ++i)
                    oscillator.wrapPhases();
        }
        if (!filterInputsStarted)
            std::fill (steadyFilterInputs.begin(), steadyFilterInputs.begin() + rendered, StereoSample{});
        if (!bypassesStarted)
            std::fill (steadyBypasses.begin(), steadyBypasses.begin() + rendered, StereoSample{});

        // The noise and the filter keep their own state and smoothers; they run here, in sample order,
        // leaving the filter's output in place of its input.
        if (blockPower.noise || blockPower.filter)
        {
            for (int i = 0; i < rendered; ++i)
            {
                auto& filterInput = steadyFilterInputs[(size_t) i];
                if (blockPower.noise)
                    (blockRouting[numToneOscillators] ? filterInput : steadyBypasses[(size_t) i]) +=
                        renderNoise();
                if (blockPower.filter)
                    filterInput = renderFilter (filterInput);
            }
        }

        addRunToOutput (output.channels.data(), output.count, startSample + runStart,
                        steadyFilterInputs.data(), steadyBypasses.data(), steadyAmplitudes.data(), rendered);

        if (ended)
        {
            endVoice();
            return;
        }
    }
}

} // namespace ostrel
