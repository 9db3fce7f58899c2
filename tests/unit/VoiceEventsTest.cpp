/*
 * Tests one Voice built on an OstrelAudioProcessor's parameter groups and driven by direct calls
 * rather than a synthesiser. It covers note start, pitch and bend, controller and pressure
 * sources, the velocity-gain fade, unison phase offsets, output channels and legato. A new voice
 * reads the parameter values current when it is made, so tests change parameters before calling
 * makeVoice or start. TearDown flushes DiagnosticTrace after every test.
 */
#include "engine/DiagnosticTrace.h"
#include "engine/Sound.h"
#include "engine/Voice.h"
#include "processor/OstrelAudioProcessor.h"
#include "support/PlainSound.h"

#include <gtest/gtest.h>

#include <set>

namespace ostrel::test
{
namespace
{

constexpr double renderRate = 96000.0;
// The centre of the 14-bit pitch-wheel range 0 to 16383, where the bend is zero.
constexpr int wheelCentre = 8192;
constexpr int noController = -1;

// One voice on the processor's parameter groups, driven directly.
class VoiceEventsTest : public ::testing::Test
{
protected:
    void TearDown() override { DiagnosticTrace::flush(); }

    // The voice needs a sample rate before it can compute increments, so one is set right away.
    std::unique_ptr<Voice> makeVoice()
    {
        auto made = std::make_unique<Voice> (
            &p.oscillator1Parameters, &p.oscillator2Parameters, &p.oscillator3Parameters,
            &p.oscillator4Parameters, &p.filterParameters, &p.controllerParameters, &p.glideParameters,
            &p.voicingParameters, &p.envelope1Parameters, &p.envelope2Parameters, &p.envelope3Parameters,
            &p.lfo1Parameters, &p.lfo2Parameters, &p.lfo3Parameters);
        made->setCurrentPlaybackSampleRate (renderRate);
        return made;
    }

    // The defaults are note 69 at 440 Hz, full velocity, a centred wheel, no controller and a
    // single key.
    void start (Voice& v, int note = 69, float velocity = 1.0f, int wheel = wheelCentre,
                int controllerNumber = noController, int controllerValue = 0, int keys = 1)
    {
        v.startNote (note, velocity, sound.get(), wheel, controllerNumber, controllerValue, keys, -1);
    }

