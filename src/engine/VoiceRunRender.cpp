// The voice's render in runs. Within a sample the sources (envelopes, LFOs) and the stage controls
// they feed do not depend on any audio, and while no tone oscillator is phase or ring modulated by
// another, the oscillators do not depend on each other within a sample either. Then a chunk of the
// block can run stage by stage instead of sample by sample: first the sources, which also take every
// stage's controls of each sample and find the sample where the voice ends; then each tone oscillator
// over the whole chunk; then noise, filter and the sum into the output. Every value is computed by
// the same expressions, in the same order per sample, as the sample-by-sample render, so the output
// is the same bit for bit; the work only runs in tighter loops, in which the long chains of one
// sample's arithmetic (a filter's coefficients, the unison voices' pitches) overlap with the next.
//
// With no modulation slot in use and the tone oscillators' controls at rest, the sources take a
// shorter path of their own.

#include "Voice.h"

#include <algorithm>
#include <emmintrin.h>

namespace ostrel
{

namespace
{
using S = ModulationSource;
using D = ModulationDestination;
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

bool Voice::canRenderInRuns() const noexcept
{
    if (sampleBySampleOnly)
        return false;

    for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
        if (blockPower.tones[n] && oscillators[n].isModulated())
            return false;

    return true;
}

bool Voice::sourcesSteady() const noexcept
{
    if (!matrix.isQuiet())
        return false;

    for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
        if (blockPower.tones[n] && !toneControlsSteady[n])
            return false;

    return true;
}

void Voice::takeNoiseAndFilterControls (int i) noexcept
{
    if (blockPower.noise)
        runNoiseControls[(size_t) i] = noiseControls.next (smoothers, matrix);
    if (blockPower.filter)
        runFilterControls[(size_t) i] = filterControls.next (smoothers, matrix);
}

void Voice::recordMovingToneControls (int i) noexcept
{
    for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
    {
        if (!blockPower.tones[n])
        {
            matrix.discard (tones[n].firstDestination, tones[n].numDestinations);
            continue;
        }
        if (toneControlsSteady[n])
            continue;

        float* values = movingTones[n].values.data() + i * movingTones[n].count;
        toneControls[n].takeMoving (smoothers, matrix,
                                    [&values] (auto, float value) noexcept { *values++ = value; });
    }
}

int Voice::advanceModulatedSources (int numSamples, bool& ended) noexcept
{
    // What renderSample and finishSample do for the sources, sample by sample, with each stage's
    // controls taken where the stage would take them and kept for its own loop.
    ended = false;
    for (int i = 0; i < numSamples; ++i)
    {
        runAmplitudes[(size_t) i] = processSources();
        recordMovingToneControls (i);
        if (!blockPower.noise)
            matrix.discard (D::oscillator4, D::noiseCount);
        if (!blockPower.filter)
            matrix.discard (D::filter, D::filterCount);
        takeNoiseAndFilterControls (i);

        if (!finishSources())
        {
            ended = true;
            return i + 1;
        }
    }
    return numSamples;
}

int Voice::advanceSteadySources (int numSamples, bool& ended) noexcept
{
    // What renderSample and finishSample do for the sources, sample by sample; with a quiet matrix
    // the simple sources add nothing, the switched-off LFOs and stages clear nothing and the tone
    // oscillators take no controls.
    const auto sampleRate = static_cast<float> (getSampleRate());
    const double renderRate = getSampleRate();
    const float tempo = tempoSource->getBpm();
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
        runAmplitudes[(size_t) i] = envelopes[0].process (matrix);
        for (size_t k = 0; k < numModulationEnvelopes; ++k)
            envelopes[modulationEnvelopes[k]].process (matrix);

        const auto envelope1State = envelopes[0].getState();
        for (size_t k = 0; k < numRunningLfos; ++k)
            lfos[runningLfos[k]].process (matrix, envelope1State, renderRate, tempo);
        takeNoiseAndFilterControls (i);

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

void Voice::renderTonesOfRun (int count) noexcept
{
    // The routing's two sums, formed oscillator by oscillator instead of sample by sample: each
    // starts at 0 and takes the switched-on oscillators' pairs in oscillator order, noise last, as
    // the routing step adds them. A switched-off oscillator's pair is 0, which leaves a sum that
    // started at +0 as it is, so it is left out. The first oscillator of a sum adds its pair to a 0
    // of its own instead of to a cleared sum, which gives the same; a sum that no oscillator starts
    // is cleared.
    bool filterInputsStarted = false, bypassesStarted = false;

    // Each oscillator's samples, with the phase wrap that ends every sample; at the voice's end the
    // phases are reset anyway, so wrapping after the last sample changes nothing.
    for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
    {
        auto& oscillator = oscillators[n];
        if (!blockPower.tones[n])
        {
            if (blockWraps.tones[n])
                for (int i = 0; i < count; ++i)
                    oscillator.wrapPhases();
            continue;
        }

        auto& sums = blockRouting[n] ? runFilterInputs : runBypasses;
        auto& started = blockRouting[n] ? filterInputsStarted : bypassesStarted;
        const auto& moving = movingTones[n];
        const int numFields = toneControlsSteady[n] ? 0 : moving.count;
        oscillator.renderRun (moving.fields.data(), numFields, moving.values.data(), pitchBend, sums.data(),
                              started, count);
        started = true;
    }
    if (!filterInputsStarted)
        std::fill (runFilterInputs.begin(), runFilterInputs.begin() + count, StereoSample{});
    if (!bypassesStarted)
        std::fill (runBypasses.begin(), runBypasses.begin() + count, StereoSample{});
}

void Voice::renderNoiseAndFilterOfRun (int count) noexcept
{
    // The noise and the filter keep their own state; they run here, in sample order, leaving the
    // filter's output in place of its input.
    if (blockPower.noise)
    {
        auto& sums = blockRouting[numToneOscillators] ? runFilterInputs : runBypasses;
        noiseOscillator.renderRun (runNoiseControls.data(), sums.data(), count);
    }
    if (blockPower.filter)
        filter.renderRun (runFilterInputs.data(), runFilterControls.data(), count);
}

void Voice::renderRuns (const OutputChannels& output, int startSample, int numSamples) noexcept
{
    const bool steadySources = sourcesSteady();
    for (int runStart = 0; runStart < numSamples; runStart += runLength)
    {
        const int length = juce::jmin (runLength, numSamples - runStart);
        bool ended = false;
        const int rendered =
            steadySources ? advanceSteadySources (length, ended) : advanceModulatedSources (length, ended);

        renderTonesOfRun (rendered);
        renderNoiseAndFilterOfRun (rendered);
        addRunToOutput (output.channels.data(), output.count, startSample + runStart, runFilterInputs.data(),
                        runBypasses.data(), runAmplitudes.data(), rendered);

        if (ended)
        {
            endVoice();
            return;
        }
    }
}

} // namespace ostrel
