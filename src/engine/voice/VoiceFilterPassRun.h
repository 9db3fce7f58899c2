#pragma once

// The run of the low, band, high-pass and notch types of the voice filter works out a chunk's
// coefficients before its audio: first which controls move within the chunk, then each sample's
// coefficients, four samples at a time in vector lanes (AVX2 where the processor has it, SSE2
// otherwise). Each lane does the conversions of VoiceFilter in their order and precision, and the
// tangent stays one library call per sample on which the cut-off moved, so that a run gives the
// bits of the sample-by-sample render.

#include "engine/dsp/FilterTypes.h"
#include "engine/dsp/StateVariableSection.h"
#include "engine/voice/VoiceFilter.h"

namespace ostrel
{

namespace voicefilter
{
constexpr double minQ = 1.0;
constexpr double maxQ = 100.0;
// 10^(50/20): the drive never attenuates and stops at 50 dB, however far modulation pushes.
constexpr double maxDriveGain = 316.2277660168379;
// Samples whose coefficients a run of a pass type works out ahead at a time.
constexpr int passChunkLength = 64;
} // namespace voicefilter

/** A chunk's coefficients, sample by sample, as the pass types' run reads them. */
struct VoiceFilterPassRun
{
    alignas (32) double a1[2][voicefilter::passChunkLength];
    alignas (32) double a2[2][voicefilter::passChunkLength];
    alignas (32) double a3[2][voicefilter::passChunkLength];
    alignas (32) double bandWeight[voicefilter::passChunkLength]; // the first section's m1
    alignas (32) float driveGain[voicefilter::passChunkLength];
    alignas (32) float mix[voicefilter::passChunkLength];
    // The weights, which stay through the chunk (but the first section's band weight where it
    // follows the damping).
    StateVariableCoefficients first;
    StateVariableCoefficients second;
};

// How a chunk's controls move against those the derived values hold: the fields whose bits differ
// on some sample, and whether some field turns from 0 to -0 or back from one sample to the next.
struct VoiceFilterControlMotion
{
    bool drive = false;
    bool cutoffNote = false;
    bool resonance = false;
    bool mix = false;
    bool signedZeroFlip = false;
};

/** The motion of count controls against those before them. */
VoiceFilterControlMotion findControlMotion (const VoiceFilter::Controls* controls, int count,
                                            const VoiceFilter::Controls& before) noexcept;

// What a chunk's coefficients are worked out from: the controls that move sample by sample,
// the steady values of those that do not.
struct VoiceFilterPassJob
{
    const VoiceFilter::Controls* controls = nullptr;
    int count = 0;
    bool driveMoves = false;
    bool mixMoves = false;
    bool resonanceMoves = false;
    bool cutoffMoves = false;
    bool twoSections = false;
    bool bandWeightFollowsDamping = false;
    bool keyFollow = false;
    float qPerQ = filterQ12PerQ;
    float keyFollowRatio = 1.0f;
    float cutoffLimit = 0.0f;
    double sampleRate = 0.0;
    float driveGain = 1.0f;
    float mix = 1.0f;
    double k = 1.0;
    float cutoff = 0.0f; // held below half the rate
    double g = 0.0;      // its tangent
};

/** The chunk's coefficients into run, with AVX2 or with the baseline instructions alone. */
void derivePassRun (const VoiceFilterPassJob& job, VoiceFilterPassRun& run, bool avx2) noexcept;

/** Whether the processor has AVX2, asked once, on first use. */
bool voiceFilterRunsCanUseAvx2() noexcept;

} // namespace ostrel
