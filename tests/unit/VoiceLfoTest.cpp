/*
 * Unit tests for VoiceLfo that set LFO1Parameters, run the LFO one sample at a time and read its
 * phase, rise ramp, reset flag and output back through its getters. Each sample is a prepareBlock
 * call followed by process, so a parameter written between steps is picked up on the next step.
 * The final test runs two LFOs on matrices that differ only in a pulse-width slot at amount 0, and
 * checks that they give the same bits.
 */
#include "engine/voice/VoiceLfo.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/ModulationMatrix.h"
#include "parameters/LFO1Parameters.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ostrel::test
{
namespace
{

using State = EnvelopeGenerator::State;

// Sample rate for every step. At 1 Hz the phase advances by 2π/96000, about 6.545e-5 radians per
// sample.
constexpr double rate = 96000.0;
constexpr float tempo = 120.0f;
// The same value is passed as prepareBlock's first argument and written to amplitudeType where a
// test wants unipolar output.
constexpr int unipolarIndex = 1;
constexpr int pulseShape = 5;

class VoiceLfoTest : public ::testing::Test
{
protected:
    // Power is set before the first prepareBlock so that the LFO's first read of its settings
    // already sees it on.
    VoiceLfoTest()
    {
        *parameters.power = true;
        lfo.prepareBlock (unipolarIndex, matrix, rate);
    }

    // One render call of one sample: the settings are read afresh, as the voice does per call.
    float step (State envelope1State = State::Sustain, float tempoToUse = tempo)
    {
        // prepareBlock runs before every process, so settings changed between steps take effect on
        // the very next sample.
        lfo.prepareBlock (unipolarIndex, matrix, rate);
        return lfo.process (matrix, envelope1State, rate, tempoToUse);
    }

    ChoiceLists choiceLists;
    LFO1Parameters parameters{choiceLists};
    ModulationMatrix matrix;
    VoiceLfo lfo{parameters, ModulationDestination::lfo1, ModulationSource::lfo1, false};
};

TEST_F (VoiceLfoTest, FreeRunningAdvancesByFrequencyTimesTwoPiOverRate)
{
    *parameters.frequency = 1.0f;
    step();
    // The knob's skew stores 1 Hz as the float nearest to it.
    EXPECT_EQ (lfo.getPhase(),
               static_cast<float> (parameters.frequency->get() * (double) waveform::twoPi / rate));
    // The tolerance absorbs the float rounding of the skewed 1 Hz value that the exact check above
    // accounts for.
    EXPECT_NEAR (lfo.getPhase(), waveform::twoPi / rate, 1.0e-10);
}

TEST_F (VoiceLfoTest, SyncedSixteenBarsAt120BpmTakes32Seconds)
{
    *parameters.synchronize = true;
    *parameters.frequency = 0.01f;
    step();
    // Following the test name, 16 bars at 120 BPM last 32 s, so one step is 2π/(32·96000) radians.
    EXPECT_FLOAT_EQ (lfo.getPhase(), static_cast<float> (waveform::twoPi / (32.0 * rate)));
}

TEST_F (VoiceLfoTest, ATempoOfZeroStopsASyncedLfoAndItsRise)
{
    *parameters.synchronize = true;
    *parameters.frequency = 53.0f;
    *parameters.rise = 5000.0f;
    lfo.trigger();
    float value = 1.0f;
    // Over 100 samples at tempo 0, the phase, the rise ramp and the output all have to stay at
    // exactly 0.
    for (int i = 0; i < 100; ++i)
        value = step (State::Sustain, 0.0f);
    EXPECT_EQ (lfo.getPhase(), 0.0f);
    EXPECT_EQ (lfo.getRiseRamp(), 0.0f);
    EXPECT_EQ (value, 0.0f);
}

TEST_F (VoiceLfoTest, RiseFadesInOverItsTime)
{
    // 500 ms at 96 kHz: 1/48000 per sample, full level after 48000 samples.
    *parameters.rise = 500.0f;
    lfo.trigger();
    // 24000 is half of the 48000-sample rise, so the ramp should be near 0.5. The next 24001 steps
    // bring the total to one past the full count, and the ramp must then read exactly 1.
    for (int i = 0; i < 24000; ++i)
        step();
    EXPECT_NEAR (lfo.getRiseRamp(), 0.5f, 1.0e-4f);
    for (int i = 0; i < 24001; ++i)
        step();
    EXPECT_EQ (lfo.getRiseRamp(), 1.0f);
}

TEST_F (VoiceLfoTest, ResetJumpsToItsPointOnlyOnceEnvelopeOneHasLeftItsDelay)
{
    *parameters.reset = true;
    *parameters.resetPoint = 0.25f;
    *parameters.frequency = 1.0f;
    lfo.trigger();
    // Envelope 1 is still in Delay, so the reset stays pending. The Attack step takes it.
    step (State::Delay);
    EXPECT_TRUE (lfo.isResetPending());
    step (State::Attack);
    EXPECT_FALSE (lfo.isResetPending());
    // A reset point of 0.25 lands on a quarter turn, π/2, plus the 1 Hz advance made in the same
    // call.
    EXPECT_NEAR (lfo.getPhase(), waveform::halfPi + waveform::twoPi / rate, 1.0e-6);
}

TEST_F (VoiceLfoTest, LfosTwoAndThreeResetOnlyDuringTheAttack)
{
    // Same parameters, built for lfo2 with true as its last constructor argument. Hold leaves its
    // reset pending and Attack takes it.
    VoiceLfo second{parameters, ModulationDestination::lfo2, ModulationSource::lfo2, true};
    *parameters.reset = true;
    second.prepareBlock (unipolarIndex, matrix, rate);
    second.trigger();
    second.process (matrix, State::Hold, rate, tempo);
    EXPECT_TRUE (second.isResetPending());
    second.process (matrix, State::Attack, rate, tempo);
    EXPECT_FALSE (second.isResetPending());
}

TEST_F (VoiceLfoTest, UnipolarPulseStaysBetweenZeroAndOne)
{
    *parameters.waveform = pulseShape;
    *parameters.amplitudeType = unipolarIndex;
    *parameters.frequency = 100.0f;
    // The amplitude type is read once per render call.
    lfo.prepareBlock (unipolarIndex, matrix, rate);
    float low = 1.0f, high = 0.0f;
    // At 100 Hz and 96 kHz a cycle is 960 samples, so 2000 samples cover just over two cycles.
    for (int i = 0; i < 2000; ++i)
    {
        const float v = step();
        // wrapPhase follows every process call here, as it does in the final test.
        lfo.wrapPhase();
        low = std::min (low, v);
        high = std::max (high, v);
    }
    EXPECT_EQ (low, 0.0f);
    EXPECT_EQ (high, 0.5f); // the default level
}

// A sine whose fade-in is over and that waits for no reset takes a shorter step than the LFO's full
// one. A pulse-width slot at amount 0 changes nothing a sine gives but keeps an LFO on the full step,
// so the two must give the same bits: each sample's value, and the phase and ramp left behind.
TEST_F (VoiceLfoTest, TheSineStepGivesTheFullStepsBits)
{
    struct Case
    {
        const char* name;
        float frequencyAmount, levelAmount, rise;
        bool unipolar, reset;
    };
    const Case cases[] = {
        {"steady", 0.0f, 0.0f, 0.0f, false, false},
        {"unipolar, fading in", 0.0f, 0.0f, 20.0f, true, false},
        {"frequency and level fed", 10.0f, -30.0f, 0.0f, false, true},
        {"frequency fed, fading in", 10.0f, 0.0f, 20.0f, false, false},
    };
    constexpr int sourceNumber = ModulationSource::envelope2;
    constexpr int callsPerCase = 12, samplesPerCall = 480;

    for (const auto& c : cases)
    {
        LFO1Parameters lfoParameters{choiceLists};
        *lfoParameters.power = true;
        *lfoParameters.frequency = 7.0f;
        *lfoParameters.rise = c.rise;
        *lfoParameters.reset = c.reset;
        *lfoParameters.resetPoint = 0.3f;
        *lfoParameters.amplitudeType = c.unipolar ? unipolarIndex : 0;
        const auto& slots = lfoParameters.slots;
        constexpr int pairs = LFOParameters::numDestinations;
        *slots[ModulationDestination::lfoFrequency].source = sourceNumber;
        *slots[ModulationDestination::lfoFrequency].amount = c.frequencyAmount;
        *slots[ModulationDestination::lfoLevel].source = sourceNumber;
        *slots[ModulationDestination::lfoLevel].amount = c.levelAmount;
        // Adding numDestinations selects the second slot for pulse width, and this is where the
        // amount-0 slot sits.
        const auto& zeroSlot = slots[pairs + ModulationDestination::lfoPulseWidth];
        *zeroSlot.source = sourceNumber;
        *zeroSlot.amount = 0.0f;

        // The full LFO's matrix sees the zero slot on pulse width; the sine's sees that slot empty.
        ModulationMatrix fullMatrix, sineMatrix;
        fullMatrix.bindGroup (ModulationDestination::lfo1, slots);
        // The empty slot stands in for the second pulse-width slot in sineMatrix only, so that
        // matrix never sees the zero-amount slot.
        ModulationSlot none{};
        sineMatrix.bindGroup (ModulationDestination::lfo1, slots);
        sineMatrix.bindDestination (ModulationDestination::lfo1 + ModulationDestination::lfoPulseWidth,
                                    slots[ModulationDestination::lfoPulseWidth], none);
        VoiceLfo full{lfoParameters, ModulationDestination::lfo1, ModulationSource::lfo1, false};
        VoiceLfo sine{lfoParameters, ModulationDestination::lfo1, ModulationSource::lfo1, false};
        full.trigger();
        sine.trigger();

        std::array<bool, ModulationMatrix::numSources> on;
        on.fill (true);
        int differing = 0;
        float peak = 0.0f;
        for (int call = 0; call < callsPerCase; ++call)
        {
            fullMatrix.readSlots (on);
            sineMatrix.readSlots (on);
            full.prepareBlock (unipolarIndex, fullMatrix, rate);
            sine.prepareBlock (unipolarIndex, sineMatrix, rate);
            for (int i = 0; i < samplesPerCall; ++i)
            {
                // The source rises from 0 to 479/480 within each call, so the fed slots change on
                // every sample.
                const float source = static_cast<float> (i) / samplesPerCall;
                fullMatrix.addSource (sourceNumber, source);
                sineMatrix.addSource (sourceNumber, source);
                const float a = full.process (fullMatrix, State::Sustain, rate, tempo);
                const float b = sine.process (sineMatrix, State::Sustain, rate, tempo);
                full.wrapPhase();
                sine.wrapPhase();
                // memcmp compares raw bits, so a +0/−0 or NaN mismatch that == would miss still
                // counts as a difference.
                differing += std::memcmp (&a, &b, sizeof (float)) != 0 ? 1 : 0;
                peak = std::max (peak, std::abs (b));
            }
        }
        // These states are taken after 12 × 480 = 5760 samples. The phase and ramp must match as
        // well as the output.
        const float fullState[] = {full.getPhase(), full.getRiseRamp()};
        const float sineState[] = {sine.getPhase(), sine.getRiseRamp()};
        EXPECT_EQ (differing, 0) << c.name;
        EXPECT_EQ (std::memcmp (fullState, sineState, sizeof (fullState)), 0) << c.name;
        // The peak check makes sure the match is not simply two silent LFOs agreeing.
        EXPECT_GT (peak, 0.3f) << c.name;
    }
}

} // namespace
} // namespace ostrel::test
