#pragma once

// Four-lane float and two-lane double vectors for the voice's innermost loops (the unison voices
// of an oscillator). They are the compiler's own vector types, so the arithmetic reads like the
// scalar code it replaces and maps onto SSE2, the x86-64 baseline. Every lane rounds exactly as
// the same scalar operation would; only what is done across lanes (a sum) can differ in order.

#include <cstdint>
#include <cstring>

namespace ostrel::simd
{

using float4 = float __attribute__ ((vector_size (16)));
using int4 = std::int32_t __attribute__ ((vector_size (16)));
using double2 = double __attribute__ ((vector_size (16)));
using float2 = float __attribute__ ((vector_size (8)));
using int64x2 = std::int64_t __attribute__ ((vector_size (16)));

constexpr int floatLanes = 4;

inline float4 splat (float value) noexcept
{
    return float4{value, value, value, value};
}

inline float4 load (const float* source) noexcept
{
    float4 v;
    std::memcpy (&v, source, sizeof (v));
    return v;
}

inline void store (float* destination, float4 v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

/** Lane-wise mask ? a : b, for a mask made by a comparison. */
inline float4 select (int4 mask, float4 a, float4 b) noexcept
{
    return mask ? a : b;
}

/** A comparison's mask as four bits, lane 0 in bit 0. */
inline int laneBits (int4 mask) noexcept
{
    return (mask[0] != 0 ? 1 : 0) | (mask[1] != 0 ? 2 : 0) | (mask[2] != 0 ? 4 : 0) | (mask[3] != 0 ? 8 : 0);
}

inline bool anyLane (int4 mask) noexcept
{
    const auto folded = (mask | __builtin_shufflevector (mask, mask, 2, 3, 0, 1));
    return (folded[0] | folded[1]) != 0;
}

inline float sumLanes (float4 v) noexcept
{
    return (v[0] + v[1]) + (v[2] + v[3]);
}

inline double2 lowHalfToDouble (float4 v) noexcept
{
    return __builtin_convertvector(__builtin_shufflevector (v, v, 0, 1), double2);
}

inline double2 highHalfToDouble (float4 v) noexcept
{
    return __builtin_convertvector(__builtin_shufflevector (v, v, 2, 3), double2);
}

/** Each double rounded to float, low half from the first, high half from the second. */
inline float4 narrowToFloat (double2 low, double2 high) noexcept
{
    const auto lowFloats = __builtin_convertvector(low, float2);
    const auto highFloats = __builtin_convertvector(high, float2);
    return __builtin_shufflevector (lowFloats, highFloats, 0, 1, 2, 3);
}

} // namespace ostrel::simd
