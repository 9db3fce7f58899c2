#pragma once

// One tone oscillator of a voice (oscillators 1 to 3 share this class; the index only
// says whether the waveshaper and the cross-modulation exist). It owns what lives as
// long as the voice: the unison phases, their random start offsets, the glide state
// and the last output value that the other oscillators modulate with.
//
// How the voice drives it:
// - per note: startNote (angular increment, glide time) and, when the oscillator is
//   on at the note's start, drawRandomPhaseOffsets with the voice's own engine;
// - per block: prepareBlock with the settings that do not move within a block (the
//   choice indices pick the waveform and shaper code here, once);
// - per block, after it: prepareControls with the controls that hold for the call and the
//   set of those that move;
// - per sample, while the oscillator is on: setControl for each moving control (its smoothed
//   value plus its scaled modulation sum; the stage clamps) and renderMovingSample, or
//   renderSteadySample when none moves, then wrapPhases at the end
//   of the same sample (several unison voices store their phases wrapped already, and
//   that wrap only clears the note of it); while it is off, wrapPhases until the phases
//   rest at or below 2 pi;
// - at the end of the voice: resetPhases.
// Nothing here allocates or locks.

#include "engine/dsp/WaveformGenerator.h"
#include "engine/dsp/Waveshapers.h"
#include "engine/voice/StereoSample.h"
#include "engine/voice/UnisonLanes.h"
#include "engine/voice/UnisonLayout.h"

#include <array>
#include <random>

namespace ostrel
{

class ToneOscillator
{
public:
    static constexpr int maxUnisonVoices = UnisonLayout::maxVoices;
    static constexpr int numShapedOscillators = 2; // oscillators 1 and 2 (index 0, 1)

    enum class ModulatorKind
    {
        none,
        phase,
        ring
    };

    struct Modulator
    {
        ModulatorKind kind = ModulatorKind::none;
        int sourceIndex = -1; // 0..2, the oscillator whose output modulates
    };

    /** Decodes a "modulator type" choice index (rounded) of oscillator index 0 or 1:
        1 and 2 are phase modulation by the other main oscillator and by oscillator 3,
        3 and 4 ring modulation by the same. Anything else, or oscillator index 2, is none. */
    static Modulator decodeModulatorType (int oscillatorIndex, int choiceIndex) noexcept;

    /** What stays fixed for one render call. */
    struct BlockSettings
    {
        int waveform = 2;       // 0 sine, 1 triangle, 2 sawtooth, 3 square; others hold the last value
        int waveshaperType = 0; // 0 "-", 1..5 (ignored by oscillator 3)
        ModulatorKind modulator = ModulatorKind::none; // ignored by oscillator 3
        // The modulating oscillator, or nullptr when there is none or its power is off.
        const ToneOscillator* modulationSource = nullptr;
        int unisonVoices = 1;          // the "voices" parameter, rounded (1..64)
        bool glide = false;            // "oscillator n > glide" is on
        float voicingTranspose = 0.0f; // "voicing | transpose", semitones
        float detuneRange = 0.0f;      // "voicing | detune range", semitones
        double sampleRate = 88200.0;   // the voice's render rate
    };

    /** Per sample: smoothed value + modulation sum x its scale (transpose x 1, the
        others x 0.01). The stage clamps transpose to [-64, 64] and the rest to [0, 1]. */
    struct Controls
    {
        float transpose = 0.0f;
        float phase = 0.0f;
        float shape = 0.5f;      // oscillators 1 and 2 only
        float modulation = 0.0f; // oscillators 1 and 2 only
        float width = 0.0f;
        float detune = 0.0f;
        float pan = 0.5f;
        float level = 0.5f;
    };

    /** oscillatorIndex 0, 1 or 2 for oscillators 1, 2 and 3. */
    explicit ToneOscillator (int oscillatorIndex) noexcept;

    /** A note starts: its angular increment (2 pi f / render rate) and its glide time in
        ms (0 for none). The glide state carries over from the previous note. */
    void startNote (float angularIncrement, float glideTimeMs) noexcept;

    /** Draws the start offsets of unison voices 0..unisonVoices-1 uniformly in
        [1 - randomPhase, 1) cycles from the voice's engine; the others keep theirs. */
    void drawRandomPhaseOffsets (float randomPhase, int unisonVoices, std::mt19937& engine) noexcept;

    void prepareBlock (const BlockSettings& settings) noexcept;

    /** One sample of the oscillator while it is on: the sum of its unison voices. */
    StereoSample renderSample (const Controls& controls, float pitchBendSemitones) noexcept;

    /** One sample with the controls of the last prepareControls, none moving; the same as renderSample
        with those controls. */
    StereoSample renderSteadySample (float pitchBendSemitones) noexcept;

    /** The bit of a control in the moving set of prepareControls. */
    static unsigned controlBit (float Controls::*field) noexcept;

    /** For a render call whose controls move: those of steady hold for the call, and the fields in
        moving (a set of controlBit) are set per sample by setControl before renderMovingSample. */
    void prepareControls (const Controls& steady, unsigned moving) noexcept;
    void setControl (float Controls::*field, float value) noexcept { controlValues.*field = value; }
    /** One sample after the moving controls were set; the same as renderSample with all of them. */
    StereoSample renderMovingSample (float pitchBendSemitones) noexcept;

    /** A run of samples while the oscillator is on, after prepareControls: sample i's value of
        fields[k] is values[i x numFields + k] (numFields 0 when none moves: the steady render). Each
        sample's pair is added into sums[i] when addToSums, else into a 0 of its own; the same as
        setControl for each field, renderMovingSample (or renderSteadySample) and wrapPhases per
        sample. */
    void renderRun (float Controls::*const* fields, int numFields, const float* values,
                    float pitchBendSemitones, StereoSample* sums, bool addToSums, int count) noexcept;

