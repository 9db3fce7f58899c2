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

namespace ostrel
{

namespace
{
using S = ModulationSource;
using D = ModulationDestination;
constexpr size_t firstLfoSource = S::lfo1 - S::first;
constexpr std::array<int, Voice::numLfos> lfoDestinations{D::lfo1, D::lfo2, D::lfo3};
constexpr std::array<int, Voice::numEnvelopes> envelopeDestinations{D::envelope1, D::envelope2, D::envelope3};

// The end-of-sample wrap takes 2 pi off a phase above 2 pi and leaves the others alone. A stage that
// is switched off for the render call does not move its phases otherwise, so once none is above 2 pi
// the wrap does nothing for the whole call and can be left out.
bool isSettled (float phase) noexcept
{
    return !(phase > waveform::twoPi);
}

bool phasesSettled (const ToneOscillator& oscillator) noexcept
{
    for (int i = 0; i < ToneOscillator::maxUnisonVoices; ++i)
        if (!isSettled (oscillator.getUnisonPhase (i)))
            return false;
    return true;
}
} // namespace

void Voice::prepareBlock() noexcept
{
    const double sampleRate = getSampleRate();
    smoothers.startBlock (sampleRate);

    // The switches hold for the render call, as every other setting read here does.
    for (size_t s = 0; s < sourceSwitches.size(); ++s)
        blockPower.sources[s] = sourceSwitches[s]->get();
    matrix.readSlots (blockPower.sources);
    simpleSourcesInUse = false;
    for (int i = 0; i < numSimpleSources; ++i)
        simpleSourcesInUse = simpleSourcesInUse || matrix.isInUse (S::velocity + i);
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
    blockRouting = filterSettings.routeToFilter;
    filterSettings.sampleRate = sampleRate;
    filter.prepareBlock (filterSettings);

    for (auto& lfo : lfos)
        lfo.prepareBlock (unipolarAmplitudeIndex, matrix, sampleRate);
    for (auto& envelope : envelopes)
        envelope.prepareBlock (matrix);

    for (size_t n = 0; n < oscillators.size(); ++n)
        blockWraps.tones[n] = blockPower.tones[n] || !phasesSettled (oscillators[n]);
    for (size_t n = 0; n < lfos.size(); ++n)
        blockWraps.lfos[n] = blockPower.sources[firstLfoSource + n] || !isSettled (lfos[n].getPhase());

    prepareStageControls();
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

    if (canRenderInRuns())
    {
        renderRuns (output, startSample, numSamples);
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
    // Most patches assign none of these; a source that is off or assigned nowhere adds nothing.
    if (!simpleSourcesInUse)
        return;

    const float values[] = {velocity, aftertouch, controllerValues[0], controllerValues[1],
                            controllerValues[2]};
    for (int i = 0; i < (int) std::size (values); ++i)
        matrix.addSource (S::velocity + i, values[i]);
}

float Voice::processSources() noexcept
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
    for (size_t n = 0; n < lfos.size(); ++n)
    {
        // A switched-off LFO only clears its sums, as its own process () would.
        if (blockPower.sources[firstLfoSource + n])
            lfos[n].process (matrix, envelope1State, getSampleRate(), tempoSource->getBpm());
        else
            matrix.discard (lfoDestinations[n], D::lfoCount);
    }
    return amplitude;
}

void Voice::renderSample (const OutputChannels& output, int sampleIndex) noexcept
{
    const float amplitude = processSources();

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
    auto& oscillator = oscillators[(size_t) n];
    if (toneControlsSteady[(size_t) n])
        return oscillator.renderSteadySample (pitchBend);

    // Only the controls that move are taken and derived; the rest hold from the start of the call.
    toneControls[(size_t) n].takeMoving (smoothers, matrix,
                                         [&oscillator] (auto field, float value) noexcept
                                         { oscillator.setControl (field, value); });
    return oscillator.renderMovingSample (pitchBend);
}

void Voice::prepareStageControls() noexcept
{
    for (size_t n = 0; n < toneControls.size(); ++n)
    {
        toneControls[n].prepareBlock (smoothers, matrix);
        toneControlsSteady[n] = toneControls[n].isSteady();
        unsigned moving = 0u;
        toneControls[n].forEachMovingField ([&moving] (auto field) noexcept
                                            { moving |= ToneOscillator::controlBit (field); });
        oscillators[n].prepareControls (toneControls[n].getSteadyControls(), moving);

        auto& movingTone = movingTones[n];
        movingTone.count = 0;
        toneControls[n].forEachMovingField ([&movingTone] (auto field) noexcept
                                            { movingTone.fields[(size_t) movingTone.count++] = field; });
    }
    noiseControls.prepareBlock (smoothers, matrix);
    filterControls.prepareBlock (smoothers, matrix);
}

StereoSample Voice::renderNoise() noexcept
{
    return noiseOscillator.renderSample (noiseControls.next (smoothers, matrix));
}

StereoSample Voice::renderFilter (StereoSample filterInput) noexcept
{
    return filter.renderSample (filterInput, filterControls.next (smoothers, matrix));
}

bool Voice::finishSample() noexcept
{
    if (!finishSources())
    {
        endVoice();
        return false;
    }
    wrapTonePhases();
    return true;
}

bool Voice::finishSources() noexcept
{
    envelopes[0].finishRelease();
    if (envelopes[0].isIdle())
        return false;

    for (size_t n = 1; n < envelopes.size(); ++n)
        envelopes[n].finishRelease();

    for (auto& envelope : envelopes)
        envelope.snapGainDelta();

    for (size_t n = 0; n < lfos.size(); ++n)
        if (blockWraps.lfos[n])
            lfos[n].wrapPhase();

    const auto sampleRate = static_cast<float> (getSampleRate());
    for (auto& envelope : envelopes)
        envelope.advance (matrix, sampleRate);

    return true;
}

void Voice::wrapTonePhases() noexcept
{
    // The oscillators' phases and the sources' states are apart, so this order gives the same.
    for (size_t n = 0; n < oscillators.size(); ++n)
        if (blockWraps.tones[n])
            oscillators[n].wrapPhases();
}

void Voice::endVoice() noexcept
{
    clearCurrentNote();
    angularIncrement = 0.0f;
    for (auto& oscillator : oscillators)
        oscillator.resetPhases();
}

} // namespace ostrel
