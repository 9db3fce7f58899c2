/*
 * Exercises CombDelayLine through its prepare, setMode, selectChannel and processSample calls and
 * its visible members data, buffer and writeIndex. The tests cover the prepared length, a first
 * call that passes the input through, echo without feedback in both modes, fractional delay, the
 * wrap of the write index, a mode it does not handle and channel selection. The last test checks
 * that high feedback produces resonance peaks, measured with magnitudeAt. Each call passes an
 * input sample, a frequency, a feedback amount and a rate, and the echo lands one period (rate /
 * frequency) earlier.
 */
#include "engine/dsp/CombDelayLine.h"
#include "support/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostrel
{
namespace
{

TEST (CombDelayLineTest, VoiceLinesAreLongEnoughForEveryRenderRate)
{
    CombDelayLine line;
    EXPECT_TRUE (line.prepare (CombDelayLine::voicePreparationRate, 1));
    // The length at the preparation rate is pinned exactly; the check below compares it with
    // 384000 / 20 = 19200 samples.
    EXPECT_EQ (line.getLength(), 97241);
    EXPECT_EQ (line.writeIndex, 0);
    // The longest period the voice asks for is a 20 Hz cycle.
    EXPECT_GT (line.getLength(), 384000 / 20);

    CombDelayLine broken;
    // A negative rate still reports success and leaves a one-sample line.
    EXPECT_TRUE (broken.prepare (-10.0, 1));
    EXPECT_EQ (broken.getLength(), 1);
}

TEST (CombDelayLineTest, FirstCallReturnsTheInputAndStoresIt)
{
    CombDelayLine line;
    line.prepare (CombDelayLine::voicePreparationRate, 1);
    line.setMode (CombDelayLine::addEcho);
    // With a zeroed line there is no echo yet, so the output equals the input even with a feedback
    // of 0.5.
    EXPECT_EQ (line.processSample (0.75f, 1000.0f, 0.5f, 88200.0), 0.75f);
    EXPECT_EQ (line.data[0], 0.75f);
    EXPECT_EQ (line.writeIndex, 1);
}

struct EchoCase
{
    int mode;
    float sign;
};

TEST (CombDelayLineTest, WithoutFeedbackAddsOrSubtractsThePlainInputOnePeriodEarlier)
{
    // Each mode gets a fresh line and the same input.
    for (const auto c :
         {EchoCase{CombDelayLine::addEcho, 1.0f}, EchoCase{CombDelayLine::subtractEcho, -1.0f}})
    {
        CombDelayLine line;
        line.prepare (CombDelayLine::voicePreparationRate, 1);
        line.setMode (c.mode);
        std::vector<float> input (400);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = std::sin (0.05f * (float) i) + 0.1f * (float) (i % 7);

        // 48000 / 1000 is a whole 48 samples: the interpolation reads the sample exactly.
        for (size_t i = 0; i < input.size(); ++i)
        {
            const float out = line.processSample (input[i], 1000.0f, 0.0f, 48000.0);
            // During the first 48 samples the echo reads the still-zeroed line.
            const float echo = i >= 48 ? input[i - 48] : 0.0f;
            ASSERT_FLOAT_EQ (out, input[i] + c.sign * echo) << "mode " << c.mode << " sample " << i;
            // With zero feedback the stored value is the plain input, and data[i] lines up with i
            // because 400 samples never reach the line's end.
            ASSERT_EQ (line.data[i], input[i]);
        }
    }
}

TEST (CombDelayLineTest, FractionalDelayInterpolatesBetweenNeighbours)
{
    CombDelayLine line;
    line.prepare (CombDelayLine::voicePreparationRate, 1);
    line.setMode (CombDelayLine::addEcho);
    // A ramp is reproduced exactly by a cubic: the echo of x[n] = n at 4.41 samples is n - 4.41.
    float lastOut = 0.0f;
    // At 88200 / 20000 the period is 4.41 samples, so the last output is 19 + (19 − 4.41) = 33.59;
    // the test subtracts 19 to isolate the echo.
    for (int n = 0; n < 20; ++n)
        lastOut = line.processSample ((float) n, 20000.0f, 0.0f, 88200.0);
    // The read position is formed in float next to the line length (97241), so it is
    // good to about a hundredth of a sample.
    EXPECT_NEAR (lastOut - 19.0f, 19.0f - 4.41f, 0.01f);
}

TEST (CombDelayLineTest, WriteIndexWrapsAtTheEnd)
{
    CombDelayLine line;
    line.prepare (200.0, 1); // 0.01 x 200 -> 3 samples
    ASSERT_EQ (line.getLength(), 3);
    line.setMode (CombDelayLine::addEcho);
    // With a length of 3, writes go to 0, 1 and 2, then wrap; the index after each call is
    // therefore 1, 2, 0, 1.
    const int expectedIndices[] = {1, 2, 0, 1};
    for (int expected : expectedIndices)
    {
        line.processSample (1.0f, 100.0f, 0.5f, 200.0);
        EXPECT_EQ (line.writeIndex, expected);
    }
}

TEST (CombDelayLineTest, UnknownModeReturnsZeroAndLeavesTheLineAlone)
{
    CombDelayLine line;
    line.prepare (CombDelayLine::voicePreparationRate, 1);
    // Mode 2 is handled as an unknown mode: there is no output, no write and no advance of the
    // write index.
    line.setMode (2);
    EXPECT_EQ (line.processSample (0.5f, 1000.0f, 0.5f, 88200.0), 0.0f);
    EXPECT_EQ (line.writeIndex, 0);
    EXPECT_EQ (line.data[0], 0.0f);
}

TEST (CombDelayLineTest, SelectChannelPointsAtThatChannel)
{
    CombDelayLine line;
    line.prepare (CombDelayLine::voicePreparationRate, 2);
    line.selectChannel (1);
    line.setMode (CombDelayLine::addEcho);
    line.processSample (0.25f, 1000.0f, 0.0f, 88200.0);
    // Only channel 1 receives the write; channel 0 stays at zero.
    EXPECT_EQ (line.buffer.getSample (1, 0), 0.25f);
    EXPECT_EQ (line.buffer.getSample (0, 0), 0.0f);
}

using test::magnitudeAt;

struct RingCase
{
    int mode;
    double peak1;
    double peak2;
    double trough;
};

TEST (CombDelayLineTest, HighFeedbackRingsAtThePeriodAndItsHarmonics)
{
    constexpr double rate = 88200.0;
    // Adding the echo gives peaks at multiples of 1000 Hz with troughs halfway between them.
    // Subtracting the echo moves the peaks to odd multiples of 500 Hz, with a trough at 1000 Hz.
    const RingCase cases[] = {{CombDelayLine::addEcho, 1000.0, 2000.0, 1500.0},
                              {CombDelayLine::subtractEcho, 500.0, 1500.0, 1000.0}};
    for (const auto& c : cases)
    {
        CombDelayLine line;
        line.prepare (CombDelayLine::voicePreparationRate, 1);
        line.setMode (c.mode);
        // A 65536-sample impulse response spans about 743 periods of 88.2 samples, so a feedback
        // of 0.99 has decayed to roughly 0.99^743 ≈ 0.0006 by the end.
        std::vector<float> response (1 << 16);
        for (size_t n = 0; n < response.size(); ++n)
            response[n] = line.processSample (n == 0 ? 1.0f : 0.0f, 1000.0f, 0.99f, rate);

        // A blown-up response is caught here, before the ratios below could hide it.
        ASSERT_TRUE (std::isfinite (response.back()));
        const double trough = magnitudeAt (response, c.trough, rate);
        EXPECT_GT (magnitudeAt (response, c.peak1, rate) / trough, 30.0) << c.mode;
        EXPECT_GT (magnitudeAt (response, c.peak2, rate) / trough, 10.0) << c.mode;
    }
}

} // namespace
} // namespace ostrel
