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

namespace ostrel
{

namespace
{
using S = ModulationSource;
constexpr size_t firstLfoSource = S::lfo1 - S::first;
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
        if (envelopes[n].isOn())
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
        // that started at +0 as it is, so it is left out.
        std::fill (steadyFilterInputs.begin(), steadyFilterInputs.begin() + rendered, StereoSample{});
        std::fill (steadyBypasses.begin(), steadyBypasses.begin() + rendered, StereoSample{});

        // Each oscillator's samples, with the phase wrap that ends every sample; at the voice's end
        // the phases are reset anyway, so wrapping after the last sample changes nothing.
        for (size_t n = 0; n < (size_t) numToneOscillators; ++n)
        {
            auto& oscillator = oscillators[n];
            if (blockPower.tones[n])
            {
                auto& sums = blockRouting[n] ? steadyFilterInputs : steadyBypasses;
                for (int i = 0; i < rendered; ++i)
                {
                    sums[(size_t) i] += oscillator.renderSteadySample (pitchBend);
                    oscillator.wrapPhases();
                }
                continue;
            }

            if (blockWraps.tones[n])
                for (int i = 0; i < rendered; ++i)
                    oscillator.wrapPhases();
        }

        for (int i = 0; i < rendered; ++i)
        {
            auto filterInput = steadyFilterInputs[(size_t) i];
            auto bypass = steadyBypasses[(size_t) i];

            // The noise and the filter keep their own state and smoothers; they run here, in sample order.
            if (blockPower.noise)
                (blockRouting[numToneOscillators] ? filterInput : bypass) += renderNoise();

            const auto filtered = blockPower.filter ? renderFilter (filterInput) : filterInput;
            const float amplitude = steadyAmplitudes[(size_t) i];
            const float out[numOutputChannels] = {(filtered.left + bypass.left) * amplitude,
                                                  (filtered.right + bypass.right) * amplitude};
            const int sampleIndex = startSample + runStart + i;
            for (int c = 0; c < output.count; ++c)
                output.channels[(size_t) c][sampleIndex] += out[c];
        }

        if (ended)
        {
            endVoice();
            return;
        }
    }
}

} // namespace ostrel
