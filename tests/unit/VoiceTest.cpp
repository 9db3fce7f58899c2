#include "engine/DiagnosticTrace.h"
#include "engine/dsp/FastMath.h"
#include "support/AllocationCounter.h"
#include "support/VoiceHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{

constexpr int noteA3 = 57;
constexpr int noteA4 = 69;
constexpr double a3 = 220.0;
constexpr double a4 = 440.0;
// The default patch: oscillator 1's sawtooth at level 0.5 and pan 0.5, so a peak of 0.25 per channel.
constexpr double defaultSawtoothPeak = 0.25;
const double defaultSawtoothRms = defaultSawtoothPeak / std::sqrt (3.0);
// Choice and source numbers used below.
constexpr int lfo1Source = 9;
constexpr int sineWaveform = 0;
constexpr int glideAlways = 0;
constexpr int glideLegato = 1;

class VoiceTest : public ::testing::Test
{
protected:
    void TearDown() override { DiagnosticTrace::flush(); }

    void prepare (double hostRate = 48000.0, int blockSize = 480)
    {
        harness = std::make_unique<VoiceHarness> (hostRate, blockSize);
        configure (harness->processor);
        harness->prepare();
    }

    // Settings applied before the processor is prepared.
    virtual void configure (OstrelAudioProcessor&) {}

    OstrelAudioProcessor& processor() { return harness->processor; }
    int at (double seconds) const { return harness->samplesFor (seconds); }
    std::vector<float>& left() { return harness->left; }

    double frequencyBetween (double from, double to)
    {
        return measure::frequency (left(), at (from), at (to) - at (from), harness->hostRate);
    }

    double rmsBetween (double from, double to)
    {
        return measure::rms (left(), at (from), at (to) - at (from));
    }

    // Renders a held note and measures its pitch once the velocity fade-in has settled.
    double settledFrequency (int note)
    {
        harness->noteOn (note, 0);
        harness->render (at (0.5));
        return frequencyBetween (0.1, 0.5);
    }

    // Time (s) at which the windowed level first reaches (rising) or falls below (falling) a fraction of the
    // reference level, searching from a start time.
    double timeOfLevel (double fromSeconds, double fraction, double reference, bool rising)
    {
        // Two periods of 440 Hz, so the window holds whole cycles.
        const int window = static_cast<int> (std::lround (2.0 * harness->hostRate / a4));
        for (int i = at (fromSeconds); i + window < (int) left().size(); ++i)
        {
            const double level = measure::rms (left(), i, window);
            if (rising ? level >= fraction * reference : level <= fraction * reference)
                return (i + window / 2) / harness->hostRate;
        }
        return -1.0;
    }

    std::unique_ptr<VoiceHarness> harness;
};

TEST_F (VoiceTest, DefaultPatchPlaysA440SawtoothAtAQuarterPerChannel)
{
    prepare();
    EXPECT_NEAR (settledFrequency (noteA4), a4, 0.05);
    EXPECT_NEAR (rmsBetween (0.1, 0.5), defaultSawtoothRms, 0.02 * defaultSawtoothRms);
    EXPECT_NEAR (measure::rms (harness->right, at (0.1), at (0.4)), defaultSawtoothRms,
                 0.02 * defaultSawtoothRms);
}

TEST_F (VoiceTest, TransposeUsesTheFastExponential)
{
    // A whole octave is exact; a semitone is the approximation's 1.043852, not 2^(1/12).
    for (const auto& [semitones, ratio] : {std::pair{12.0f, 2.0}, {1.0f, 1.043852}, {-12.0f, 0.5}})
    {
        prepare();
        *processor().oscillator1Parameters.transpose = semitones;
        EXPECT_NEAR (settledFrequency (noteA4) / a4, ratio, 2.0e-5) << semitones;
    }
}

TEST_F (VoiceTest, PitchWheelBendsByTheFastExponentialOfTheRange)
{
    // With the default range of two semitones each way: 16383 bends by 2 x 8191/8192, 0 by -2.
    for (const auto& [wheel, semitones] : {std::pair{16383, 2.0 * 8191.0 / 8192.0}, {0, -2.0}})
    {
        prepare();
        harness->schedule (juce::MidiMessage::pitchWheel (1, wheel), 0);
        const double expected = a4 * fastExp2Semitones (static_cast<float> (semitones));
        EXPECT_NEAR (settledFrequency (noteA4), expected, 0.05) << wheel;
    }
}

