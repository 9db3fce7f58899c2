#pragma once

// The clipper of the filter drive: the identity up to 2/3 in magnitude, a quadratic
// knee up to 4/3 and flat beyond, continuous in value and slope. Inline because the
// filter stage calls it once per channel per sample. A driven signal crosses between
// the three parts all the time, which the branches of the scalar form mispredict, so
// the stage clips both channels at once with softClipPair, which selects by masks.

#include <cmath>
#include <emmintrin.h>

namespace ostrel
{

namespace softclip
{
constexpr float flatFrom = 0.6666667f;  // in half-units: |v| = 4/3
constexpr float kneeFrom = 0.33333334f; // in half-units: |v| = 2/3
constexpr double oneThird = 1.0 / 3.0;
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

/** softClip of lanes 0 and 1, bit for bit, without branches (lanes 2 and 3 give 0 or
    their clipped value, unused). The knee of a negative input is the knee of its
    magnitude negated: 3a + 2 is 2 - 3|a| and x - 1 is -(1 - x), as rounding is symmetric.
    The knee multiplies by a third where the scalar form divides by 3, which sits in the
    signal's path. Both give the same float: on the knee, 2 - 3|a| and its square are exact
    in double, so 3 (1 - knee^2 / 3) is a multiple of 2^-50 and 1 - knee^2 / 3 lies at least
    2^-50 / 3 from any midpoint between two floats, while either double result is within
    1.1 x 2^-53 of it. */
inline __m128 softClipPair (__m128 v) noexcept
{
    using namespace softclip;
    const auto select = [] (__m128 mask, __m128 ifSet, __m128 otherwise)
    { return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, otherwise)); };

    const __m128 signBit = _mm_set1_ps (-0.0f);
    const __m128 sign = _mm_and_ps (signBit, v);
    const __m128 magnitude = _mm_andnot_ps (signBit, _mm_mul_ps (_mm_set1_ps (0.5f), v));

    const __m128d knee =
        _mm_sub_pd (_mm_set1_pd (2.0), _mm_mul_pd (_mm_set1_pd (3.0), _mm_cvtps_pd (magnitude)));
    const __m128d curve =
        _mm_sub_pd (_mm_set1_pd (1.0), _mm_mul_pd (_mm_mul_pd (knee, knee), _mm_set1_pd (oneThird)));

    __m128 clipped =
        select (_mm_cmpgt_ps (magnitude, _mm_set1_ps (kneeFrom)), _mm_or_ps (_mm_cvtpd_ps (curve), sign), v);
    clipped = select (_mm_cmpgt_ps (magnitude, _mm_set1_ps (flatFrom)), _mm_or_ps (_mm_set1_ps (1.0f), sign),
                      clipped);
    return select (_mm_cmpunord_ps (v, v), _mm_set1_ps (-1.0f), clipped);
}

} // namespace ostrel
