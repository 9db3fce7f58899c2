#pragma once

// fastExp2Semitones for several lanes at once, with the same bits as the scalar form. The pitch
// of every unison voice goes through it each sample while the pitch is modulated. The scalar form
// turns each double pattern into an integer with one conversion per lane, which SSE2 and AVX2
// cannot do for a vector; here the integers are built with integer operations instead. Every
// pattern a voice produces lies in [2^61, 2^63), where a double is an integer whose bits are its
// mantissa shifted left by 9 or 10. Lanes outside that span (arguments far beyond any note) are
// reported, for the caller to use the scalar form.

#include "engine/dsp/FastMath.h"
#include "engine/dsp/SimdTypes.h"

// Always inlined, like SimdTypes.h's helpers: no four-double vector crosses a call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace ostrel::simd
{

namespace exp2lanes
{
constexpr double twoTo61 = 2305843009213693952.0;
constexpr double twoTo62 = 4611686018427387904.0;
constexpr double twoTo63 = 9223372036854775808.0;
constexpr std::int64_t mantissaMask = (std::int64_t (1) << 52) - 1;
constexpr std::int64_t implicitBit = std::int64_t (1) << 52;
constexpr int shiftBelow62 = 9;
constexpr int shiftAbove62 = 10;
// Shifted left by 9, the bits of a double in [2^61, 2^62) keep the low three bits of its exponent
// (100) above the mantissa; exchanging them for the implicit bit (001) gives its integer.
constexpr std::uint64_t exponentToImplicitBit = (std::uint64_t (1) << 63) | (std::uint64_t (1) << 61);
} // namespace exp2lanes

/** Within this many semitones of the note both patterns of fastExp2Semitones lie in [2^61, 2^62)
    with room to spare (they leave it near 49.4 semitones), so the limits never act. */
constexpr float narrowExp2Semitones = 48.0f;

using int64x4 = std::int64_t __attribute__ ((vector_size (32)));
// The exponent's high bits are shifted out: unsigned, so that is defined.
using uint64x4 = std::uint64_t __attribute__ ((vector_size (32)));

/** The double whose bits are the integer value of each lane, for lanes in [2^61, 2^63). */
OSTREL_LANES_INLINE double4 integerPatternToDouble (double4 integral) noexcept
{
    using namespace exp2lanes;
    int64x4 bits;
    std::memcpy (&bits, &integral, sizeof (bits));
    const int64x4 mantissa = (bits & mantissaMask) | implicitBit;
    const int64x4 pattern =
        integral >= (twoTo62 - double4{}) ? (mantissa << shiftAbove62) : (mantissa << shiftBelow62);
    double4 result;
    std::memcpy (&result, &pattern, sizeof (result));
    return result;
}

/** fastExp2Semitones of each lane, for lanes within narrowExp2Semitones of 0 (and not NaN). */
OSTREL_LANES_INLINE double4 fastExp2SemitonesNarrow (double4 semitones) noexcept
{
    using namespace exp2lanes;
    using namespace fastmath;
    const double4 zero{};
    const double4 scaled = semitones * (exp2ScalePerSemitone - zero);
    const double4 a = (exp2Offset - zero) + scaled;
    const double4 b = (exp2Offset - zero) - scaled;
    uint64x4 aBits, bBits;
    std::memcpy (&aBits, &a, sizeof (aBits));
    std::memcpy (&bBits, &b, sizeof (bBits));
    const uint64x4 aPattern = (aBits << shiftBelow62) ^ exponentToImplicitBit;
    const uint64x4 bPattern = (bBits << shiftBelow62) ^ exponentToImplicitBit;
    double4 numerator, denominator;
    std::memcpy (&numerator, &aPattern, sizeof (numerator));
    std::memcpy (&denominator, &bPattern, sizeof (denominator));
    return numerator / denominator;
}

/** fastExp2Scaled of each lane, for an argument already multiplied by one of the scales of
    FastMath.h; false when a lane lies outside the span the integer form covers. */
OSTREL_LANES_INLINE bool fastExp2ScaledInSpan (double4 scaled, double4& result) noexcept
{
    using namespace exp2lanes;
    using namespace fastmath;
    const double4 zero{};
    const double4 limit = exp2ScaledLimit - zero;
    // As in the scalar form, a NaN falls to the upper limit.
    const double4 u = scaled < limit ? (scaled > -limit ? scaled : -limit) : limit;
    const double4 a = (exp2Offset - zero) + u;
    const double4 b = (exp2Offset - zero) - u;
    const auto inside =
        (a >= twoTo61 - zero) & (a < twoTo63 - zero) & (b >= twoTo61 - zero) & (b < twoTo63 - zero);
    if ((inside[0] & inside[1] & inside[2] & inside[3]) == 0)
        return false;

    result = integerPatternToDouble (a) / integerPatternToDouble (b);
    return true;
}

/** fastExp2Semitones of each lane; false when a lane lies outside the span this form covers. */
OSTREL_LANES_INLINE bool fastExp2Semitones (double4 semitones, double4& result) noexcept
{
    return fastExp2ScaledInSpan (semitones * (fastmath::exp2ScalePerSemitone - double4{}), result);
}

/** fastExp2Scaled of each lane, for an argument already multiplied by one of the scales of
    FastMath.h. Lanes outside the span the integer form covers take the scalar form. */
OSTREL_LANES_INLINE double4 fastExp2ScaledLanes (double4 scaled) noexcept
{
    double4 result;
    if (fastExp2ScaledInSpan (scaled, result))
        return result;

    for (int i = 0; i < 4; ++i)
        result[i] = ostrel::fastExp2Scaled (scaled[i]);
    return result;
}

} // namespace ostrel::simd

#pragma GCC diagnostic pop
