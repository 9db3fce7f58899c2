/*
 * Checks the scalar soft clipper against fixed input and output pairs, its handling of infinities
 * and NaN, its odd symmetry and its smoothness. It then checks that the SSE pair form gives
 * bit-identical results to the scalar form in lanes 0 and 1. Those checks compare raw bit
 * patterns, so signed zeros and NaNs must match exactly, not just compare equal.
 */
#include "engine/dsp/SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ostrel
{
namespace
{

struct ClipCase
{
    float input;
    float expected;
};

TEST (SoftClipTest, IdentityKneeAndFlat)
{
    // Inputs up to 0.6 pass unchanged, 4/3 and beyond give ±1, and 1.0 lands between them at about
    // eleven twelfths.
    const ClipCase cases[] = {
        {0.0f, 0.0f},
        {0.5f, 0.5f},
        {0.6f, 0.6f},
        {1.0f, 0.9166667f},
        {-1.0f, -0.9166667f},
        {4.0f / 3.0f, 1.0f},
        {2.0f, 1.0f},
        {-2.0f, -1.0f},
        {1e30f, 1.0f},
        {-1e30f, -1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), -1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR (softClip (c.input), c.expected, 1e-6f) << c.input;
}

TEST (SoftClipTest, NotANumberGivesMinusOne)
{
    // Both signs of NaN give -1, so a NaN never reaches the output.
    EXPECT_EQ (softClip (std::numeric_limits<float>::quiet_NaN()), -1.0f);
    EXPECT_EQ (softClip (-std::numeric_limits<float>::quiet_NaN()), -1.0f);
}

TEST (SoftClipTest, OddSymmetricAndContinuousInValueAndSlope)
{
    float previous = softClip (-2.0f);
    // Zero is right for the start because -2 lies in the flat part, where the first measured slope
    // is also zero.
    float previousSlope = 0.0f;
    constexpr float step = 1e-4f;
    // 40000 steps of 1e-4 sweep -2 to 2, and the 1% margin on the slope bound absorbs float
    // rounding in the difference.
    for (int i = 1; i <= 40000; ++i)
    {
        const float v = -2.0f + i * step;
        const float y = softClip (v);
        ASSERT_EQ (softClip (-v), -y) << v;
        ASSERT_LE (std::abs (y - previous), step * 1.01f) << v; // slope never above 1
        const float slope = (y - previous) / step;
        ASSERT_LE (std::abs (slope - previousSlope), 0.01f) << v; // no kink
        previous = y;
        previousSlope = slope;
    }
}

TEST (SoftClipTest, ThePairGivesTheBitsOfTheScalarFormInBothLanes)
{
    const auto bits = [] (float x)
    {
        // Copying the raw pattern makes NaN equal NaN and keeps -0 apart from +0.
        std::uint32_t b;
        std::memcpy (&b, &x, sizeof (b));
        return b;
    };
    const auto check = [&] (float left, float right)
    {
        // _mm_store_ps needs a 16-byte aligned destination; lanes 2 and 3 get zeros and are never
        // checked.
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, softClipPair (_mm_setr_ps (left, right, 0.0f, 0.0f)));
        ASSERT_EQ (bits (lanes[0]), bits (softClip (left))) << left;
        ASSERT_EQ (bits (lanes[1]), bits (softClip (right))) << right;
    };

    // The part boundaries, their neighbours, zeros, infinities and non-numbers.
    const float boundaries[] = {2.0f / 3.0f, 0.6666667f * 2.0f, 0.33333334f * 2.0f, 4.0f / 3.0f};
    // Each boundary is tried with its neighbours on both sides, and negated in the other lane.
    for (float b : boundaries)
        for (float x : {b, std::nextafter (b, 0.0f), std::nextafter (b, 2.0f)})
            check (x, -x);
    check (0.0f, -0.0f);
    check (std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    check (std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN());
    // Puts the smallest subnormal beside the most negative float, so one lane is in the identity
    // part and the other in the flat part.
    check (std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max());

    // A dense sweep over the knee and beyond.
    for (int i = 0; i <= 300000; ++i)
    {
        const float v = -3.0f + (float) i * 2.0e-5f;
        // The right lane carries -0.7 times the left, so for most of the sweep from -3 to 3 the
        // two lanes sit in different parts of the curve.
        check (v, -v * 0.7f);
    }
}

TEST (SoftClipTest, ThePairMatchesTheScalarFormOnEveryFloatOfTheKnee)
{
    // The pair's knee multiplies by a third where the scalar form divides by 3; every input
    // from just below the knee to just past its end, both signs.
    const auto bits = [] (float x)
    {
        std::uint32_t b;
        std::memcpy (&b, &x, sizeof (b));
        return b;
    };
    const float first = std::nextafter (2.0f / 3.0f, 0.0f);
    const float last = std::nextafter (4.0f / 3.0f, 2.0f);
    int mismatches = 0;
    // The loop covers about 8.4 million floats: roughly 5.6 million from 2/3 to 1, where the
    // spacing is 2^-24, and 2.8 million up to 4/3, where it is 2^-23.
    for (float v = first; v <= last; v = std::nextafter (v, 2.0f))
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, softClipPair (_mm_setr_ps (v, -v, 0.0f, 0.0f)));
        mismatches += bits (lanes[0]) != bits (softClip (v)) ? 1 : 0;
        mismatches += bits (lanes[1]) != bits (softClip (-v)) ? 1 : 0;
    }
    EXPECT_EQ (mismatches, 0);
}

} // namespace
} // namespace ostrel