TEST_F (VoiceTest, PitchWheelMovedDuringANoteBendsIt)
{
    prepare();
    harness->noteOn (noteA4, 0);
    harness->schedule (juce::MidiMessage::pitchWheel (1, 0), at (0.2));
    harness->render (at (0.6));
    EXPECT_NEAR (frequencyBetween (0.05, 0.2), a4, 0.05);
    EXPECT_NEAR (frequencyBetween (0.25, 0.6), a4 * fastExp2Semitones (-2.0), 0.05);
}

TEST_F (VoiceTest, LinearAttackAndReleaseTakeTheirTimes)
{
    constexpr double attack = 0.1, release = 0.2, noteOffTime = 0.5;
    prepare();
    auto& envelope = processor().envelope1Parameters;
    *envelope.attack = static_cast<float> (attack * 1000.0);
    *envelope.release = static_cast<float> (release * 1000.0);
    *envelope.attackShape = 0.0f;
    *envelope.releaseShape = 0.0f;

    harness->noteOn (noteA4, 0);
    harness->noteOff (noteA4, at (noteOffTime));
    harness->render (at (1.0));

    const double steady = rmsBetween (0.3, noteOffTime);
    EXPECT_NEAR (steady, defaultSawtoothRms, 0.02 * defaultSawtoothRms);
    // Linear segments pass half level half-way through.
    EXPECT_NEAR (timeOfLevel (0.0, 0.5, steady, true), attack / 2, 0.0015);
    EXPECT_NEAR (timeOfLevel (noteOffTime, 0.5, steady, false), noteOffTime + release / 2, 0.0015);
    // The voice ends where the release falls to 0.005, 99.5 % of the way.
    const double lastSound = measure::lastAbove (left(), 1.0e-4f) / harness->hostRate;
    EXPECT_NEAR (lastSound, noteOffTime + 0.995 * release, 0.002);
    EXPECT_FALSE (processor().getRenderingSynthesiser().getVoice (0)->isVoiceActive());
}

TEST_F (VoiceTest, AnAttackShorterThanOneSampleAtLevelZeroStaysSilentAndFinite)
{
    // An attack far shorter than one sample on the steepest curve, with the envelope's level at 0: its
    // value is 0 x its curve, which must be 0 rather than NaN, in envelope 1 (the amplitude) and in
    // envelope 2, which feeds oscillator 1's level.
    prepare();
    constexpr int envelope2Source = 7;
    for (auto* envelope : {static_cast<EnvelopeParameters*> (&processor().envelope1Parameters),
                           static_cast<EnvelopeParameters*> (&processor().envelope2Parameters)})
    {
        *envelope->power = true;
        *envelope->attack = 1.8e-5f;
        *envelope->attackShape = 100.0f;
        *envelope->hold = 50.0f;
    }
    *processor().envelope2Parameters.level = 0.0f;
    *processor().oscillator1Parameters.slots[7].source = envelope2Source;
    *processor().oscillator1Parameters.slots[7].amount = 100.0f;

    // First envelope 2 alone at level 0, then envelope 1 too.
    harness->noteOn (noteA4, 0);
    harness->noteOff (noteA4, at (0.1));
    harness->render (at (0.2));
    *processor().envelope1Parameters.level = 0.0f;
    harness->noteOn (noteA4, at (0.25));
    harness->render (at (0.2));

    for (int i = 0; i < (int) left().size(); ++i)
        ASSERT_TRUE (std::isfinite (left()[(size_t) i])) << "sample " << i;
    EXPECT_GT (measure::peak (left(), 0, at (0.1)), 0.1f);
    EXPECT_EQ (measure::peak (left(), at (0.26), at (0.14)), 0.0f);
}

