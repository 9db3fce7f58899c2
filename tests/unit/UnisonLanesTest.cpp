/*
 * Checks the unison lane kernel against itself and against a plain scalar loop. The baseline and
 * AVX2 instruction sets must give the same bits, a multi-sample run pass must match one-sample
 * passes, and the kernel must match the scalar loop within stated tolerances. A Fixture fills one
 * oscillator's phase, target and offset arrays from a seeded generator and points a Job at them.
 * Before each call the test sets carriedTarget to the last voice's target, and each run or
 * runSamples call advances the phases in place, so later samples depend on earlier ones. Phases
 * beyond the count must stay untouched, and computeTargets must match fastExp2Semitones.
 */
#include "engine/voice/UnisonLanes.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/UnisonLayout.h"

#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace ostrel::test
{
namespace
{

using Set = UnisonLanes::InstructionSet;
using Wave = UnisonLanes::Wave;

// Counts run from 2 up to the arrays' full 64 and include 3, 5 and 13, so both full and partial
// vector groups are exercised.
constexpr std::array<Wave, 4> waves{Wave::sine, Wave::triangle, Wave::sawtooth, Wave::square};
constexpr std::array<int, 7> counts{2, 3, 4, 5, 8, 13, 64};
// Samples per case; phases carry across them, so wrapping past 2 pi is reached many times.
constexpr int samples = 300;

// The arrays of one oscillator, filled with random phases, steps near a note's and offsets.
struct Fixture
{
    // Aligned to 32 bytes, the width of an AVX2 register, so the kernel's vector loads have
    // aligned data.
    alignas (32) std::array<float, 64> phases{};
    alignas (32) std::array<float, 64> targets{};
    alignas (32) std::array<float, 64> offsets{};
    UnisonLayout layout;
    UnisonLanes::Job job;

    // The same seed gives the same arrays, so two fixtures built with one seed start equal. Phases
    // fall in [0, 2 pi), targets in [0.01, 0.31] and offsets in [0.5, 1.0]. All 64 slots are
    // filled even when count is smaller.
    Fixture (int count, std::uint32_t seed)
    {
        std::mt19937 engine (seed);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (int i = 0; i < 64; ++i)
        {
            phases[(size_t) i] = waveform::twoPi * unit (engine);
            targets[(size_t) i] = 0.01f + 0.3f * unit (engine);
            offsets[(size_t) i] = 0.5f + 0.5f * unit (engine);
        }
        layout.setCount (count);
        job.phases = phases.data();
        job.targets = targets.data();
        job.phaseOffsets = offsets.data();
        job.leftWeights = layout.getLeftWeights();
        job.rightWeights = layout.getRightWeights();
        job.count = count;
        // Fixed per-sample controls, so only the phases move between samples in the tests that
        // keep them.
        job.startPhase = 0.3f;
        job.width = 0.7f;
        job.leftLevel = 0.4f;
        job.rightLevel = 0.6f;
    }
};

// Square is handled after the switch so every path returns a value.
float scalarWave (Wave wave, float radians)
{
    switch (wave)
    {
        case Wave::sine:
            return WaveformGenerator::sine (radians);
        case Wave::triangle:
            return WaveformGenerator::triangle (radians);
        case Wave::sawtooth:
            return WaveformGenerator::sawtooth (radians);
        case Wave::square:
            break;
    }
    return WaveformGenerator::square (radians);
}

// One sample as the scalar unison loop forms it: each voice steps by the previous voice's target.
UnisonLanes::Result scalarSample (Wave wave, Fixture& f, float carried)
{
    UnisonLanes::Result result;
    for (int i = 0; i < f.job.count; ++i)
    {
        auto& phase = f.phases[(size_t) i];
        // Voice 0 steps by the carried target, the last voice's target from the sample before.
        // Every other voice steps by the target of the voice below it.
        phase += i == 0 ? carried : f.targets[(size_t) i - 1];
        // Multiplying by 0.15915494, which is 1 / (2 pi), turns radians into cycles. For example,
        // phase pi, start 0.3 and offset 0.75 give q = 0.3 + 0.5 + 0.75 = 1.55, which the next
        // step wraps to 0.55.
        float q = f.job.startPhase + phase * 0.15915494f + f.offsets[(size_t) i];
        // Values in (1, 2) lose exactly 1 and larger ones lose their floor. A q of exactly 1.0 is
        // left as it is.
        if (q > 1.0f)
            q -= q < 2.0f ? 1.0f : std::floor (q);
        const float value = scalarWave (wave, q * waveform::twoPi);
        result.sum.left += value * f.job.leftLevel * f.layout.leftGain (i, f.job.width);
        result.sum.right += value * f.job.rightLevel * f.layout.rightGain (i, f.job.width);
        // The last value comes from the highest voice.
        result.lastValue = value;
        // The phase wraps only after it has been used, and only once, so a phase above 4 pi is
        // still above 2 pi afterwards.
        if (phase > waveform::twoPi)
            phase -= waveform::twoPi;
    }
    return result;
}

TEST (UnisonLanesTest, BothInstructionSetsGiveTheSameBits)
{
    if (!UnisonLanes::hasAvx2())
        GTEST_SKIP() << "no AVX2 on this processor";

    for (auto wave : waves)
        for (int count : counts)
        {
            // Equal seeds make both fixtures start with identical arrays.
            Fixture baseline (count, 7), avx2 (count, 7);
            for (int n = 0; n < samples; ++n)
            {
                // The targets never change, so the carried target is the same every sample. It is
                // written to both jobs so both kernels see the same input.
                baseline.job.carriedTarget = avx2.job.carriedTarget = baseline.targets[(size_t) count - 1];
                const auto a = UnisonLanes::run (Set::baseline, wave, baseline.job);
                const auto b = UnisonLanes::run (Set::avx2, wave, avx2.job);
                ASSERT_EQ (a.sum.left, b.sum.left) << count;
                ASSERT_EQ (a.sum.right, b.sum.right) << count;
                ASSERT_EQ (a.lastValue, b.lastValue) << count;
                // Comparing the whole 64-element arrays also checks that neither set touches
                // phases past the count.
                ASSERT_EQ (baseline.phases, avx2.phases) << count;
            }
        }
}

TEST (UnisonLanesTest, RunPassesGiveTheBitsOfTheOneSamplePassOnEachInstructionSet)
{
    // Whether the start phase, width and levels move from sample to sample or hold (then the run
    // pass keeps them in registers), a run gives what the one-sample pass gives sample by sample.
    constexpr int runSamples = 40;
    // Baseline always runs; AVX2 is added only where the processor has it.
    std::vector<Set> sets{Set::baseline};
    if (UnisonLanes::hasAvx2())
        sets.push_back (Set::avx2);

    for (auto set : sets)
        for (auto wave : waves)
            for (int count : counts)
                for (bool sharedSteady : {false, true})
                {
                    Fixture bySample (count, 11), byRun (count, 11);
                    std::array<float, runSamples> startPhases{}, widths{}, leftLevels{}, rightLevels{};
                    for (int s = 0; s < runSamples; ++s)
                    {
                        // When steady, every control holds still. Otherwise the controls drift: at
                        // s = 10, moved is 0.1, giving start 0.4, width 0.6, left 0.4 + 0.1 = 0.5
                        // and right 0.6 − 0.05 = 0.55.
                        const float moved = sharedSteady ? 0.0f : 0.01f * (float) s;
                        startPhases[(size_t) s] = 0.3f + moved;
                        widths[(size_t) s] = 0.7f - moved;
                        leftLevels[(size_t) s] = 0.4f + moved;
                        rightLevels[(size_t) s] = 0.6f - 0.5f * moved;
                    }
                    // runSamples writes one stereo sum per sample here.
                    std::array<StereoSample, runSamples> sums{};

                    UnisonLanes::RunJob run;
                    run.phases = byRun.phases.data();
                    run.targets = byRun.targets.data();
                    // Set once for the whole run; this matches the per-sample loop, which sets the
                    // same unchanging value each sample.
                    run.carriedTarget = byRun.targets[(size_t) count - 1];
                    run.phaseOffsets = byRun.offsets.data();
                    run.leftWeights = byRun.layout.getLeftWeights();
                    run.rightWeights = byRun.layout.getRightWeights();
                    run.count = count;
                    run.startPhases = startPhases.data();
                    run.widths = widths.data();
                    run.leftLevels = leftLevels.data();
                    run.rightLevels = rightLevels.data();
                    run.samples = runSamples;
                    run.sharedSteady = sharedSteady;
                    run.sums = sums.data();
                    const auto result = UnisonLanes::runSamples (set, wave, run);

                    UnisonLanes::Result last;
                    for (int s = 0; s < runSamples; ++s)
                    {
                        auto& job = bySample.job;
                        job.carriedTarget = bySample.targets[(size_t) count - 1];
                        job.startPhase = startPhases[(size_t) s];
                        job.width = widths[(size_t) s];
                        job.leftLevel = leftLevels[(size_t) s];
                        job.rightLevel = rightLevels[(size_t) s];
                        last = UnisonLanes::run (set, wave, job);
                        // bitsOf compares raw bit patterns, so even a signed-zero difference
                        // fails.
                        ASSERT_EQ (bitsOf (sums[(size_t) s].left), bitsOf (last.sum.left))
                            << count << " " << s;
                        ASSERT_EQ (bitsOf (sums[(size_t) s].right), bitsOf (last.sum.right))
                            << count << " " << s;
                    }
                    // The run's lastValue must equal that of the final one-sample pass.
                    EXPECT_EQ (bitsOf (result.lastValue), bitsOf (last.lastValue)) << count;
                    EXPECT_EQ (byRun.phases, bySample.phases) << count;
                }
}

TEST (UnisonLanesTest, MatchTheScalarLoopExceptForTheSineAndTheOrderOfTheSum)
{
    for (auto wave : waves)
        for (int count : counts)
        {
            Fixture lanes (count, 11), scalar (count, 11);
            for (int n = 0; n < samples; ++n)
            {
                const float carried = lanes.targets[(size_t) count - 1];
                lanes.job.carriedTarget = carried;
                // The overload without an instruction set is compared with the scalar model.
                const auto a = UnisonLanes::run (wave, lanes.job);
                const auto b = scalarSample (wave, scalar, carried);
                // The phases are the same arithmetic; the values differ only by the sine's rounding,
                // and the sums also by the order in which the voices are added.
                ASSERT_EQ (lanes.phases, scalar.phases) << count;
                // Only the sine may differ from the scalar value; the other waves must match
                // exactly.
                const float valueTolerance = wave == Wave::sine ? 2.0e-7f : 0.0f;
                ASSERT_NEAR (a.lastValue, b.lastValue, valueTolerance) << count;
                // The tolerance grows with the voice count, because each added voice adds rounding
                // in a different order. At 64 voices it is 1.28e-4.
                ASSERT_NEAR (a.sum.left, b.sum.left, 2.0e-6f * (float) count) << count;
                ASSERT_NEAR (a.sum.right, b.sum.right, 2.0e-6f * (float) count) << count;
            }
        }
}

TEST (UnisonLanesTest, PhasesPastTheCountStayAsTheyAre)
{
    // A phase left above 2 pi by a pitch above the render rate, parked when the count went down.
    for (auto set : {Set::baseline, Set::avx2})
    {
        // With a count of 3, slot 3 is the first phase past the count and slot 7 is further out.
        Fixture f (3, 5);
        f.phases[3] = 7.0f;
        f.phases[7] = 9.5f;
        // This loop calls the AVX2 set directly, with no hasAvx2 check.
        UnisonLanes::run (set, Wave::sawtooth, f.job);
        EXPECT_EQ (f.phases[3], 7.0f);
        EXPECT_EQ (f.phases[7], 9.5f);
    }
}

TEST (UnisonLanesTest, TargetsAreTheScalarFastExponentialBitForBit)
{
    // Near the note the lanes take a narrower form; around +-48 semitones a pass crosses into the
    // general one. The last pitch lies far outside any note, where the lanes fall back to the
    // scalar form.
    const float transposes[] = {-64.0f, -48.3f, -7.25f, 0.0f, 0.2f, 12.0f, 47.7f, 63.9f, 3.0e6f};
    for (float transpose : transposes)
        for (int count : counts)
        {
            UnisonLanes::Pitch pitch;
            pitch.angularIncrement = 0.0285f;
            // Spreads the voices evenly over 0.7 semitones, so with lowestOffset 0.35 voice 0 sits
            // at −0.35 and the last voice at +0.35.
            pitch.detuneStep = 0.7f / (float) (count - 1);
            pitch.lowestOffset = 0.35f;
            pitch.transpose = transpose;
            pitch.pitchBend = -1.5f;
            pitch.voicingTranspose = 2.0f;
            pitch.count = count;

            // 64 slots, enough for the largest count.
            alignas (32) std::array<float, 64> baseline{}, avx2{};
            UnisonLanes::computeTargets (Set::baseline, pitch, baseline.data());
            UnisonLanes::computeTargets (Set::avx2, pitch, avx2.data());
            for (int i = 0; i < count; ++i)
            {
                const float offset = (float) i * pitch.detuneStep - pitch.lowestOffset;
                // For example, at transpose 0 voice 0 gets −0.35 + 0 − 1.5 + 2 = 0.15 semitones.
                const float semitones = offset + pitch.transpose + pitch.pitchBend + pitch.voicingTranspose;
                const auto expected =
                    static_cast<float> (pitch.angularIncrement * fastExp2Semitones (semitones));
                ASSERT_EQ (baseline[(size_t) i], expected) << transpose << " " << i;
                ASSERT_EQ (avx2[(size_t) i], expected) << transpose << " " << i;
            }
        }
}

} // namespace
} // namespace ostrel::test
