#pragma once

// Fast power-of-two and logarithm approximations built from floating-point bit
// patterns. Every pitch ratio, gain, Q and cut-off of the voice goes through them,
// and their errors are part of the instrument's sound: +1 semitone is a ratio of
// 1.043852, not 2^(1/12). They must therefore give the same bits on every build,
// which is why they are written out step by step with explicit float/double types.

#include <cstdint>
#include <cstring>

namespace ostrel
{

namespace fastmath
{
// Scale of the 2^x approximation: the argument is multiplied by this before it is
// added to and subtracted from the offset pattern.
constexpr double exp2Scale = 2251799813685425.5;
// The bit pattern 4602417678782656512 read as an integer, exactly representable.
constexpr double exp2Offset = 4.6024176787826565e18;
// The scale premultiplied by the unit conversions of its callers; they are stored
// products, so each use rounds once, not twice.
constexpr double exp2ScalePerSemitone = 187649984473785.47;      // scale / 12
constexpr double exp2ScalePerDecibelOfDrive = 374015853256500.5; // scale * log2(10) / 20
constexpr double exp2ScalePerResonance = 1.496063413026002e16;   // scale * log2(100)
// Keeps both truncated patterns positive and inside int64, so the integer
// conversion is always defined and the result finite; no caller comes near it.
constexpr double exp2ScaledLimit = 1022.0 * exp2Scale;

constexpr float log2MantissaScale = 1.0f / 8388608.0f; // 2^-23
constexpr float log2Bias = 124.22551499f;
constexpr float log2Linear = 1.498030302f;
constexpr float log2Rational = 1.72587999f;
constexpr float log2Pole = 0.3520887068f;
constexpr std::uint32_t mantissaMask = 0x7FFFFFu;
constexpr std::uint32_t halfExponentBits = 0x3F000000u;

inline double patternToDouble (double integral) noexcept
{
    const auto bits = static_cast<std::int64_t> (integral);
    double result;
    std::memcpy (&result, &bits, sizeof (result));
    return result;
}
} // namespace fastmath

/** 2^x for an argument already multiplied by one of the scales above. */
inline double fastExp2Scaled (double scaledArgument) noexcept
{
    using namespace fastmath;
    // Written so that a NaN falls to the upper limit instead of an undefined conversion.
    const double u = scaledArgument < exp2ScaledLimit
                         ? (scaledArgument > -exp2ScaledLimit ? scaledArgument : -exp2ScaledLimit)
                         : exp2ScaledLimit;
    const double a = exp2Offset + u;
    const double b = exp2Offset - u;
    return patternToDouble (a) / patternToDouble (b);
}

/** Approximates 2^x; exact at whole numbers, within about +-2 % between them. */
inline double fastExp2 (double x) noexcept
{
    return fastExp2Scaled (x * fastmath::exp2Scale);
}

/** The frequency ratio of an interval in semitones, fastExp2 (semitones / 12). */
inline double fastExp2Semitones (double semitones) noexcept
{
    return fastExp2Scaled (semitones * fastmath::exp2ScalePerSemitone);
}

/** The gain of a drive in decibels, fastExp2 (dB * log2 (10) / 20). */
inline double fastExp2DriveDecibels (double decibels) noexcept
{
    return fastExp2Scaled (decibels * fastmath::exp2ScalePerDecibelOfDrive);
}

/** The filter Q of a resonance r, fastExp2 (r * log2 (100)), about 100^r. */
inline double fastExp2Resonance (double resonance) noexcept
{
    return fastExp2Scaled (resonance * fastmath::exp2ScalePerResonance);
}

/** Approximates log2 x for positive normal x, absolute error below about 2e-4. */
inline float fastLog2 (float x) noexcept
{
    using namespace fastmath;
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    const std::uint32_t mantissaBits = (bits & mantissaMask) | halfExponentBits;
    float m;
    std::memcpy (&m, &mantissaBits, sizeof (m));
    const float scaledBits = static_cast<float> (bits) * log2MantissaScale;
    return scaledBits - log2Bias - log2Linear * m - log2Rational / (log2Pole + m);
}

} // namespace ostrel