TEST_F (VoiceTest, SyncedLfoAtFrequency53Runs2HzAt120Bpm)
{
    prepare();
    auto& lfo = processor().lfo1Parameters;
    *lfo.power = true;
    *lfo.synchronize = true;
    *lfo.frequency = 53.0f;
    *lfo.waveform = sineWaveform;
    // LFO 1 sweeps oscillator 1's level between 0 and 1 through its first slot.
    auto& levelSlot = processor().oscillator1Parameters.slots[7];
    *levelSlot.source = lfo1Source;
    *levelSlot.amount = 50.0f;

    harness->noteOn (noteA4, 0);
    harness->render (at (3.1));

    // The level envelope in 10 ms steps, then its crossings through its mean.
    const int step = at (0.01);
    std::vector<float> envelope;
    for (int i = at (0.1); i + step <= at (3.1); i += step)
        envelope.push_back (static_cast<float> (measure::rms (left(), i, step)));
    double mean = 0.0;
    for (auto e : envelope)
        mean += e;
    mean /= (double) envelope.size();
    for (auto& e : envelope)
        e = static_cast<float> (e - mean);

    EXPECT_NEAR (measure::frequency (envelope, 0, (int) envelope.size(), 100.0), 2.0, 0.02);
}

TEST_F (VoiceTest, VelocityModulatesTheLevelOnlyWhileItsSourceIsOn)
{
    constexpr int velocitySource = 1;
    // Oscillator 1's level is 0.5 - 0.5 x velocity through its first slot.
    struct Case
    {
        bool sourceOn;
        float velocity;
        double expectedLevel;
    };
    for (const auto& c : {Case{true, 1.0f, 0.0}, Case{true, 0.5f, 0.25}, Case{false, 1.0f, 0.5}})
    {
        prepare();
        *processor().controllerParameters.velocityEnabled = c.sourceOn;
        auto& levelSlot = processor().oscillator1Parameters.slots[7];
        *levelSlot.source = velocitySource;
        *levelSlot.amount = -50.0f;
        harness->noteOn (noteA4, 0, c.velocity);
        harness->render (at (0.3));
        EXPECT_NEAR (rmsBetween (0.1, 0.3), defaultSawtoothRms * c.expectedLevel / 0.5,
                     0.02 * defaultSawtoothRms)
            << c.sourceOn << " " << c.velocity;
    }
}

class MonophonicTest : public VoiceTest
{
protected:
    void SetUp() override { prepare(); }

    void configure (OstrelAudioProcessor& p) override
    {
        *p.voicingParameters.monophonic = true;
        *p.envelope1Parameters.attack = 300.0f;
        *p.envelope1Parameters.attackShape = 0.0f;
    }
};

TEST_F (MonophonicTest, LegatoChangesPitchWithoutRestartingTheEnvelope)
{
    *processor().voicingParameters.legato = true;
    harness->noteOn (noteA3, 0);
    harness->noteOn (noteA4, at (0.1));
    harness->render (at (0.4));

    // Still rising through the attack, now at the new pitch.
    EXPECT_GT (rmsBetween (0.105, 0.125), rmsBetween (0.075, 0.095));
    EXPECT_NEAR (frequencyBetween (0.02, 0.1), a3, 0.5);
    EXPECT_NEAR (frequencyBetween (0.12, 0.4), a4, 0.5);
}

TEST_F (MonophonicTest, WithoutLegatoEveryKeyRestartsTheEnvelope)
{
    harness->noteOn (noteA3, 0);
    harness->noteOn (noteA4, at (0.1));
    harness->render (at (0.4));

    EXPECT_LT (rmsBetween (0.1, 0.105), 0.25 * rmsBetween (0.09, 0.1));
    EXPECT_NEAR (frequencyBetween (0.12, 0.4), a4, 0.5);
}

class GlideTest : public VoiceTest
{
protected:
    void SetUp() override { prepare(); }

    void configure (OstrelAudioProcessor& p) override
    {
        *p.voicingParameters.monophonic = true;
        *p.glideParameters.time = 1000.0f;
    }
};

