// The voice's render: once per call the smoothers take their new targets, the modulation slots are
// read and every stage gets the settings that hold for the call; then each sample runs its stages in
// a fixed order. The sources come first (velocity, aftertouch, controllers, envelopes, LFOs), so
// every later stage of the sample sees their contributions; a source that comes after its
// destination (an envelope or LFO modulating an envelope level or an LFO of the same or a higher
// number) reaches it one sample late. Each stage takes its own modulation sums at its place in the
// order, and a switched-off stage clears them unused.

#include "Voice.h"
#include "parameters/FilterParameters.h"
#include "parameters/GlideParameters.h"
#include "parameters/Oscillator4Parameters.h"
#include "parameters/VoicingParameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
using S = ModulationSource;
using D = ModulationDestination;
using C = SmoothedControl;

constexpr float percent = ModulationScale::unitRange;
constexpr float cutoffSemitonesPerUnit = ModulationScale::cutoffSemitones;
constexpr float driveDecibelsPerUnit = ModulationScale::driveDecibels;
constexpr float gainDecibelsPerUnit = ModulationScale::gainDecibels;
constexpr size_t firstLfoSource = S::lfo1 - S::first;
constexpr std::array<int, Voice::numLfos> lfoDestinations{D::lfo1, D::lfo2, D::lfo3};
} // namespace

void Voice::prepareBlock() noexcept
{
    const double sampleRate = getSampleRate();
    smoothers.startBlock (sampleRate);

    // The switches hold for the render call, as every other setting read here does.
    for (size_t s = 0; s < sourceSwitches.size(); ++s)
        blockPower.sources[s] = sourceSwitches[s]->get();
    matrix.readSlots (blockPower.sources);
    for (size_t n = 0; n < tones.size(); ++n)
        blockPower.tones[n] = tones[n].power->get();
    blockPower.noise = oscillator4Parameters->power->get();
    blockPower.filter = filterParameters->power->get();

    const float voicingTranspose = voicingParameters->transpose->get();
    const float detuneRange = voicingParameters->detuneRange->get();
    for (int n = 0; n < numToneOscillators; ++n)
    {
        const auto& tone = tones[(size_t) n];
        ToneOscillator::BlockSettings settings;
        settings.waveform = tone.waveform->getIndex();
        if (tone.waveshaperType != nullptr)
            settings.waveshaperType = tone.waveshaperType->getIndex();
        if (tone.modulatorType != nullptr)
        {
            const auto modulator = ToneOscillator::decodeModulatorType (n, tone.modulatorType->getIndex());
            settings.modulator = modulator.kind;
            if (modulator.kind != ToneOscillator::ModulatorKind::none
                && blockPower.tones[(size_t) modulator.sourceIndex])
                settings.modulationSource = &oscillators[(size_t) modulator.sourceIndex];
        }
        settings.unisonVoices = tone.voices->get();
        settings.glide = glideParameters->oscillatorToGlide[(size_t) n]->get();
        settings.voicingTranspose = voicingTranspose;
        settings.detuneRange = detuneRange;
        settings.sampleRate = sampleRate;
        oscillators[(size_t) n].prepareBlock (settings);
    }

    NoiseOscillator::BlockSettings noiseSettings;
    noiseSettings.noiseType = oscillator4Parameters->noiseType->getIndex();
    noiseSettings.filterType = oscillator4Parameters->filterType->getIndex();
    noiseSettings.unisonVoices = oscillator4Parameters->voices->get();
    noiseSettings.sampleRate = sampleRate;
    noiseOscillator.prepareBlock (noiseSettings);

    VoiceFilter::BlockSettings filterSettings;
    filterSettings.filterType = filterParameters->filterType->getIndex();
    filterSettings.backward = filterParameters->backward->get();
    filterSettings.keyFollow = filterParameters->keyFollow->get();
    for (size_t i = 0; i < filterSettings.routeToFilter.size(); ++i)
        filterSettings.routeToFilter[i] = filterParameters->oscillatorToFilter[i]->get();
    filterSettings.sampleRate = sampleRate;
    filter.prepareBlock (filterSettings);

    for (auto& lfo : lfos)
        lfo.prepareBlock (unipolarAmplitudeIndex);
    for (auto& envelope : envelopes)
        envelope.prepareBlock (matrix);

    prepareSteadyToneControls();
}

