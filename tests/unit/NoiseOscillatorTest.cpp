/*
 * Checks NoiseOscillator, which mixes up to 64 unison voices of white or pink noise across two
 * channels and can pass them through a first-order low- or high-pass. prepareBlock fixes the noise
 * type, filter type, voice count and rate for the following samples. renderSample or renderRun
 * then takes per-sample Controls (cutoff note, width, pan, level). The tests compare the output
 * bit for bit with a NoiseGenerator drawn in voice order through UnisonLayout gains. They also
 * measure levels, correlation and spectra. They cover the filter's state across a pause, an
 * unknown noise type that repeats its last value, and non-finite or extreme input.
 */
#include "engine/voice/NoiseOscillator.h"
#include "support/AllocationCounter.h"
#include "support/FloatBits.h"
#include "support/NoiseBandLevels.h"
#include "support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ostrel
{
namespace
{

// 96 kHz gives a Nyquist of 48 kHz, which leaves room for the 30 to 40 kHz pass band the high-pass
// case measures.
constexpr double renderRate = 96000.0;
constexpr int oneSecond = 96000;
// RMS of noise uniform in [-1, 1).
const double whiteRms = 1.0 / std::sqrt (3.0);

// MIDI note number with 69 at 440 Hz. Example: 1760 Hz is two octaves up, 69 + 24 = 93.
float noteOf (double hz)
{
    return (float) (12.0 * std::log2 (hz / 440.0) + 69.0);
}

struct Rendered
{
    std::vector<float> left, right;
};

// Samples are taken one at a time through renderSample, the path that renderRun is later compared
// against.
Rendered render (NoiseOscillator& noise, const NoiseOscillator::Controls& controls, int samples)
{
    Rendered r;
    for (int n = 0; n < samples; ++n)
    {
        const auto s = noise.renderSample (controls);
        r.left.push_back (s.left);
        r.right.push_back (s.right);
    }
    return r;
}

NoiseOscillator::BlockSettings block (int noiseType, int filterType = NoiseOscillator::noFilter,
                                      int voices = 1)
{
    return {noiseType, filterType, voices, renderRate};
}

TEST (NoiseOscillatorTest, OneVoiceAtCentreIsMonoNoiseAtHalfTheLevel)
{
    NoiseOscillator noise (11);
    noise.prepareBlock (block (NoiseOscillator::whiteNoise));
    NoiseOscillator::Controls controls;
    controls.level = 0.8f;
    const auto r = render (noise, controls, oneSecond);

    EXPECT_EQ (r.left, r.right);
    // At the centre each channel gets half the level: 0.5 × 0.8 = 0.4 as the peak, and an RMS of
    // 0.4 / √3 ≈ 0.231.
    EXPECT_NEAR (test::rms (r.left), 0.5 * 0.8 * whiteRms, 0.01 * 0.4 * whiteRms);
    EXPECT_NEAR (test::peak (r.left), 0.4f, 0.001f);
}

TEST (NoiseOscillatorTest, WidthSpreadsTwoIndependentDrawsAcrossTheChannels)
{
    struct Case
    {
        float width;
        double correlation, rmsFactor;
    };
    // Left = v0 + (1 - w) v1 and right = (1 - w) v0 + v1, each times level x 0.5.
    const Case cases[] = {{0.0f, 1.0, std::sqrt (2.0)}, {0.5f, 0.8, std::sqrt (1.25)}, {1.0f, 0.0, 1.0}};

    for (const auto& c : cases)
    {
        NoiseOscillator noise (12);
        noise.prepareBlock (block (NoiseOscillator::whiteNoise, NoiseOscillator::noFilter, 2));
        NoiseOscillator::Controls controls;
        controls.width = c.width;
        controls.level = 1.0f;
        const auto r = render (noise, controls, oneSecond);

        EXPECT_NEAR (test::correlation (r.left, r.right), c.correlation, 0.01) << c.width;
        EXPECT_NEAR (test::rms (r.left), 0.5 * whiteRms * c.rmsFactor, 0.01 * whiteRms) << c.width;
        EXPECT_NEAR (test::rms (r.right), 0.5 * whiteRms * c.rmsFactor, 0.01 * whiteRms) << c.width;
    }
}

TEST (NoiseOscillatorTest, PanSilencesTheOtherChannel)
{
    for (float pan : {0.0f, 1.0f})
    {
        NoiseOscillator noise (13);
        noise.prepareBlock (block (NoiseOscillator::whiteNoise, NoiseOscillator::noFilter, 3));
        NoiseOscillator::Controls controls;
        controls.pan = pan;
        controls.width = 0.7f;
        const auto r = render (noise, controls, 1000);
        // A pan of 0 must leave the right channel exactly zero, and a pan of 1 the left, even with
        // width spreading three voices.
        EXPECT_EQ (test::peak (pan == 0.0f ? r.right : r.left), 0.0f);
        EXPECT_GT (test::rms (pan == 0.0f ? r.left : r.right), 0.1);
    }
}

TEST (NoiseOscillatorTest, UnisonMixIsEachVoiceShareSummedInVoiceOrder)
{
    // Counts that mix four voices at a time and counts that do not, at several widths and pans
    // (clamped ones too): every sample is the voices' shares v x level x (1 - pan) x gL (and
    // v x level x pan x gR) added one by one from 0, to the bit.
    struct Case
    {
        int voices;
        float width, pan, level;
    };
    // Counts of 4, 8, 12 and 64 are multiples of four, while 1, 3 and 13 are not. A width of 1.5
    // and a pan of −0.2 lie outside [0, 1] and must act as their clamped values.
    const Case cases[] = {{1, 0.5f, 0.5f, 0.5f},  {3, 0.7f, 0.2f, 0.9f},  {4, 1.0f, 0.5f, 1.0f},
                          {8, 0.3f, 0.8f, 0.5f},  {8, 1.5f, -0.2f, 0.7f}, {12, 0.6f, 0.4f, 0.25f},
                          {64, 0.9f, 0.6f, 0.8f}, {13, 0.2f, 0.5f, 1.0f}};
    for (const auto& c : cases)
    {
        NoiseOscillator noise (21);
        noise.prepareBlock (block (NoiseOscillator::whiteNoise, NoiseOscillator::noFilter, c.voices));
        // A generator with the oscillator's seed gives the same draws, in voice order, as the
        // oscillator uses.
        NoiseGenerator reference (21);
        UnisonLayout layout;
        layout.setCount (c.voices);
        const float width = std::clamp (c.width, 0.0f, 1.0f);
        const float pan = std::clamp (c.pan, 0.0f, 1.0f);
        const float leftLevel = c.level * (1.0f - pan), rightLevel = c.level * pan;

        NoiseOscillator::Controls controls;
        controls.width = c.width;
        controls.pan = c.pan;
        controls.level = c.level;
        for (int n = 0; n < 50; ++n)
        {
            const auto s = noise.renderSample (controls);
            StereoSample expected;
            for (int i = 0; i < c.voices; ++i)
            {
                const float v = reference.white();
                expected.left += v * leftLevel * layout.leftGain (i, width);
                expected.right += v * rightLevel * layout.rightGain (i, width);
            }
            // Exact float equality holds only if the oscillator adds the voices' shares in the
            // same order and with the same rounding as this loop.
            ASSERT_EQ (s.left, expected.left) << c.voices << " " << n;
            ASSERT_EQ (s.right, expected.right) << c.voices << " " << n;
        }
    }
}

TEST (NoiseOscillatorTest, PinkNoiseFallsThreeDecibelsPerOctave)
{
    NoiseOscillator noise (14);
    noise.prepareBlock (block (NoiseOscillator::pinkNoise));
    const auto r = render (noise, {}, 4 * oneSecond);
    const test::NoiseBandLevels spectrum (r.left);

    // 1000 Hz and 4000 Hz are two octaves apart, so a 3 dB per octave fall gives about 6 dB
    // between the bands.
    const double twoOctaves =
        10.0
        * std::log10 (spectrum.band (900.0, 1100.0, renderRate) / spectrum.band (3600.0, 4400.0, renderRate));
    EXPECT_NEAR (twoOctaves, 6.0, 1.0);
}

TEST (NoiseOscillatorTest, FirstOrderFiltersAreThreeDecibelsDownAtTheCutoff)
{
    constexpr double cutoff = 1760.0; // whole octaves from 440 Hz are exact in the fast exponential
    struct Case
    {
        int type;
        double passLow, passHigh;
    };
    const Case cases[] = {{NoiseOscillator::lowPass6, 60.0, 250.0},
                          {NoiseOscillator::highPass6, 30000.0, 40000.0}};

    for (const auto& c : cases)
    {
        NoiseOscillator noise (15);
        noise.prepareBlock (block (NoiseOscillator::whiteNoise, c.type));
        NoiseOscillator::Controls controls;
        controls.cutoffNote = noteOf (cutoff);
        const auto r = render (noise, controls, 4 * oneSecond);
        const test::NoiseBandLevels spectrum (r.left);

        // The band around the cutoff is divided by a band where the filter passes: far below the
        // cutoff for the low-pass, far above it for the high-pass.
        const double atCutoff = spectrum.band (cutoff - 150.0, cutoff + 150.0, renderRate)
                                / spectrum.band (c.passLow, c.passHigh, renderRate);
        EXPECT_NEAR (10.0 * std::log10 (atCutoff), -3.0, 0.5) << c.type;
    }
}

TEST (NoiseOscillatorTest, CutoffNotesConvertAndClampToTheAudioRange)
{
    EXPECT_FLOAT_EQ (NoiseOscillator::cutoffFromNote (69.0f), 440.0f);
    EXPECT_FLOAT_EQ (NoiseOscillator::cutoffFromNote (57.0f), 220.0f);
    // A full modulation amount (119.59 semitones) takes 20 Hz to the top of the range.
    EXPECT_EQ (NoiseOscillator::cutoffFromNote (noteOf (20.0) + 119.5894f), 20000.0f);
    // Notes far outside the range clamp to the ends: 20 Hz at the bottom and 20000 Hz at the top.
    EXPECT_EQ (NoiseOscillator::cutoffFromNote (-1000.0f), 20.0f);
    EXPECT_EQ (NoiseOscillator::cutoffFromNote (1000.0f), 20000.0f);
}

TEST (NoiseOscillatorTest, AnUnknownNoiseTypeRepeatsTheLastValue)
{
    NoiseOscillator noise (16);
    noise.prepareBlock (block (NoiseOscillator::whiteNoise));
    noise.renderSample ({});
    const float last = noise.getOutput();

    // Type 7 matches none of the noise types, so each sample repeats the last drawn value. With
    // default controls, each output sample is that value times 0.25.
    noise.prepareBlock (block (7));
    const auto r = render (noise, {}, 100);
    for (float v : r.left)
        EXPECT_EQ (v, last * 0.25f);
}

TEST (NoiseOscillatorTest, TheFilterResumesFromItsStateAfterAPauseWithoutFilter)
{
    // A held value (unknown noise type) through a 20 Hz low-pass rises slowly; with the
    // filter type "-" in between, the filter neither runs nor forgets.
    NoiseOscillator noise (19);
    noise.prepareBlock (block (NoiseOscillator::whiteNoise));
    noise.renderSample ({});
    const float held = noise.getOutput() * 0.25f;

    NoiseOscillator::Controls controls;
    controls.cutoffNote = noteOf (20.0);
    noise.prepareBlock (block (7, NoiseOscillator::lowPass6));
    const auto rising = render (noise, controls, 300).left.back();
    // At 96 kHz, a 20 Hz one-pole has a time constant of about 764 samples, so after 300 samples
    // it has risen to roughly a third of the held value.
    ASSERT_GT (std::abs (rising), 0.05f * std::abs (held));
    ASSERT_LT (std::abs (rising), 0.5f * std::abs (held));

    noise.prepareBlock (block (7, NoiseOscillator::noFilter));
    // With no filter, the held value passes straight through.
    EXPECT_EQ (render (noise, controls, 300).left.back(), held);

    noise.prepareBlock (block (7, NoiseOscillator::lowPass6));
    // Switching the low-pass back on continues from where the rise stopped, not from zero, so the
    // filter state was kept through the unfiltered block.
    EXPECT_NEAR (noise.renderSample (controls).left, rising, 0.01f * std::abs (held));
}

TEST (NoiseOscillatorTest, ANonFiniteSampleDoesNotPoisonTheFilters)
{
    NoiseOscillator noise (17);
    noise.prepareBlock (block (NoiseOscillator::whiteNoise, NoiseOscillator::lowPass6));
    NoiseOscillator::Controls controls;
    controls.cutoffNote = noteOf (1000.0);
    render (noise, controls, 100);

    auto poisoned = controls;
    poisoned.level = std::numeric_limits<float>::quiet_NaN();
    // One NaN level is rendered. Afterwards the filtered output must come back finite and audible.
    noise.renderSample (poisoned);

    const auto r = render (noise, controls, oneSecond);
    EXPECT_TRUE (test::allFinite (r.left) && test::allFinite (r.right));
    EXPECT_GT (test::rms (r.left), 0.01);
}

TEST (NoiseOscillatorTest, ExtremeSettingsStayFiniteAndBounded)
{
    std::mt19937 random (3);
    // The ranges go past the valid controls on both sides, including cutoff notes far out of range
    // and width, pan and level below 0 and above 1.
    std::uniform_real_distribution<float> note (-200.0f, 300.0f), unit (-0.5f, 1.5f);
    std::uniform_int_distribution<int> voices (1, 64), type (0, 3), filter (0, 3);
    // Render rates of 20, 44.1 and 96 kHz hosts: at 40 kHz the cut-off range reaches Nyquist.
    const double rates[] = {40000.0, 88200.0, 192000.0};

    for (int round = 0; round < 30; ++round)
    {
        NoiseOscillator noise ((juce::int64) round);
        noise.prepareBlock ({type (random), filter (random), voices (random), rates[round % 3]});
        for (int n = 0; n < 2000; ++n)
        {
            const auto s = noise.renderSample ({note (random), unit (random), unit (random), unit (random)});
            ASSERT_TRUE (std::isfinite (s.left) && std::isfinite (s.right)) << round;
            // The bound of 64 is the largest voice count drawn.
            ASSERT_LE (std::abs (s.left), 64.0f) << round;
            ASSERT_LE (std::abs (s.right), 64.0f) << round;
        }
    }
}

TEST (NoiseOscillatorTest, RenderingWithAMovingCutoffAllocatesNothing)
{
    NoiseOscillator noise (18);
    test::AllocationCounter counter;
    noise.prepareBlock (block (NoiseOscillator::pinkNoise, NoiseOscillator::highPass6, 64));
    NoiseOscillator::Controls controls;
    float sum = 0.0f;
    for (int n = 0; n < 1000; ++n)
    {
        // The cutoff rises by 0.05 semitones per sample, so new coefficients are computed every
        // sample.
        controls.cutoffNote = 40.0f + 0.05f * (float) n;
        sum += noise.renderSample (controls).left;
    }
    EXPECT_EQ (counter.getCount(), 0);
    EXPECT_TRUE (std::isfinite (sum));
}

TEST (NoiseOscillatorTest, RunsGiveTheBitsOfTheSampleBySampleRender)
{
    // Runs long enough to take several draws of many samples, with controls moving every sample and
    // sums that already hold something.
    struct Case
    {
        const char* name;
        int noiseType;
        int filterType;
        int voices;
    };
    const Case cases[] = {
        {"white, one voice, low-pass", NoiseOscillator::whiteNoise, NoiseOscillator::lowPass6, 1},
        {"white, three voices, no filter", NoiseOscillator::whiteNoise, NoiseOscillator::noFilter, 3},
        {"white, eight voices, high-pass", NoiseOscillator::whiteNoise, NoiseOscillator::highPass6, 8},
        {"pink, 64 voices, low-pass", NoiseOscillator::pinkNoise, NoiseOscillator::lowPass6, 64},
        {"unknown type, five voices", 7, NoiseOscillator::noFilter, 5},
    };
    // This local length of 700 is different from the generator's runLength and spans many of its
    // jump-ahead runs.
    constexpr int runLength = 700;

    for (const auto& c : cases)
    {
        NoiseOscillator bySample (91), byRun (91);
        std::vector<NoiseOscillator::Controls> controls (runLength);
        for (int i = 0; i < runLength; ++i)
        {
            controls[(size_t) i].cutoffNote = 60.0f + 40.0f * std::sin (0.01f * (float) i);
            controls[(size_t) i].width = 0.5f + 0.6f * std::sin (0.003f * (float) i);
            controls[(size_t) i].pan = 0.5f + 0.4f * std::cos (0.002f * (float) i);
            controls[(size_t) i].level = 0.7f;
        }

        // The sums start from {0.25, −0.5}, so renderRun must add to what is already there rather
        // than overwrite it. expected is built the same way from renderSample.
        std::vector<StereoSample> expected (runLength, StereoSample{0.25f, -0.5f}), sums = expected;
        // Both blocks start from the same last value, which an unknown type repeats.
        for (auto* noise : {&bySample, &byRun})
        {
            noise->prepareBlock (block (NoiseOscillator::whiteNoise, c.filterType, c.voices));
            noise->renderSample (controls[0]);
            noise->prepareBlock (block (c.noiseType, c.filterType, c.voices));
        }

        for (int i = 0; i < runLength; ++i)
            expected[(size_t) i] += bySample.renderSample (controls[(size_t) i]);
        byRun.renderRun (controls.data(), sums.data(), runLength);

        // The mismatches are counted, not asserted one by one, so a single failure reports how
        // many of the 700 samples differ.
        int differing = 0;
        for (int i = 0; i < runLength; ++i)
            differing += (bitsOf (sums[(size_t) i].left) != bitsOf (expected[(size_t) i].left)
                          || bitsOf (sums[(size_t) i].right) != bitsOf (expected[(size_t) i].right))
                             ? 1
                             : 0;
        EXPECT_EQ (differing, 0) << c.name;
        // Both paths must also leave the same last value, which an unknown type would repeat next.
        EXPECT_EQ (bitsOf (byRun.getOutput()), bitsOf (bySample.getOutput())) << c.name;
        // The next draw continues the same sequence.
        const auto nextBySample = bySample.renderSample (controls[0]);
        const auto nextByRun = byRun.renderSample (controls[0]);
        EXPECT_EQ (bitsOf (nextByRun.left), bitsOf (nextBySample.left)) << c.name;
        EXPECT_EQ (bitsOf (nextByRun.right), bitsOf (nextBySample.right)) << c.name;
    }
}

} // namespace
} // namespace ostrel
