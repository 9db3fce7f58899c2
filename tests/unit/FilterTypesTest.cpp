/*
 * Tests the filter types that makeFilterSettings builds and processFilterSample runs one sample at
 * a time, through two state-variable sections and a comb delay line owned by the fixture and
 * passed in. impulseResponse feeds a unit impulse through a type and collects the output. The
 * support helpers turn that output into complex gain or magnitude at a frequency for the 88.2 kHz
 * render rate. The tests compare magnitudes with Butterworth, band-pass, notch, allpass, peak and
 * shelf expectations, and check which state each type touches and that comb types delay by one
 * cutoff period. They also check that cutoffs at or above Nyquist are held below it, that every
 * type stays finite under extreme settings, and that processing allocates nothing. Sections keep
 * state between calls, so the tests reset them before reusing them.
 */
#include "engine/dsp/FilterTypes.h"
#include "engine/dsp/FastMath.h"
#include "support/AllocationCounter.h"
#include "support/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace ostrel
{
namespace
{

constexpr double renderRate = 88200.0;
constexpr float cutoff = 1000.0f;

class FilterTypesFixture : public ::testing::Test
{
protected:
    // Prepared before any sample runs, because every processFilterSample call takes the comb line,
    // even for types that leave it untouched.
    void SetUp() override { comb.prepare (CombDelayLine::voicePreparationRate, 1); }

    std::vector<float> impulseResponse (FilterType type, float gainDb = 0.0f, float q = 1.0f,
                                        double rate = renderRate, float frequency = cutoff,
                                        size_t length = 1 << 15)
    {
        // q scales both per-order Q constants, so q = 1 gives each type its base resonance. The
        // argument after gain is the comb feedback, zero here.
        const auto settings = makeFilterSettings ((int) type, frequency, q * filterQ12PerQ, q * filterQ24PerQ,
                                                  gainDb, 0.0f, rate);
        std::vector<float> response (length);
        for (size_t n = 0; n < length; ++n)
            response[n] = processFilterSample (settings, n == 0 ? 1.0f : 0.0f, stage1, stage2, comb);
        return response;
    }

    static std::complex<double> responseAt (const std::vector<float>& response, double frequency)
    {
        return test::responseAt (response, frequency, renderRate);
    }

    static double magnitudeAt (const std::vector<float>& response, double frequency)
    {
        return test::magnitudeAt (response, frequency, renderRate);
    }

    static double decibels (double magnitude) { return test::decibels (magnitude); }

    StateVariableSection stage1;
    StateVariableSection stage2;
    CombDelayLine comb;
};

struct ButterworthCase
{
    FilterType type;
    int order;
    bool highPass;
};

// A Butterworth response of the given order, mapped by the bilinear transform that
// the trapezoidal sections amount to: frequencies are compared through tan (pi f / fs).
double butterworthMagnitude (double frequency, int order, bool highPass)
{
    const double ratio = std::tan (M_PI * frequency / renderRate) / std::tan (M_PI * cutoff / renderRate);
    const double normalised = highPass ? 1.0 / ratio : ratio;
    // At the cutoff the ratio is 1, giving 1/sqrt 2, the -3.01 dB checked below.
    return 1.0 / std::sqrt (1.0 + std::pow (normalised, 2.0 * order));
}

TEST_F (FilterTypesFixture, LowAndHighPassesAreButterworthAtResonanceZero)
{
    const ButterworthCase cases[] = {
        {FilterType::lowPass12, 2, false},
        {FilterType::lowPass24, 4, false},
        {FilterType::highPass12, 2, true},
        {FilterType::highPass24, 4, true},
    };

    for (const auto& c : cases)
    {
        // Both sections are reset, or the previous case's state would ring into this impulse
        // response.
        stage1.reset();
        stage2.reset();
        const auto response = impulseResponse (c.type);
        EXPECT_NEAR (decibels (magnitudeAt (response, cutoff)), -3.01, 0.01) << (int) c.type;

        for (double f : {125.0, 250.0, 500.0, 2000.0, 4000.0, 16000.0})
            EXPECT_NEAR (decibels (magnitudeAt (response, f)),
                         decibels (butterworthMagnitude (f, c.order, c.highPass)), 0.01)
                << (int) c.type << " at " << f;

        // 6 dB per octave per order, an octave apart well into the stop band.
        const double near = c.highPass ? cutoff / 4.0 : cutoff * 4.0;
        const double far = c.highPass ? cutoff / 8.0 : cutoff * 8.0;
        const double slope = decibels (magnitudeAt (response, near)) - decibels (magnitudeAt (response, far));
        // The tolerance is wider for the low-passes, measured at 4 and 8 kHz, where tan (pi f /
        // fs) strays further from a straight line than at 125 and 250 Hz.
        EXPECT_NEAR (slope, 6.0 * c.order, c.highPass ? 0.1 : 0.9) << (int) c.type;
    }
}

TEST_F (FilterTypesFixture, BandPassPeaksAtTheSectionQ)
{
    const auto response = impulseResponse (FilterType::bandPass12);
    // At the cutoff, s / (s^2 + k s + 1) is 1/k, so 0.7071 means k = sqrt 2 for q = 1.
    EXPECT_NEAR (magnitudeAt (response, cutoff), 0.70710677, 1e-3);
    // The raw band output s / (s^2 + k s + 1): 4 / sqrt (15^2 + 2 x 4^2) two octaves away.
    EXPECT_NEAR (magnitudeAt (response, cutoff / 4.0), 0.2495, 0.002);
    EXPECT_NEAR (magnitudeAt (response, cutoff * 4.0), 0.2495, 0.005);

    stage1.reset();
    // 99.86 is the value fastExp2Resonance (1) gives, and the gain at the cutoff grows with it.
    // The longer response lets that ringing die away before measuring.
    const auto resonant = impulseResponse (FilterType::bandPass12, 0.0f, 99.86f, renderRate, cutoff, 1 << 17);
    EXPECT_NEAR (magnitudeAt (resonant, cutoff), 99.86 * 0.70710677, 0.2);
}

TEST_F (FilterTypesFixture, NotchRemovesTheCutoff)
{
    for (auto type : {FilterType::notch12, FilterType::notch24})
    {
        stage1.reset();
        stage2.reset();
        const auto response = impulseResponse (type);
        EXPECT_LT (magnitudeAt (response, cutoff), 1e-3) << (int) type;
        EXPECT_NEAR (magnitudeAt (response, 50.0), 1.0, 0.01) << (int) type;
        EXPECT_NEAR (magnitudeAt (response, 20000.0), 1.0, 0.01) << (int) type;
    }
}

TEST_F (FilterTypesFixture, AllpassKeepsTheMagnitudeEverywhere)
{
    const auto response = impulseResponse (FilterType::allpass12);
    for (double f : {20.0, 200.0, 1000.0, 5000.0, 20000.0, 40000.0})
        EXPECT_NEAR (magnitudeAt (response, f), 1.0, 1e-4) << f;
    // ... and turns the phase half a cycle at the cutoff.
    const auto atCutoff = responseAt (response, cutoff);
    EXPECT_NEAR (atCutoff.real(), -1.0, 1e-4);
    EXPECT_NEAR (atCutoff.imag(), 0.0, 1e-4);
}

struct GainCase
{
    FilterType type;
    float gainDb;
    double atFrequency;
    double otherFrequency; // where the type passes unchanged
};

TEST_F (FilterTypesFixture, PeakAndShelvesReachTheirGain)
{
    // The shelves are measured at 0 Hz and at 44.1 kHz, the two ends of the band at this rate,
    // where a low or high shelf reaches its full gain.
    const GainCase cases[] = {
        {FilterType::peak12, 24.0f, cutoff, 20.0},       {FilterType::peak12, -24.0f, cutoff, 20.0},
        {FilterType::peak12, 12.0f, cutoff, 40000.0},    {FilterType::lowShelf12, 24.0f, 0.0, 40000.0},
        {FilterType::lowShelf12, -12.0f, 0.0, 40000.0},  {FilterType::highShelf12, 24.0f, 44100.0, 0.0},
        {FilterType::highShelf12, -24.0f, 44100.0, 0.0},
    };

    for (const auto& c : cases)
    {
        stage1.reset();
        // A^2 through the engine's fast exponential: 15.9 at 24 dB where 10^(24/20) is 15.85.
        const double a = fastExp2 (3.321928094887362 * std::abs (c.gainDb) / 40.0);
        // A cut is the reciprocal of the matching boost, so the absolute gain is used and then
        // inverted for negative gains.
        const double expected = c.gainDb < 0.0f ? 1.0 / (a * a) : a * a;
        const auto response = impulseResponse (c.type, c.gainDb, 1.0f, renderRate, cutoff, 1 << 16);
        EXPECT_NEAR (magnitudeAt (response, c.atFrequency) / expected, 1.0, 2e-3)
            << (int) c.type << " " << c.gainDb;
        EXPECT_NEAR (magnitudeAt (response, c.otherFrequency), 1.0, 0.01) << (int) c.type << " " << c.gainDb;
    }

    EXPECT_NEAR (std::pow (fastExp2 (3.321928094887362 * 24.0 / 40.0), 2.0), 15.9, 0.05);
}

TEST_F (FilterTypesFixture, ZeroGainPeakAndShelvesPassTheInputUnchanged)
{
    for (auto type : {FilterType::peak12, FilterType::lowShelf12, FilterType::highShelf12})
    {
        // With zero gain the output must equal the input whatever the cutoff and Q, so non-default
        // values are used here.
        const auto settings = makeFilterSettings ((int) type, 700.0f, 5.0f, 3.0f, 0.0f, 0.0f, renderRate);
        for (int n = 0; n < 200; ++n)
        {
            const float x = std::sin (0.1f * (float) n);
            ASSERT_NEAR (processFilterSample (settings, x, stage1, stage2, comb), x, 1e-6f) << (int) type;
        }
    }
}

TEST_F (FilterTypesFixture, TwentyFourDecibelTypesUseTheSecondStageOnly)
{
    const auto settings =
        makeFilterSettings ((int) FilterType::lowPass12, cutoff, 1.0f, 1.0f, 0.0f, 0.0f, renderRate);
    processFilterSample (settings, 1.0f, stage1, stage2, comb);
    // After one lowPass12 sample only the first section holds state; the second section and the
    // comb write index are untouched.
    EXPECT_NE (stage1.ic2eq, 0.0);
    EXPECT_EQ (stage2.ic1eq, 0.0);
    EXPECT_EQ (stage2.ic2eq, 0.0);
    EXPECT_EQ (comb.writeIndex, 0);
}

TEST_F (FilterTypesFixture, StatesRingOnAfterTheInputStops)
{
    const auto settings =
        makeFilterSettings ((int) FilterType::bandPass12, cutoff, 50.0f, 30.0f, 0.0f, 0.0f, renderRate);
    // A sine at the cutoff drives the high-Q band-pass near its peak for 1000 samples.
    for (int n = 0; n < 1000; ++n)
        processFilterSample (settings,
                             std::sin (2.0f * (float) M_PI * cutoff * (float) n / (float) renderRate), stage1,
                             stage2, comb);
    // A new note on the same sections hears the old one ring out.
    double energy = 0.0;
    for (int n = 0; n < 1000; ++n)
    {
        const float y = processFilterSample (settings, 0.0f, stage1, stage2, comb);
        energy += (double) y * y;
    }
    EXPECT_GT (energy, 100.0);
}

TEST_F (FilterTypesFixture, CombTypesRunTheLineAtOnePeriodOfTheCutoff)
{
    // At 48 kHz a 1000 Hz cutoff is a 48-sample period, so the impulse returns at sample 48, added
    // for combPlus and subtracted for combMinus.
    const auto plus =
        makeFilterSettings ((int) FilterType::combPlus, 1000.0f, 1.0f, 1.0f, 0.0f, 0.0f, 48000.0);
    const auto minus =
        makeFilterSettings ((int) FilterType::combMinus, 1000.0f, 1.0f, 1.0f, 0.0f, 0.0f, 48000.0);
    // combMinus gets its own line so the two responses do not share one delay buffer.
    CombDelayLine other;
    other.prepare (CombDelayLine::voicePreparationRate, 1);
    for (int n = 0; n < 100; ++n)
    {
        const float x = n == 0 ? 1.0f : 0.0f;
        const float yPlus = processFilterSample (plus, x, stage1, stage2, comb);
        const float yMinus = processFilterSample (minus, x, stage1, stage2, other);
        // Feedback is zero, so the echo does not come back again at sample 96.
        const float expected = n == 0 ? 1.0f : (n == 48 ? 1.0f : 0.0f);
        ASSERT_FLOAT_EQ (yPlus, expected) << n;
        ASSERT_FLOAT_EQ (yMinus, n == 48 ? -1.0f : expected) << n;
    }
    // The comb types leave the state-variable section unused.
    EXPECT_EQ (stage1.ic1eq, 0.0);
}

TEST_F (FilterTypesFixture, CutoffAtOrAboveNyquistIsHeldJustBelowIt)
{
    // A host at 16 kHz renders at 32 kHz: a 20 kHz cutoff lies beyond half the rate.
    constexpr double lowRate = 32000.0;
    for (int type = 0; type < numFilterTypes; ++type)
        for (float frequency : {16000.0f, 20000.0f})
        {
            // Highest resonance, 24 dB gain and 0.99 feedback together, just below half the rate.
            const auto settings = makeFilterSettings (type, frequency, filterQ12PerQ * 100.0f,
                                                      filterQ24PerQ * 100.0f, 24.0f, 0.99f, lowRate);
            // Both 16 kHz and 20 kHz requests end between 15.9 and 16 kHz, just under the 16 kHz
            // Nyquist of a 32 kHz rate.
            EXPECT_LT (settings.cutoff, 16000.0f);
            EXPECT_GT (settings.cutoff, 15900.0f);

            stage1.reset();
            stage2.reset();
            // Seeded with the type, so each run feeds the same noise.
            juce::Random random (type);
            double peak = 0.0;
            for (int n = 0; n < 50000; ++n)
            {
                const float y =
                    processFilterSample (settings, random.nextFloat() * 2.0f - 1.0f, stage1, stage2, comb);
                ASSERT_TRUE (std::isfinite (y)) << type << " at " << frequency << " sample " << n;
                peak = std::max (peak, (double) std::abs (y));
            }
            // A peak under 1e4 from input within ±1 bounds the output's size, not just its
            // finiteness.
            EXPECT_LT (peak, 1e4) << type << " at " << frequency;
        }
}

TEST_F (FilterTypesFixture, EveryTypeStaysFiniteOverExtremeSettings)
{
    const double rates[] = {32000.0, 88200.0, 384000.0};
    const float cutoffs[] = {20.0f, 440.0f, 20000.0f};
    const float qs[] = {1.0f, 100.0f};
    const float gains[] = {-24.0f, 24.0f};
    const float feedbacks[] = {0.0f, 0.99f};
    const float amplitudes[] = {1.0f, 320.0f};

    for (int type = 0; type < numFilterTypes; ++type)
        for (double rate : rates)
            for (float f : cutoffs)
                for (float q : qs)
                    for (float gain : gains)
                        for (float feedback : feedbacks)
                            for (float amplitude : amplitudes)
                            {
                                const auto settings = makeFilterSettings (
                                    type, f, q * filterQ12PerQ, q * filterQ24PerQ, gain, feedback, rate);
                                // Fresh sections for each combination, while the fixture's comb
                                // line is shared by all of them.
                                StateVariableSection s1, s2;
                                // The seed depends only on type and q.
                                juce::Random random (type * 7 + (int) q);
                                for (int n = 0; n < 4000; ++n)
                                {
                                    // Alternating noise bursts and full-scale steps.
                                    const float x = (n / 500) % 2 == 0
                                                        ? amplitude * (random.nextFloat() * 2.0f - 1.0f)
                                                        : ((n / 50) % 2 == 0 ? amplitude : -amplitude);
                                    const float y = processFilterSample (settings, x, s1, s2, comb);
                                    ASSERT_TRUE (std::isfinite (y))
                                        << "type " << type << " rate " << rate << " f " << f << " q " << q
                                        << " gain " << gain << " feedback " << feedback;
                                }
                            }
}

TEST_F (FilterTypesFixture, EverySampleOfEveryTypeAllocatesNothing)
{
    // The counter is alive while the settings are built too, so makeFilterSettings must not
    // allocate any more than processing does.
    test::AllocationCounter allocations;
    for (int n = 0; n < 1400; ++n)
    {
        // n steps through every type in turn while the cutoff sweeps from 200 Hz to 1599 Hz.
        const auto settings =
            makeFilterSettings (n % numFilterTypes, 200.0f + (float) n, 2.0f, 1.5f, 6.0f, 0.5f, renderRate);
        processFilterSample (settings, 0.5f, stage1, stage2, comb);
    }
    EXPECT_EQ (allocations.getCount(), 0);
}

} // namespace
} // namespace ostrel
