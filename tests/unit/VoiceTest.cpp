#include "engine/dsp/FastMath.h"
#include "support/VoiceHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{

constexpr int noteA4 = 69;
constexpr double a4 = 440.0;
// The default patch: oscillator 1's sawtooth at level 0.5 and pan 0.5, so a peak of 0.25 per channel.
constexpr double defaultSawtoothPeak = 0.25;
const double defaultSawtoothRms = defaultSawtoothPeak / std::sqrt (3.0);

class VoiceTest : public ::testing::Test
{
protected:
    void SetUp() override { harness.prepare(); }

    // Renders a held note and measures its settled pitch (after the velocity fade-in).
    double settledFrequency (int note)
    {
        harness.noteOn (note, 0);
        harness.render (harness.samplesFor (0.5));
        return measure::frequency (harness.left, harness.samplesFor (0.1), harness.samplesFor (0.4),
                                   harness.hostRate);
    }

    VoiceHarness harness;
};

TEST_F (VoiceTest, DefaultPatchPlaysA440SawtoothAtAQuarterPerChannel)
{
    const double f = settledFrequency (noteA4);
    EXPECT_NEAR (f, a4, 0.05);

    const int start = harness.samplesFor (0.1), length = harness.samplesFor (0.4);
    EXPECT_NEAR (measure::rms (harness.left, start, length), defaultSawtoothRms, 0.02 * defaultSawtoothRms);
    EXPECT_NEAR (measure::rms (harness.right, start, length), defaultSawtoothRms, 0.02 * defaultSawtoothRms);
}

} // namespace
} // namespace ostrel::test