TEST_F (GlideTest, AlwaysGlidesFromTheVoicesPreviousNoteButNotIntoItsFirst)
{
    *processor().glideParameters.mode = glideAlways;
    harness->noteOn (noteA3, 0);
    harness->noteOff (noteA3, at (0.3));
    harness->noteOn (noteA4, at (0.4));
    harness->render (at (2.4));

    EXPECT_NEAR (frequencyBetween (0.02, 0.3), a3, 0.5);
    const double early = frequencyBetween (0.41, 0.46);
    EXPECT_GT (early, a3 + 10.0);
    EXPECT_LT (early, a4 - 40.0);
    EXPECT_NEAR (frequencyBetween (2.0, 2.4), a4, 0.5);
}

TEST_F (GlideTest, LegatoGlidesOnlyWhileAnotherKeyIsHeld)
{
    *processor().glideParameters.mode = glideLegato;
    // Detached: no glide.
    harness->noteOn (noteA3, 0);
    harness->noteOff (noteA3, at (0.3));
    harness->noteOn (noteA4, at (0.4));
    // Overlapping: glides back down.
    harness->noteOn (noteA3, at (0.8));
    harness->render (at (1.0));

    EXPECT_NEAR (frequencyBetween (0.41, 0.46), a4, 0.5);
    EXPECT_NEAR (frequencyBetween (0.5, 0.8), a4, 0.5);
    const double early = frequencyBetween (0.81, 0.86);
    EXPECT_LT (early, a4 - 10.0);
    EXPECT_GT (early, a3 + 40.0);
}

TEST_F (GlideTest, AGlideTooShortToStepJumpsInsteadOfDiverging)
{
    // 1 microsecond: the plain glide step would overshoot by a factor of hundreds each sample.
    *processor().glideParameters.mode = glideAlways;
    *processor().glideParameters.time = 0.001f;
    harness->noteOn (noteA3, 0);
    harness->noteOff (noteA3, at (0.2));
    harness->noteOn (noteA4, at (0.3));
    harness->render (at (0.6));

    for (float x : left())
        ASSERT_TRUE (std::isfinite (x));
    EXPECT_NEAR (frequencyBetween (0.31, 0.6), a4, 0.5);
    EXPECT_LT (measure::peak (left(), 0, (int) left().size()), 0.5f);
}

TEST_F (VoiceTest, EnvelopeOneSwitchedOffSilencesAndFreesTheVoice)
{
    prepare();
    *processor().envelope1Parameters.power = false;
    harness->noteOn (noteA4, 0);
    harness->render (at (0.1));
    EXPECT_EQ (measure::peak (left(), 0, (int) left().size()), 0.0f);
    EXPECT_FALSE (processor().getRenderingSynthesiser().getVoice (0)->isVoiceActive());
}

TEST_F (VoiceTest, StartNoteWritesItsTraceLine)
{
    prepare();
    DiagnosticTrace::flush();
    std::vector<std::string> lines;
    const auto previous =
        DiagnosticTrace::setWriter ([&lines] (const char* line) { lines.emplace_back (line); });

    harness->noteOn (noteA4, 0, 100.0f / 127.0f);
    harness->noteOff (noteA4, at (0.05));
    harness->render (at (0.1));
    DiagnosticTrace::flush();
    DiagnosticTrace::setWriter (previous);

    const std::vector<std::string> expected{
        "[appliesToNote] MidiNoteNumber: 69",
        "[appliesToChannel] MidiChannel: 1",
        "[StartNote] midiNoteNumber: 69, velocity: 0.787402, currentPitchWheelPosition: 8192, "
        "currentControllerNumber: -1, currentControllerValue: 0, numberOfPressedKeys: 1, previousNote: -1",
        "[appliesToNote] MidiNoteNumber: 69",
        "[appliesToChannel] MidiChannel: 1",
        "[stopNote] allowTailOff: 1"};
    EXPECT_EQ (lines, expected);
}

