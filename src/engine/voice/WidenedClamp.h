#pragma once

// The voice clamps its single-precision values on the value widened to double and narrows the
// result back, so a bound such as 316.2277660168379 acts where it is written, not at its nearest
// float. A NaN, which no comparison orders, goes to the lower bound rather than through: a clamp is
// the last guard before a value reaches a filter's state or the output. A -0 within the bounds
// passes as it is.

namespace ostrel
{

inline float clampWidened (float value, double lower, double upper) noexcept
{
    const double v = value;
    return static_cast<float> (!(v >= lower) ? lower : (upper < v ? upper : v));
}

} // namespace ostrel
