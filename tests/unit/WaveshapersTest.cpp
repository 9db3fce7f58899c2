/*
 * Tests the phase shapers: makeWaveshaperSettings turns a shape amount and a modulation amount
 * into settings, including syncFactor and modulationDepth. shapePhase then applies one shaper type
 * to a phase q in 0..1 using those settings. Each test builds its settings first and then feeds
 * phases through. phaseModulate and ringModulate are checked on their own with direct arguments.
 * The type indices come from WaveshaperType as ints, and a sweep over types 1 to 5 checks that the
 * output stays finite and within 0..1.
 */
#include "engine/dsp/Waveshapers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel
{
namespace
{

constexpr int basic = (int) WaveshaperType::basic;
constexpr int synchronize = (int) WaveshaperType::synchronize;
constexpr int phaseDistortion = (int) WaveshaperType::phaseDistortion;
constexpr int stretch = (int) WaveshaperType::stretch;
constexpr int flip = (int) WaveshaperType::flip;

// Spans both ends of the phase range and points on either side of the middle.
const float phases[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.9f, 1.0f};

struct NeutralCase
{
    int type;
    float shape;
};

TEST (WaveshapersTest, NeutralShapesLeaveThePhaseUnchanged)
{
    // The neutral shape is 0.5 for basic and phaseDistortion and 0 for the others. Indices 0 and
    // 6, outside the 1..5 swept later, also leave q unchanged.
    const NeutralCase cases[] = {
        {basic, 0.5f}, {phaseDistortion, 0.5f}, {synchronize, 0.0f}, {stretch, 0.0f}, {flip, 0.0f}, {0, 0.3f},
        {6, 0.3f}};

    for (const auto& c : cases)
    {
        const auto settings = makeWaveshaperSettings (c.shape, 0.0f);
        for (float q : phases)
            EXPECT_NEAR (shapePhase (c.type, q, settings), q, 1e-6f) << "type " << c.type << " q " << q;
    }
}

TEST (WaveshapersTest, BasicAtTheEndsOfTheShapeRange)
{
    // At shape 1, basic sends every phase to 0. At shape 0 it sends both ends to 0 and every
    // interior phase to 0.5.
    const auto full = makeWaveshaperSettings (1.0f, 0.0f);
    for (float q : phases)
        EXPECT_EQ (shapePhase (basic, q, full), 0.0f) << q;

    const auto none = makeWaveshaperSettings (0.0f, 0.0f);
    EXPECT_EQ (shapePhase (basic, 0.0f, none), 0.0f);
    EXPECT_EQ (shapePhase (basic, 1.0f, none), 0.0f);
    for (float q : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_EQ (shapePhase (basic, q, none), 0.5f) << q;
}

TEST (WaveshapersTest, BasicAboveHalfPassesTheMiddleFaster)
{
    const auto settings = makeWaveshaperSettings (0.75f, 0.0f); // s' = 0.5, k = 2
    // y = -0.5 -> -0.5 x 3 / 2 = -0.75 -> q' = 0.125
    EXPECT_NEAR (shapePhase (basic, 0.25f, settings), 0.125f, 1e-6f);
    // The middle of the cycle stays fixed while the quarter point moves to 0.125.
    EXPECT_NEAR (shapePhase (basic, 0.5f, settings), 0.5f, 1e-6f);
}

TEST (WaveshapersTest, SynchronizeRunsSixteenCyclesAtFullShape)
{
    // syncFactor is 1 at shape 0, 4 at 0.5 and 16 at 1. At full shape, q = 0.1 gives 0.1 × 16 =
    // 1.6, which wraps to 0.6, and 0.05 gives 0.8.
    const auto settings = makeWaveshaperSettings (1.0f, 0.0f);
    EXPECT_NEAR (settings.syncFactor, 16.0, 1e-11);
    EXPECT_NEAR (shapePhase (synchronize, 0.1f, settings), 0.6f, 1e-6f);
    EXPECT_NEAR (shapePhase (synchronize, 0.05f, settings), 0.8f, 1e-6f);
    EXPECT_NEAR (makeWaveshaperSettings (0.5f, 0.0f).syncFactor, 4.0, 1e-12);
    EXPECT_EQ (makeWaveshaperSettings (0.0f, 0.0f).syncFactor, 1.0);
}

TEST (WaveshapersTest, PhaseDistortionMapsBeforeShapeOntoTheFirstHalf)
{
    // With shape 0.25, phases up to 0.25 are spread over 0..0.5, so 0.125 becomes 0.25. The rest
    // is spread over 0.5..1: 0.625 becomes 0.5 + 0.5 × (0.625 - 0.25) / 0.75 = 0.75.
    const auto settings = makeWaveshaperSettings (0.25f, 0.0f);
    EXPECT_NEAR (shapePhase (phaseDistortion, 0.125f, settings), 0.25f, 1e-6f);
    EXPECT_NEAR (shapePhase (phaseDistortion, 0.25f, settings), 0.5f, 1e-6f);
    EXPECT_NEAR (shapePhase (phaseDistortion, 0.625f, settings), 0.75f, 1e-6f);
    EXPECT_NEAR (shapePhase (phaseDistortion, 1.0f, settings), 1.0f, 1e-6f);
}

TEST (WaveshapersTest, StretchRestsUntilTheShapeThenRunsTheWholeCycle)
{
    // Phases below the shape stay at 0. Above it, q becomes (q - 0.5) / 0.5, so 0.75 becomes 0.5.
    const auto settings = makeWaveshaperSettings (0.5f, 0.0f);
    EXPECT_EQ (shapePhase (stretch, 0.25f, settings), 0.0f);
    EXPECT_NEAR (shapePhase (stretch, 0.75f, settings), 0.5f, 1e-6f);
    EXPECT_NEAR (shapePhase (stretch, 1.0f, settings), 1.0f, 1e-6f);
}

TEST (WaveshapersTest, PhaseDistortionAndStretchStayFiniteAtFullShape)
{
    // At shape 1 the cycle's end q = 1 meets 0 x (1 / 0); it takes the limit as the
    // shape approaches 1, the end of the waveform.
    const auto settings = makeWaveshaperSettings (1.0f, 0.0f);
    for (int type : {phaseDistortion, stretch})
    {
        EXPECT_EQ (shapePhase (type, 1.0f, settings), 1.0f) << type;
        for (float q : phases)
            EXPECT_TRUE (std::isfinite (shapePhase (type, q, settings))) << type << " " << q;
    }
    // At full shape, phaseDistortion spreads the whole cycle over the first half (0.5 becomes
    // 0.25), and stretch stays at 0 until the end.
    EXPECT_NEAR (shapePhase (phaseDistortion, 0.5f, settings), 0.25f, 1e-6f);
    EXPECT_EQ (shapePhase (stretch, 0.5f, settings), 0.0f);

    // Approaching the limit from just below full shape gives the same end.
    const auto nearlyFull = makeWaveshaperSettings (std::nextafter (1.0f, 0.0f), 0.0f);
    EXPECT_NEAR (shapePhase (phaseDistortion, 1.0f, nearlyFull), 1.0f, 1e-6f);
    EXPECT_NEAR (shapePhase (stretch, 1.0f, nearlyFull), 1.0f, 1e-6f);
}

TEST (WaveshapersTest, FlipMirrorsBelowTheThreshold)
{
    // At full shape every phase mirrors to 1 - q, except q = 1, which stays at 1.
    const auto full = makeWaveshaperSettings (1.0f, 0.0f);
    for (float q : {0.0f, 0.1f, 0.25f, 0.75f})
        EXPECT_NEAR (shapePhase (flip, q, full), 1.0f - q, 1e-6f) << q;
    EXPECT_EQ (shapePhase (flip, 1.0f, full), 1.0f);

    const auto half = makeWaveshaperSettings (0.5f, 0.0f); // threshold 0: the first half mirrors
    // 0.25 mirrors to 1 - 0.25 = 0.75, while 0.75 passes through unchanged.
    EXPECT_NEAR (shapePhase (flip, 0.25f, half), 0.75f, 1e-6f);
    EXPECT_NEAR (shapePhase (flip, 0.75f, half), 0.75f, 1e-6f);
}

TEST (WaveshapersTest, EveryShaperStaysFiniteAndInRangeOverTheWholeShapeRange)
{
    // Shape runs in steps of 0.01 and q in steps of 0.005. ASSERT stops at the first failure, with
    // the failing indices in the message.
    for (int type = 1; type <= 5; ++type)
        for (int si = 0; si <= 100; ++si)
        {
            const auto settings = makeWaveshaperSettings (si / 100.0f, 0.0f);
            for (int qi = 0; qi <= 200; ++qi)
            {
                const float shaped = shapePhase (type, qi / 200.0f, settings);
                ASSERT_TRUE (std::isfinite (shaped)) << type << " s " << si << " q " << qi;
                ASSERT_GE (shaped, 0.0f);
                ASSERT_LE (shaped, 1.0f);
            }
        }
}

struct ModulationCase
{
    float modulation;
    double depth;
};

TEST (WaveshapersTest, PhaseModulationDepthAndShift)
{
    // At shape 0.5, modulationDepth is 0, 3 and 15 for modulation 0, 0.5 and 1.
    const ModulationCase cases[] = {{0.0f, 0.0}, {0.5f, 3.0}, {1.0f, 15.0}};
    for (const auto& c : cases)
        EXPECT_NEAR (makeWaveshaperSettings (0.5f, c.modulation).modulationDepth, c.depth, 1e-11)
            << c.modulation;
    // No modulation is exactly no shift.
    EXPECT_EQ (makeWaveshaperSettings (0.5f, 0.0f).modulationDepth, 0.0);

    // The three non-zero cases fit q + depth × (x + 1) / 2. For example, 0.2 + 3 × 0.5 = 1.7, and
    // x = -1 adds nothing. A depth of 0 returns q unchanged.
    EXPECT_EQ (phaseModulate (0.3f, 0.0, 1.0f), 0.3f);
    EXPECT_NEAR (phaseModulate (0.2f, 15.0, 1.0f), 15.2f, 1e-5f);
    EXPECT_NEAR (phaseModulate (0.2f, 3.0, 0.0f), 1.7f, 1e-6f);
    EXPECT_EQ (phaseModulate (0.2f, 3.0, -1.0f), 0.2f);
}

TEST (WaveshapersTest, RingModulationBlendsTowardsTheProduct)
{
    // A mix of 0 returns the first input and a mix of 1 returns the product, 0.8 × -0.5 = -0.4.
    // With a second input of 0, mix 0.5 gives 0.4, halfway between 0.8 and 0.
    EXPECT_EQ (ringModulate (0.8f, 0.0f, -0.5f), 0.8f);
    EXPECT_FLOAT_EQ (ringModulate (0.8f, 1.0f, -0.5f), -0.4f);
    EXPECT_EQ (ringModulate (0.8f, 1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ (ringModulate (0.8f, 0.5f, 0.0f), 0.4f);
}

} // namespace
} // namespace ostrel
