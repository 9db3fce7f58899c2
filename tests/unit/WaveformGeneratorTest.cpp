/*
 * Tests the static shape functions of WaveformGenerator, its choice-index lookups, and the
 * platform random generator behind its sample-and-hold. Shapes take a phase in radians over 0..2π
 * and are checked at their corners, with exact equality wherever a boundary phase decides which
 * branch runs. The generator and the held random value are shared state, so each random test seeds
 * with platformSeedRand before it reads platformRand or sampleAndHold. sampleAndHold draws a new
 * value only for a phase past 2π; otherwise it returns the held value, which getHeldRandomValue
 * also reads. A final test counts heap allocations while the shapes run in a loop.
 */
#include "engine/dsp/WaveformGenerator.h"
#include "support/AllocationCounter.h"

#include "engine/dsp/PlatformRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace ostrel
{
namespace
{

constexpr float pi = waveform::pi;
constexpr float twoPi = waveform::twoPi;

// Moves x to the next representable float towards 100, so a case can sit on the first phase past a
// corner such as pi, where sawtooth and square jump to -1.
float justAbove (float x)
{
    return std::nextafter (x, 100.0f);
}

// One corner check: name labels a failure, and shape evaluated at phase must come within 1e-6 of
// expected.
struct ShapeCase
{
    const char* name;
    float (*shape) (float);
    float phase;
    float expected;
};

TEST (WaveformGeneratorTest, PeriodicShapesAtTheirCorners)
{
    // Sawtooth rises from 0 to 1 at pi inclusive and then restarts at -1. Square stays at 1
    // through pi inclusive. Trapezoid holds 1 from 0 to pi, crosses 0 at 5π/4, reaches -1 at 3π/2
    // and is back at 1 by 2π.
    const ShapeCase cases[] = {
        {"sine", WaveformGenerator::sine, pi / 2.0f, 1.0f},
        {"triangle", WaveformGenerator::triangle, 0.0f, 0.0f},
        {"triangle", WaveformGenerator::triangle, waveform::halfPi, 1.0f},
        {"triangle", WaveformGenerator::triangle, pi, 0.0f},
        {"triangle", WaveformGenerator::triangle, waveform::threeHalfPi, -1.0f},
        {"triangle", WaveformGenerator::triangle, twoPi, 0.0f},
        {"sawtooth", WaveformGenerator::sawtooth, 0.0f, 0.0f},
        {"sawtooth", WaveformGenerator::sawtooth, pi, 1.0f},
        {"sawtooth", WaveformGenerator::sawtooth, justAbove (pi), -1.0f},
        {"sawtooth", WaveformGenerator::sawtooth, twoPi, 0.0f},
        {"square", WaveformGenerator::square, 0.0f, 1.0f},
        {"square", WaveformGenerator::square, pi, 1.0f},
        {"square", WaveformGenerator::square, justAbove (pi), -1.0f},
        {"square", WaveformGenerator::square, twoPi, -1.0f},
        {"trapezoid", WaveformGenerator::trapezoid, 0.0f, 1.0f},
        {"trapezoid", WaveformGenerator::trapezoid, waveform::halfPi, 1.0f},
        {"trapezoid", WaveformGenerator::trapezoid, pi, 1.0f},
        {"trapezoid", WaveformGenerator::trapezoid, 5.0f * pi / 4.0f, 0.0f},
        {"trapezoid", WaveformGenerator::trapezoid, waveform::threeHalfPi, -1.0f},
        {"trapezoid", WaveformGenerator::trapezoid, twoPi, 1.0f},
        {"rampUp", WaveformGenerator::rampUp, 0.0f, -1.0f},
        {"rampUp", WaveformGenerator::rampUp, twoPi, 1.0f},
        {"rampDown", WaveformGenerator::rampDown, 0.0f, 1.0f},
        {"rampDown", WaveformGenerator::rampDown, twoPi, -1.0f},
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.shape (c.phase), c.expected, 1e-6f) << c.name << " at " << c.phase;
}

TEST (WaveformGeneratorTest, TriangleAtASegmentBoundaryTakesTheLowerSegment)
{
    // Each boundary goes to the segment that ends there. At halfPi the rising segment 2/π·q is
    // used, so the result equals that float product bit for bit. At threeHalfPi the falling
    // segment 2 - 2/π·q is used, evaluated in double and rounded once to float.
    EXPECT_EQ (WaveformGenerator::triangle (waveform::halfPi), waveform::twoOverPi * waveform::halfPi);
    EXPECT_EQ (WaveformGenerator::triangle (waveform::threeHalfPi),
               static_cast<float> (2.0 - waveform::twoOverPiDouble * waveform::threeHalfPi));
}

TEST (WaveformGeneratorTest, PulseWidthEdges)
{
    // With width 0 only phase 0 is high. With width 1 every phase from 0 to 2π is high. The high
    // part spans width × 2π, so at 0.25 the edge falls at π/2, between 0.49π and 0.51π.
    EXPECT_EQ (WaveformGenerator::pulse (0.0f, 0.0f), 1.0f);
    EXPECT_EQ (WaveformGenerator::pulse (1e-6f, 0.0f), -1.0f);
    for (float phase : {0.0f, 1.0f, pi, twoPi})
        EXPECT_EQ (WaveformGenerator::pulse (phase, 1.0f), 1.0f) << phase;
    EXPECT_EQ (WaveformGenerator::pulse (pi * 0.49f, 0.25f), 1.0f);
    EXPECT_EQ (WaveformGenerator::pulse (pi * 0.51f, 0.25f), -1.0f);
}

TEST (WaveformGeneratorTest, ChoiceIndicesSelectTheirShapes)
{
    // Oscillator choices 0 to 3 map to these four functions, and an index outside that range gives
    // nullptr.
    const WaveformGenerator::Shape oscillatorShapes[] = {WaveformGenerator::sine, WaveformGenerator::triangle,
                                                         WaveformGenerator::sawtooth,
                                                         WaveformGenerator::square};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (WaveformGenerator::oscillatorShape (i), oscillatorShapes[i]) << i;
    EXPECT_EQ (WaveformGenerator::oscillatorShape (-1), nullptr);
    EXPECT_EQ (WaveformGenerator::oscillatorShape (4), nullptr);

    const float phase = 4.0f;
    // LFO choice 5 passes the width on to pulse. Choice 6 returns the held value without drawing a
    // new one.
    const float lfoExpected[] = {
        WaveformGenerator::sine (phase),        WaveformGenerator::triangle (phase),
        WaveformGenerator::trapezoid (phase),   WaveformGenerator::rampUp (phase),
        WaveformGenerator::rampDown (phase),    WaveformGenerator::pulse (phase, 0.7f),
        WaveformGenerator::getHeldRandomValue()};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (WaveformGenerator::lfoShape (i, phase, 0.7f), lfoExpected[i]) << i;
    // Width 0.6 puts the edge at 0.6 × 2π ≈ 3.77, below phase 4, so the pulse is low. With 0.7 the
    // edge is at ≈ 4.40, so it was high.
    EXPECT_EQ (WaveformGenerator::lfoShape (5, phase, 0.6f), -1.0f);
}

TEST (WaveformGeneratorTest, PlatformRandSpansFifteenBitsWithTheLinearCongruentialSequence)
{
    // Seeding with 1 fixes the sequence, so the first ten draws can be compared exactly.
    platformSeedRand (1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ (platformRand(), value);

    // Over 200000 draws, the lowest value must reach 0 and the highest must reach platformRandMax.
    int lowest = platformRandMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const int r = platformRand();
        lowest = std::min (lowest, r);
        highest = std::max (highest, r);
    }
    EXPECT_EQ (lowest, 0);
    EXPECT_EQ (highest, platformRandMax);
}

TEST (WaveformGeneratorTest, PlatformRandStartsFromSeedOneOnEveryThread)
{
    // A seed set on this thread does not reach a new thread. The new thread's first draw is 41,
    // the same as after seeding with 1, so each thread keeps its own generator state.
    platformSeedRand (12345);
    int first = -1;
    std::thread ([&first] { first = platformRand(); }).join();
    EXPECT_EQ (first, 41);
}

TEST (WaveformGeneratorTest, SampleAndHoldDrawsOncePastTwoPiAndHoldsForEveryone)
{
    // After seed 1 the first draw is 41, and it is mapped into -1..1 as r × 2/32767 - 1.
    platformSeedRand (1);
    const float first = WaveformGenerator::sampleAndHold (justAbove (twoPi));
    EXPECT_FLOAT_EQ (first, static_cast<float> (41 * (2.0 / 32767.0) - 1.0));
    EXPECT_EQ (WaveformGenerator::getHeldRandomValue(), first);

    // Phases up to 2 pi only read the held value, whichever generator asks.
    for (float phase : {0.0f, 1.0f, twoPi})
        EXPECT_EQ (WaveformGenerator::sampleAndHold (phase), first);

    // A phase of 7 is past 2π ≈ 6.283, so it draws the second value, 18467. The later phase 0.5
    // only returns that value.
    const float second = WaveformGenerator::sampleAndHold (7.0f);
    EXPECT_FLOAT_EQ (second, static_cast<float> (18467 * (2.0 / 32767.0) - 1.0));
    EXPECT_EQ (WaveformGenerator::sampleAndHold (0.5f), second);

    // The mapping reaches exactly -1 at a draw of 0 and 1 at 32767, checked with both written
    // forms of the scale.
    EXPECT_FLOAT_EQ (static_cast<float> (0 * (2.0 / 32767.0) - 1.0), -1.0f);
    EXPECT_FLOAT_EQ (static_cast<float> (32767 * 6.103701895199438e-05 - 1.0), 1.0f);
}

TEST (WaveformGeneratorTest, ShapesAllocateNothing)
{
    // Phases step by 0.0071 up to about 7.1, past 2π, so sampleAndHold also draws inside the
    // counted region. Summing the results keeps the calls' outputs in use, and the sum is checked
    // to be finite.
    test::AllocationCounter allocations;
    float sum = 0.0f;
    for (int n = 0; n < 1000; ++n)
    {
        const float phase = 0.0071f * (float) n;
        sum += WaveformGenerator::sampleAndHold (phase) + WaveformGenerator::trapezoid (phase)
               + WaveformGenerator::pulse (phase, 0.3f);
    }
    EXPECT_EQ (allocations.getCount(), 0);
    EXPECT_TRUE (std::isfinite (sum));
}

} // namespace
} // namespace ostrel
