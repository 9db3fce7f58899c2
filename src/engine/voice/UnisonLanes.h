#pragma once

// The unison voices of an unshaped, unmodulated oscillator, run several at a time. One sample of
// the oscillator advances every unison voice's phase by its step, reads the waveform there and
// sums the voices into the stereo pair; with eight unison voices that is one pass of eight lanes.
// The passes are built twice, for the x86-64 baseline (SSE2) and for AVX2, and the processor
// picks one when the library loads; both give the same bits.

#include "engine/voice/StereoSample.h"

namespace ostrel
{

class UnisonLanes
{
public:
    enum class Wave
    {
        sine,
        triangle,
        sawtooth,
        square
    };

    struct Job
    {
        float* phases = nullptr; // advanced and wrapped once; the phases past count keep theirs
        // Each unison voice's target step; without glide unison voice i steps by target i - 1 and
        // the first by the carried target, the last one's of the previous sample.
        const float* targets = nullptr;
        float carriedTarget = 0.0f;
        const float* glidedIncrements = nullptr; // with glide: each unison voice's step, else nullptr
        const float* phaseOffsets = nullptr;     // in cycles
        const float* leftWeights = nullptr;      // see UnisonLayout
        const float* rightWeights = nullptr;
        // 1 .. 64. The arrays hold count rounded up to 8; the places past the count feed only
        // lanes that are masked out (they may hold stale targets).
        int count = 0;
        float startPhase = 0.0f;
        float width = 0.0f;
        float leftLevel = 0.0f;
        float rightLevel = 0.0f;
    };

    struct Result
    {
        StereoSample sum;
        float lastValue = 0.0f; // the last unison voice's waveform value
    };

    static Result run (Wave wave, const Job& job) noexcept;

    /** A run of samples of the same unison voices, without glide: for each sample the same as run
        with that sample's targets, start phase, width and levels, the carried target being the
        previous sample's last. The phases stay in registers between the samples where they fit. */
    struct RunJob
    {
        float* phases = nullptr;
        // Sample s's targets start at targets + s x targetStride (a stride of 0 for targets that hold).
        const float* targets = nullptr;
        int targetStride = 0;
        float carriedTarget = 0.0f; // the previous sample's last target
        const float* phaseOffsets = nullptr;
        const float* leftWeights = nullptr;
        const float* rightWeights = nullptr;
        int count = 0;
        // One value per sample each.
        const float* startPhases = nullptr;
        const float* widths = nullptr;
        const float* leftLevels = nullptr;
        const float* rightLevels = nullptr;
        int samples = 0;
        // True when every sample's start phase, width and levels are those of the first.
        bool sharedSteady = false;
        // Sample s's pair is added into sums[s] when addToSums, else into a 0 of its own.
        StereoSample* sums = nullptr;
        bool addToSums = false;
    };

    struct RunResult
    {
        float lastValue = 0.0f; // the last unison voice's waveform value of the last sample
    };

    using RunPass = RunResult (*) (const RunJob& job) noexcept;
    /** The run pass of a wave, for a caller that picks it once per block. */
    static RunPass runPassFor (Wave wave) noexcept;

    using Pass = Result (*) (const Job& job) noexcept;
    /** The pass run (wave, job) takes, for a caller that picks it once per block. */
    static Pass passFor (Wave wave) noexcept;

    /** What the unison voices' target steps are made from. */
    struct Pitch
    {
        float angularIncrement = 0.0f; // of the note, radians per sample
        float detuneStep = 0.0f;       // semitones between neighbouring unison voices
        float lowestOffset = 0.0f;     // semitones the first unison voice sits below the note
        float transpose = 0.0f;
        float pitchBend = 0.0f;
        float voicingTranspose = 0.0f;
        int count = 0;

        /** Spreads count unison voices evenly over a detune span of semitones, centred on the note. */
        void spreadOver (float detuneSpan) noexcept
        {
            detuneStep = count > 1 ? detuneSpan / static_cast<float> (count - 1) : 0.0f;
            lowestOffset = count > 1 ? detuneSpan * 0.5f : 0.0f;
        }
    };

    /** Target i = angularIncrement x fastExp2Semitones (i x detuneStep - lowestOffset + transpose
        + pitchBend + voicingTranspose), rounded to float, for i below count rounded up to 4
        (targets must hold that many). Written four at a time, as run reads them, so a read right after
        is served from the store buffer. */
    static void computeTargets (const Pitch& pitch, float* targets) noexcept;

    using TargetPass = void (*) (const Pitch& pitch, float* targets) noexcept;
    /** The routine computeTargets takes, for a caller that picks it once per block. */
    static TargetPass targetPass() noexcept;

    /** The targets of several samples whose transpose and detune span move: sample s's are those of
        computeTargets with pitch's other fields and transposes[s], detuneSpans[s] (detuneStep and
        lowestOffset made from it as the tone oscillator makes them), stored at targets + s x stride. */
    struct PitchRun
    {
        Pitch pitch; // angularIncrement, pitchBend, voicingTranspose and count
        const float* transposes = nullptr;
        const float* detuneSpans = nullptr;
        int samples = 0;
        int stride = 0; // at least count rounded up to 8
    };
    using TargetRunPass = void (*) (const PitchRun& run, float* targets) noexcept;
    static TargetRunPass targetRunPass() noexcept;

    /** True when the processor has AVX2, whose passes are then in use. */
    static bool hasAvx2() noexcept;

    enum class InstructionSet
    {
        baseline,
        avx2 // the baseline where the processor lacks it
    };

    /** The same on a chosen instruction set, to check that both give the same bits. */
    static Result run (InstructionSet set, Wave wave, const Job& job) noexcept;
    static void computeTargets (InstructionSet set, const Pitch& pitch, float* targets) noexcept;
    static RunResult runSamples (InstructionSet set, Wave wave, const RunJob& job) noexcept;
    static void computeTargetRun (InstructionSet set, const PitchRun& run, float* targets) noexcept;
};

} // namespace ostrel