    OstrelAudioProcessor p;
    juce::ReferenceCountedObjectPtr<Sound> sound{
        new Sound (juce::BigInteger (0xffff), juce::BigInteger (0xffff))};
    std::unique_ptr<Voice> voice = makeVoice();
};

TEST_F (VoiceEventsTest, ConstructionStartsTheCutoffSmoothersAtNoteNumbers)
{
    // 12 log2 (20000 / 440) + 69, within the fast logarithm's error.
    EXPECT_NEAR (voice->getSmoothers().getCurrentValue (SmoothedControl::filterCutoff), 135.0762, 0.003);
    *p.filterParameters.cutoff = 440.0f;
    // A voice made after the cutoff is set to 440 Hz starts at note 69.
    EXPECT_NEAR (makeVoice()->getSmoothers().getCurrentValue (SmoothedControl::filterCutoff), 69.0, 0.003);
}

TEST_F (VoiceEventsTest, PlaysOnlyTheInstrumentsSound)
{
    PlainSound other;
    EXPECT_TRUE (voice->canPlaySound (sound.get()));
    EXPECT_FALSE (voice->canPlaySound (&other));

    voice->startNote (69, 1.0f, &other, wheelCentre, noController, 0, 1, -1);
    // A start with a foreign sound leaves the voice unpitched.
    EXPECT_EQ (voice->getAngularIncrement(), 0.0f);
}

TEST_F (VoiceEventsTest, StartSetsPitchKeyFollowAndBend)
{
    // Note 81 is 880 Hz, and wheel 0 is fully down.
    start (*voice, 81, 1.0f, 0);
    // The increment is 2 pi × 880 / 96000, about 0.0576 radians per sample.
    EXPECT_FLOAT_EQ (voice->getAngularIncrement(), 880.0f * 6.2831855f / 96000.0f);
    // The key-follow ratio is measured against 130.81 Hz, note 48.
    EXPECT_FLOAT_EQ (voice->getKeyFollowRatio(), static_cast<float> (880.0 / 130.8127826502993));
    // Fully down gives −2 semitones, so the bend range is ±2.
    EXPECT_EQ (voice->getPitchBend(), -2.0f);

    voice->pitchWheelMoved (16383);
    // (16383 − 8192) / 8192 × 2 = 1.99976.
    EXPECT_NEAR (voice->getPitchBend(), 1.99976f, 1.0e-5f);
    voice->pitchWheelMoved (wheelCentre);
    EXPECT_EQ (voice->getPitchBend(), 0.0f);
}

TEST_F (VoiceEventsTest, ControllerSourcesFollowTheirAssignedNumbers)
{
    constexpr int modWheel = 1;
    // The three source slots are given the numbers 74, 1 and 75.
    p.controllerParameters.controllerSources[1].number->operator= (modWheel);
    p.controllerParameters.controllerSources[0].number->operator= (74);
    p.controllerParameters.controllerSources[2].number->operator= (75);

    // The controller that comes with the start reaches only the slot assigned to it: 64 / 128 =
    // 0.5.
    start (*voice, 69, 1.0f, wheelCentre, modWheel, 64);
    EXPECT_EQ (voice->getControllerValue (0), 0.0f);
    EXPECT_EQ (voice->getControllerValue (1), 0.5f);
    EXPECT_EQ (voice->getControllerValue (2), 0.0f);

    voice->controllerMoved (75, 127);
    // Values are divided by 128, so 127 gives 0.9921875, not 1.
    EXPECT_EQ (voice->getControllerValue (2), 127.0f / 128.0f);
    voice->channelPressureChanged (32);
    // 32 / 128 = 0.25.
    EXPECT_EQ (voice->getAftertouch(), 0.25f);
    // A start keeps the pressure the voice last received.
    start (*voice);
    EXPECT_EQ (voice->getAftertouch(), 0.25f);
}

TEST_F (VoiceEventsTest, VelocityGainFadesFromTheLastReleasedGain)
{
    *p.envelope1Parameters.sensitivity = 1.0f;
    start (*voice, 69, 1.0f);
    EXPECT_EQ (voice->getEnvelope (0).getVelocityGain(), 1.0f);
    // The delta is the new gain minus the previous one; before the first note the previous gain is
    // 0.
    EXPECT_EQ (voice->getEnvelope (0).getVelocityGainDelta(), 1.0f) << "the first note fades in from 0";

    voice->stopNote (0.0f, false);
    start (*voice, 69, 0.5f);
    EXPECT_EQ (voice->getEnvelope (0).getVelocityGain(), 0.5f);
    // 0.5 − 1.0: the second note fades down from the first note's gain.
    EXPECT_EQ (voice->getEnvelope (0).getVelocityGainDelta(), -0.5f);

    juce::AudioBuffer<float> buffer (2, 1);
    buffer.clear();
    voice->renderNextBlock (buffer, 0, 1);
    // One rendered sample shrinks the delta from −0.5 to −0.495.
    EXPECT_FLOAT_EQ (voice->getEnvelope (0).getVelocityGainDelta(), -0.495f);
}

TEST_F (VoiceEventsTest, UnisonOffsetsAreDrawnPerNoteInTheirRange)
{
    constexpr int unison = 16;
    *p.oscillator1Parameters.voices = unison;
    *p.oscillator1Parameters.randomPhase = 0.0f;
    start (*voice);
    // With randomPhase 0, every offset is exactly 1.
    for (int i = 0; i < unison; ++i)
        EXPECT_EQ (voice->getOscillator (0).getRandomPhaseOffset (i), 1.0f) << i;

    *p.oscillator1Parameters.randomPhase = 0.5f;
    std::set<float> seen;
    for (int note = 0; note < 4; ++note)
    {
        start (*voice);
        for (int i = 0; i < unison; ++i)
        {
            const float offset = voice->getOscillator (0).getRandomPhaseOffset (i);
            EXPECT_GE (offset, 0.5f);
            EXPECT_LE (offset, 1.0f);
            seen.insert (offset);
        }
    }
    // Every note draws afresh from the voice's own engine.
    EXPECT_GT (seen.size(), (size_t) (3 * unison));
}

TEST_F (VoiceEventsTest, ItsOutputCoversAtMostTwoChannels)
{
    for (const int channels : {1, 2, 4})
    {
        auto v = makeVoice();
        start (*v);
        juce::AudioBuffer<float> buffer (channels, 256);
        buffer.clear();
        v->renderNextBlock (buffer, 0, 256);
        for (int c = 0; c < channels; ++c)
        {
            const float level = buffer.getMagnitude (c, 0, 256);
            // Channels below Voice::numOutputChannels must carry the note; any beyond must stay
            // zero.
            if (c < Voice::numOutputChannels)
                EXPECT_GT (level, 0.1f) << channels << " channels, channel " << c;
            else
                EXPECT_EQ (level, 0.0f) << channels << " channels, channel " << c;
        }
    }
}

TEST_F (VoiceEventsTest, LegatoHoldsThroughStopsWithoutTailOffUntilAReleasingStop)
{
    *p.voicingParameters.monophonic = true;
    *p.voicingParameters.legato = true;
    start (*voice);
    EXPECT_TRUE (voice->isLegatoHeld());
    juce::AudioBuffer<float> buffer (2, 64);
    // After 64 samples the first envelope has reached sustain.
    voice->renderNextBlock (buffer, 0, 64);
    ASSERT_EQ (voice->getEnvelope (0).getState(), EnvelopeGenerator::State::Sustain);

    // A stop without tail-off keeps the legato hold.
    voice->stopNote (0.0f, false);
    EXPECT_TRUE (voice->isLegatoHeld());
    // Note 72 is 523.25 Hz; the envelope keeps its state while the pitch moves.
    start (*voice, 72);
    EXPECT_EQ (voice->getEnvelope (0).getState(), EnvelopeGenerator::State::Sustain) << "not triggered again";
    EXPECT_FLOAT_EQ (voice->getAngularIncrement(), 523.2511f * 6.2831855f / 96000.0f)
        << "but at the new pitch";
    // A stop that allows tail-off ends the hold.
    voice->stopNote (0.0f, true);
    EXPECT_FALSE (voice->isLegatoHeld());
}

} // namespace
} // namespace ostrel::test
