/*
 * Checks NoiseGenerator against juce::Random. Single white draws, runs of white draws and draws
 * from chosen internal states must match bit for bit the reference's nextFloat() × 2 − 1.
 * seedLeadingTo builds a seed that reaches a wanted 48-bit state after one draw, so runs can be
 * tested from edge-case states. Pink noise is checked in three ways: runs against single steps,
 * the first value against a scaled white draw, and equal power per octave. A final test checks
 * that drawing allocates nothing.
 */
#include "engine/dsp/NoiseGenerator.h"
#include "support/AllocationCounter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ostrel
{
namespace
{

// Maps the reference's [0, 1) draw onto [−1, 1), the range the generator's white() must match
// exactly.
float referenceWhite (juce::Random& random)
{
    return random.nextFloat() * 2.0f - 1.0f;
}

// The seed whose first draw leaves the generator in the given 48-bit state.
juce::int64 seedLeadingTo (std::uint64_t state)
{
    // The inverse computed below undoes one step of state = (seed × multiplier + 11) mod 2^48.
    constexpr std::uint64_t multiplier = 0x5deece66dULL;
    constexpr std::uint64_t mask = (std::uint64_t (1) << 48) - 1;
    // Newton's iteration doubles the correct low bits of an odd number's inverse each step.
    std::uint64_t inverse = multiplier;
    // Starting from the multiplier itself gives 3 correct bits, since an odd square is 1 mod 8.
    // Six doublings give 3 × 64 = 192 bits, more than the 64 that uint64 arithmetic keeps.
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - multiplier * inverse;
    // Subtracting the step's added 11 and multiplying by the inverse recovers the seed. The mask
    // keeps the 48 bits the state has.
    return (juce::int64) ((inverse * (state - 11)) & mask);
}

TEST (NoiseGeneratorTest, WhiteNoiseIsUniformInMinusOneToOne)
{
    NoiseGenerator generator (42);
    juce::Random reference (42);
    double sum = 0.0;
    double sumOfSquares = 0.0;
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i)
    {
        const float w = generator.white();
        ASSERT_EQ (w, referenceWhite (reference));
        ASSERT_GE (w, -1.0f);
        ASSERT_LT (w, 1.0f);
        sum += w;
        sumOfSquares += (double) w * w;
    }
    // Uniform noise on [−1, 1) has mean 0 and mean square 1/3 ≈ 0.333.
    EXPECT_NEAR (sum / count, 0.0, 0.01);
    EXPECT_NEAR (sumOfSquares / count, 1.0 / 3.0, 0.01);
}

TEST (NoiseGeneratorTest, RunsDrawTheSequenceOfSingleDraws)
{
    // Runs shorter than, equal to and longer than the jump-ahead run, mixed with single draws, from
    // seeds that use all 64 bits.
    const int counts[] = {0, 1, 3, 7, 8, 9, 15, 16, 17, 64, 5, 8, 8};
    // A seed of −1 sets every one of the 64 bits, so the seed's high bits must be handled the same
    // way by the generator and the reference.
    for (juce::int64 seed : {juce::int64 (1), juce::int64 (-1), juce::int64 (0x123456789abcdef)})
    {
        NoiseGenerator generator (seed);
        juce::Random reference (seed);
        std::array<float, 64> run;
        for (int count : counts)
        {
            generator.white (run.data(), count);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ (run[(size_t) i], referenceWhite (reference)) << seed << " " << count << " " << i;
            // A single draw after each run checks that the run left the generator exactly where
            // that many single draws would have.
            ASSERT_EQ (generator.white(), referenceWhite (reference)) << seed << " " << count;
        }
    }
}

TEST (NoiseGeneratorTest, RunsMatchSingleDrawsFromManyStates)
{
    // A run builds its draws from the state in 32- and 16-bit pieces; states with every bit pattern
    // (all ones, all zeros, the halves' edges, random ones) must give the bits of drawing one by one.
    std::vector<std::uint64_t> states{0,
                                      1,
                                      0xffffffffffffULL,
                                      0xffffffffULL,
                                      0x100000000ULL,
                                      0xffff0000ffffULL,
                                      0x0000ffff0000ULL,
                                      0x800000000000ULL,
                                      0x7fffffffffffULL};
    juce::Random stateSource (99);
    for (int i = 0; i < 4000; ++i)
        states.push_back ((std::uint64_t) stateSource.nextInt64());

    for (const auto state : states)
    {
        // Only the low 48 bits form a state, so random 64-bit values are masked down before a seed
        // is built for them.
        const juce::int64 seed = seedLeadingTo (state & ((std::uint64_t (1) << 48) - 1));
        NoiseGenerator run (seed);
        juce::Random reference (seed);
        // Both sides make one draw to land on the chosen state, so the run below starts exactly
        // from it.
        reference.nextInt(); // the seed's first draw reaches the state
        run.white();
        // Two jump-ahead runs' worth of values, so the state handed from one run to the next is
        // checked too.
        std::array<float, 2 * NoiseGenerator::runLength> values;
        run.white (values.data(), (int) values.size());
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ (values[i], referenceWhite (reference)) << std::hex << state << std::dec << " " << i;
    }
}

TEST (NoiseGeneratorTest, DrawsAtTheTopOfTheRangeStayBelowOne)
{
    // 32 drawn bits from 2^32 - 128 up round to 2^32 as a float; 2^32 - 129 rounds down.
    struct Case
    {
        std::uint32_t bits;
        float expected;
    };
    const Case cases[] = {{0xffffffffu, 1.0f - 2.0f * std::numeric_limits<float>::epsilon()},
                          {0xffffff80u, 1.0f - 2.0f * std::numeric_limits<float>::epsilon()},
                          {0xffffff7fu, 1.0f - std::numeric_limits<float>::epsilon()},
                          {0x00000000u, -1.0f},
                          {0x80000000u, 0.0f}};

    for (const auto& c : cases)
    {
        const juce::int64 seed = seedLeadingTo ((std::uint64_t) c.bits << 16);
        juce::Random reference (seed);
        NoiseGenerator single (seed), run (seed);
        std::array<float, NoiseGenerator::runLength> values;
        run.white (values.data(), (int) values.size());

        // The reference, a single draw and the first value of a run must all give the same value,
        // which stays below 1 even when the bits round up to 2^32.
        EXPECT_EQ (referenceWhite (reference), c.expected) << std::hex << c.bits;
        EXPECT_EQ (single.white(), c.expected) << std::hex << c.bits;
        EXPECT_EQ (values[0], c.expected) << std::hex << c.bits;
    }
}

TEST (NoiseGeneratorTest, PinkRunsMatchSingleSteps)
{
    NoiseGenerator single (5), runs (5);
    std::array<float, 64> run;
    for (int count : {1, 8, 13, 64})
    {
        runs.pink (run.data(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ (run[(size_t) i], single.pink()) << count << " " << i;
    }
}

TEST (NoiseGeneratorTest, FirstPinkValueScalesTheFirstWhiteValue)
{
    NoiseGenerator generator (7);
    juce::Random reference (7);
    // The constants are taken as given: the first pink output must be their product times the
    // first white draw from the same seed.
    EXPECT_NEAR (generator.pink(), 1.6471856f * 0.12348f * referenceWhite (reference), 1e-6f);
}

TEST (NoiseGeneratorTest, PinkNoiseCarriesEqualPowerPerOctave)
{
    // Averaged periodogram: pink noise falls 3 dB per octave, so every octave band
    // holds about the same power, where white noise doubles it from band to band.
    constexpr int order = 12;
    // 4096-point frames. The buffer holds 2 × size because the frequency-only transform works in
    // place on a buffer of twice the FFT size.
    constexpr int size = 1 << order;
    constexpr int blocks = 128;
    constexpr double rate = 44100.0;
    juce::dsp::FFT fft (order);
    std::vector<float> buffer (2 * size);
    std::vector<double> power (size / 2, 0.0);

    NoiseGenerator generator (3);
    for (int block = 0; block < blocks; ++block)
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        for (int n = 0; n < size; ++n)
        {
            // A Hann window per frame keeps leakage from the frame edges out of the band sums.
            const double hann = 0.5 - 0.5 * std::cos (2.0 * M_PI * n / size);
            buffer[(size_t) n] = (float) (hann * generator.pink());
        }
        fft.performFrequencyOnlyForwardTransform (buffer.data());
        for (int bin = 1; bin < size / 2; ++bin)
            power[(size_t) bin] += (double) buffer[(size_t) bin] * buffer[(size_t) bin];
    }

    auto octavePower = [&] (double lowHz)
    {
        double sum = 0.0;
        for (int bin = 1; bin < size / 2; ++bin)
        {
            // Bins are 44100 / 4096 ≈ 10.77 Hz apart. Example: the 400 to 800 Hz octave holds bins
            // 38 through 74, which is 37 bins, and each higher octave holds about twice as many.
            const double hz = bin * rate / size;
            if (hz >= lowHz && hz < 2.0 * lowHz)
                sum += power[(size_t) bin];
        }
        return 10.0 * std::log10 (sum);
    };

    // Every other octave band must be within 1 dB of the 400 to 800 Hz band. White noise would
    // instead gain about 3 dB per octave.
    const double reference = octavePower (400.0);
    for (double lowHz : {100.0, 200.0, 800.0, 1600.0, 3200.0, 6400.0})
        EXPECT_NEAR (octavePower (lowHz) - reference, 0.0, 1.0) << lowHz;
}

TEST (NoiseGeneratorTest, DrawingAllocatesNothing)
{
    NoiseGenerator generator (9);
    std::array<float, 64> run;
    test::AllocationCounter allocations;
    float sum = 0.0f;
    for (int n = 0; n < 1000; ++n)
    {
        generator.white (run.data(), 17);
        generator.pink (run.data() + 17, 9);
        sum += generator.white() + generator.pink() + run[16] + run[25];
    }
    EXPECT_EQ (allocations.getCount(), 0);
    // Using the sum keeps the draws from being left unused.
    EXPECT_TRUE (std::isfinite (sum));
}

} // namespace
} // namespace ostrel