void Voice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // A free voice only keeps its smoothers' targets current, so that its next note ramps from the
    // same values as it would have; everything else of the block is read afresh when it sounds.
    if (angularIncrement == 0.0f)
    {
        smoothers.startBlock (getSampleRate());
        return;
    }

    prepareBlock();

    if (numSamples <= 0)
        return;

    OutputChannels output;
    output.count = juce::jmin (outputBuffer.getNumChannels(), numOutputChannels);
    for (int c = 0; c < output.count; ++c)
        output.channels[(size_t) c] = outputBuffer.getWritePointer (c);

    if (canRenderSteadyRun())
    {
        renderSteadyRun (output, startSample, numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        renderSample (output, startSample + i);
        if (!finishSample())
            return;
    }
}

void Voice::addSimpleSources() noexcept
{
    // No slot of a quiet matrix is assigned to any source.
    if (matrix.isQuiet())
        return;

    const float values[] = {velocity, aftertouch, controllerValues[0], controllerValues[1],
                            controllerValues[2]};
    for (int i = 0; i < (int) std::size (values); ++i)
        if (blockPower.sources[(size_t) i])
            matrix.addSource (S::velocity + i, values[i]);
}

void Voice::renderSample (const OutputChannels& output, int sampleIndex) noexcept
{
    addSimpleSources();

    float amplitude = 0.0f;
    for (size_t n = 0; n < envelopes.size(); ++n)
    {
        const float value = envelopes[n].process (matrix);
        if (n == 0)
            amplitude = value;
    }

    const auto envelope1State = envelopes[0].getState();
    const double sampleRate = getSampleRate();
    const float tempo = OstrelAudioProcessor::getHostBpm();
    for (size_t n = 0; n < lfos.size(); ++n)
    {
        // A switched-off LFO only clears its sums, as its own process () would.
        if (blockPower.sources[firstLfoSource + n])
            lfos[n].process (matrix, envelope1State, sampleRate, tempo);
        else
            matrix.discard (lfoDestinations[n], D::lfoCount);
    }

    // A switched-off stage only clears its sums and gives silence (the filter: its input). The
    // switches are tested here, so that an off stage costs no call.
    std::array<StereoSample, VoiceFilter::numRoutedOscillators> pairs;
    for (int n = 0; n < numToneOscillators; ++n)
    {
        if (blockPower.tones[(size_t) n])
            pairs[(size_t) n] = renderTone (n);
        else
            matrix.discard (tones[(size_t) n].firstDestination, tones[(size_t) n].numDestinations);
    }
    if (blockPower.noise)
        pairs[numToneOscillators] = renderNoise();
    else
        matrix.discard (D::oscillator4, D::noiseCount);

    const auto routed = filter.route (pairs);
    auto filtered = routed.filterInput;
    if (blockPower.filter)
        filtered = renderFilter (routed.filterInput);
    else
        matrix.discard (D::filter, D::filterCount);

    const float out[numOutputChannels] = {(filtered.left + routed.filterBypass.left) * amplitude,
                                          (filtered.right + routed.filterBypass.right) * amplitude};
    for (int c = 0; c < output.count; ++c)
        output.channels[(size_t) c][sampleIndex] += out[c];
}

StereoSample Voice::renderTone (int n) noexcept
{
    if (toneControlsSteady[(size_t) n])
        return oscillators[(size_t) n].renderSteadySample (pitchBend);

    const auto controls = toneControls (
        n, [this] (int smoother) { return smoothers.getNextValue (smoother); },
        [this] (int destination) { return matrix.take (destination); });
    return oscillators[(size_t) n].renderSample (controls, pitchBend);
}

