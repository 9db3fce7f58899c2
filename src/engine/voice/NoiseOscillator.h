#pragma once

// The voice's noise oscillator (oscillator 4): white or pink noise from its own
// generator, up to 64 unison voices spread across the stereo field, through an
// optional first-order low-pass or high-pass per channel. The generator's pink state
// and the two filters live as long as the voice and are never cleared by notes.
//
// How the voice drives it:
// - per block: prepareBlock with the noise type, the filter type, the "voices" count
//   and the render rate (choice indices are decoded here, once);
// - per sample, while the oscillator is on: renderSample with each control's smoothed
//   value plus its scaled modulation sum (cut-off as a note number, + 1.195894 x sum;
//   width, pan, level + 0.01 x sum). The stage converts and clamps.
// Nothing here allocates or locks.

#include "engine/dsp/NoiseFilter.h"
#include "engine/dsp/NoiseGenerator.h"
#include "engine/voice/CutoffNote.h"
#include "engine/voice/StereoSample.h"
#include "engine/voice/UnisonLayout.h"

#include <array>

namespace ostrel
{

class NoiseOscillator
{
public:
    enum NoiseType
    {
        whiteNoise = 0,
        pinkNoise = 1
    };

    enum FilterType
    {
        noFilter = 0,
        lowPass6 = 1,
        highPass6 = 2
    };

    static constexpr float minCutoff = cutoffnote::minCutoff;
    static constexpr float maxCutoff = cutoffnote::maxCutoff;

    struct BlockSettings
    {
        int noiseType = whiteNoise;  // others draw nothing and repeat the last value
        int filterType = noFilter;   // others pass unfiltered
        int unisonVoices = 1;        // the "voices" parameter, rounded (1..64)
        double sampleRate = 88200.0; // the voice's render rate
    };

    struct Controls
    {
        float cutoffNote = 135.0762f; // note number: 12 log2 (f / 440) + 69, plus modulation
        float width = 0.0f;
        float pan = 0.5f;
        float level = 0.5f;
    };

    /** Seeds the noise randomly, so each voice has its own sequence. */
    NoiseOscillator();
    /** A fixed seed, for repeatable noise. */
    explicit NoiseOscillator (juce::int64 seed);

    /** Restarts the noise from a fixed seed, for a repeatable sequence. */
    void setSeed (juce::int64 seed) noexcept { generator.setSeed (seed); }

    void prepareBlock (const BlockSettings& settings) noexcept;

    /** One sample while the oscillator is on. */
    StereoSample renderSample (const Controls& controls) noexcept;

    /** renderSample for each of count samples in turn, each pair added into its sum: the same bits,
        with the unison values of many samples drawn in one go. */
    void renderRun (const Controls* controls, StereoSample* sums, int count) noexcept;

    /** The latest noise value drawn. */
    float getOutput() const noexcept { return output; }

    /** The cut-off in Hz of a note number, clamped to [20, 20000]. */
    static float cutoffFromNote (float note) noexcept;

private:
    // The next count unison values of the block's noise type, in draw order.
    void draw (float* values, int count) noexcept;
    // One sample from its unison values: the mix, then the filter of the block.
    StereoSample mixAndFilter (const float* values, const Controls& controls) noexcept;
    // Inlined: the call and its spills would cost a fifth of the mix.
    [[gnu::always_inline]] inline StereoSample mixUnison (const float* values, float leftLevel,
                                                          float rightLevel, float width) const noexcept;
    /** The low-pass or high-pass of the block on the mixed noise (the type is one of the two). */
    StereoSample filter (StereoSample input, float cutoffNote) noexcept;

    // The values of a run's samples, drawn ahead.
    static constexpr int maxRunValues = 512;
    alignas (16) std::array<float, maxRunValues> runValues{};

    NoiseGenerator generator;
    std::array<NoiseFilter, 2> noiseFilters;
    UnisonLayout layout;
    BlockSettings block;
    float output = 0.0f;

    // The coefficients last written, so that a steady cut-off is not recomputed.
    int coefficientType = noFilter;
    float coefficientCutoff = -1.0f;
};

} // namespace ostrel
