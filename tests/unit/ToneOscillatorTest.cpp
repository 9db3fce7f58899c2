/*
 * Tests ToneOscillator on its own through a render helper that calls renderSample and then
 * wrapPhases for each sample; results are measured by zero-crossing frequency and peak level. Each
 * test prepares a block, starts a note with a phase increment in radians per sample, then renders,
 * reading back the phases, glide state and stored output. The tests cover pitch offsets, unison
 * spread and channel gains, glide timing and very short glides, random phase offsets, phase
 * wrapping and reset, waveshaping, and cross-modulation with a second oscillator as source. They
 * also cover modulator decoding, random extreme settings, allocation during rendering, and bit
 * equality of the moving-control path with the whole-controls path.
 */
#include "engine/voice/ToneOscillator.h"
#include "engine/dsp/FastMath.h"
#include "support/AllocationCounter.h"
#include "support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ostrel
{
namespace
{

constexpr double renderRate = 96000.0; // twice a 48 kHz host
constexpr int oneSecond = 96000;
constexpr int sine = 0;
constexpr int sawtooth = 2;

float increment (double hz)
{
    return (float) hz * 6.2831855f / (float) renderRate;
}

struct Rendered
{
    std::vector<float> left, right;
};

Rendered render (ToneOscillator& oscillator, const ToneOscillator::Controls& controls, int samples,
                 float bend = 0.0f)
{
    Rendered r;
    for (int n = 0; n < samples; ++n)
    {
        // Wrapping after every sample is what keeps the unison phases in range, as
        // PhasesWrapOncePerSample checks.
        const auto s = oscillator.renderSample (controls, bend);
        oscillator.wrapPhases();
        r.left.push_back (s.left);
        r.right.push_back (s.right);
    }
    return r;
}

// Every setting not named here keeps its default.
ToneOscillator::BlockSettings block (int waveform, int voices = 1)
{
    ToneOscillator::BlockSettings b;
    b.waveform = waveform;
    b.unisonVoices = voices;
    b.sampleRate = renderRate;
    return b;
}

TEST (ToneOscillatorTest, DefaultSettingsGiveA440HzSawtoothAtAQuarterInEachChannel)
{
    ToneOscillator oscillator (0);
    oscillator.prepareBlock (block (sawtooth));
    oscillator.startNote (increment (440.0), 0.0f);

    // Default controls with one voice, so left and right are identical.
    const auto r = render (oscillator, {}, oneSecond);

    EXPECT_NEAR (test::crossingFrequency (r.left, renderRate), 440.0, 0.05);
    EXPECT_NEAR (test::peak (r.left), 0.25f, 0.002f);
    EXPECT_EQ (r.left, r.right);
}

TEST (ToneOscillatorTest, AFreshOscillatorsFirstSampleAdvancesByTheStoredZeroTarget)
{
    ToneOscillator oscillator (0);
    oscillator.prepareBlock (block (sawtooth));
    oscillator.startNote (increment (440.0), 0.0f);

    // The first sample advances by the stored target, still zero on a fresh oscillator, and only
    // then stores the note's target; so the phase stays 0 here and moves by one increment on the
    // second sample.
    oscillator.renderSample ({}, 0.0f);
    EXPECT_EQ (oscillator.getUnisonPhase (0), 0.0f);
    oscillator.renderSample ({}, 0.0f);
    EXPECT_FLOAT_EQ (oscillator.getUnisonPhase (0), increment (440.0));
}

struct PitchCase
{
    float transpose, bend, voicingTranspose;
    double ratio;
};

TEST (ToneOscillatorTest, PitchOffsetsGoThroughTheFastExponential)
{
    // Transpose, bend and voicingTranspose add in semitones: 7 + 2 + 3 = 12 gives 2.0, and 24
    // gives 4.0.
    const PitchCase cases[] = {
        {12.0f, 0.0f, 0.0f, 2.0},
        {1.0f, 0.0f, 0.0f, 1.043852},
        {-12.0f, 0.0f, 0.0f, 0.5},
        {0.0f, 2.0f, 0.0f, fastExp2Semitones (2.0)},
        {0.0f, 0.0f, 24.0f, 4.0},
        {7.0f, 2.0f, 3.0f, 2.0},
        // Transpose stops at +-64 semitones.
        {100.0f, 0.0f, 0.0f, fastExp2Semitones (64.0)},
        {-100.0f, 0.0f, 0.0f, fastExp2Semitones (-64.0)},
    };

    for (const auto& c : cases)
    {
        ToneOscillator oscillator (2);
        auto settings = block (sine);
        settings.voicingTranspose = c.voicingTranspose;
        oscillator.prepareBlock (settings);
        oscillator.startNote (increment (440.0), 0.0f);

        ToneOscillator::Controls controls;
        controls.transpose = c.transpose; // clamped to +-64
        // One sample stores the target, and dividing it by the base increment gives the pitch
        // ratio, checked to within 1e-4 of itself.
        oscillator.renderSample (controls, c.bend);

        EXPECT_NEAR (oscillator.getGlideTarget() / increment (440.0), c.ratio, 1e-4 * c.ratio)
            << c.transpose << " " << c.bend << " " << c.voicingTranspose;
    }
}

TEST (ToneOscillatorTest, TransposeByAnOctaveDoublesTheMeasuredPitch)
{
    ToneOscillator oscillator (1);
    oscillator.prepareBlock (block (sine));
    oscillator.startNote (increment (440.0), 0.0f);
    ToneOscillator::Controls controls;
    controls.transpose = 12.0f;

    // Measured over one second, within 0.1 Hz.
    EXPECT_NEAR (test::crossingFrequency (render (oscillator, controls, oneSecond).left, renderRate), 880.0,
                 0.1);
}

TEST (ToneOscillatorTest, UnisonSpreadsFollowTheAlternatingLayout)
{
    // Spreads for 1 to 5 and for 7 voices: the first voice is +1 and the last -1, with the ones
    // between alternating around zero; for example, four voices give 1, -1/3, 1/3, -1.
    const std::vector<std::vector<float>> expected{
        {0.0f},
        {1.0f, -1.0f},
        {1.0f, 0.0f, -1.0f},
        {1.0f, -1.0f / 3, 1.0f / 3, -1.0f},
        {1.0f, -0.5f, 0.0f, 0.5f, -1.0f},
        {1.0f, -2.0f / 3, 1.0f / 3, 0.0f, -1.0f / 3, 2.0f / 3, -1.0f},
    };

    for (const auto& spreads : expected)
    {
        UnisonLayout layout;
        layout.setCount ((int) spreads.size());
        for (int i = 0; i < (int) spreads.size(); ++i)
            EXPECT_NEAR (layout.getSpread (i), spreads[(size_t) i], 1e-6)
                << spreads.size() << " voices, " << i;
    }

    UnisonLayout single;
    single.setCount (1);
    // One voice at full width is heard fully in both channels.
    EXPECT_EQ (single.leftGain (0, 1.0f), 1.0f);
    EXPECT_EQ (single.rightGain (0, 1.0f), 1.0f);

    UnisonLayout pair;
    pair.setCount (2);
    // At full width a pair splits, with voice 0 fully left and voice 1 fully right.
    EXPECT_EQ (pair.leftGain (0, 1.0f), 1.0f);
    EXPECT_EQ (pair.rightGain (0, 1.0f), 0.0f);
    EXPECT_EQ (pair.leftGain (1, 1.0f), 0.0f);
    EXPECT_EQ (pair.rightGain (1, 1.0f), 1.0f);
    // At width 0, voice 0 of the pair is heard fully on the right as well.
    EXPECT_EQ (pair.rightGain (0, 0.0f), 1.0f);
}

TEST (ToneOscillatorTest, FullWidthPairPutsEachDetunedVoiceInOneChannelWithTheNeighboursPitch)
{
    // Two unison voices, +-6 semitones: unison voice 0 (left) advances by the target
    // the last unison voice stored, so the left channel sounds +6 and the right -6.
    ToneOscillator oscillator (0);
    auto settings = block (sine, 2);
    // Detune 1 with a range of 12 semitones spreads the pair by ±6.
    settings.detuneRange = 12.0f;
    oscillator.prepareBlock (settings);
    oscillator.startNote (increment (440.0), 0.0f);

    ToneOscillator::Controls controls;
    controls.detune = 1.0f;
    controls.width = 1.0f;
    controls.level = 1.0f;
    const auto r = render (oscillator, controls, oneSecond);

    EXPECT_NEAR (test::crossingFrequency (r.left, renderRate), 440.0 * fastExp2Semitones (6.0), 0.1);
    EXPECT_NEAR (test::crossingFrequency (r.right, renderRate), 440.0 * fastExp2Semitones (-6.0), 0.1);
    // With level 1 and one voice per channel, each channel peaks at 0.5.
    EXPECT_NEAR (test::peak (r.left), 0.5f, 0.001f);
    EXPECT_NEAR (test::peak (r.right), 0.5f, 0.001f);
}

TEST (ToneOscillatorTest, WidthZeroAndPanSetTheChannelLevels)
{
    struct Case
    {
        float width, pan;
        float leftPeak, rightPeak;
    };
    // Four in-phase unison voices at level 1: the sum is not normalised.
    const Case cases[] = {{0.0f, 0.5f, 2.0f, 2.0f},
                          {0.0f, 0.0f, 4.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f, 4.0f},
                          {1.0f, 0.5f, 1.0f, 1.0f}};

    for (const auto& c : cases)
    {
        ToneOscillator oscillator (2);
        // Four voices at oscillator index 2, with no random offsets drawn.
        oscillator.prepareBlock (block (sine, 4));
        oscillator.startNote (increment (220.0), 0.0f);
        ToneOscillator::Controls controls;
        controls.width = c.width;
        controls.pan = c.pan;
        controls.level = 1.0f;
        // 2000 samples at 220 Hz is about 4.6 cycles, enough to reach each peak.
        const auto r = render (oscillator, controls, 2000);

        // Width 0 with centre pan gives 2 in each channel, pan 0 or 1 puts all 4 in one channel,
        // and full width at centre gives 1 in each.
        EXPECT_NEAR (test::peak (r.left), c.leftPeak, 0.001f) << c.width << " " << c.pan;
        EXPECT_NEAR (test::peak (r.right), c.rightPeak, 0.001f) << c.width << " " << c.pan;
    }
}

// Plays 220 Hz, then starts 440 Hz with the given glide time, and returns the
// remaining fraction of the glide after each sample.
std::vector<double> glideRemainders (float glideTimeMs, int samples)
{
    ToneOscillator oscillator (0);
    auto settings = block (sine);
    settings.glide = true;
    oscillator.prepareBlock (settings);
    oscillator.startNote (increment (220.0), 0.0f);
    // Ten samples at 220 Hz, so the glide starts from that pitch's increment.
    render (oscillator, {}, 10);

    oscillator.startNote (increment (440.0), glideTimeMs);
    std::vector<double> remainders;
    for (int n = 0; n < samples; ++n)
    {
        oscillator.renderSample ({}, 0.0f);
        oscillator.wrapPhases();
        // This is 1 at the old pitch and 0 at the new one; a negative value would mean the glide
        // passed the target.
        remainders.push_back ((increment (440.0) - oscillator.getGlideIncrement())
                              / (increment (440.0) - increment (220.0)));
    }
    return remainders;
}

TEST (ToneOscillatorTest, GlideApproachesTheNewPitchWithTheGlideTimeAsTwoPiTimeConstants)
{
    constexpr float glideMs = 100.0f;
    const auto remainders = glideRemainders (glideMs, oneSecond / 5);

    // One time constant is glideTime / 2 pi: 15.92 ms, 1528 samples.
    const auto firstBelowE =
        std::find_if (remainders.begin(), remainders.end(), [] (double r) { return r < std::exp (-1.0); })
        - remainders.begin();
    // Example: 100 ms gives 0.1 × 96000 / 2π = 1527.9 samples, matched to within 15.
    EXPECT_NEAR ((double) firstBelowE, glideMs / 1000.0 * renderRate / (2.0 * M_PI), 15.0);

    // After the glide time itself, e^-2pi of the step is left.
    const auto atGlideTime = remainders[(size_t) (glideMs / 1000.0f * renderRate)];
    EXPECT_NEAR (atGlideTime, std::exp (-2.0 * M_PI), 0.0002);
}

TEST (ToneOscillatorTest, GlideTimesTooShortForOneStepJumpInsteadOfDiverging)
{
    // Below about 0.065 ms at 96 kHz one step would cover more than the distance to
    // the target, and below half that it would diverge to infinity.
    for (float glideMs : {0.0001f, 0.001f, 0.01f, 0.03f, 0.0654f, 0.1f})
    {
        // 20000 samples, long enough for each of these glides to settle.
        const auto remainders = glideRemainders (glideMs, 20000);
        for (double r : remainders)
            ASSERT_TRUE (std::isfinite (r)) << glideMs;
        EXPECT_GE (remainders.front(), 0.0) << glideMs; // no overshoot past the target
        // Each glide ends on the target within 1e-6.
        EXPECT_NEAR (remainders.back(), 0.0, 1e-6) << glideMs;
    }

    ToneOscillator oscillator (0);
    oscillator.prepareBlock (block (sine));
    oscillator.startNote (increment (440.0), 0.001f);
    // A glide time of 0.001 ms gives a factor of 1, a full step to the target in one sample.
    EXPECT_EQ (oscillator.getGlideFactor(), 1.0f);
}

TEST (ToneOscillatorTest, RandomPhaseOffsetsLieInTheirSpanAndComeFromTheGivenEngine)
{
    struct Case
    {
        float randomPhase, low;
    };
    // The offsets must fill [1 - randomPhase, 1), and randomPhase 0 leaves every offset at exactly
    // 1.
    for (const auto& c : {Case{0.0f, 1.0f}, Case{0.5f, 0.5f}, Case{1.0f, 0.0f}})
    {
        ToneOscillator oscillator (0);
        std::mt19937 engine (1234);
        oscillator.drawRandomPhaseOffsets (c.randomPhase, 64, engine);

        // Start outside any possible offset so the first draw sets both.
        float lowest = 2.0f, highest = -1.0f;
        for (int i = 0; i < 64; ++i)
        {
            lowest = std::min (lowest, oscillator.getRandomPhaseOffset (i));
            highest = std::max (highest, oscillator.getRandomPhaseOffset (i));
        }

        if (c.randomPhase == 0.0f)
        {
            EXPECT_EQ (lowest, 1.0f);
            EXPECT_EQ (highest, 1.0f);
        }
        else
        {
            EXPECT_GE (lowest, c.low);
            EXPECT_LT (highest, 1.0f);
            EXPECT_LT (lowest, c.low + 0.1f * c.randomPhase); // 64 draws cover the span
            EXPECT_GT (highest, 1.0f - 0.1f * c.randomPhase);
        }
    }

    // The same seed repeats the offsets; entries past the count keep theirs.
    ToneOscillator a (0), b (0);
    std::mt19937 engineA (99), engineB (99);
    a.drawRandomPhaseOffsets (1.0f, 64, engineA);
    b.drawRandomPhaseOffsets (1.0f, 64, engineB);
    // Drawing 8 more from engineA, which has moved on, changes a's first 8 offsets while the other
    // 56 stay as b drew them.
    a.drawRandomPhaseOffsets (1.0f, 8, engineA);
    for (int i = 8; i < 64; ++i)
        EXPECT_EQ (a.getRandomPhaseOffset (i), b.getRandomPhaseOffset (i));
    // The first offset was redrawn from the advanced engine, so it differs.
    EXPECT_NE (a.getRandomPhaseOffset (0), b.getRandomPhaseOffset (0));
}

TEST (ToneOscillatorTest, PhasesWrapOncePerSampleAndResetOnlyTheVoicesInUse)
{
    ToneOscillator oscillator (2);
    oscillator.prepareBlock (block (sine, 4));
    // 3000 Hz over 1000 samples covers about 31 cycles, so every phase has wrapped many times.
    oscillator.startNote (increment (3000.0), 0.0f);
    render (oscillator, {}, 1000);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_GT (oscillator.getUnisonPhase (i), 0.0f);
        // Wrapped phases are checked as above 0 and at most 2π.
        EXPECT_LE (oscillator.getUnisonPhase (i), 6.2831855f);
    }

    // The voice count drops to 2 before resetPhases, which then zeroes only voices 0 and 1.
    oscillator.prepareBlock (block (sine, 2));
    oscillator.resetPhases();
    EXPECT_EQ (oscillator.getUnisonPhase (0), 0.0f);
    EXPECT_EQ (oscillator.getUnisonPhase (1), 0.0f);
    EXPECT_GT (oscillator.getUnisonPhase (2), 0.0f);
}

TEST (ToneOscillatorTest, SynchronizeAtFullShapeRunsSixteenCyclesPerOscillatorCycle)
{
    ToneOscillator oscillator (0);
    auto settings = block (sine);
    // Waveshaper 2 at shape 1 turns 100 Hz into crossings at 1600 Hz, sixteen per cycle, measured
    // within 1 Hz.
    settings.waveshaperType = 2;
    oscillator.prepareBlock (settings);
    oscillator.startNote (increment (100.0), 0.0f);
    ToneOscillator::Controls controls;
    controls.shape = 1.0f;

    EXPECT_NEAR (test::crossingFrequency (render (oscillator, controls, oneSecond).left, renderRate), 1600.0,
                 1.0);
}

TEST (ToneOscillatorTest, OscillatorThreeIgnoresShapingAndModulation)
{
    // Index 2 is the third oscillator; source is never rendered.
    ToneOscillator plain (2), shaped (2), source (1);
    auto settings = block (sine);
    plain.prepareBlock (settings);
    settings.waveshaperType = 2;
    settings.modulator = ToneOscillator::ModulatorKind::ring;
    settings.modulationSource = &source;
    shaped.prepareBlock (settings);
    plain.startNote (increment (100.0), 0.0f);
    shaped.startNote (increment (100.0), 0.0f);
    ToneOscillator::Controls controls;
    controls.shape = 1.0f;
    controls.modulation = 1.0f;

    // The shaped, ring-modulated copy must match the plain one sample for sample.
    EXPECT_EQ (render (plain, controls, 2000).left, render (shaped, controls, 2000).left);
}

// A source oscillator whose stored output is sin (2 pi x startPhase): its first
// sample advances by the zero target, and it is not rendered again.
void holdSourceAt (ToneOscillator& source, float startPhase)
{
    source.prepareBlock (block (sine));
    ToneOscillator::Controls controls;
    controls.phase = startPhase;
    source.renderSample (controls, 0.0f);
}

TEST (ToneOscillatorTest, CrossModulationFollowsTheSourcesValue)
{
    ToneOscillator silentSource (2), risingSource (2);
    holdSourceAt (silentSource, 0.0f);
    holdSourceAt (risingSource, 0.25f);
    // The silent source sits at 0 and the rising one at 1, the two values the modulation cases
    // below rely on.
    ASSERT_EQ (silentSource.getOutput(), 0.0f);
    ASSERT_FLOAT_EQ (risingSource.getOutput(), 1.0f);

    struct Case
    {
        ToneOscillator::ModulatorKind kind;
        const ToneOscillator* source;
        float modulation;
        float expectedRatio; // modulated / plain, sample by sample
    };
    using Kind = ToneOscillator::ModulatorKind;
    const Case cases[] = {
        {Kind::ring, &silentSource, 1.0f, 0.0f}, // the product with 0 silences
        {Kind::ring, &silentSource, 0.5f, 0.5f}, // v (1 - m + m o)
        {Kind::ring, &risingSource, 1.0f, 1.0f},
        {Kind::phase, &silentSource, 0.5f, -1.0f}, // M = 3, shift 1.5 cycles: a sine turns over
        {Kind::phase, &risingSource, 0.5f, 1.0f},  // shift 3 whole cycles
        {Kind::phase, nullptr, 1.0f, 1.0f},        // a source that is off does nothing
        {Kind::ring, &silentSource, 0.0f, 1.0f},
    };

    for (const auto& c : cases)
    {
        // Index 1, so neither is the third oscillator, which ignores modulation.
        ToneOscillator plain (1), modulated (1);
        auto settings = block (sine);
        plain.prepareBlock (settings);
        settings.modulator = c.kind;
        settings.modulationSource = c.source;
        modulated.prepareBlock (settings);
        plain.startNote (increment (330.0), 0.0f);
        modulated.startNote (increment (330.0), 0.0f);

        ToneOscillator::Controls controls;
        controls.modulation = c.modulation;
        const auto p = render (plain, controls, 1000).left;
        const auto m = render (modulated, controls, 1000).left;

        // Each modulated sample must equal the plain one times the ratio, within 2e-4.
        for (size_t n = 0; n < p.size(); ++n)
            ASSERT_NEAR (m[n], c.expectedRatio * p[n], 2e-4)
                << (int) c.kind << " " << c.modulation << " @" << n;
    }
}

TEST (ToneOscillatorTest, ModulatorChoicesNameTheirSources)
{
    using Kind = ToneOscillator::ModulatorKind;
    struct Case
    {
        int oscillator, choice;
        Kind kind;
        int source;
    };
    // Choices 1 and 2 pick phase modulation from the other two oscillators in index order, and 3
    // and 4 pick ring modulation, so oscillator 1's sources are 0 and 2; choices 0, 5 and -1, and
    // oscillator 2 with choice 1, give none with source -1.
    const Case cases[] = {{0, 0, Kind::none, -1}, {0, 1, Kind::phase, 1}, {0, 2, Kind::phase, 2},
                          {0, 3, Kind::ring, 1},  {0, 4, Kind::ring, 2},  {1, 1, Kind::phase, 0},
                          {1, 2, Kind::phase, 2}, {1, 3, Kind::ring, 0},  {1, 4, Kind::ring, 2},
                          {1, 5, Kind::none, -1}, {2, 1, Kind::none, -1}, {0, -1, Kind::none, -1}};

    for (const auto& c : cases)
    {
        const auto m = ToneOscillator::decodeModulatorType (c.oscillator, c.choice);
        EXPECT_EQ (m.kind, c.kind) << c.oscillator << " " << c.choice;
        EXPECT_EQ (m.sourceIndex, c.source) << c.oscillator << " " << c.choice;
    }
}

TEST (ToneOscillatorTest, ExtremeSettingsStayFiniteAndBounded)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> wide (-200.0f, 200.0f), unit (-0.5f, 1.5f);
    std::uniform_int_distribution<int> voices (1, 64), waveform (0, 4), shaper (0, 6), kind (0, 2);
    const float glideTimes[] = {0.0f, 0.0001f, 0.01f, 1.0f, 10000.0f};

    ToneOscillator source (2);
    holdSourceAt (source, 0.3f);

    // Sixty rounds cycle through the oscillator index, glide on or off, the sign of
    // voicingTranspose and the five glide times.
    for (int round = 0; round < 60; ++round)
    {
        ToneOscillator oscillator (round % 3);
        auto settings = block (waveform (random), voices (random));
        settings.waveshaperType = shaper (random);
        // Casts 0 to 2 to the modulator kinds.
        settings.modulator = (ToneOscillator::ModulatorKind) kind (random);
        settings.modulationSource = &source;
        settings.glide = round % 2 == 0;
        settings.voicingTranspose = round % 4 < 2 ? 64.0f : -64.0f;
        settings.detuneRange = 64.0f;
        oscillator.prepareBlock (settings);
        std::mt19937 engine ((unsigned) round);
        oscillator.drawRandomPhaseOffsets (1.0f, 64, engine);
        oscillator.startNote (increment (12543.85), glideTimes[round % 5]);

        // Initialised in field order: the first control is drawn from -200 to 200 and the other
        // seven from -0.5 to 1.5.
        ToneOscillator::Controls controls{wide (random), unit (random), unit (random), unit (random),
                                          unit (random), unit (random), unit (random), unit (random)};
        // Bend alternates between +24 and -24 semitones.
        const auto r = render (oscillator, controls, 3000, round % 2 == 0 ? 24.0f : -24.0f);

        ASSERT_TRUE (test::allFinite (r.left) && test::allFinite (r.right)) << round;
        // The peak may not exceed the number of unison voices.
        EXPECT_LE (test::peak (r.left), (float) settings.unisonVoices) << round;
        EXPECT_LE (test::peak (r.right), (float) settings.unisonVoices) << round;
    }
}

