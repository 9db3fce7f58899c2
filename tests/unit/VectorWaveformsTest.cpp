/*
 * Checks the four-lane vector waveforms against references over a dense sweep of phases. Triangle,
 * sawtooth and square must match the scalar WaveformGenerator bit for bit, and the sine must stay
 * within 2e-7 of a double-precision std::sin. sweep first hands the checker each segment end
 * splatted to all lanes, then 2^20 evenly spaced phases, four at a time.
 */
#include "engine/dsp/VectorWaveforms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{

// About 6e-6 radians between phases.
constexpr int steps = 1 << 20;

// Every float phase of a dense sweep over [0, 2 pi], plus the segment ends exactly.
template <typename Check>
void sweep (Check check)
{
    using namespace waveform;
    const float ends[] = {0.0f, halfPi, pi, threeHalfPi, twoPi};
    for (float end : ends)
        check (simd::splat<simd::float4> (end));

    // Each step covers one vector, and each lane gets its own consecutive index.
    for (int i = 0; i < steps; i += simd::lanesOf<simd::float4>)
    {
        simd::float4 radians;
        for (int k = 0; k < simd::lanesOf<simd::float4>; ++k)
            radians[k] = twoPi * static_cast<float> (i + k) / static_cast<float> (steps);
        check (radians);
    }
}

TEST (VectorWaveformsTest, TriangleSawtoothAndSquareGiveTheScalarBits)
{
    sweep (
        [] (simd::float4 radians)
        {
            const auto triangle = simd::TriangleWave{}(radians);
            const auto sawtooth = simd::SawtoothWave{}(radians);
            const auto square = simd::SquareWave{}(radians);
            for (int k = 0; k < simd::lanesOf<simd::float4>; ++k)
            {
                ASSERT_EQ (triangle[k], WaveformGenerator::triangle (radians[k])) << radians[k];
                ASSERT_EQ (sawtooth[k], WaveformGenerator::sawtooth (radians[k])) << radians[k];
                ASSERT_EQ (square[k], WaveformGenerator::square (radians[k])) << radians[k];
            }
        });
}

TEST (VectorWaveformsTest, SineStaysWithinTwoTenMillionthsOfTheTrueSine)
{
    double largest = 0.0;
    sweep (
        [&] (simd::float4 radians)
        {
            const auto sine = simd::SineWave{}(radians);
            for (int k = 0; k < simd::lanesOf<simd::float4>; ++k)
                largest = std::max (largest, std::abs (sine[k] - std::sin ((double) radians[k])));
        });
    EXPECT_LT (largest, 2.0e-7); // measured 1.18e-7
    // A quarter cycle gives the peak.
    EXPECT_NEAR (simd::SineWave{}(simd::splat<simd::float4> (waveform::halfPi))[0], 1.0f, 1.0e-7f);
}

} // namespace
} // namespace ostrel::test
