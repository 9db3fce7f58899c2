/*
 * Checks NoiseFilter's first-order low- and high-pass responses by measuring impulse responses,
 * with the coefficients set again before every sample just as a voice sets them. The measured
 * magnitudes are compared against the bilinear first-order formula, the 6 dB per octave slope,
 * cutoffs at or above half the rate, and zero allocation while coefficients change.
 */
#include "engine/dsp/NoiseFilter.h"
#include "support/AllocationCounter.h"
#include "support/FrequencyResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostrel
{
namespace
{

constexpr double renderRate = 88200.0;

using test::magnitudeAt;

enum class Kind
{
    lowPass,
    highPass
};

// 1 << 14 = 16384 samples. The 500 Hz responses tested below decay far within this length.
std::vector<float> impulseResponse (Kind kind, float cutoff, double rate, size_t length = 1 << 14)
{
    NoiseFilter filter;
    std::vector<float> response (length);
    for (size_t n = 0; n < length; ++n)
    {
        // The voice sets the coefficients every sample.
        if (kind == Kind::lowPass)
            filter.setLowPass (rate, cutoff);
        else
            filter.setHighPass (rate, cutoff);
        // A unit impulse at sample 0 followed by zeros, so the outputs are the impulse response.
        response[n] = filter.processSample (n == 0 ? 1.0f : 0.0f);
    }
    return response;
}

TEST (NoiseFilterTest, FirstOrderHalfPowerAtTheCutoffAndSixDecibelsPerOctave)
{
    constexpr double cutoff = 500.0;
    for (auto kind : {Kind::lowPass, Kind::highPass})
    {
        const auto response = impulseResponse (kind, (float) cutoff, renderRate);
        // sqrt(0.5) ≈ 0.7071, the −3 dB half-power point a first-order filter has at its cutoff.
        EXPECT_NEAR (magnitudeAt (response, cutoff, renderRate), std::sqrt (0.5), 1e-4);

        // The bilinear first-order response, compared through tan (pi f / fs).
        for (double f : {20.0, 125.0, 2000.0, 8000.0, 30000.0})
        {
            // Example: low-pass at 2000 Hz. tan(π·2000/88200) / tan(π·500/88200) ≈ 0.07136 /
            // 0.01781 ≈ 4.01, so the expected magnitude is 1/√(1 + 16.05) ≈ 0.242.
            const double ratio = std::tan (M_PI * f / renderRate) / std::tan (M_PI * cutoff / renderRate);
            const double normalised = kind == Kind::lowPass ? ratio : 1.0 / ratio;
            EXPECT_NEAR (magnitudeAt (response, f, renderRate),
                         1.0 / std::sqrt (1.0 + normalised * normalised), 1e-4)
                << f;
        }

        // The octave from 4× to 8× the cutoff (or from 1/4 to 1/8 for the high-pass) lies well
        // away from the corner, where the slope is close to 20·log10(2) ≈ 6 dB.
        const double near = kind == Kind::lowPass ? cutoff * 4.0 : cutoff / 4.0;
        const double far = kind == Kind::lowPass ? cutoff * 8.0 : cutoff / 8.0;
        const double slope =
            20.0
            * std::log10 (magnitudeAt (response, near, renderRate) / magnitudeAt (response, far, renderRate));
        EXPECT_NEAR (slope, 6.0, 0.3);
    }
}

TEST (NoiseFilterTest, CutoffAtTheTopOfItsRangeStillFiltersAtNormalRates)
{
    const auto response = impulseResponse (Kind::lowPass, 20000.0f, renderRate);
    EXPECT_NEAR (magnitudeAt (response, 20000.0, renderRate), std::sqrt (0.5), 1e-3);
}

TEST (NoiseFilterTest, CutoffAtOrAboveNyquistStaysStable)
{
    // A host at 16 kHz renders at 32 kHz, where a 16 or 20 kHz cutoff has no
    // first-order design; it is held just below half the rate.
    for (auto kind : {Kind::lowPass, Kind::highPass})
        for (float cutoff : {16000.0f, 20000.0f})
        {
            NoiseFilter filter;
            juce::Random random (1);
            double peak = 0.0;
            for (int n = 0; n < 100000; ++n)
            {
                if (kind == Kind::lowPass)
                    filter.setLowPass (32000.0, cutoff);
                else
                    filter.setHighPass (32000.0, cutoff);
                const float y = filter.processSample (random.nextFloat() * 2.0f - 1.0f);
                ASSERT_TRUE (std::isfinite (y));
                peak = std::max (peak, (double) std::abs (y));
            }
            // A bound of 2.5 on input in [−1, 1) rules out runaway growth over 100000 samples.
            EXPECT_LT (peak, 2.5) << cutoff;
        }

    // The low-pass held there passes almost everything: a near-Nyquist tone survives.
    const auto response = impulseResponse (Kind::lowPass, 20000.0f, 32000.0);
    // At a 32 kHz rate with a 20 kHz cutoff, an 8 kHz tone must keep more than 0.95 of its
    // amplitude.
    EXPECT_GT (magnitudeAt (response, 8000.0, 32000.0), 0.95);
}

TEST (NoiseFilterTest, NewCoefficientsEverySampleAllocateNothing)
{
    NoiseFilter lowPass;
    NoiseFilter highPass;
    juce::Random random (5);
    test::AllocationCounter allocations;
    for (int n = 0; n < 1000; ++n)
    {
        // New cutoffs spread over 20 to 20000 Hz change the coefficients on every sample.
        const float cutoff = 20.0f + 19980.0f * random.nextFloat();
        lowPass.setLowPass (renderRate, cutoff);
        highPass.setHighPass (renderRate, cutoff);
        lowPass.processSample (highPass.processSample (random.nextFloat()));
    }
    EXPECT_EQ (allocations.getCount(), 0);
}

} // namespace
} // namespace ostrel
