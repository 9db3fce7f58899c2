/*
 * Renders one tone oscillator as a sum of unison voices, each advancing its own phase, with an
 * optional waveshaper and phase or ring modulation by another oscillator's latest output, and a
 * glide of each step size toward its target. prepareBlock takes the block's settings once and
 * picks the wave and shape functions; for unshaped, unmodulated multi-voice waves it also picks a
 * pass over lanes. startNote sets the increment the targets derive from. Controls are clamped into
 * derived, either all at once or only the moving bits, and then renderDerived or renderRun turns
 * them into stereo pairs. The glide state, the phases and the target cache carry across samples
 * and calls.
 */
#include "engine/voice/ToneOscillator.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/WaveformGenerator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ostrel
{

namespace
{
constexpr float twoPi = waveform::twoPi;
// Transposes are clamped to ±64 before they reach the targets.
constexpr float transposeLimit = 64.0f;
constexpr float secondsPerMillisecond = 0.001f;
constexpr int thirdOscillator = 2;
constexpr int numWaveforms = 4;
constexpr int numWaveshaperTypes = 6;
// Modulator choices 1 and 2 are phase modulation and 3 and 4 are ring modulation; any other choice
// decodes to a default Modulator.
constexpr int lastModulatorChoice = 4;
constexpr int firstRingModulatorChoice = 3;

// Both bounds are floats, so clamping the float gives the same bits as clamping it widened; a NaN
// goes to the lower bound, as there.
float clampFloat (float v, float lower, float upper) noexcept
{
    return !(v >= lower) ? lower : (upper < v ? upper : v);
}

float clampUnit (float v) noexcept
{
    return clampFloat (v, 0.0f, 1.0f);
}

float clampTranspose (float v) noexcept
{
    return clampFloat (v, -transposeLimit, transposeLimit);
}

// bipolar and unipolar are inverses (0.25 maps to -0.5 and back), so a shape that works on [-1, 1]
// hands back a phase on the [0, 1] scale.
float bipolar (float q) noexcept
{
    return 2.0f * q - 1.0f;
}

float unipolar (float y) noexcept
{
    return 0.5f * y + 0.5f;
}

// Its address marks an unshaped oscillator: prepareBlock, deriveControls and renderDerived compare
// shapeFunction against it.
float noShape (float q, const WaveshaperSettings&) noexcept
{
    return q;
}

float basicShape (float q, const WaveshaperSettings& s) noexcept
{
    return unipolar (bendShape (bipolar (q), s));
}

float synchronizeShape (float q, const WaveshaperSettings& s) noexcept
{
    return syncShape (q, s.syncFactor);
}

float flipPhase (float q, const WaveshaperSettings& s) noexcept
{
    return unipolar (flipShape (bipolar (q), s.bend));
}

// Indexed by waveshaper type, 0 "-" to 5 "Flip".
constexpr std::array<ToneOscillator::ShapeFunction, numWaveshaperTypes> shapeFunctions{
    &noShape, &basicShape, &synchronizeShape, &phaseDistortionShape, &stretchShape, &flipPhase};

// Indexed by waveform, 0 "Sine" to 3 "Square".
constexpr std::array<ToneOscillator::WaveFunction, numWaveforms> waveFunctions{
    &WaveformGenerator::sine, &WaveformGenerator::triangle, &WaveformGenerator::sawtooth,
    &WaveformGenerator::square};
// The controls in the order of their bits in a moving set.
using Controls = ToneOscillator::Controls;
// A field's position here is its bit: controlBit returns 1 << position, and the bit constants
// below follow the same order.
constexpr float Controls::*controlFields[] = {&Controls::transpose,  &Controls::phase, &Controls::shape,
                                              &Controls::modulation, &Controls::width, &Controls::detune,
                                              &Controls::pan,        &Controls::level};
constexpr unsigned transposeBit = 1u << 0;
constexpr unsigned phaseBit = 1u << 1;
constexpr unsigned shapeBit = 1u << 2;
constexpr unsigned modulationBit = 1u << 3;
constexpr unsigned widthBit = 1u << 4;
constexpr unsigned detuneBit = 1u << 5;
constexpr unsigned panBit = 1u << 6;
constexpr unsigned levelBit = 1u << 7;
// Eight fields give (1 << 8) - 1 = 255, with every control's bit set.
constexpr unsigned allControls = (1u << std::size (controlFields)) - 1u;
} // namespace

ToneOscillator::Modulator ToneOscillator::decodeModulatorType (int oscillatorIndex, int choiceIndex) noexcept
{
    // Only the shaped oscillators take a modulator, and the index test keeps 1 - oscillatorIndex
    // below at 0 or 1 for them.
    if (oscillatorIndex < 0 || oscillatorIndex >= numShapedOscillators || choiceIndex < 1
        || choiceIndex > lastModulatorChoice)
        return {};

    Modulator modulator;
    // Example: oscillator index 0 with choice 3 gives ring modulation from index 1; with choice 4
    // it gives ring modulation from index 2.
    modulator.kind = choiceIndex < firstRingModulatorChoice ? ModulatorKind::phase : ModulatorKind::ring;
    // Odd choices name the other of oscillators 1 and 2, even ones oscillator 3.
    modulator.sourceIndex = choiceIndex % 2 == 1 ? 1 - oscillatorIndex : thirdOscillator;
    return modulator;
}

ToneOscillator::ToneOscillator (int oscillatorIndex) noexcept
    : index (oscillatorIndex)
    , hasShaping (oscillatorIndex < numShapedOscillators)
{
    // Running prepareBlock on the default settings sets the wave, shape and lanes pointers before
    // the first real block arrives.
    prepareBlock (block);
}

void ToneOscillator::startNote (float newAngularIncrement, float newGlideTimeMs) noexcept
{
    angularIncrement = newAngularIncrement;
    glideTimeMs = newGlideTimeMs;
    updateGlideFactor();
    // The targets are built from the note's increment, so the cache in updateTargets is dropped
    // here.
    targetsCurrent = false;
}

void ToneOscillator::drawRandomPhaseOffsets (float randomPhase, int unisonVoices,
                                             std::mt19937& engine) noexcept
{
    // Offsets in [1 - r, 1): r = 0 gives exactly one cycle, which the phase wrap reads as none.
    const float halfSpan = randomPhase * 0.5f;
    // Example: r = 0.5 draws from [0.25, 0.75), and adding low = 0.25 gives offsets in [0.5, 1).
    const double low = 0.5 - halfSpan;
    std::uniform_real_distribution<float> distribution (static_cast<float> (low), halfSpan + 0.5f);

    // Clamped so that the writes stay inside the array; the offsets of voices beyond count keep
    // their old values.
    const int count = std::clamp (unisonVoices, 0, maxUnisonVoices);
    for (int i = 0; i < count; ++i)
        randomPhaseOffsets[(std::size_t) i] = static_cast<float> (distribution (engine) + low);
}

void ToneOscillator::prepareBlock (const BlockSettings& settings) noexcept
{
    block = settings;
    layout.setCount (block.unisonVoices);

    // An unknown waveform leaves wave null. The pointer path of sumUnison then keeps the previous
    // output for every voice instead of calling it.
    wave = block.waveform >= 0 && block.waveform < numWaveforms ? waveFunctions[(std::size_t) block.waveform]
                                                                : nullptr;

    const bool knownShaper = block.waveshaperType >= 0 && block.waveshaperType < numWaveshaperTypes;
    // Oscillators without shaping, and unknown shaper types, fall back to noShape.
    shapeFunction = hasShaping && knownShaper ? shapeFunctions[(std::size_t) block.waveshaperType] : &noShape;

    // Modulation needs both a shaped oscillator and a source; otherwise renderDerived sees none.
    if (!hasShaping || block.modulationSource == nullptr)
        block.modulator = ModulatorKind::none;

    // The glide factor depends on the rate, so it is only recomputed when the rate changes.
    if (block.sampleRate != sampleRate)
    {
        sampleRate = block.sampleRate;
        updateGlideFactor();
    }

    // The common case, an unshaped and unmodulated waveform of several unison voices, runs them
    // several at a time; a single one runs the scalar loop with its shape inlined.
    lanesPass = nullptr;
    if (shapeFunction == &noShape && block.modulator == ModulatorKind::none && layout.getCount() > 1
        && wave != nullptr)
    {
        // A non-null wave means block.waveform lies in 0..3, so this index stays in bounds.
        constexpr UnisonLanes::Wave waves[] = {UnisonLanes::Wave::sine, UnisonLanes::Wave::triangle,
                                               UnisonLanes::Wave::sawtooth, UnisonLanes::Wave::square};
        lanesPass = UnisonLanes::passFor (waves[(std::size_t) block.waveform]);
        runPass = UnisonLanes::runPassFor (waves[(std::size_t) block.waveform]);
    }
    targetPass = UnisonLanes::targetPass();
    targetRunPass = UnisonLanes::targetRunPass();

    // The lanes job points at this object's own arrays and at the layout's weights; they are
    // refreshed after setCount, because the count and the weights may have changed.
    lanesJob.phases = unisonPhases.data();
    lanesJob.targets = unisonTargets.data();
    lanesJob.phaseOffsets = randomPhaseOffsets.data();
    lanesJob.leftWeights = layout.getLeftWeights();
    lanesJob.rightWeights = layout.getRightWeights();
    lanesJob.count = layout.getCount();

    // The count and the voicing transpose may have moved.
    targetsCurrent = false;
}

void ToneOscillator::updateGlideFactor() noexcept
{
    if (glideTimeMs <= 0.0f || sampleRate <= 0.0)
    {
        glideFactor = 1.0f;
        return;
    }

    // One step covers 2 pi / (glide samples) of the way. For glide times shorter than
    // about 2 pi samples that fraction exceeds 1 and the glide would overshoot, and
    // beyond 2 diverge; a step is never more than the jump to the target.
    const float factor = twoPi / (glideTimeMs * secondsPerMillisecond * static_cast<float> (sampleRate));
    // Example: 10 ms at 44100 Hz gives 6.2832 / 441 ≈ 0.0142 of the way per step, while 0.1 ms
    // gives 6.2832 / 4.41 ≈ 1.42, which is clamped to 1. A factor of 1 makes the increment jump
    // straight to its target.
    glideFactor = std::isfinite (factor) ? std::min (factor, 1.0f) : 1.0f;
}

unsigned ToneOscillator::controlBit (float Controls::*field) noexcept
{
    // A linear search over the eight entries. A field that is not listed gives 0, which selects
    // nothing in deriveControls.
    for (unsigned i = 0; i < std::size (controlFields); ++i)
        if (controlFields[i] == field)
            return 1u << i;
    return 0u;
}

void ToneOscillator::deriveControls (unsigned which) noexcept
{
    const auto& c = controlValues;
    auto& d = derived;
    if ((which & transposeBit) != 0u)
        d.transpose = clampTranspose (c.transpose);
    if ((which & phaseBit) != 0u)
        d.startPhase = clampUnit (c.phase);
    if ((which & widthBit) != 0u)
        d.width = clampUnit (c.width);
    if ((which & detuneBit) != 0u)
        d.detune = clampUnit (c.detune);
    if ((which & panBit) != 0u)
        d.pan = clampUnit (c.pan);
    if ((which & levelBit) != 0u)
        d.level = clampUnit (c.level);

    // Shape and modulation build one settings object, rebuilt when either of them moves and only
    // when a shaper or a modulator reads it; otherwise d.shaping keeps its last value.
    if ((which & (shapeBit | modulationBit)) != 0u
        && (shapeFunction != &noShape || block.modulator != ModulatorKind::none))
        d.shaping = makeWaveshaperSettings (clampUnit (c.shape), clampUnit (c.modulation));
}

void ToneOscillator::derive (const Controls& newControls) noexcept
{
    controlValues = newControls;
    deriveControls (allControls);
}

void ToneOscillator::prepareControls (const Controls& steady, unsigned moving) noexcept
{
    // Every control is derived from the steady values, then the moving bits are recorded; those
    // fields must be set before each renderMovingSample.
    derive (steady);
    movingControls = moving;
}

StereoSample ToneOscillator::renderMovingSample (float pitchBendSemitones) noexcept
{
    // Only the moving bits are re-clamped; the steady ones keep what prepareControls derived.
    deriveControls (movingControls);
    return renderDerived (pitchBendSemitones);
}

StereoSample ToneOscillator::renderSample (const Controls& controls, float pitchBendSemitones) noexcept
{
    derive (controls);
    return renderDerived (pitchBendSemitones);
}

StereoSample ToneOscillator::renderSteadySample (float pitchBendSemitones) noexcept
{
    // Uses derived as it stands, so it is only right when no control moves in the call.
    return renderDerived (pitchBendSemitones);
}

StereoSample ToneOscillator::renderDerived (float pitchBendSemitones) noexcept
{
    const auto& d = derived;
    // The lanes path renders every voice in one pass; sumUnisonLanes then marks the phases as
    // wrapped.
    if (lanesPass != nullptr)
    {
        updateTargets (d.detune * block.detuneRange, d.transpose, pitchBendSemitones);
        return sumUnisonLanes (d.startPhase, d.width, d.level * (1.0f - d.pan), d.level * d.pan);
    }

    const int count = layout.getCount();
    // A layout with no voices gives silence, and no state changes.
    if (count < 1)
        return {};

    const bool phaseModulated = block.modulator == ModulatorKind::phase;
    const bool ringModulated = block.modulator == ModulatorKind::ring;
    // This is the source's latest output: whether that is this sample's value or the previous
    // one's depends on which oscillator rendered first.
    const float sourceValue = block.modulationSource != nullptr ? block.modulationSource->getOutput() : 0.0f;
    const auto& shaping = d.shaping;

    updateTargets (d.detune * block.detuneRange, d.transpose, pitchBendSemitones);

    UnisonPass pass;
    pass.gliding = block.glide && glideTimeMs > 0.0f;
    pass.startPhase = d.startPhase;
    // Example: level 0.8 at pan 0.25 gives left 0.8 × 0.75 = 0.6 and right 0.8 × 0.25 = 0.2; pan 0
    // is fully left.
    pass.leftLevel = d.level * (1.0f - d.pan);
    pass.rightLevel = d.level * d.pan;
    pass.width = d.width;
    pass.sourceValue = sourceValue;
    pass.phaseModulated = phaseModulated;
    pass.ringModulated = ringModulated;

    // A single unshaped, unmodulated unison voice runs the scalar loop with its wave inlined.
    if (shapeFunction == &noShape && block.modulator == ModulatorKind::none)
    {
        const auto unshaped = [] (float q, const WaveshaperSettings&) noexcept { return q; };
        // Each case instantiates sumUnison with a lambda, so the wave is inlined instead of being
        // called through the pointer. An unknown waveform falls through to the pointer call below,
        // where wave is null.
        switch (block.waveform)
        {
            case 0:
                return sumUnison (pass, shaping, unshaped,
                                  [] (float r) noexcept { return WaveformGenerator::sine (r); });
            case 1:
                return sumUnison (pass, shaping, unshaped,
                                  [] (float r) noexcept { return WaveformGenerator::triangle (r); });
            case 2:
                return sumUnison (pass, shaping, unshaped,
                                  [] (float r) noexcept { return WaveformGenerator::sawtooth (r); });
            case 3:
                return sumUnison (pass, shaping, unshaped,
                                  [] (float r) noexcept { return WaveformGenerator::square (r); });
            default:
                break;
        }
    }

    return sumUnison (pass, shaping, shapeFunction, wave);
}

void ToneOscillator::renderRun (float Controls::*const* fields, int numFields, const float* values,
                                float pitchBendSemitones, StereoSample* sums, bool addToSums,
                                int count) noexcept
{
    // The run over lanes is taken only when lanes apply and glide is off; every other case goes
    // through the loop below.
    if (lanesPass != nullptr && !(block.glide && glideTimeMs > 0.0f))
    {
        renderLanesRun (fields, numFields, values, pitchBendSemitones, sums, addToSums, count);
        return;
    }

    // Glide, shaped, modulated and single unison voices go sample by sample.
    for (int i = 0; i < count; ++i)
    {
        StereoSample pair;
        if (numFields == 0)
        {
            pair = renderSteadySample (pitchBendSemitones);
        }
        else
        {
            // The values are laid out row by row, numFields per sample: with two fields, sample 3
            // reads values[6] and values[7].
            const float* sampleValues = values + i * numFields;
            for (int k = 0; k < numFields; ++k)
                setControl (fields[k], sampleValues[k]);
            pair = renderMovingSample (pitchBendSemitones);
        }
        // addToSums chooses between adding into the existing pair and overwriting it.
        sums[i] = (addToSums ? sums[i] : StereoSample{}) + pair;
        wrapPhases();
    }
}

void ToneOscillator::renderLanesRun (float Controls::*const* fields, int numFields, const float* values,
                                     float pitchBendSemitones, StereoSample* sums, bool addToSums,
                                     int count) noexcept
{
    const int unisonCount = layout.getCount();
    constexpr int targetLanes = 8;
    // The stride rounds the count up to a multiple of 8: 5 voices take 8 places per sample and 12
    // take 16.
    const int stride = (unisonCount + targetLanes - 1) / targetLanes * targetLanes;
    const unsigned moving = numFields > 0 ? movingControls : 0u;
    // When transpose or detune moves, each sample gets its own row of targets in runTargets;
    // otherwise every sample reads the shared unisonTargets with a stride of 0.
    const bool pitchMoves = (moving & (transposeBit | detuneBit)) != 0u;
    const auto& d = derived;
    // Targets that hold are made once, as the first sample would make them.
    if (!pitchMoves)
        updateTargets (d.detune * block.detuneRange, d.transpose, pitchBendSemitones);

    std::array<float, runChunk> startPhases, widths, levels, pans, leftLevels, rightLevels, transposes,
        detuneSpans;
    alignas (32) std::array<float, runChunk * maxUnisonVoices> runTargets;
    // The places past the count feed only lanes that are masked out, but are read.
    if (pitchMoves)
        std::fill_n (runTargets.begin(), runChunk * stride, 0.0f);

    UnisonLanes::RunJob job;
    job.phases = unisonPhases.data();
    job.targets = pitchMoves ? runTargets.data() : unisonTargets.data();
    job.targetStride = pitchMoves ? stride : 0;
    job.phaseOffsets = randomPhaseOffsets.data();
    job.leftWeights = layout.getLeftWeights();
    job.rightWeights = layout.getRightWeights();
    job.count = unisonCount;
    job.startPhases = startPhases.data();
    job.widths = widths.data();
    job.leftLevels = leftLevels.data();
    job.rightLevels = rightLevels.data();
    // sharedSteady tells the pass that the start phase, width and both levels hold for the whole
    // run.
    job.sharedSteady = (moving & (phaseBit | widthBit | levelBit | panBit)) == 0u;

    UnisonLanes::PitchRun pitchRun;
    pitchRun.pitch.angularIncrement = angularIncrement;
    pitchRun.pitch.pitchBend = pitchBendSemitones;
    pitchRun.pitch.voicingTranspose = block.voicingTranspose;
    pitchRun.pitch.count = unisonCount;
    pitchRun.transposes = transposes.data();
    pitchRun.detuneSpans = detuneSpans.data();
    pitchRun.stride = stride;

    UnisonLanes::RunResult result;
    // The run goes in chunks of runChunk samples; the last chunk holds whatever is left.
    for (int first = 0; first < count; first += runChunk)
    {
        const int samples = std::min (runChunk, count - first);
        // The steady values, then the moving ones over them column by column, each made as
        // deriveControls makes it. Shape and modulation do not reach the lanes.
        std::fill_n (startPhases.begin(), samples, d.startPhase);
        std::fill_n (widths.begin(), samples, d.width);
        std::fill_n (levels.begin(), samples, d.level);
        std::fill_n (pans.begin(), samples, d.pan);
        std::fill_n (transposes.begin(), samples, d.transpose);
        std::fill_n (detuneSpans.begin(), samples, d.detune * block.detuneRange);
        const float* chunkValues = values + first * numFields;
        for (int k = 0; k < numFields; ++k)
        {
            const auto field = fields[k];
            const auto column = [&] (float* destination, auto derive)
            {
                for (int s = 0; s < samples; ++s)
                    destination[s] = derive (chunkValues[s * numFields + k]);
            };
            // A field only fills its column when its bit is moving; shape and modulation match no
            // branch and are skipped.
            if (field == &Controls::transpose && (moving & transposeBit) != 0u)
                column (transposes.data(), clampTranspose);
            else if (field == &Controls::phase && (moving & phaseBit) != 0u)
                column (startPhases.data(), clampUnit);
            else if (field == &Controls::width && (moving & widthBit) != 0u)
                column (widths.data(), clampUnit);
            else if (field == &Controls::detune && (moving & detuneBit) != 0u)
                column (detuneSpans.data(),
                        [range = block.detuneRange] (float v) { return clampUnit (v) * range; });
            else if (field == &Controls::pan && (moving & panBit) != 0u)
                column (pans.data(), clampUnit);
            else if (field == &Controls::level && (moving & levelBit) != 0u)
                column (levels.data(), clampUnit);
        }
        // The same left and right levels as renderDerived forms, computed per sample.
        for (int s = 0; s < samples; ++s)
        {
            leftLevels[(size_t) s] = levels[(size_t) s] * (1.0f - pans[(size_t) s]);
            rightLevels[(size_t) s] = levels[(size_t) s] * pans[(size_t) s];
        }

        if (pitchMoves)
        {
            pitchRun.samples = samples;
            targetRunPass (pitchRun, runTargets.data());
        }

        // The first voice steps by the target that the previous sample's last voice left.
        job.carriedTarget = glideTarget;
        job.samples = samples;
        job.sums = sums + first;
        job.addToSums = addToSums;
        result = runPass (job);

        // Without glide each unison voice steps by the previous one's target.
        const float* lastTargets = job.targets + (samples - 1) * job.targetStride;
        // The lanes run only with more than one voice, so count - 2 is a valid index. These are
        // the values the scalar chain would end with.
        glideIncrement = lastTargets[unisonCount - 2];
        glideTarget = lastTargets[unisonCount - 1];
    }

    if (count > 0)
    {
        // The controls as the last sample left them, for whatever renders next.
        if (moving != 0u)
        {
            // Re-applying the last sample's values leaves derived as the per-sample path would
            // have left it.
            const float* lastValues = values + (count - 1) * numFields;
            for (int k = 0; k < numFields; ++k)
                setControl (fields[k], lastValues[k]);
            deriveControls (moving);
        }
        output = result.lastValue;
        if (pitchMoves)
        {
            // The latest targets, as the per-sample render leaves them.
            const float* lastTargets = runTargets.data() + ((count - 1) % runChunk) * stride;
            std::copy_n (lastTargets, stride, unisonTargets.begin());
            pitchInputs.detuneSpan = detuneSpans[(size_t) ((count - 1) % runChunk)];
            pitchInputs.transpose = transposes[(size_t) ((count - 1) % runChunk)];
            pitchInputs.pitchBend = pitchBendSemitones;
            targetsCurrent = true;
        }
    }
    // Unlike the lanes path of sumUnisonLanes, a run leaves phasesWrapped false.
    phasesWrapped = false;
}

template <typename Shape, typename Wave>
StereoSample ToneOscillator::sumUnison (const UnisonPass& pass, const WaveshaperSettings& shaping,
                                        Shape shape, Wave waveFunction) noexcept
{
    StereoSample sum;
    const int count = layout.getCount();

    for (int i = 0; i < count; ++i)
    {
        // The glided increment follows the target that the previous unison voice (or the
        // last one of the previous sample) stored; all unison voices share it.
        glideIncrement =
            pass.gliding ? glideIncrement + (glideTarget - glideIncrement) * glideFactor : glideTarget;

        glideTarget = unisonTargets[(std::size_t) i];

        auto& unisonPhase = unisonPhases[(std::size_t) i];
        unisonPhase += glideIncrement;

        // Example: start 0.25, a phase of π (half a cycle) and an offset of 0.9 give 1.65, which
        // is reduced to 0.65 below.
        float q =
            pass.startPhase + unisonPhase * waveform::inverseTwoPi + randomPhaseOffsets[(std::size_t) i];
        // For q above 1 this is exactly fmod (q, 1), without the library call. q usually lies
        // below 2 (a phase under one cycle plus an offset of at most one), where the floor is 1.
        if (q > 1.0f)
            q -= q < 2.0f ? 1.0f : std::floor (q);

        q = shape (q, shaping);

        if (pass.phaseModulated)
            q = phaseModulate (q, shaping.modulationDepth, pass.sourceValue);

        // A shape or phase modulation can hand back q above 1, so the angle is wrapped again.
        float radians = q * twoPi;
        if (radians > twoPi)
            radians = std::fmod (radians, twoPi);

        if constexpr (std::is_pointer_v<Wave>)
        {
            // Only the pointer version can be null; on null the previous output is reused for this
            // voice.
            if (waveFunction != nullptr)
                output = waveFunction (radians);
        }
        else
        {
            output = waveFunction (radians);
        }

        if (pass.ringModulated)
            output = ringModulate (output, shaping.modulation, pass.sourceValue);

        // Every voice is added, including one whose output was carried over.
        layout.addVoice (sum, i, output, pass.leftLevel, pass.rightLevel, pass.width);
    }

    return sum;
}

const float* ToneOscillator::computeGlidedIncrements() noexcept
{
    // Each unison voice steps by the glided increment that follows the target the previous
    // unison voice (or the last one of the previous sample) stored.
    for (int i = 0; i < layout.getCount(); ++i)
    {
        glideIncrement = glideIncrement + (glideTarget - glideIncrement) * glideFactor;
        glideTarget = unisonTargets[(std::size_t) i];
        glidedIncrements[(std::size_t) i] = glideIncrement;
    }
    return glidedIncrements.data();
}

StereoSample ToneOscillator::sumUnisonLanes (float startPhase, float width, float leftLevel,
                                             float rightLevel) noexcept
{
    const bool gliding = block.glide && glideTimeMs > 0.0f;
    // The first voice steps by the target that the previous sample's last voice left.
    lanesJob.carriedTarget = glideTarget;
    lanesJob.glidedIncrements = gliding ? computeGlidedIncrements() : nullptr;
    lanesJob.startPhase = startPhase;
    lanesJob.width = width;
    lanesJob.leftLevel = leftLevel;
    lanesJob.rightLevel = rightLevel;

    const auto result = lanesPass (lanesJob);
    output = result.lastValue;
    phasesWrapped = true;
    if (!gliding)
    {
        // Without glide each unison voice steps by the previous one's target.
        const int count = lanesJob.count;
        // With more than one voice on this path, these are the values the scalar chain ends with:
        // the last voice stepped by the target of voice count - 2 and stored its own. With glide,
        // computeGlidedIncrements already left them.
        glideIncrement = unisonTargets[(std::size_t) (count - 2)];
        glideTarget = unisonTargets[(std::size_t) (count - 1)];
    }
    return result.sum;
}

void ToneOscillator::updateTargets (float detuneSpan, float transpose, float pitchBendSemitones) noexcept
{
    // The targets are the same from sample to sample while no pitch input moves; the note's
    // increment, the voicing transpose and the count only move between render calls.
    if (targetsCurrent && detuneSpan == pitchInputs.detuneSpan && transpose == pitchInputs.transpose
        && pitchBendSemitones == pitchInputs.pitchBend)
        return;

    targetsCurrent = true;
    pitchInputs.detuneSpan = detuneSpan;
    pitchInputs.transpose = transpose;
    pitchInputs.pitchBend = pitchBendSemitones;

    // The pass rebuilds a target for every voice from the note's increment, the transpose, the
    // bend, the voicing transpose and the detune spread.
    const int count = layout.getCount();
    UnisonLanes::Pitch pitch;
    pitch.angularIncrement = angularIncrement;
    pitch.transpose = transpose;
    pitch.pitchBend = pitchBendSemitones;
    pitch.voicingTranspose = block.voicingTranspose;
    pitch.count = count;
    pitch.spreadOver (detuneSpan);
    targetPass (pitch, unisonTargets.data());
}

void ToneOscillator::resetPhases() noexcept
{
    // Only the first count phases are cleared; those beyond the count keep their values.
    std::fill_n (unisonPhases.begin(), layout.getCount(), 0.0f);
    phasesWrapped = false;
}

} // namespace ostrel
