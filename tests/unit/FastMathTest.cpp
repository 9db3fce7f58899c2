/*
 * Tests the engine's fast base-2 exponential and logarithm against fixed figures and the standard
 * library. fastExp2 must be exact at 0 and ±1, nearly exact at whole numbers, and reciprocal for
 * negated arguments. It must also stay within about ±2 % elsewhere and be finite and positive for
 * any input. The premultiplied helpers must give the ratios used for semitones, drive and
 * resonance. fastLog2 must stay within 2e-4 of std::log2 from 20 Hz to 20 kHz.
 */
#include "engine/dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{

struct Exp2Case
{
    double x;
    double expected;
    double tolerance;
};

TEST (FastMathTest, Exp2MatchesItsOwnFigures)
{
    // fastExp2 (0.5) is 1.408989 rather than the true 1.414214, a deviation inside the band
    // checked below.
    const Exp2Case cases[] = {
        {0.0, 1.0, 0.0},         {1.0, 2.0, 0.0},       {-1.0, 0.5, 0.0},
        {2.0, 4.0, 1e-12},       {0.5, 1.408989, 1e-6}, {1.0 / 12.0, 1.043852, 1e-6},
        {12.0 / 12.0, 2.0, 0.0},
    };

    for (const auto& c : cases)
        EXPECT_NEAR (fastExp2 (c.x), c.expected, c.tolerance) << "x = " << c.x;
}

TEST (FastMathTest, Exp2IsExactAtWholeNumbersAndReciprocalForNegatedArguments)
{
    // About 1e-13 near 0, growing slowly with the distance from it.
    for (int n = -3; n <= 3; ++n)
        EXPECT_NEAR (fastExp2 (n) / std::ldexp (1.0, n), 1.0, 2e-13) << n;
    for (int n = -20; n <= 20; ++n)
        EXPECT_NEAR (fastExp2 (n) / std::ldexp (1.0, n), 1.0, 2e-12) << n;

    // a / b against b / a: equal up to the last bit of the division.
    for (double x : {0.1, 0.5, 1.0 / 12.0, 1.88, 3.7, 10.25})
        EXPECT_NEAR (fastExp2 (-x) * fastExp2 (x), 1.0, 1e-15) << x;
}

TEST (FastMathTest, Exp2DeviationStaysInsideItsDocumentedBand)
{
    double lowest = 0.0;
    double highest = 0.0;
    // Sampled from 0 to 2 in steps of 0.001; both measured extremes fall in this range.
    for (int i = 0; i <= 2000; ++i)
    {
        const double x = i * 0.001;
        const double deviation = fastExp2 (x) / std::exp2 (x) - 1.0;
        lowest = std::min (lowest, deviation);
        highest = std::max (highest, deviation);
    }
    // Measured: -2.04 % near x = 0.116 and +2.09 % near x = 1.884.
    EXPECT_NEAR (lowest, -0.0204, 0.0005);
    EXPECT_NEAR (highest, 0.0209, 0.0005);
}

TEST (FastMathTest, PremultipliedUnitsGiveTheEngineRatios)
{
    EXPECT_NEAR (fastExp2Semitones (1.0), 1.043852, 1e-6);
    EXPECT_EQ (fastExp2Semitones (12.0), 2.0);
    EXPECT_EQ (fastExp2Semitones (-12.0), 0.5);
    EXPECT_NEAR (fastExp2DriveDecibels (50.0), 313.11, 0.01);
    EXPECT_EQ (fastExp2DriveDecibels (0.0), 1.0);
    EXPECT_EQ (fastExp2Resonance (0.0), 1.0);
    EXPECT_NEAR (fastExp2Resonance (1.0), 99.86, 0.01);
}

TEST (FastMathTest, Exp2StaysFiniteForExtremeArguments)
{
    // NaN and huge magnitudes included: the result must still be a positive finite number, never
    // zero, infinity or NaN.
    for (double x : {1e300, -1e300, 5000.0, -5000.0, 1023.0, -1023.0, std::nan ("")})
    {
        const double y = fastExp2 (x);
        EXPECT_TRUE (std::isfinite (y)) << x;
        EXPECT_GT (y, 0.0) << x;
    }
}

TEST (FastMathTest, Log2MatchesItsOwnFigures)
{
    // fastLog2 is slightly off even at exact powers of two: 1 gives -2.4e-6.
    EXPECT_NEAR (fastLog2 (1.0f), -2.4e-6f, 1e-7f);
    EXPECT_NEAR (fastLog2 (2.0f), 0.9999976f, 1e-7f);
    // Converts 20 kHz to a MIDI note number, with 440 Hz as note 69.
    EXPECT_NEAR (12.0f * fastLog2 (20000.0f / 440.0f) + 69.0f, 135.0763f, 1e-4f);
}

TEST (FastMathTest, Log2ErrorStaysBelowTwoTenThousandthsOverTheCutoffRange)
{
    float worst = 0.0f;
    for (float hz = 20.0f; hz <= 20000.0f; hz *= 1.001f)
        worst = std::max (worst, std::abs (fastLog2 (hz) - std::log2 (hz)));
    EXPECT_LT (worst, 2e-4f);
    EXPECT_GT (worst, 1e-5f); // an approximation, not the library function
}

} // namespace
} // namespace ostrel
