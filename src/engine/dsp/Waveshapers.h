#pragma once

// Phase waveshapers and cross-modulation of the tone oscillators. The shapers bend
// the phase (in cycles, 0 to 1) before the waveform is read; phase modulation shifts
// it by another oscillator's value and ring modulation scales the waveform value.
// Everything that depends only on "shape" and "modulation" is prepared once per
// sample in WaveshaperSettings, so the per-unison-voice work is a few operations.

namespace ostrel
{

enum class WaveshaperType : int
{
    none = 0,
    basic = 1,
    synchronize = 2,
    phaseDistortion = 3,
    stretch = 4,
    flip = 5
};

/** The per-sample constants of the shapers and of phase modulation. */
struct WaveshaperSettings
{
    float shape = 0.5f;           // s, 0..1
    float bend = 0.0f;            // s' = 2s - 1: the bend parameter and the flip threshold
    float bendFactor = 0.0f;      // k = 2s' / (1 - s')
    double bendNumerator = 1.0;   // 1 + k
    double syncFactor = 1.0;      // F = fastExp2 (4s)
    float inverseShape = 2.0f;    // 1 / s
    double inverseRest = 2.0;     // 1 / (1 - s)
    double modulationDepth = 0.0; // M = fastExp2 (4m) - 1, in cycles
    float modulation = 0.0f;      // m, 0..1
};

/** Prepares the constants from the smoothed, clamped shape s and modulation m (0..1). */
WaveshaperSettings makeWaveshaperSettings (float shape, float modulation) noexcept;

/** "Basic": bends y in [-1, 1] away from (k > 0) or towards (k < 0) the middle. */
float bendShape (float y, const WaveshaperSettings& settings) noexcept;

/** "Synchronize": F waveform cycles per oscillator cycle, restarting with it. */
float syncShape (float q, double syncFactor) noexcept;

/** "Phase Distortion": the cycle before s is read as the first half of the waveform. */
float phaseDistortionShape (float q, const WaveshaperSettings& settings) noexcept;

/** "Stretch": rests at phase 0 until s, then runs the whole cycle. */
float stretchShape (float q, const WaveshaperSettings& settings) noexcept;

/** "Flip": y below the threshold t is mirrored. */
float flipShape (float y, float threshold) noexcept;

/** The waveshaper step: the phase q (cycles) shaped by the given type; any index
    outside 1..5 leaves it unchanged. */
float shapePhase (int waveshaperType, float q, const WaveshaperSettings& settings) noexcept;

/** Phase modulation: q plus M x (0.5 o + 0.5), where o is the source's last value. */
float phaseModulate (float q, double modulationDepth, float sourceValue) noexcept;

/** Ring modulation: v x (1 - m + m o), written as v + (v o - v) m. */
float ringModulate (float v, float modulation, float sourceValue) noexcept;

} // namespace ostrel
