#include "SkewedRange.h"

#include "ReproducibleMath.h"

namespace ostrel
{

float SkewedRange::fromProportion (float start, float end, float skew, float proportion) noexcept
{
    // The framework rounds ln p to float and divides in float before it exponentiates; so do we.
    if (proportion > 0.0f && skew != 1.0f)
    {
        const auto exponent = (float) ReproducibleMath::log ((double) proportion) / skew;
        proportion = (float) ReproducibleMath::exp ((double) exponent);
    }

    return start + (end - start) * proportion;
}

float SkewedRange::toProportion (float start, float end, float skew, float value) noexcept
{
    const auto proportion = juce::jlimit (0.0f, 1.0f, (value - start) / (end - start));

    if (proportion <= 0.0f || skew == 1.0f)
        return proportion;

    // p^skew, rounded to float once, as a correctly rounded powf would give it.
    return (float) ReproducibleMath::exp ((double) skew * ReproducibleMath::log ((double) proportion));
}

juce::NormalisableRange<float> SkewedRange::create (float start, float end, float skew)
{
    juce::NormalisableRange<float> range (
        start, end,
        [skew] (float from, float to, float proportion)
        { return fromProportion (from, to, skew, proportion); },
        [skew] (float from, float to, float value) { return toProportion (from, to, skew, value); });

    // The mapping above is the skew's; the field only informs readers such as sliders.
    range.skew = skew;
    return range;
}

} // namespace ostrel
