/*
 * Tests EnvelopeGenerator, which moves step by step through delay, attack, hold, decay, sustain
 * and release stages after noteOn and noteOff, and tests curveExponent, which bends the stage
 * curves. The fixture keeps one generator and a sample rate. set passes a Settings bundle to
 * setParameters, start adds noteOn, and advance calls the generator's advance once per sample at
 * the current rate. Most tests first take one step from Delay into Attack, then count samples per
 * stage and compare levels with time-times-rate arithmetic. Edge cases include zero times, attacks
 * shorter than one sample, retriggering during release, and reset.
 */
#include "engine/dsp/EnvelopeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{

using State = EnvelopeGenerator::State;

struct CurveCase
{
    float shape;
    float exponent;
};

TEST (EnvelopeGeneratorTest, CurveExponentFromBitPatternRatio)
{
    // At multiples of 20 the exponent doubles per +20 and halves per -20, so 100 gives 32 and -100
    // gives 1/32. Between multiples the values depart slightly from 2^(shape/20): 50 gives 5.636,
    // not 5.657.
    const CurveCase cases[] = {
        {0.0f, 1.0f},   {20.0f, 2.0f},           {40.0f, 4.0f},        {100.0f, 32.0f},
        {-20.0f, 0.5f}, {-100.0f, 1.0f / 32.0f}, {33.33f, 3.2022459f}, {50.0f, 5.6359568f},
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (curveExponent (c.shape), c.exponent) << "shape " << c.shape;
}

// Everything defaults to zero, so each test sets only the stages it exercises. Times are in
// seconds.
struct Settings
{
    float delay = 0.0f;
    float attack = 0.0f;
    float attackShape = 0.0f;
    float hold = 0.0f;
    float decay = 0.0f;
    float decayShape = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;
    float releaseShape = 0.0f;
};

class EnvelopeGeneratorFixture : public ::testing::Test
{
protected:
    void set (const Settings& s)
    {
        envelope.setParameters (s.delay, s.attack, s.attackShape, s.hold, s.decay, s.decayShape, s.sustain,
                                s.release, s.releaseShape);
    }

    void start (const Settings& s)
    {
        set (s);
        envelope.noteOn();
    }

    void advance (int samples = 1)
    {
        for (int i = 0; i < samples; ++i)
            envelope.advance (rate);
    }

    // At 96 kHz, 0.01 s is exactly 960 samples and 0.001 s is 96.
    float rate = 96000.0f;
    EnvelopeGenerator envelope{0, 0, 0, 0, 0, 0, 0, 0, 0};
};

TEST_F (EnvelopeGeneratorFixture, FreshEnvelopeIsIdleAtZero)
{
    EXPECT_TRUE (envelope.isIdle());
    advance();
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST_F (EnvelopeGeneratorFixture, AllTimesZeroWalksThroughTheStagesOnePerSample)
{
    Settings s;
    s.sustain = 0.6f;
    start (s);
    // With every time zero, each advance moves one stage, and the level takes the sustain value
    // only on the advance after Sustain is entered.
    EXPECT_EQ (envelope.getState(), State::Delay);

    const State expected[] = {State::Attack, State::Decay, State::Sustain};
    for (auto state : expected)
    {
        advance();
        EXPECT_EQ (envelope.getState(), state);
        EXPECT_EQ (envelope.getLevel(), 0.0f);
    }
    advance();
    EXPECT_FLOAT_EQ (envelope.getLevel(), 0.6f);
}

TEST_F (EnvelopeGeneratorFixture, ZeroAttackSkipsHold)
{
    Settings s;
    // A 1 s hold would take 96000 samples, so reaching Decay after two advances shows that Hold
    // was passed over, not timed.
    s.hold = 1.0f;
    s.decay = 0.1f;
    s.sustain = 0.5f;
    start (s);
    advance(); // Delay -> Attack
    advance(); // Attack with no time -> Decay
    EXPECT_EQ (envelope.getState(), State::Decay);
}

TEST_F (EnvelopeGeneratorFixture, TenMillisecondAttackAt96kReachesHoldAfter960Samples)
{
    Settings s;
    s.attack = 0.01f;
    s.hold = 0.5f;
    s.sustain = 1.0f;
    start (s);
    advance(); // Delay -> Attack

    int samples = 0;
    float previous = 0.0f;
    while (envelope.getState() == State::Attack && samples < 2000)
    {
        advance();
        ++samples;
        if (envelope.getState() == State::Attack)
        {
            // With shape 0 each attack sample adds 1/960 to the level, a straight line.
            EXPECT_NEAR (envelope.getLevel() - previous, 1.0f / 960.0f, 1e-6f);
            previous = envelope.getLevel();
        }
    }
    // One sample of slack allows for rounding in the accumulated phase.
    EXPECT_NEAR (samples, 960, 1);
    EXPECT_EQ (envelope.getState(), State::Hold);
    // The last step ends the attack at its top, not an increment past it.
    EXPECT_EQ (envelope.getLevel(), 1.0f);

    const float held = envelope.getLevel();
    // Hold lasts 0.5 s, so 100 samples later the level is unchanged.
    advance (100);
    EXPECT_EQ (envelope.getLevel(), held);
}

TEST_F (EnvelopeGeneratorFixture, AnAttackTimeThatMovesEverySampleStepsByEachSamplesOwnTime)
{
    // Modulation may change a stage's time every sample, or the rate between calls; each step
    // takes the increment of the time and rate it is given (the shape 0 keeps the level at the phase).
    const float times[] = {0.01f, 0.01f, 0.02f, 0.005f, 0.005f, 0.01f};
    const float rates[] = {96000.0f, 96000.0f, 96000.0f, 88200.0f, 96000.0f, 96000.0f};
    Settings s;
    s.attack = times[0];
    s.sustain = 1.0f;
    start (s);
    advance(); // Delay -> Attack

    float phase = 0.0f;
    for (int n = 0; n < 60; ++n)
    {
        s.attack = times[n % 6];
        rate = rates[n % 6];
        set (s);
        advance();
        // The expected phase adds 1/(time × rate), computed in double and rounded to float, which
        // is why exact equality can be asked for; for example, 0.005 s at 88.2 kHz adds 1/441. One
        // six-step cycle adds about 0.008, so ten cycles reach only 0.08 and the attack never ends
        // in the loop.
        phase = static_cast<float> (phase + 1.0 / static_cast<double> (s.attack * rate));
        ASSERT_EQ (envelope.getLevel(), phase) << n;
    }
}

TEST_F (EnvelopeGeneratorFixture, AnAttackShorterThanOneSampleTopsOutAtOne)
{
    // Attacks from a sliver of a sample to just under one, with every curve: the phase would step to
    // thousands, whose power overflows to infinity for a steep curve, and Hold would keep it.
    const float attacks[] = {1.8e-8f, 1.0e-6f, 0.5f / 96000.0f, 0.99f / 96000.0f};
    const float shapes[] = {100.0f, 60.0f, 0.0f, -100.0f};

    for (float attack : attacks)
    {
        for (float shape : shapes)
        {
            // A fresh generator for each attack and shape, so no level or state carries over
            // between cases.
            EnvelopeGenerator e{0, 0, 0, 0, 0, 0, 0, 0, 0};
            e.setParameters (0, attack, shape, 0.001f, 0.01f, shape, 0.3f, 0.01f, shape);
            e.noteOn();
            e.advance (rate); // Delay -> Attack
            e.advance (rate); // the whole attack in one step
            EXPECT_EQ (e.getState(), State::Hold) << attack << " s, shape " << shape;
            EXPECT_EQ (e.getLevel(), 1.0f) << attack << " s, shape " << shape;

            float highest = 0.0f;
            for (int i = 0; i < 2000; ++i)
            {
                // Note off after 1000 samples, during the 960-sample decay that follows the
                // 96-sample hold. The 0.01 s release then needs 960 of the remaining 1000 samples
                // to reach idle.
                if (i == 1000)
                    e.noteOff();
                e.advance (rate);
                ASSERT_TRUE (std::isfinite (e.getLevel()))
                    << attack << " s, shape " << shape << ", sample " << i;
                highest = std::max (highest, e.getLevel());
            }
            // The highest level seen is exactly 1, so nothing after the one-step attack rises
            // above its top.
            EXPECT_EQ (highest, 1.0f) << attack << " s, shape " << shape;
            EXPECT_TRUE (e.isIdle()) << attack << " s, shape " << shape;
        }
    }
}

TEST_F (EnvelopeGeneratorFixture, SustainOneEntersSustainOnTheFirstDecaySample)
{
    Settings s;
    s.decay = 0.1f;
    s.sustain = 1.0f;
    start (s);
    advance (2); // Delay -> Attack -> Decay
    ASSERT_EQ (envelope.getState(), State::Decay);
    advance();
    // A decay toward a sustain of 1 has no distance to cover, so it ends after one sample instead
    // of running its 0.1 s.
    EXPECT_EQ (envelope.getState(), State::Sustain);
    EXPECT_EQ (envelope.getLevel(), 1.0f);
}

TEST_F (EnvelopeGeneratorFixture, CurvedDecayFallsToSustainAndNeverBelow)
{
    Settings s;
    s.decay = 0.01f;
    s.decayShape = 33.33f;
    s.sustain = 0.5f;
    start (s);
    advance (2);
    ASSERT_EQ (envelope.getState(), State::Decay);

    float previous = 1.0f;
    int samples = 0;
    while (envelope.getState() == State::Decay && samples < 5000)
    {
        advance();
        ++samples;
        // The level falls monotonically and never goes below the sustain level on the way.
        EXPECT_GE (envelope.getLevel(), 0.5f);
        EXPECT_LE (envelope.getLevel(), previous);
        previous = envelope.getLevel();
    }
    EXPECT_EQ (envelope.getState(), State::Sustain);
    advance();
    EXPECT_FLOAT_EQ (envelope.getLevel(), 0.5f);

    // Exponent 3.2 falls fast at first: after a tenth of the decay the level has
    // covered far more than a tenth of the way.
    EnvelopeGenerator curved{0, 0, 0, 0, 0, 0, 0, 0, 0};
    curved.setParameters (0, 0, 0, 0, 0.01f, 33.33f, 0.5f, 0, 0);
    curved.noteOn();
    // Two advances reach Decay, and 96 more are a tenth of the 960-sample decay. The expected 0.5
    // + 0.5 × 0.9^3.2 is about 0.857, so only 28.6 % of the way has been left to cover.
    for (int i = 0; i < 2 + 96; ++i)
        curved.advance (rate);
    EXPECT_NEAR (curved.getLevel(), 0.5f + 0.5f * std::pow (0.9f, 3.2022459f), 1e-3f);
}

TEST_F (EnvelopeGeneratorFixture, NoteOffInDelayEndsWithoutRelease)
{
    Settings s;
    s.delay = 0.1f;
    s.release = 1.0f;
    start (s);
    advance (10);
    ASSERT_EQ (envelope.getState(), State::Delay);
    // A note released before its delay ends goes straight to idle, even with a 1 s release set.
    envelope.noteOff();
    EXPECT_TRUE (envelope.isIdle());
}

TEST_F (EnvelopeGeneratorFixture, ReleaseFallsFromTheLevelReachedToZero)
{
    Settings s;
    s.sustain = 0.8f;
    s.release = 0.001f; // 96 samples
    start (s);
    // Four advances pass Delay, Attack and Decay and leave the level on the sustain value.
    advance (4);
    ASSERT_FLOAT_EQ (envelope.getLevel(), 0.8f);
    envelope.noteOff();
    EXPECT_TRUE (envelope.isReleasing());

    advance (48);
    // 48 of 96 samples is half the release, and the straight shape gives 0.8 × 0.5 = 0.4.
    EXPECT_NEAR (envelope.getLevel(), 0.4f, 0.01f);
    // Another 60 samples goes past the 96-sample end with room to spare.
    advance (60);
    EXPECT_TRUE (envelope.isIdle());
    advance();
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST_F (EnvelopeGeneratorFixture, NoteOnDuringReleaseContinuesTheAttackFromThePhaseReached)
{
    Settings s;
    s.sustain = 1.0f;
    s.release = 0.001f;
    start (s);
    advance (4);
    envelope.noteOff();
    // The attack time changes after noteOff while the release keeps its 0.001 s; the new attack is
    // used after the next noteOn.
    s.attack = 0.01f;
    set (s);
    // Release at 96 samples: after about 67 samples the phase is near 0.3.
    advance (67);
    const float releasedLevel = envelope.getLevel();
    ASSERT_NEAR (releasedLevel, 0.3f, 0.02f);

    // Retriggering keeps the released level instead of restarting from zero, and the zero-length
    // Delay still takes one advance.
    envelope.noteOn();
    advance(); // Delay -> Attack, level unchanged
    EXPECT_EQ (envelope.getState(), State::Attack);
    EXPECT_EQ (envelope.getLevel(), releasedLevel);
    advance();
    // The next step adds the usual 1/960 for a 0.01 s attack at 96 kHz.
    EXPECT_NEAR (envelope.getLevel(), releasedLevel + 1.0f / 960.0f, 1e-6f);
}

TEST_F (EnvelopeGeneratorFixture, ResetGoesIdleAndTheNextAdvanceZeroesTheLevel)
{
    Settings s;
    s.sustain = 0.7f;
    start (s);
    advance (4);
    envelope.reset();
    EXPECT_TRUE (envelope.isIdle());
    // reset changes only the state. The stored level stays until the next advance, which zeroes
    // it.
    EXPECT_FLOAT_EQ (envelope.getLevel(), 0.7f);
    advance();
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

TEST_F (EnvelopeGeneratorFixture, ShapesBendTheAttackCurve)
{
    struct ShapeCase
    {
        float shape;
        float exponent;
    };
    const ShapeCase cases[] = {{0.0f, 1.0f}, {100.0f, 32.0f}, {-100.0f, 1.0f / 32.0f}};

    for (const auto& c : cases)
    {
        EnvelopeGenerator e{0, 0, 0, 0, 0, 0, 0, 0, 0};
        e.setParameters (0, 0.01f, c.shape, 0, 0, 0, 1.0f, 0, 0);
        e.noteOn();
        for (int i = 0; i < 1 + 480; ++i) // half the attack
            e.advance (rate);
        // At phase 0.5 the level is 0.5 raised to the exponent: 0.5 for shape 0, 0.5^32 (near
        // zero) for 100, and 0.5^(1/32) ≈ 0.979 for -100.
        EXPECT_NEAR (e.getLevel(), std::pow (0.5f, c.exponent), 1e-4f) << "shape " << c.shape;
    }
}

} // namespace
} // namespace ostrel