// Every parameter at random, a few notes each time, at three rates and odd block sizes: the output stays a
// finite signal of bounded level.
TEST_F (VoiceTest, RandomParametersNeverProduceNonFiniteOrRunawayOutput)
{
    // Far above anything the sum of the stages can reach (eight voices of 3 x 8 unison voices through a
    // resonant filter at +12 dB), far below what a diverging state reaches.
    constexpr float runawayLevel = 1.0e4f;
    // Keeps the render affordable: the cost grows with voices x unison voices.
    constexpr int maxVoices = 8;
    constexpr int maxUnison = 8;

    juce::Random random (0x05e1);
    for (const auto& [rate, blockSize] : {std::pair{48000.0, 480}, {44100.0, 37}, {96000.0, 1023}})
    {
        prepare (rate, blockSize);
        auto& p = processor();
        for (int round = 0; round < 10; ++round)
        {
            for (auto* parameter : p.getParameters())
                parameter->setValue (random.nextFloat());
            *p.voicingParameters.voices = juce::jmin (p.voicingParameters.voices->get(), maxVoices);
            *p.oscillator1Parameters.voices = juce::jmin (p.oscillator1Parameters.voices->get(), maxUnison);
            *p.oscillator2Parameters.voices = juce::jmin (p.oscillator2Parameters.voices->get(), maxUnison);
            *p.oscillator3Parameters.voices = juce::jmin (p.oscillator3Parameters.voices->get(), maxUnison);
            *p.oscillator4Parameters.voices = juce::jmin (p.oscillator4Parameters.voices->get(), maxUnison);
            // Keeps every round audible: the output envelope on and opening within the notes.
            *p.envelope1Parameters.power = true;
            *p.envelope1Parameters.delay = 0.0f;
            *p.envelope1Parameters.attack = juce::jmin (p.envelope1Parameters.attack->get(), 20.0f);
            *p.oscillator1Parameters.power = true;
            *p.outputParameters.level = 0.0f;

            const int start = harness->position();
            for (int n = 0; n < 4; ++n)
            {
                const int note = random.nextInt (128);
                harness->noteOn (note, start + n * at (0.02), random.nextFloat());
                harness->noteOff (note, start + at (0.1) + n * at (0.01));
            }
            harness->schedule (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), start + at (0.05));
            harness->render (at (0.15));

            for (size_t i = (size_t) start; i < left().size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (left()[i]) && std::isfinite (harness->right[i]))
                    << "rate " << rate << " round " << round << " sample " << i;
                ASSERT_LT (std::abs (left()[i]), runawayLevel) << "rate " << rate << " round " << round;
                ASSERT_LT (std::abs (harness->right[i]), runawayLevel)
                    << "rate " << rate << " round " << round;
            }
        }
    }
}

TEST_F (VoiceTest, SteadyBlocksWithNotesAndControllersDoNotAllocate)
{
    prepare();
    auto& p = processor();
    // Every stage on, with modulation from every kind of source.
    *p.oscillator2Parameters.power = true;
    *p.oscillator3Parameters.power = true;
    *p.oscillator4Parameters.power = true;
    *p.oscillator4Parameters.filterType = 1;
    *p.filterParameters.power = true;
    *p.lfo1Parameters.power = true;
    *p.envelope2Parameters.power = true;
    *p.oscillator1Parameters.voices = 4;
    *p.oscillator1Parameters.slots[0].source = lfo1Source;
    *p.oscillator1Parameters.slots[0].amount = 10.0f;

    juce::AudioBuffer<float> buffer (2, harness->blockSize);
    juce::MidiBuffer warmUp, events, quiet;
    warmUp.addEvent (juce::MidiMessage::noteOn (1, noteA4, 1.0f), 0);
    events.addEvent (juce::MidiMessage::noteOn (1, noteA3, 0.5f), 10);
    events.addEvent (juce::MidiMessage::pitchWheel (1, 1000), 100);
    events.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 200);
    events.addEvent (juce::MidiMessage::channelPressureChange (1, 90), 300);
    events.addEvent (juce::MidiMessage::noteOff (1, noteA3), 400);
    p.processBlock (buffer, warmUp);
    for (int block = 0; block < 4; ++block)
        p.processBlock (buffer, quiet);

    AllocationCounter counter;
    for (int block = 0; block < 16; ++block)
        p.processBlock (buffer, block % 4 == 0 ? events : quiet);
    EXPECT_EQ (counter.getCount(), 0);
}

} // namespace
} // namespace ostrel::test
