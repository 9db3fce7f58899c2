#pragma once

// The clipper of the filter drive: the identity up to 2/3 in magnitude, a quadratic
// knee up to 4/3 and flat beyond, continuous in value and slope. Inline because the
// filter stage calls it once per channel per sample.

#include <cmath>

namespace ostrel
{

namespace softclip
{
constexpr float flatFrom = 0.6666667f;  // in half-units: |v| = 4/3
constexpr float kneeFrom = 0.33333334f; // in half-units: |v| = 2/3
} // namespace softclip

inline float softClip (float v) noexcept
{
    using namespace softclip;

    // A non-number has no sign to clip towards; it reads as the bottom of the curve,
    // so it cannot reach the filter's state.
    if (std::isnan (v))
        return -1.0f;

    const float a = 0.5f * v;

    if (a > flatFrom)
        return 1.0f;

    if (a > kneeFrom)
    {
        const double knee = 2.0 - 3.0 * a;
        return static_cast<float> (1.0 - knee * knee / 3.0);
    }

    if (a < -flatFrom)
        return -1.0f;

    if (a >= -kneeFrom)
        return v;

    const double knee = 3.0 * a + 2.0;
    return static_cast<float> (knee * knee / 3.0 - 1.0);
}

} // namespace ostrel
