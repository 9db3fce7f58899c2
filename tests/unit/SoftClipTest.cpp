#include "engine/dsp/SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>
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
    EXPECT_EQ (softClip (std::numeric_limits<float>::quiet_NaN()), -1.0f);
    EXPECT_EQ (softClip (-std::numeric_limits<float>::quiet_NaN()), -1.0f);
}

TEST (SoftClipTest, OddSymmetricAndContinuousInValueAndSlope)
{
    float previous = softClip (-2.0f);
    float previousSlope = 0.0f;
    constexpr float step = 1e-4f;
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

} // namespace
} // namespace ostrel
