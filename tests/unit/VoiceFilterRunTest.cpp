/*
 * Checks that VoiceFilter::renderRun gives the same bits as renderSample called sample by sample.
 * Each case feeds runs of uneven length with per-sample controls and then compares the filter
 * states and last derived values, under both the best and the baseline run instructions. A RunCase
 * chooses the filter type, how the controls move, key follow, backward order and a non-finite
 * input. controlsAt builds each sample's Controls from the motion and the sample's overall index.
 */
#include "engine/voice/VoiceFilter.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace ostrel
{
namespace
{

using Controls = VoiceFilter::Controls;

enum class Motion
{
    steady,      // every control rests
    modulated,   // cut-off and resonance move every sample, as envelope and LFO move them
    all,         // every control moves every sample
    signedZeros, // the mix flips between 0 and -0, which compare equal
    nonNumber    // the resonance turns NaN for a while
};

struct RunCase
{
    const char* name;
    // The filter type number passed to BlockSettings.
    int type;
    Motion motion;
    bool keyFollow;
    bool backward;
    bool nonFiniteInput;
};

Controls controlsAt (Motion motion, int n)
{
    // Resting values in field order: drive 6, cutoff note 90, resonance 0.4, gain 3, mix 0.8.
    Controls c{6.0f, 90.0f, 0.4f, 3.0f, 0.8f};
    const float phase = 0.013f * static_cast<float> (n);
    if (motion == Motion::modulated || motion == Motion::all)
    {
        // The cutoff swings between notes 30 and 110, and the resonance between −0.1 and 1.1, past
        // both ends of 0 to 1.
        c.cutoffNote = 70.0f + 40.0f * std::sin (phase);
        c.resonance = 0.5f + 0.6f * std::sin (0.7f * phase);
    }
    if (motion == Motion::all)
    {
        c.drive = 20.0f * std::sin (1.3f * phase);
        c.gain = 30.0f * std::sin (0.5f * phase);
        // The mix swings between −0.2 and 1.2.
        c.mix = 0.5f + 0.7f * std::sin (0.9f * phase);
    }
    if (motion == Motion::signedZeros)
        c.mix = (n / 3) % 2 == 0 ? 0.0f : -0.0f;
    // Samples 100 to 119 carry a NaN resonance.
    if (motion == Motion::nonNumber && n >= 100 && n < 120)
        c.resonance = std::numeric_limits<float>::quiet_NaN();
    return c;
}

// Google Test uses this to print a case as its name.
void PrintTo (const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceFilterRunTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P (VoiceFilterRunTest, ARunGivesTheBitsOfRenderingSampleBySample)
{
    const auto& test = GetParam();
    VoiceFilter::BlockSettings block;
    block.filterType = test.type;
    block.backward = test.backward;
    block.keyFollow = test.keyFollow;
    block.sampleRate = 96000.0;

    // The processor's best instructions and the baseline alone, which every processor runs.
    for (auto instructions : {VoiceFilter::RunInstructions::best, VoiceFilter::RunInstructions::baseline})
    {
        SCOPED_TRACE (instructions == VoiceFilter::RunInstructions::best ? "best" : "baseline");
        // Only the run filter gets the chosen instructions; the per-sample reference keeps its
        // default.
        VoiceFilter byRun, bySample;
        byRun.setRunInstructions (instructions);
        for (auto* filter : {&byRun, &bySample})
        {
            filter->prepareBlock (block);
            filter->startNote (1.5f);
        }

        // Runs of uneven lengths, longer and shorter than the filter's own chunks.
        constexpr int runLengths[] = {1, 7, 256, 64, 150, 3, 256};
        std::mt19937 random (11);
        std::uniform_real_distribution<float> signal (-1.5f, 1.5f);
        // n counts across runs, so the controls and the non-finite sample continue from one run to
        // the next.
        int n = 0;
        for (int length : runLengths)
        {
            std::vector<StereoSample> samples ((size_t) length);
            std::vector<Controls> controls ((size_t) length);
            for (int i = 0; i < length; ++i, ++n)
            {
                samples[(size_t) i] = {signal (random), signal (random)};
                // Sample 300 falls inside the 64-sample run, which covers samples 264 to 327.
                if (test.nonFiniteInput && n == 300)
                    samples[(size_t) i].right = std::numeric_limits<float>::infinity();
                // With a dry -0 the sign of a zero mix decides the sign of the output.
                if (test.motion == Motion::signedZeros && (n / 7) % 2 == 0)
                    samples[(size_t) i] = {-0.0f, -0.0f};
                controls[(size_t) i] = controlsAt (test.motion, n);
            }

            // Both paths render in place: the reference into the copy, and the run into the
            // original.
            std::vector<StereoSample> expected (samples);
            for (int i = 0; i < length; ++i)
                expected[(size_t) i] = bySample.renderSample (expected[(size_t) i], controls[(size_t) i]);
            byRun.renderRun (samples.data(), controls.data(), length);

            for (int i = 0; i < length; ++i)
            {
                ASSERT_EQ (bitsOf (samples[(size_t) i].left), bitsOf (expected[(size_t) i].left))
                    << test.name << " @" << n - length + i;
                ASSERT_EQ (bitsOf (samples[(size_t) i].right), bitsOf (expected[(size_t) i].right))
                    << test.name << " @" << n - length + i;
            }
        }

        // The states and the derived values carry on from where the samples left them.
        for (int stage = 0; stage < 2; ++stage)
            for (int c = 0; c < VoiceFilter::numChannels; ++c)
            {
                EXPECT_EQ (byRun.getSection (stage).getChannel (c).ic1eq,
                           bySample.getSection (stage).getChannel (c).ic1eq);
                EXPECT_EQ (byRun.getSection (stage).getChannel (c).ic2eq,
                           bySample.getSection (stage).getChannel (c).ic2eq);
            }
        EXPECT_EQ (byRun.getLastDerived().cutoff, bySample.getLastDerived().cutoff);
        EXPECT_EQ (byRun.getLastDerived().q, bySample.getLastDerived().q);
        if (test.nonFiniteInput)
        {
            // After the infinite input on the right channel, channel 1's state must have recovered
            // to finite values.
            EXPECT_TRUE (std::isfinite (byRun.getSection (0).getChannel (1).ic1eq));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cases, VoiceFilterRunTest,
    ::testing::Values (RunCase{"lowPass24Modulated", 1, Motion::modulated, false, false, false},
                       RunCase{"lowPass24KeyFollow", 1, Motion::modulated, true, false, false},
                       RunCase{"lowPass24Steady", 1, Motion::steady, true, false, false},
                       RunCase{"lowPass12All", 0, Motion::all, true, false, false},
                       RunCase{"bandPass24Backward", 3, Motion::all, false, true, false},
                       RunCase{"highPass12Modulated", 4, Motion::modulated, true, false, false},
                       RunCase{"highPass24All", 5, Motion::all, false, false, false},
                       RunCase{"notch24NonFinite", 7, Motion::modulated, false, false, true},
                       RunCase{"lowPass24SignedZeros", 1, Motion::signedZeros, false, false, false},
                       RunCase{"lowPass12SignedZeros", 0, Motion::signedZeros, true, false, false},
                       RunCase{"lowPass24NonNumberControl", 1, Motion::nonNumber, true, false, false},
                       RunCase{"peakAll", 8, Motion::all, true, true, false},
                       RunCase{"combModulated", 12, Motion::modulated, true, false, true}),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

} // namespace
} // namespace ostrel
