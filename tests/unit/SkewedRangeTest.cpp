// Skewed parameter ranges map positions to values with our own logarithm and exponential, so that both
// platforms' builds agree on every bit; the values must still be the framework's skewed mapping.

#include "parameters/SkewedRange.h"
#include "parameters/ReproducibleMath.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <iostream>

namespace ostrel
{
namespace
{

struct SkewedCase
{
    const char* name;
    float start;
    float end;
    float skew;
};

// The catalogue's skewed ranges.
constexpr SkewedCase catalogueRanges[]{
    {"cutoff", 20.0f, 20000.0f, 0.199f},       {"output level", -100.0f, 12.0f, 6.00054f},
    {"glide time", 0.0f, 5000.0f, 0.45f},      {"envelope time", 0.0f, 50000.0f, 0.18f},
    {"LFO frequency", 0.01f, 100.0f, 0.3003f}, {"LFO rise", 0.0f, 10000.0f, 0.3f}};

constexpr int positions = 100000;
// About two float ulps at the top of a range.
constexpr float largestShareOfSpan = 2.0e-7f;

TEST (ReproducibleMath, AgreesWithTheCLibraryToTheLastBitsOfADouble)
{
    constexpr double tolerance = 4.0 * std::numeric_limits<double>::epsilon();

    for (double x = 1.0e-30; x < 1.0e30; x *= 1.37)
        ASSERT_NEAR (ReproducibleMath::log (x), std::log (x),
                     tolerance * std::max (1.0, std::abs (std::log (x))))
            << x;

    for (double x = -700.0; x < 700.0; x += 0.731)
        ASSERT_NEAR (ReproducibleMath::exp (x) / std::exp (x), 1.0, tolerance) << x;

    EXPECT_EQ (ReproducibleMath::log (1.0), 0.0);
    EXPECT_EQ (ReproducibleMath::exp (0.0), 1.0);
    EXPECT_EQ (ReproducibleMath::log (0.0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE (std::isnan (ReproducibleMath::log (-1.0)));
    EXPECT_EQ (ReproducibleMath::exp (-1000.0), 0.0);
    EXPECT_EQ (ReproducibleMath::exp (1000.0), std::numeric_limits<double>::infinity());
}

TEST (SkewedRange, MapsAsTheFrameworksSkewedRange)
{
    for (const auto& range : catalogueRanges)
    {
        SCOPED_TRACE (range.name);
        const juce::NormalisableRange<float> framework (range.start, range.end, 0.0f, range.skew);
        const auto ours = SkewedRange::create (range.start, range.end, range.skew);
        int unequal = 0;

        EXPECT_EQ (ours.skew, range.skew);
        EXPECT_EQ (ours.convertFrom0to1 (0.0f), range.start);
        EXPECT_EQ (ours.convertFrom0to1 (1.0f), range.end);
        EXPECT_EQ (ours.convertTo0to1 (range.start), 0.0f);
        EXPECT_EQ (ours.convertTo0to1 (range.end), 1.0f);

        const auto span = range.end - range.start;
        float largest = 0.0f;

        for (int index = 0; index <= positions; ++index)
        {
            const auto position = (float) index / (float) positions;
            const auto difference =
                std::abs (ours.convertFrom0to1 (position) - framework.convertFrom0to1 (position));
            largest = std::max (largest, difference / span);
            unequal += difference > 0.0f ? 1 : 0;
        }

        // The framework rounds ln p to float with the C library's logf, which is not always correctly
        // rounded, and a small p's large logarithm turns one ulp of it into several of the value.
        std::cout << range.name << ": " << unequal << " of " << positions + 1
                  << " positions differ from the framework's, by at most " << largest << " of the span"
                  << std::endl;
        EXPECT_LE (largest, largestShareOfSpan);
        EXPECT_LT (unequal, positions / 100);
    }
}

TEST (SkewedRange, PositionsRiseWithValues)
{
    for (const auto& range : catalogueRanges)
    {
        SCOPED_TRACE (range.name);
        auto previous = -1.0f;

        for (int index = 0; index <= positions; ++index)
        {
            const auto value = SkewedRange::fromProportion (range.start, range.end, range.skew,
                                                            (float) index / (float) positions);
            const auto position = SkewedRange::toProportion (range.start, range.end, range.skew, value);
            ASSERT_GE (position, previous) << value;
            previous = position;
        }
    }
}

} // namespace
} // namespace ostrel
