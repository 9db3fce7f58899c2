#pragma once

// The sine of several phases at once, for the unison voices of a sine oscillator. The library's
// sinf is one call per unison voice; this folds each phase onto [-pi/2, pi/2] and evaluates an
// odd polynomial there. It is not the library's rounding: the two differ by about one part in
// 1e7, far below what the ear or the 24-bit output can show.

#include "engine/dsp/SimdTypes.h"

namespace ostrel::simd
{

namespace sine
{
// pi and 2 pi split into the nearest float and the rest, so the folds keep their accuracy.
constexpr float piHigh = 3.14159274f;
constexpr float piLow = -8.74227766e-8f;
constexpr float twoPiHigh = 6.28318548f;
constexpr float twoPiLow = -1.74845553e-7f;
constexpr float halfPi = 1.57079637f;
constexpr float threeHalfPi = 4.71238899f;
// The Taylor series of sin x up to x^13: below 1e-9 from sin x on [-pi/2, pi/2].
constexpr float c3 = -1.66666667e-1f;
constexpr float c5 = 8.33333333e-3f;
constexpr float c7 = -1.98412698e-4f;
constexpr float c9 = 2.75573192e-6f;
constexpr float c11 = -2.50521084e-8f;
constexpr float c13 = 1.60590438e-10f;
} // namespace sine

/** sin of each lane, for radians in [0, 2 pi]; within 2e-7 of the true sine there. */
template <typename V>
OSTREL_LANES_INLINE V sin0To2Pi (V radians) noexcept
{
    using namespace sine;
    // sin r = sin (pi - r) on the middle half, and sin (r - 2 pi) on the last quarter; the
    // subtractions are exact there, as r lies within a factor of two of pi and of 2 pi.
    const V middle = (splat<V> (piHigh) - radians) + splat<V> (piLow);
    const V last = (radians - splat<V> (twoPiHigh)) - splat<V> (twoPiLow);
    const V x = select<V> (radians <= splat<V> (halfPi), radians,
                           select<V> (radians <= splat<V> (threeHalfPi), middle, last));

    const V x2 = x * x;
    V p = splat<V> (c13);
    p = p * x2 + splat<V> (c11);
    p = p * x2 + splat<V> (c9);
    p = p * x2 + splat<V> (c7);
    p = p * x2 + splat<V> (c5);
    p = p * x2 + splat<V> (c3);
    return x + x * x2 * p;
}

} // namespace ostrel::simd
