#pragma once

#include <utility>

// Float vectors of four and eight lanes for the voice's innermost loops (the unison voices of an
// oscillator). They are the compiler's own vector types, so the arithmetic reads like the scalar
// code it replaces; the same source compiles to SSE2 (the x86-64 baseline, eight lanes as two
// halves) and, where the processor has it, to AVX2. Every lane rounds exactly as the same scalar
// operation would, and what is done across lanes (a sum) has one fixed order on every processor.
// The helpers are always inlined, so a caller built for AVX2 gets them built for AVX2 too.

#include <cstdint>
#include <cstring>
#include <xmmintrin.h>

#define OSTREL_LANES_INLINE [[gnu::always_inline]] inline

// The eight-lane helpers are always inlined, so no eight-lane vector is passed or returned across
// a call: the warning about its calling convention without AVX does not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace ostrel::simd
{

using float4 = float __attribute__ ((vector_size (16)));
using float8 = float __attribute__ ((vector_size (32)));

/** The number of lanes of a float vector type. */
template <typename V>
constexpr int lanesOf = static_cast<int> (sizeof (V) / sizeof (float));

/** The mask type a comparison of two V gives. */
template <typename V>
using MaskOf = decltype (V{} < V{});

using double4 = double __attribute__ ((vector_size (32)));
using double8 = double __attribute__ ((vector_size (64)));

template <typename V>
struct DoubleLanes;
template <>
struct DoubleLanes<float4>
{
    using type = double4;
};
template <>
struct DoubleLanes<float8>
{
    using type = double8;
};

/** The double vector with as many lanes as V. */
template <typename V>
using DoublesOf = typename DoubleLanes<V>::type;

template <typename V>
OSTREL_LANES_INLINE V splat (float value) noexcept;

template <>
OSTREL_LANES_INLINE float4 splat<float4> (float value) noexcept
{
    const float4 first{value};
    return __builtin_shufflevector (first, first, 0, 0, 0, 0);
}

template <>
OSTREL_LANES_INLINE float8 splat<float8> (float value) noexcept
{
    const float4 first{value};
    return __builtin_shufflevector (first, first, 0, 0, 0, 0, 0, 0, 0, 0);
}

/** 0, 1, 2 ... in the lanes. */
template <typename V>
OSTREL_LANES_INLINE V laneIndices() noexcept
{
    V v;
    for (int i = 0; i < lanesOf<V>; ++i)
        v[i] = static_cast<float> (i);
    return v;
}

template <typename V>
OSTREL_LANES_INLINE V load (const float* source) noexcept
{
    V v;
    std::memcpy (&v, source, sizeof (v));
    return v;
}

template <typename V>
OSTREL_LANES_INLINE void store (float* destination, V v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

/** Lane-wise mask ? a : b, for a mask made by a comparison. */
template <typename V>
OSTREL_LANES_INLINE V select (MaskOf<V> mask, V a, V b) noexcept
{
    return mask ? a : b;
}

OSTREL_LANES_INLINE bool anyLane (MaskOf<float4> mask) noexcept
{
    return _mm_movemask_ps ((__m128) mask) != 0;
}

OSTREL_LANES_INLINE bool anyLane (MaskOf<float8> mask) noexcept
{
    return anyLane (__builtin_shufflevector (mask, mask, 0, 1, 2, 3)
                    | __builtin_shufflevector (mask, mask, 4, 5, 6, 7));
}

/** The lanes' sum, always in the same order: the halves are added lane by lane until one is left. */
OSTREL_LANES_INLINE float sumLanes (float4 v) noexcept
{
    return (v[0] + v[2]) + (v[1] + v[3]);
}

OSTREL_LANES_INLINE float sumLanes (float8 v) noexcept
{
    const float4 low = __builtin_shufflevector (v, v, 0, 1, 2, 3);
    const float4 high = __builtin_shufflevector (v, v, 4, 5, 6, 7);
    return sumLanes (low + high);
}

/** sumLanes of two vectors at once, each sum added in the same order. */
OSTREL_LANES_INLINE std::pair<float, float> sumLanePair (float4 a, float4 b) noexcept
{
    // a0 a1 a2 a3 b0 b1 b2 b3, then (x0 + x2) and (x1 + x3) of each half, then their sum.
    const float8 both = __builtin_shufflevector (a, b, 0, 1, 2, 3, 4, 5, 6, 7);
    const float8 pairs = both + __builtin_shufflevector (both, both, 2, 3, 0, 1, 6, 7, 4, 5);
    const float8 sums = pairs + __builtin_shufflevector (pairs, pairs, 1, 0, 3, 2, 5, 4, 7, 6);
    return {sums[0], sums[4]};
}

OSTREL_LANES_INLINE std::pair<float, float> sumLanePair (float8 a, float8 b) noexcept
{
    // The low and high halves of each added first, as sumLanes does.
    const float8 lows = __builtin_shufflevector (a, b, 0, 1, 2, 3, 8, 9, 10, 11);
    const float8 highs = __builtin_shufflevector (a, b, 4, 5, 6, 7, 12, 13, 14, 15);
    const float8 halves = lows + highs;
    const float8 pairs = halves + __builtin_shufflevector (halves, halves, 2, 3, 0, 1, 6, 7, 4, 5);
    const float8 sums = pairs + __builtin_shufflevector (pairs, pairs, 1, 0, 3, 2, 5, 4, 7, 6);
    return {sums[0], sums[4]};
}

} // namespace ostrel::simd

#pragma GCC diagnostic pop
