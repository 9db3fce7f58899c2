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
    };

    /** Target i = angularIncrement x fastExp2Semitones (i x detuneStep - lowestOffset + transpose
        + pitchBend + voicingTranspose), rounded to float, for i below count rounded up to 4
        (targets must hold that many). Written four at a time, as run reads them, so a read right after
        is served from the store buffer. */
    static void computeTargets (const Pitch& pitch, float* targets) noexcept;

    using TargetPass = void (*) (const Pitch& pitch, float* targets) noexcept;
    /** The routine computeTargets takes, for a caller that picks it once per block. */
    static TargetPass targetPass() noexcept;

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
};

} // namespace ostrel