template <typename Value, typename Sum>
ToneOscillator::Controls Voice::toneControls (int n, Value value, Sum sum) noexcept
{
    const auto& tone = tones[(size_t) n];
    const auto modulated = [&] (int smoother, int destination)
    { return value (smoother) + percent * sum (destination); };

    ToneOscillator::Controls controls;
    controls.transpose = value (C::transpose1 + n) + sum (tone.transpose);
    controls.phase = modulated (C::phase1 + n, tone.phase);
    if (tone.shape >= 0)
    {
        controls.shape = modulated (C::shape1 + n, tone.shape);
        controls.modulation = modulated (C::modulation1 + n, tone.modulation);
    }
    controls.width = modulated (C::width1 + n, tone.width);
    controls.detune = modulated (C::detune1 + n, tone.detune);
    controls.pan = modulated (C::pan1 + n, tone.pan);
    controls.level = modulated (C::level1 + n, tone.level);
    return controls;
}

void Voice::prepareSteadyToneControls() noexcept
{
    // A resting smoother gives its target every sample, and a quiet matrix 0 for every sum; the
    // controls are then computed once, by the same expressions, with those values.
    const bool quiet = matrix.isQuiet();
    for (int n = 0; n < numToneOscillators; ++n)
    {
        const auto& tone = tones[(size_t) n];
        const int smoothed[] = {C::transpose1 + n, C::phase1 + n, C::width1 + n,
                                C::detune1 + n,    C::pan1 + n,   C::level1 + n};
        bool steady = quiet;
        for (int index : smoothed)
            steady = steady && !smoothers.isSmoothing (index);
        if (tone.shape >= 0)
            steady = steady && !smoothers.isSmoothing (C::shape1 + n)
                     && !smoothers.isSmoothing (C::modulation1 + n);

        toneControlsSteady[(size_t) n] = steady;
        if (steady)
            oscillators[(size_t) n].prepareSteadyControls (toneControls (
                n, [this] (int smoother) { return smoothers.getTargetValue (smoother); },
                [] (int) { return 0.0f; }));
    }
}

StereoSample Voice::renderNoise() noexcept
{
    constexpr int noise = 3;
    NoiseOscillator::Controls controls;
    controls.cutoffNote = smoothers.getNextValue (C::noiseCutoff)
                          + cutoffSemitonesPerUnit * matrix.take (D::oscillator4 + D::noiseCutoff);
    controls.width =
        smoothers.getNextValue (C::width1 + noise) + percent * matrix.take (D::oscillator4 + D::noiseWidth);
    controls.pan =
        smoothers.getNextValue (C::pan1 + noise) + percent * matrix.take (D::oscillator4 + D::noisePan);
    controls.level =
        smoothers.getNextValue (C::level1 + noise) + percent * matrix.take (D::oscillator4 + D::noiseLevel);
    return noiseOscillator.renderSample (controls);
}

StereoSample Voice::renderFilter (StereoSample filterInput) noexcept
{
    VoiceFilter::Controls controls;
    controls.drive = smoothers.getNextValue (C::filterDrive)
                     + driveDecibelsPerUnit * matrix.take (D::filter + D::filterDrive);
    controls.cutoffNote = smoothers.getNextValue (C::filterCutoff)
                          + cutoffSemitonesPerUnit * matrix.take (D::filter + D::filterCutoff);
    controls.resonance =
        smoothers.getNextValue (C::filterResonance) + percent * matrix.take (D::filter + D::filterResonance);
    controls.gain = smoothers.getNextValue (C::filterGain)
                    + gainDecibelsPerUnit * matrix.take (D::filter + D::filterGain);
    controls.mix = smoothers.getNextValue (C::filterMix) + percent * matrix.take (D::filter + D::filterMix);
    return filter.renderSample (filterInput, controls);
}

bool Voice::finishSample() noexcept
{
    envelopes[0].finishRelease();
    if (envelopes[0].isIdle())
    {
        endVoice();
        return false;
    }

    for (size_t n = 1; n < envelopes.size(); ++n)
        envelopes[n].finishRelease();

    for (auto& envelope : envelopes)
        envelope.snapGainDelta();

    for (auto& oscillator : oscillators)
        oscillator.wrapPhases();
    for (auto& lfo : lfos)
        lfo.wrapPhase();

    const auto sampleRate = static_cast<float> (getSampleRate());
    for (auto& envelope : envelopes)
        envelope.advance (matrix, sampleRate);

    return true;
}

void Voice::endVoice() noexcept
{
    clearCurrentNote();
    angularIncrement = 0.0f;
    for (auto& oscillator : oscillators)
        oscillator.resetPhases();
}

} // namespace ostrel
