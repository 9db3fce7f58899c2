#pragma once

// The voice's filter stage with the routing in front of it. Routing splits the four
// oscillators' pairs into the filter input and the bypass; the stage drives the input
// into a soft clipper (before or, with "backward", after the filter), runs one of the
// fourteen filter types per channel and mixes dry and wet. The bypass and the scaling
// by envelope 1 are the caller's output write.
//
// How the voice drives it:
// - per note: startNote with the key-follow ratio (note frequency / that of note 48);
// - per block: prepareBlock with the type, switches, routing and render rate (the
//   per-type code is chosen here, once);
// - per sample: route the four oscillator pairs; while "filter | power" is on,
//   renderSample with each control's smoothed value plus its scaled modulation sum
//   (drive + 0.5 x sum dB, cut-off note + 1.195894 x sum, resonance + 0.01 x sum,
//   gain + 0.24 x sum dB, mix + 0.01 x sum). The stage derives and clamps the rest.
//   While the filter is off the caller passes the input through and the states wait.
// Modulation moves a control or two every sample, so each control's conversion (an
// exponential with its division, the cut-off's tangent) runs only on a sample on which
// that control moved, and the two channels share one set of coefficients, which lets
// the state-variable sections run them as a pair in SSE2 lanes.
// A run of samples of the pass types takes a path of its own: the coefficients of up to 64
// samples are worked out first, four samples at a time in vector lanes (each lane doing the
// scalar operations in their order, the tangent still one library call per sample), then the
// audio runs through them with the section states in registers.
// A channel whose filter state has turned non-finite (from a non-finite input) is
// reset, so one bad sample cannot silence the voice for good. Nothing here allocates
// or locks after construction.

#include "engine/dsp/CombDelayLine.h"
#include "engine/dsp/FilterTypes.h"
#include "engine/dsp/StereoStateVariableSection.h"
#include "engine/voice/StereoSample.h"

#include <array>

namespace ostrel
{

struct VoiceFilterPassRun;

class VoiceFilter
{
public:
    static constexpr int numChannels = 2;
    static constexpr int numRoutedOscillators = 4;

    struct BlockSettings
    {
        int filterType = 0;                                     // 0..13; others pass the signal through
        bool backward = false;                                  // the clipper after the filter
        bool keyFollow = true;                                  // the cut-off follows the note
        std::array<bool, numRoutedOscillators> routeToFilter{}; // "oscillator n > filter"
        double sampleRate = 88200.0;                            // the voice's render rate
    };

    struct Controls
    {
        float drive = 0.0f;           // dB
        float cutoffNote = 135.0762f; // 12 log2 (f / 440) + 69, plus modulation
        float resonance = 0.0f;
        float gain = 0.0f; // dB
        float mix = 1.0f;
    };

    /** What one sample's controls come to once converted and clamped. */
    struct Derived
    {
        float mix = 1.0f;
        float driveGain = 1.0f;
        float q = 1.0f;
        float q12 = filterQ12PerQ;
        float q24 = filterQ24PerQ;
        float combFeedback = 0.0f;
        float gainDb = 0.0f;
        float cutoff = 20000.0f;
    };

    struct Routed
    {
        StereoSample filterInput;
        StereoSample filterBypass;
    };

    /** Prepares the two comb lines, one channel each. Allocates. */
    VoiceFilter();

    void startNote (float keyFollowRatio) noexcept;

    void prepareBlock (const BlockSettings& settings) noexcept;

    /** Oscillators 1..4 in order: a pair goes to the filter input when its routing
        switch is on, else to the bypass. */
    Routed route (const std::array<StereoSample, numRoutedOscillators>& oscillators) const noexcept
    {
        // Inline, so that the pairs stay in registers within the voice's sample.
        Routed routed;
        for (std::size_t i = 0; i < oscillators.size(); ++i)
        {
            if (block.routeToFilter[i])
                routed.filterInput += oscillators[i];
            else
                routed.filterBypass += oscillators[i];
        }
        return routed;
    }

    /** One sample through the filter while it is on: the mixed result, without the bypass. */
    StereoSample renderSample (StereoSample filterInput, const Controls& controls) noexcept;

    /** renderSample for each of count samples in turn, the outputs in place of the inputs. For
        the low, band, high-pass and notch types the run's coefficients are worked out ahead,
        several samples at once, giving the same bits. */
    void renderRun (StereoSample* samples, const Controls* controls, int count) noexcept;

    /** The instructions a run works with: the best the processor has, or the x86-64 baseline alone
        (both give the same bits; a test compares them). */
    enum class RunInstructions
    {
        best,
        baseline
    };
    void setRunInstructions (RunInstructions instructions) noexcept;

    /** Converts and clamps one sample's controls. */
    static Derived derive (const Controls& controls, bool keyFollow, float keyFollowRatio) noexcept;

    const Derived& getLastDerived() const noexcept { return derived; }

    /** The first (0) or second (1) section of both channels, as the 24 dB types use them. */
    const StereoStateVariableSection& getSection (int stage) const noexcept
    {
        return sections[(std::size_t) stage];
    }

    const CombDelayLine& getCombLine (int channel) const noexcept { return combLines[(std::size_t) channel]; }

private:
    // Both channels at once: the filter inputs in lanes 0 and 1 of a float register, the wet
    // outputs likewise. The structure is settled once per render call; the branch on it then always
    // goes the same way, and the sections sit inline in the sample's code.
    __m128 runStructure (__m128 input) noexcept;
    __m128 runComb (__m128 input) noexcept;

    bool renderPassChunk (StereoSample* samples, const Controls* controls, int count) noexcept;
    template <bool twoSections, bool backward>
    void runPassChunk (StereoSample* samples, const VoiceFilterPassRun& run, int count) noexcept;

    __m128 resetNonFinite (__m128 wet) noexcept;
    void resetChannel (int channel) noexcept;
    void followControls (const Controls& controls, float ratio) noexcept;
    void updateSettings() noexcept;

    std::array<StereoStateVariableSection, 2> sections{};
    std::array<CombDelayLine, numChannels> combLines;

    BlockSettings block;
    FilterSettings::Structure structure = FilterSettings::Structure::passThrough;
    float keyFollowRatio = 0.0f;

    Derived derived;
    Derived lastFilterInputs;
    Controls lastControls;
    float lastRatio = 0.0f;
    FilterWarp warp;
    FilterSettings settings;
    bool settingsValid = false;
    bool runsUseAvx2 = false;
};

} // namespace ostrel
