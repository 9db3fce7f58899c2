/*
 * Checks that the four-lane stereo filter section gives, in lanes 0 and 1, bit-for-bit the same
 * samples and states as two separate scalar sections fed the same left and right signals. It also
 * checks that resetting one channel keeps the other channel's state.
 */
#include "engine/dsp/StereoStateVariableSection.h"
#include "engine/dsp/FilterTypes.h"

#include <gtest/gtest.h>

#include <random>

namespace ostrel
{
namespace
{

// Reads one float lane out of an SSE register. The array must be 16-byte aligned because
// _mm_store_ps is an aligned store.
float lane (__m128 v, int index)
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, v);
    return lanes[index];
}

TEST (StereoStateVariableSectionTest, EachChannelGivesTheBitsOfTheScalarSection)
{
    constexpr double rate = 96000.0;
    struct Case
    {
        int type;
        float cutoff, q;
        float amplitude;
    };
    // Low, band, high-pass and notch (every weighting of the outputs), peak and shelves, from
    // a quiet low cut-off to a loud resonant one near half the rate.
    const Case cases[] = {
        {0, 20.0f, 0.7f, 0.01f},    {1, 2000.0f, 1.0f, 1.0f},  {3, 440.0f, 20.0f, 1.0f},
        {5, 12000.0f, 0.5f, 4.0f},  {6, 1000.0f, 3.0f, 1.0f},  {8, 3000.0f, 8.0f, 1.0f},
        {10, 200.0f, 1.0f, 300.0f}, {11, 9000.0f, 2.0f, 1.0f}, {7, 47000.0f, 70.0f, 1.0f},
    };

    std::mt19937 random (3);
    for (const auto& c : cases)
    {
        // Both Q scalings are derived from the same case value, and only stage1 of the resulting
        // settings is used below.
        const auto settings = makeFilterSettings (c.type, c.cutoff, c.q * filterQ12PerQ, c.q * filterQ24PerQ,
                                                  12.0f, 0.0f, rate);
        std::uniform_real_distribution<float> signal (-c.amplitude, c.amplitude);
        StereoStateVariableSection stereo;
        StateVariableSection left, right;

        for (int n = 0; n < 5000; ++n)
        {
            // Noise, then a held step, so the states both move and settle.
            const float l = n < 2500 ? signal (random) : c.amplitude;
            // The right channel steps to the opposite sign, so the two lanes hold different data
            // and any mix-up of lanes shows.
            const float r = n < 2500 ? signal (random) : -c.amplitude;
            const __m128 out = stereo.processSample (_mm_setr_ps (l, r, 0.0f, 0.0f), settings.stage1);
            // Uses exact equality with no tolerance, so the vector path must reproduce each scalar
            // result exactly.
            ASSERT_EQ (lane (out, 0), left.processSample (l, settings.stage1)) << c.type << " @" << n;
            ASSERT_EQ (lane (out, 1), right.processSample (r, settings.stage1)) << c.type << " @" << n;
        }
        // After 5000 samples the stored states must match as well; one state is checked per
        // channel.
        EXPECT_EQ (stereo.getChannel (0).ic1eq, left.ic1eq);
        EXPECT_EQ (stereo.getChannel (1).ic2eq, right.ic2eq);
    }
}

TEST (StereoStateVariableSectionTest, ResettingAChannelLeavesTheOtherRunning)
{
    const auto c = StateVariableCoefficients::make (0.1, 1.0, 0.0, 0.0, 1.0);
    StereoStateVariableSection stereo;
    for (int n = 0; n < 100; ++n)
        stereo.processSample (_mm_set1_ps (1.0f), c);

    stereo.reset (0);
    EXPECT_EQ (stereo.getChannel (0).ic1eq, 0.0);
    EXPECT_EQ (stereo.getChannel (0).ic2eq, 0.0);
    // After 100 samples of constant input, channel 1's state sits well away from zero, which shows
    // that resetting channel 0 did not touch it.
    EXPECT_GT (stereo.getChannel (1).ic2eq, 0.5);
}

} // namespace
} // namespace ostrel
