#pragma once

// The voice clamps its single-precision values on the value widened to double and narrows the
// result back, so a bound such as 316.2277660168379 acts where it is written, not at its nearest
// float.

namespace ostrel
{

inline float clampWidened (float value, double lower, double upper) noexcept
{
    const double v = value;
    return static_cast<float> (v < lower ? lower : (upper < v ? upper : v));
}

} // namespace ostrel
