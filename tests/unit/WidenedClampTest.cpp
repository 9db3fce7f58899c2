/*
 * Checks clampWidened, which clamps a float against double bounds, by comparing bit patterns so
 * that the sign of a zero and any NaN result are checked exactly. A NaN of either sign comes out
 * as the lower bound, and an infinity clamps to the nearer bound.
 */
#include "engine/voice/WidenedClamp.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostrel
{
namespace
{

struct ClampCase
{
    float value;
    double lower, upper;
    float expected;
};

TEST (WidenedClampTest, ClampsOnTheWidenedValueAndStopsANaNAtTheLowerBound)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const ClampCase cases[] = {
        {0.25f, 0.0, 1.0, 0.25f},    {-3.0f, 0.0, 1.0, 0.0f},       {7.0f, 0.0, 1.0, 1.0f},
        {-0.0f, 0.0, 1.0, -0.0f}, // within the bounds: passes with its sign
        {infinity, -1.0, 1.0, 1.0f}, {-infinity, -1.0, 1.0, -1.0f}, {nan, 0.0, 1.0, 0.0f},
        {nan, -1.0, 1.0, -1.0f},     {-nan, 20.0, 20000.0, 20.0f},
    };

    // Bit patterns are compared, not values: under == a -0.0f would pass for 0.0f, and a NaN would
    // never equal any expected value.
    for (const auto& c : cases)
        EXPECT_EQ (bitsOf (clampWidened (c.value, c.lower, c.upper)), bitsOf (c.expected))
            << c.value << " in " << c.lower << " .. " << c.upper;
}

} // namespace
} // namespace ostrel
