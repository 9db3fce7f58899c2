#pragma once

// A host writes parameters as normalised values (0 to 1). These turn the plug-in's own units into that
// form for each kind of parameter in the catalogue, so patches can be written in musical units.

#include <cmath>

namespace ostrel::bench
{

struct NormalisedValue
{
    static constexpr float on = 1.0f;

    /** A plain or integer range, from its minimum to its maximum. */
    static constexpr float linear (float value, float minimum, float maximum)
    {
        return (value - minimum) / (maximum - minimum);
    }

    /** A choice's index among count entries. */
    static constexpr float choice (int index, int count) { return (float) index / (float) (count - 1); }

    /** A range with a skew factor, as the plug-in's skewed floats have. */
    static float skewed (float value, float start, float end, float skew)
    {
        return std::pow ((value - start) / (end - start), skew);
    }

    /** The number of voices the instance plays, "voicing | voices". */
    static constexpr const char* voiceCountId = "200";

    static constexpr float voiceCount (int voices)
    {
        constexpr float minimum = 1.0f;
        constexpr float maximum = 128.0f;
        return linear ((float) voices, minimum, maximum);
    }
};

} // namespace ostrel::bench
