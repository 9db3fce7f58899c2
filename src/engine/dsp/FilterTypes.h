#pragma once

// The fourteen filter types of the voice filter. Twelve are built from trapezoidal
// state-variable sections (two in series for the 24 dB types), two are feedback
// combs. The coefficients follow every parameter and modulation change at once, so
// they are computed every sample, but only once for both channels: makeFilterSettings
// turns the sample's type, cut-off, Qs and gain into a FilterSettings, and
// processFilterSample runs one channel's sections or comb line with it. The cut-off's
// part (its tangent) is a value of its own, FilterWarp, so that a caller can keep it
// while only the resonance or the gain move.

#include "engine/dsp/CombDelayLine.h"
#include "engine/dsp/StateVariableSection.h"

namespace ostrel
{

enum class FilterType : int
{
    lowPass12 = 0,
    lowPass24 = 1,
    bandPass12 = 2,
    bandPass24 = 3,
    highPass12 = 4,
    highPass24 = 5,
    notch12 = 6,
    notch24 = 7,
    peak12 = 8,
    allpass12 = 9,
    lowShelf12 = 10,
    highShelf12 = 11,
    combPlus = 12,
    combMinus = 13
};

constexpr int numFilterTypes = 14;

/** Q of the first stage of the 24 dB types relative to the 12 dB Q: with the fixed
    second stage, resonance 0 gives a fourth-order Butterworth response. */
constexpr float filterQ12PerQ = 0.70710677f;
constexpr float filterQ24PerQ = 0.5411961f;

namespace filterwarp
{
// pi as a float, widened: the warped frequency is taken with it.
constexpr double piAsFloat = 3.1415927410125732;
// Damping of the second stage of the 24 dB types (Q 1.3065630).
constexpr double secondStageDamping = 0.7653668325844906;
} // namespace filterwarp

/** Everything one sample of one channel needs, shared by both channels. */
struct FilterSettings
{
    enum class Structure
    {
        oneSection,
        twoSections,
        comb,
        passThrough
    };

    Structure structure = Structure::passThrough;
    StateVariableCoefficients stage1;
    StateVariableCoefficients stage2;
    int combMode = CombDelayLine::addEcho;
    float cutoff = 0.0f;
    float combFeedback = 0.0f;
    double sampleRate = 0.0;
};

/** What the settings take from the cut-off alone: the part with the tangent, which a
    caller can keep while only the resonance or the gain move. */
struct FilterWarp
{
    float cutoff = 0.0f;                   // held just below half the rate
    double g = 0.0;                        // tan (pi cutoff / rate), for the state-variable types
    StateVariableCoefficients secondStage; // the fixed second section of the 24 dB types
};

/** The cut-off's part of the settings for a type index and the render rate. */
FilterWarp makeFilterWarp (int type, float cutoff, double sampleRate) noexcept;

/** True for the low, band, high-pass and notch types (0 to 7), whose settings come to their
    sections alone. */
bool isPassType (int type) noexcept;

/** The first section of a pass type: damped by 1 / q12 for the 12 dB types, 1 / q24 for the 24 dB
    types. A caller that keeps settings of such a type can renew just this while only the Qs move. */
StateVariableCoefficients makePassSection (int type, double g, float q12, float q24) noexcept;

/** True for the pass types whose first section weights its band output by -1 / q (the high-pass
    and notch types); the others' weights are fixed. */
bool passBandWeightFollowsDamping (int type) noexcept;

/** The sample's settings for a type index (0..13; others pass the signal through),
    a cut-off in Hz (held just below half the rate), the two Qs of the resonance
    (Q x filterQ12PerQ and Q x filterQ24PerQ), the gain of the peak and shelf types in
    dB (-24..24), the comb feedback (0..0.99) and the render rate. */
FilterSettings makeFilterSettings (int type, float cutoff, float q12, float q24, float gainDb,
                                   float combFeedback, double sampleRate) noexcept;

/** The same written over existing settings, from the warp of the cut-off (made for the same
    type and rate): a caller that keeps its settings saves the copy of a new value. */
void updateFilterSettings (FilterSettings& settings, int type, const FilterWarp& warp, float q12, float q24,
                           float gainDb, float combFeedback, double sampleRate) noexcept;

/** One sample of one channel: stage1 serves every state-variable type, stage2 only
    the 24 dB types, and the comb line (its channel selected by the caller) only the
    comb types. */
float processFilterSample (const FilterSettings& settings, float input, StateVariableSection& stage1,
                           StateVariableSection& stage2, CombDelayLine& combLine) noexcept;

} // namespace ostrel