    /** True when this block's output is phase or ring modulated by another oscillator. */
    bool isModulated() const noexcept { return block.modulator != ModulatorKind::none; }

    /** End of the sample: each unison phase above 2 pi loses 2 pi once, unless this sample's
        render stored them wrapped already. */
    void wrapPhases() noexcept
    {
        // The unison lanes store their phases wrapped already.
        if (phasesWrapped)
        {
            phasesWrapped = false;
            return;
        }

        for (int i = 0; i < layout.getCount(); ++i)
        {
            auto& unisonPhase = unisonPhases[(std::size_t) i];
            if (unisonPhase > waveform::twoPi)
                unisonPhase -= waveform::twoPi;
        }
    }

    /** End of the voice: the unison phases in use return to 0. */
    void resetPhases() noexcept;

    /** The last unison voice's value of the latest sample, after ring modulation. */
    float getOutput() const noexcept { return output; }

    int getIndex() const noexcept { return index; }
    float getUnisonPhase (int i) const noexcept { return unisonPhases[(std::size_t) i]; }
    float getRandomPhaseOffset (int i) const noexcept { return randomPhaseOffsets[(std::size_t) i]; }
    float getGlideTarget() const noexcept { return glideTarget; }
    float getGlideIncrement() const noexcept { return glideIncrement; }
    /** The fraction of the way to the target that one glide step covers, at most 1. */
    float getGlideFactor() const noexcept { return glideFactor; }

    using WaveFunction = float (*) (float radians) noexcept;
    using ShapeFunction = float (*) (float cycles, const WaveshaperSettings&) noexcept;

private:
    // The pitch inputs of the latest targets that move within a render call.
    struct PitchInputs
    {
        float detuneSpan = 0.0f;
        float transpose = 0.0f;
        float pitchBend = 0.0f;
    };

    // The controls once clamped, and the shaper settings made from them.
    struct Derived
    {
        float transpose = 0.0f;
        float startPhase = 0.0f;
        float width = 0.0f;
        float detune = 0.0f;
        float pan = 0.5f;
        float level = 0.5f;
        WaveshaperSettings shaping;
    };

    // Derived in place: a copy through the stack would be written field by field and read back wider.
    void derive (const Controls& newControls) noexcept;
    // Derives the controls of the set (see controlBit) from controlValues.
    void deriveControls (unsigned which) noexcept;
    StereoSample renderDerived (float pitchBendSemitones) noexcept;

    // What every unison voice of one sample shares.
    struct UnisonPass
    {
        bool gliding = false;
        bool phaseModulated = false;
        bool ringModulated = false;
        float startPhase = 0.0f;
        float leftLevel = 0.0f;
        float rightLevel = 0.0f;
        float width = 0.0f;
        float sourceValue = 0.0f;
    };

    template <typename Shape, typename Wave>
    StereoSample sumUnison (const UnisonPass& pass, const WaveshaperSettings& shaping, Shape shape,
                            Wave waveFunction) noexcept;

    // The unshaped, unmodulated waveforms: several unison voices at a time, with this block's pass.
    // Its arguments are passed as values: copying a just-written pass would read it back wider
    // than it was written, which stalls.
    StereoSample sumUnisonLanes (float startPhase, float width, float leftLevel, float rightLevel) noexcept;
    // renderRun on the unison lanes without glide, a chunk of at most runChunk samples at a time.
    void renderLanesRun (float Controls::*const* fields, int numFields, const float* values,
                         float pitchBendSemitones, StereoSample* sums, bool addToSums, int count) noexcept;
    static constexpr int runChunk = 32;
    /** With glide, each unison voice's glided step this sample; the glide state moves past all. */
    const float* computeGlidedIncrements() noexcept;

    void updateGlideFactor() noexcept;
    void updateTargets (float detuneSpan, float transpose, float pitchBendSemitones) noexcept;

    const int index;
    const bool hasShaping;

    std::array<float, maxUnisonVoices> unisonPhases{};
    std::array<float, maxUnisonVoices> randomPhaseOffsets{};
    // Written four at a time, as the unison lanes read them, so a read right after a write is
    // served from the store buffer.
    alignas (32) std::array<float, maxUnisonVoices> unisonTargets{};
    // Each unison voice's glided step of the current sample.
    alignas (32) std::array<float, maxUnisonVoices> glidedIncrements{};
    PitchInputs pitchInputs;
    bool targetsCurrent = false; // the targets were made from pitchInputs and this call's settings
    float glideTarget = 0.0f;
    float glideIncrement = 0.0f;
    bool phasesWrapped = false; // this sample's phases are wrapped already
    float output = 0.0f;

    float angularIncrement = 0.0f;
    float glideTimeMs = 0.0f;
    float glideFactor = 0.0f;
    double sampleRate = 0.0;

    BlockSettings block;
    Controls controlValues;
    Derived derived;              // of controlValues
    unsigned movingControls = 0u; // the set that moves within the render call
    UnisonLayout layout;
    WaveFunction wave = nullptr;
    ShapeFunction shapeFunction = nullptr;
    // Picked per block: the unison lanes' pass, or nullptr where the scalar loop runs.
    UnisonLanes::Pass lanesPass = nullptr;
    UnisonLanes::TargetPass targetPass = nullptr;
    UnisonLanes::RunPass runPass = nullptr;
    UnisonLanes::TargetRunPass targetRunPass = nullptr;
    UnisonLanes::Job lanesJob; // the parts that hold for the block are filled in per block
};

} // namespace ostrel
