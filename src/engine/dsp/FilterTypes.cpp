/*
 * Turns one sample's filter parameters into coefficients and runs one channel with them.
 * makeFilterWarp computes the part that depends only on the cut-off: the clamped cut-off, the
 * tangent g and the fixed second section of the 24 dB types. updateFilterSettings combines that
 * warp with the Qs, the gain and the comb feedback into a FilterSettings, so the warp must come
 * from the same type and rate. makeFilterSettings chains the two steps into a fresh value.
 * processFilterSample dispatches on the chosen structure, using per-channel section and comb state
 * with the shared settings.
 */
#include "engine/dsp/FilterTypes.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/NyquistLimit.h"

#include <cmath>

namespace ostrel
{

namespace
{
using filterwarp::piAsFloat;
using filterwarp::secondStageDamping;
constexpr double log2Of10 = 3.321928094887362;
// A = 10^(dB / 40): the shelf level and the peak's centre gain are A^2.
constexpr double decibelsPerGainOctave = 40.0;

// The order matters: type / 2 maps types 0–7 onto these four responses in pairs. Even types are 12
// dB and odd types are 24 dB, so 4 and 5 both give highPass.
enum class PassResponse
{
    lowPass,
    bandPass,
    highPass,
    notch
};

// A section of the low, band, high-pass or notch types with damping k, weighting
// (m0, m1, m2) of the input, the band and the low output.
StateVariableCoefficients passSection (PassResponse response, double g, double k) noexcept
{
    using C = StateVariableCoefficients;
    switch (response)
    {
        case PassResponse::lowPass:
            return C::make (g, k, 0.0, 0.0, 1.0);
        case PassResponse::bandPass:
            return C::make (g, k, 0.0, 1.0, 0.0);
        case PassResponse::highPass:
            // The output is input − k·band − low.
            return C::make (g, k, 1.0, -k, -1.0);
        case PassResponse::notch:
        default:
            return C::make (g, k, 1.0, -k, 0.0);
    }
}

double gainFactor (float gainDb) noexcept
{
    // A = 10^(|dB| / 40) is computed from the magnitude, and cuts take its reciprocal, so ±dB give
    // reciprocal factors. For example, 12 dB gives about 2 and −12 dB about 0.5, within fastExp2's
    // error.
    const double a = fastExp2 (log2Of10 * std::abs (static_cast<double> (gainDb)) / decibelsPerGainOctave);
    return gainDb < 0.0f ? 1.0 / a : a;
}

// The state-variable types: 0 to 11.
bool isSectionType (int type) noexcept
{
    // combPlus is 12, so this covers 0..11.
    return type >= 0 && type < static_cast<int> (FilterType::combPlus);
}

// The 24 dB types: odd types up to 7.
bool isTwoSectionType (int type) noexcept
{
    // This matches only 1, 3, 5 and 7.
    return type >= 0 && type <= static_cast<int> (FilterType::notch24) && type % 2 == 1;
}
} // namespace

bool isPassType (int type) noexcept
{
    return type >= 0 && type <= static_cast<int> (FilterType::notch24);
}

bool passBandWeightFollowsDamping (int type) noexcept
{
    // The result is true only for types 4–7, which map to highPass or notch.
    const auto response = static_cast<PassResponse> (type / 2);
    return isPassType (type) && (response == PassResponse::highPass || response == PassResponse::notch);
}

StateVariableCoefficients makePassSection (int type, double g, float q12, float q24) noexcept
{
    // The damping is k = 1 / q. For example, Q 1 through filterQ12PerQ gives q12 ≈ 0.707 and k ≈
    // 1.414.
    const float q = isTwoSectionType (type) ? q24 : q12;
    return passSection (static_cast<PassResponse> (type / 2), g, 1.0 / static_cast<double> (q));
}

FilterWarp makeFilterWarp (int type, float cutoff, double sampleRate) noexcept
{
    FilterWarp w;
    // The cut-off is clamped for every type, including the combs, which receive it through
    // settings.cutoff. Non-section types return with g at 0 and a default second stage.
    w.cutoff = limitCutoffBelowNyquist (cutoff, sampleRate);
    if (!isSectionType (type))
        return w;

    // For example, a cut-off at a quarter of the rate gives tan(pi / 4) = 1.
    w.g = std::tan (piAsFloat * static_cast<double> (w.cutoff) / sampleRate);
    if (isTwoSectionType (type))
        w.secondStage = passSection (static_cast<PassResponse> (type / 2), w.g, secondStageDamping);
    return w;
}

void updateFilterSettings (FilterSettings& s, int type, const FilterWarp& warp, float q12, float q24,
                           float gainDb, float combFeedback, double sampleRate) noexcept
{
    using Structure = FilterSettings::Structure;
    using C = StateVariableCoefficients;

    // Every field is written, as a fresh FilterSettings would hold it.
    s.stage1 = {};
    s.stage2 = {};
    s.combMode = CombDelayLine::addEcho;
    s.cutoff = warp.cutoff;
    s.combFeedback = combFeedback;
    s.sampleRate = sampleRate;

    const double g = warp.g;
    // Each type divides only for the damping it uses.
    const auto k12 = [q12] { return 1.0 / static_cast<double> (q12); };

    const auto filterType = static_cast<FilterType> (type);
    // This default holds for the 12 dB, peak, allpass and shelf types; the 24 dB, comb and default
    // cases overwrite it.
    s.structure = Structure::oneSection;

    switch (filterType)
    {
        case FilterType::lowPass12:
        case FilterType::bandPass12:
        case FilterType::highPass12:
        case FilterType::notch12:
            s.stage1 = makePassSection (type, g, q12, q24);
            break;
        case FilterType::lowPass24:
        case FilterType::bandPass24:
        case FilterType::highPass24:
        case FilterType::notch24:
            s.stage1 = makePassSection (type, g, q12, q24);
            s.stage2 = warp.secondStage;
            s.structure = Structure::twoSections;
            break;
        case FilterType::peak12:
        {
            const double a = gainFactor (gainDb);
            const double k = 1.0 / (a * static_cast<double> (q12));
            // At 0 dB, A = 1, so the band weight is 0 and the weights (1, 0, 0) pass the input
            // unchanged.
            s.stage1 = C::make (g, k, 1.0, k * (a * a - 1.0), 0.0);
            break;
        }
        case FilterType::allpass12:
            // The allpass output is input − 2k·band.
            s.stage1 = C::make (g, k12(), 1.0, -2.0 / static_cast<double> (q12), 0.0);
            break;
        case FilterType::lowShelf12:
        {
            const double a = gainFactor (gainDb);
            const double k = k12();
            // At 0 dB, A = 1, so g is unscaled and the weights reduce to (1, 0, 0), which is a
            // pass-through; the high shelf below behaves the same way.
            s.stage1 = C::make (g / std::sqrt (a), k, 1.0, k * (a - 1.0), a * a - 1.0);
            break;
        }
        case FilterType::highShelf12:
        {
            const double a = gainFactor (gainDb);
            const double k = k12();
            s.stage1 = C::make (g * std::sqrt (a), k, a * a, k * a * (1.0 - a), 1.0 - a * a);
            break;
        }
        case FilterType::combPlus:
        case FilterType::combMinus:
            s.structure = Structure::comb;
            // Both stages stay zeroed here, since only the comb line runs.
            s.combMode =
                filterType == FilterType::combPlus ? CombDelayLine::addEcho : CombDelayLine::subtractEcho;
            break;
        default:
            // Any index outside 0..13 passes the signal through unchanged.
            s.structure = Structure::passThrough;
            break;
    }
}

FilterSettings makeFilterSettings (int type, float cutoff, float q12, float q24, float gainDb,
                                   float combFeedback, double sampleRate) noexcept
{
    FilterSettings s;
    // The warp is built here for the same type and rate, which meets updateFilterSettings'
    // precondition.
    updateFilterSettings (s, type, makeFilterWarp (type, cutoff, sampleRate), q12, q24, gainDb, combFeedback,
                          sampleRate);
    return s;
}

float processFilterSample (const FilterSettings& settings, float input, StateVariableSection& stage1,
                           StateVariableSection& stage2, CombDelayLine& combLine) noexcept
{
    using Structure = FilterSettings::Structure;

    switch (settings.structure)
    {
        case Structure::oneSection:
            return stage1.processSample (input, settings.stage1);
        case Structure::twoSections:
            // The first section's output feeds the second, and each section keeps its own
            // per-channel state.
            return stage2.processSample (stage1.processSample (input, settings.stage1), settings.stage2);
        case Structure::comb:
            // The mode is set on every sample because the shared settings may switch between plus
            // and minus from one sample to the next.
            combLine.setMode (settings.combMode);
            return combLine.processSample (input, settings.cutoff, settings.combFeedback,
                                           settings.sampleRate);
        case Structure::passThrough:
        default:
            return input;
    }
}

} // namespace ostrel