TEST (ToneOscillatorTest, RenderingAndDrawingAllocateNothing)
{
    ToneOscillator oscillator (0), source (2);
    auto settings = block (sawtooth, 64);
    settings.waveshaperType = 3;
    settings.modulator = ToneOscillator::ModulatorKind::phase;
    settings.modulationSource = &source;
    std::mt19937 engine (5);

    // The counter exists before prepareBlock and startNote, so they are counted along with the
    // 1000 renders.
    test::AllocationCounter counter;
    oscillator.prepareBlock (settings);
    oscillator.drawRandomPhaseOffsets (0.7f, 64, engine);
    oscillator.startNote (increment (440.0), 50.0f);
    float sum = 0.0f;
    for (int n = 0; n < 1000; ++n)
    {
        sum += oscillator.renderSample ({}, 0.0f).left;
        oscillator.wrapPhases();
    }
    EXPECT_EQ (counter.getCount(), 0);
    // The summed output must be finite.
    EXPECT_TRUE (std::isfinite (sum));
}

TEST (ToneOscillatorTest, MovingControlsGiveTheBitsOfTheWholeControls)
{
    // Each control moving alone, on the unison lanes (sawtooth, 8 voices) and on the shaped scalar
    // loop (sine, basic shaper, 1 voice): only it is set per sample, the rest hold from the start.
    using C = ToneOscillator::Controls;
    struct Case
    {
        float C::*field;
        float from, step;
    };
    const Case cases[] = {{&C::transpose, -70.0f, 0.9f}, {&C::phase, -0.2f, 0.015f},
                          {&C::shape, -0.1f, 0.02f},     {&C::modulation, 0.0f, 0.02f},
                          {&C::width, 0.1f, 0.013f},     {&C::detune, -0.3f, 0.02f},
                          {&C::pan, 1.2f, -0.02f},       {&C::level, 0.0f, 0.017f}};
    for (int shaped = 0; shaped < 2; ++shaped)
        for (const auto& c : cases)
        {
            // The unshaped pass uses a sawtooth with 8 voices and shaper 0, the shaped pass a sine
            // with 1 voice and shaper 1.
            auto settings = block (shaped == 1 ? sine : sawtooth, shaped == 1 ? 1 : 8);
            settings.waveshaperType = shaped;
            settings.detuneRange = 0.5f;
            ToneOscillator whole (0), moving (0);
            for (auto* o : {&whole, &moving})
            {
                o->prepareBlock (settings);
                o->startNote (increment (330.0), 0.0f);
            }
            C steady;
            steady.detune = 0.4f;
            steady.width = 0.6f;
            // Only moving is told which field will change; whole renders from a full Controls
            // every sample.
            moving.prepareControls (steady, ToneOscillator::controlBit (c.field));

            C controls = steady;
            for (int n = 0; n < 100; ++n)
            {
                // Example: transpose goes from -70 to -70 + 0.9 × 99 = 19.1, and pan goes from 1.2
                // down to -0.78.
                controls.*c.field = c.from + c.step * (float) n;
                moving.setControl (c.field, controls.*c.field);
                const auto expected = whole.renderSample (controls, 0.25f);
                const auto actual = moving.renderMovingSample (0.25f);
                whole.wrapPhases();
                moving.wrapPhases();
                // Exact float equality, so both paths must compute identical values.
                ASSERT_EQ (actual.left, expected.left) << shaped << " " << n;
                ASSERT_EQ (actual.right, expected.right) << shaped << " " << n;
            }
        }
}

} // namespace
} // namespace ostrel
