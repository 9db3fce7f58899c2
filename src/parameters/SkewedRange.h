#pragma once

// The range of a skewed float parameter: position p in 0..1 maps to start + (end - start) * p^(1 / skew),
// step for step as the framework's own skewed range maps it, but with our reproducible logarithm and
// exponential. The framework calls the C library's float functions, whose last bits differ between
// platforms; a position would then mean a slightly different value on Windows than on Linux, and a saved
// value that one platform reaches exactly the other might not, so a state would not travel bit for bit.

#include <juce_core/juce_core.h>

namespace ostrel
{

class SkewedRange
{
public:
    /** The range, with its skew field set for anyone who reads it. */
    static juce::NormalisableRange<float> create (float start, float end, float skew);

    static float fromProportion (float start, float end, float skew, float proportion) noexcept;
    static float toProportion (float start, float end, float skew, float value) noexcept;
};

} // namespace ostrel
