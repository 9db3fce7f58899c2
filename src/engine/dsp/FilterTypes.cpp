#include "engine/dsp/FilterTypes.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/NyquistLimit.h"

#include <cmath>

namespace ostrel
{

namespace
{
// pi as a float, widened: the warped frequency is taken with it.
constexpr double piAsFloat = 3.1415927410125732;
// Damping of the second stage of the 24 dB types (Q 1.3065630).
constexpr double secondStageDamping = 0.7653668325844906;
constexpr double log2Of10 = 3.321928094887362;
// A = 10^(dB / 40): the shelf level and the peak's centre gain are A^2.
constexpr double decibelsPerGainOctave = 40.0;

double gainFactor (float gainDb) noexcept
{
    const double a = fastExp2 (log2Of10 * std::abs (static_cast<double> (gainDb)) / decibelsPerGainOctave);
    return gainDb < 0.0f ? 1.0 / a : a;
}
} // namespace

FilterSettings makeFilterSettings (int type, float cutoff, float q12, float q24, float gainDb,
                                   float combFeedback, double sampleRate) noexcept
{
    using Structure = FilterSettings::Structure;
    using C = StateVariableCoefficients;

    FilterSettings s;
    s.cutoff = limitCutoffBelowNyquist (cutoff, sampleRate);
    s.combFeedback = combFeedback;
    s.sampleRate = sampleRate;

    const auto filterType = static_cast<FilterType> (type);

    if (filterType == FilterType::combPlus || filterType == FilterType::combMinus)
    {
        s.structure = Structure::comb;
        s.combMode =
            filterType == FilterType::combPlus ? CombDelayLine::addEcho : CombDelayLine::subtractEcho;
        return s;
    }

    const double g = std::tan (piAsFloat * static_cast<double> (s.cutoff) / sampleRate);
    const double k12 = 1.0 / static_cast<double> (q12);
    const double k24 = 1.0 / static_cast<double> (q24);
    const double k2 = secondStageDamping;

    s.structure = Structure::oneSection;

    switch (filterType)
    {
        case FilterType::lowPass12:
            s.stage1 = C::make (g, k12, 0.0, 0.0, 1.0);
            break;
        case FilterType::lowPass24:
            s.stage1 = C::make (g, k24, 0.0, 0.0, 1.0);
            s.stage2 = C::make (g, k2, 0.0, 0.0, 1.0);
            s.structure = Structure::twoSections;
            break;
        case FilterType::bandPass12:
            s.stage1 = C::make (g, k12, 0.0, 1.0, 0.0);
            break;
        case FilterType::bandPass24:
            s.stage1 = C::make (g, k24, 0.0, 1.0, 0.0);
            s.stage2 = C::make (g, k2, 0.0, 1.0, 0.0);
            s.structure = Structure::twoSections;
            break;
        case FilterType::highPass12:
            s.stage1 = C::make (g, k12, 1.0, -k12, -1.0);
            break;
        case FilterType::highPass24:
            s.stage1 = C::make (g, k24, 1.0, -k24, -1.0);
            s.stage2 = C::make (g, k2, 1.0, -k2, -1.0);
            s.structure = Structure::twoSections;
            break;
        case FilterType::notch12:
            s.stage1 = C::make (g, k12, 1.0, -k12, 0.0);
            break;
        case FilterType::notch24:
            s.stage1 = C::make (g, k24, 1.0, -k24, 0.0);
            s.stage2 = C::make (g, k2, 1.0, -k2, 0.0);
            s.structure = Structure::twoSections;
            break;
        case FilterType::peak12:
        {
            const double a = gainFactor (gainDb);
            const double k = 1.0 / (a * static_cast<double> (q12));
            s.stage1 = C::make (g, k, 1.0, k * (a * a - 1.0), 0.0);
            break;
        }
        case FilterType::allpass12:
            s.stage1 = C::make (g, k12, 1.0, -2.0 / static_cast<double> (q12), 0.0);
            break;
        case FilterType::lowShelf12:
        {
            const double a = gainFactor (gainDb);
            s.stage1 = C::make (g / std::sqrt (a), k12, 1.0, k12 * (a - 1.0), a * a - 1.0);
            break;
        }
        case FilterType::highShelf12:
        {
            const double a = gainFactor (gainDb);
            s.stage1 = C::make (g * std::sqrt (a), k12, a * a, k12 * a * (1.0 - a), 1.0 - a * a);
            break;
        }
        case FilterType::combPlus:
        case FilterType::combMinus:
        default:
            s.structure = Structure::passThrough;
            break;
    }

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
            return stage2.processSample (stage1.processSample (input, settings.stage1), settings.stage2);
        case Structure::comb:
            combLine.setMode (settings.combMode);
            return combLine.processSample (input, settings.cutoff, settings.combFeedback,
                                           settings.sampleRate);
        case Structure::passThrough:
        default:
            return input;
    }
}

} // namespace ostrel
