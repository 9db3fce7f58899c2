// What the voice sounds like through the real wrapper, measured on the rendered audio: pitch, level,
// envelope timing and shape, voice stealing, monophonic play, glide, a tempo-synced LFO, the filter's
// cut-off and the noise oscillator. The host renders at 48 kHz; the voices run at twice that rate and
// the wrapper's half-band filters bring them back down, which is why some tolerances below allow for
// those filters.

#include "HostTestSupport.h"
#include "SignalAnalysis.h"

#include "../../src/engine/dsp/FastMath.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ostrel::test
{
namespace
{

constexpr int leftChannel = 0;
constexpr int rightChannel = 1;
constexpr double renderRate = 2.0 * defaultSampleRate; // the voices' own rate
constexpr double pi = 3.141592653589793;
constexpr float fullVelocity = 1.0f;

double noteFrequency (int note)
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

/** The peak that the wrapper's 2x down-sampler gives a naive sawtooth rendered at the voices' rate,
    computed with the same oversampler the processor uses, independently of the plug-in. */
float downSampledSawtoothPeak (double frequency, float amplitude, double seconds)
{
    constexpr int blockSize = defaultBlockSize;
    juce::dsp::Oversampling<float> oversampling (
        2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    oversampling.initProcessing (blockSize);

    juce::AudioBuffer<float> hostBlock (1, blockSize);
    const auto increment = 2.0 * pi * frequency / renderRate;
    double phase = 0.0;
    float largest = 0.0f;

    for (int done = 0; done < juce::roundToInt (seconds * defaultSampleRate); done += blockSize)
    {
        hostBlock.clear();
        juce::dsp::AudioBlock<float> block (hostBlock);
        auto up = oversampling.processSamplesUp (block);

        for (size_t i = 0; i < up.getNumSamples(); ++i)
        {
            const auto saw = phase <= pi ? phase / pi : phase / pi - 2.0;
            up.setSample (0, (int) i, amplitude * (float) saw);
            phase = std::fmod (phase + increment, 2.0 * pi);
        }

        oversampling.processSamplesDown (block);

        // The first blocks hold the filters' start-up; the steady peak is what the note shows.
        if (done > blockSize * 8)
            largest = std::max (largest, SignalAnalysis::peak ({hostBlock.getReadPointer (0), blockSize}));
    }

    return largest;
}

/** A fresh instance (48 kHz unless told otherwise), parameters written as a host's automation does. */
class VoiceSoundFixture
{
public:
    explicit VoiceSoundFixture (host::RenderSettings settings = {})
        : fixture (settings)
    {
    }

    bool isReady() const { return fixture.isReady(); }

    /** Sets a parameter by its ID to a value given in its own units (or a choice's text). */
    void set (const juce::String& parameterId, const juce::String& value)
    {
        auto* parameter = host::ParameterIds::find (fixture.plugin(), parameterId);
        ASSERT_NE (parameter, nullptr) << parameterId;
        parameter->setValueNotifyingHost (parameter->getValueForText (value));
    }

    juce::AudioBuffer<float> play (const std::vector<RenderFixture::Note>& notes, double seconds)
    {
        return fixture.renderNotes (notes, seconds);
    }

    juce::AudioBuffer<float> playEvents (juce::MidiMessageSequence events, double seconds)
    {
        events.sort();
        return fixture.offlineRenderer().render (events, seconds);
    }

    RenderFixture fixture;
};

SignalSpan spanOf (const juce::AudioBuffer<float>& audio, int channel, double fromSeconds, double toSeconds,
                   double sampleRate = defaultSampleRate)
{
    const auto first = juce::jlimit (0, audio.getNumSamples(), juce::roundToInt (fromSeconds * sampleRate));
    const auto last = juce::jlimit (first, audio.getNumSamples(), juce::roundToInt (toSeconds * sampleRate));
    return {audio.getReadPointer (channel, first), last - first};
}

SignalSpan wholeChannel (const juce::AudioBuffer<float>& audio, int channel)
{
    return {audio.getReadPointer (channel), audio.getNumSamples()};
}

struct CycleFrequency
{
    double hertz;
    double midpointSeconds;
};

/** The frequency of the cycle of a tone that contains the given time, from successive upward crossings,
    with the time of the cycle's middle, where a smoothly moving frequency takes that value. */
CycleFrequency cycleAround (const juce::AudioBuffer<float>& audio, double seconds)
{
    const auto crossings = SignalAnalysis::upwardZeroCrossings (wholeChannel (audio, leftChannel));
    const auto position = seconds * defaultSampleRate;

    for (size_t i = 1; i < crossings.size(); ++i)
        if (crossings[i] >= position)
            return {defaultSampleRate / (crossings[i] - crossings[i - 1]),
                    0.5 * (crossings[i] + crossings[i - 1]) / defaultSampleRate};

    return {};
}

//==============================================================================
TEST (VoiceSound, DefaultPatchNote69IsA440HertzSawtoothAtAQuarterPerChannel)
{
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    const auto audio = voice.play ({{69, fullVelocity, 0.0, 1.0}}, 1.0);
    const auto left = spanOf (audio, leftChannel, 0.1, 0.9);
    const auto right = spanOf (audio, rightChannel, 0.1, 0.9);

    EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (left, defaultSampleRate), 440.0, 0.1);

    // Oscillator 1 at level 0.5 and pan 0.5 gives a sawtooth of amplitude 0.25 in each channel, the same
    // in both. A sawtooth's harmonic k has the amplitude 2a / (pi k); the half-band filters pass these
    // low harmonics within a small fraction of a per cent, and its RMS a / sqrt (3) loses only the little
    // energy above 24 kHz.
    constexpr double sawAmplitude = 0.25;

    for (int harmonic = 1; harmonic <= 3; ++harmonic)
        EXPECT_NEAR (SignalAnalysis::toneAmplitude (left, defaultSampleRate, 440.0 * harmonic),
                     2.0 * sawAmplitude / (pi * harmonic), 0.005 * sawAmplitude)
            << "harmonic " << harmonic;

    EXPECT_NEAR (SignalAnalysis::rms (left), sawAmplitude / std::sqrt (3.0), 0.01 * sawAmplitude);

    // The naive sawtooth jumps once per cycle, and the steep, non-linear-phase half-band filters overshoot
    // at that jump well beyond the 9 % of an ideal band limit: the peak is the down-sampler's, not 0.25.
    const auto expectedPeak = downSampledSawtoothPeak (440.0, (float) sawAmplitude, 0.9);
    EXPECT_NEAR (SignalAnalysis::peak (left), expectedPeak, 0.02 * expectedPeak);

    for (int i = 0; i < left.count; ++i)
        ASSERT_EQ (left.samples[i], right.samples[i]) << "sample " << i;
}

class VoiceSoundHostRate : public testing::TestWithParam<double>
{
};

TEST_P (VoiceSoundHostRate, PitchAndLevelDoNotDependOnTheHostRate)
{
    host::RenderSettings settings;
    settings.sampleRate = GetParam();
    VoiceSoundFixture voice (settings);
    ASSERT_TRUE (voice.isReady());
    const auto audio = voice.play ({{69, fullVelocity, 0.0, 1.0}}, 1.0);
    const auto left = spanOf (audio, leftChannel, 0.1, 0.9, settings.sampleRate);

    EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (left, settings.sampleRate), 440.0, 0.1);
    EXPECT_NEAR (SignalAnalysis::toneAmplitude (left, settings.sampleRate, 440.0), 0.5 / pi, 0.005 * 0.25);
}

INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundHostRate, testing::Values (44100.0, 96000.0),
                          [] (const auto& info) { return "Rate" + std::to_string ((int) info.param); });

//==============================================================================
struct PitchCase
{
    const char* name;
    const char* transpose;
    int wheelPosition; // -1: the wheel stays centred
    double expectedRatio;
};

void PrintTo (const PitchCase& c, std::ostream* os)
{
    *os << c.name;
}

double wheelRatio (int position, float bendRange)
{
    // As the voice computes it: the offset narrowed to float, times the range, through the fast 2^x.
    const auto offset = (float) ((double) position / 8192.0 - 1.0);
    const auto semitones = offset >= 0.0f ? offset * bendRange : -offset * -bendRange;
    return fastExp2 ((double) semitones / 12.0);
}

class VoiceSoundPitch : public testing::TestWithParam<PitchCase>
{
};

TEST_P (VoiceSoundPitch, FollowsTransposeAndWheelThroughTheFastExponential)
{
    const auto& pitch = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    voice.set ("2", pitch.transpose); // "oscillator 1 | transpose"

    juce::MidiMessageSequence events;
    constexpr double noteStart = 0.01;

    if (pitch.wheelPosition >= 0)
        events.addEvent (juce::MidiMessage::pitchWheel (1, pitch.wheelPosition), 0.0);

    events.addEvent (juce::MidiMessage::noteOn (1, 69, fullVelocity), noteStart);
    const auto audio = voice.playEvents (events, 1.0);

    EXPECT_NEAR (
        SignalAnalysis::zeroCrossingFrequency (spanOf (audio, leftChannel, 0.1, 0.95), defaultSampleRate),
        440.0 * pitch.expectedRatio, 0.1);
}

INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundPitch,
                          testing::Values (PitchCase{"OctaveUp", "12", -1, 2.0},
                                           PitchCase{"OctaveDown", "-12", -1, 0.5},
                                           PitchCase{"SemitoneUp", "1", -1, 1.043852},
                                           PitchCase{"WheelTop", "0", 16383, wheelRatio (16383, 2.0f)},
                                           PitchCase{"WheelBottom", "0", 0, wheelRatio (0, 2.0f)}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (VoiceSound, SemitoneRatioIsTheFastExponentialsNotTheTrueOne)
{
    // The figure the semitone case above uses, tied to the engine's own approximation.
    EXPECT_NEAR (fastExp2 (1.0 / 12.0), 1.043852, 1.0e-6);
}

//==============================================================================
/** Oscillator 1 as a sine, so that one tone's amplitude can be followed sample by sample. */
void useSine (VoiceSoundFixture& voice)
{
    voice.set ("1", "Sine"); // "oscillator 1 | waveform type"
}

constexpr double sineAmplitude = 0.25; // level 0.5 times pan 0.5

struct EnvelopeCase
{
    const char* name;
    const char* attackShape;
    double attackExponent; // 2^(shape / 20), exact at multiples of 20
};

void PrintTo (const EnvelopeCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceSoundEnvelope : public testing::TestWithParam<EnvelopeCase>
{
};

TEST_P (VoiceSoundEnvelope, AttackAndReleaseFollowTheirCurvesAndTimes)
{
    const auto& envelope = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    useSine (voice);

    constexpr double attack = 0.1, release = 0.2, noteOff = 0.5;
    voice.set ("206", "100");                // "envelope 1 | attack", ms
    voice.set ("210", "200");                // "envelope 1 | release", ms
    voice.set ("213", envelope.attackShape); // "envelope 1 | attack shape"
    const auto audio = voice.play ({{69, fullVelocity, 0.0, noteOff}}, 0.8);
    const auto level =
        SignalAnalysis::amplitudeEnvelope (wholeChannel (audio, leftChannel), defaultSampleRate, 440.0);
    const auto at = [&] (double seconds)
    { return level[(size_t) juce::roundToInt (seconds * defaultSampleRate)]; };

    EXPECT_NEAR (at (0.3), sineAmplitude, 0.002);

    // Attack: the level is (t / attack)^exponent. The tolerance covers the down-sampler's delay of a few
    // samples and the one-period average of the amplitude measure.
    for (const auto fraction : {0.25, 0.5, 0.75})
        EXPECT_NEAR (at (fraction * attack) / sineAmplitude, std::pow (fraction, envelope.attackExponent),
                     0.02)
            << "attack at " << fraction;

    // Release from full level with the default release shape 33.33, whose exponent is 3.2022459: the
    // level is (1 - t / release)^exponent until it falls to 0.005, where the voice ends.
    constexpr double releaseExponent = 3.2022459;

    for (const auto fraction : {0.1, 0.25, 0.5})
        EXPECT_NEAR (at (noteOff + fraction * release) / sineAmplitude,
                     std::pow (1.0 - fraction, releaseExponent), 0.02)
            << "release at " << fraction;

    const auto voiceEnd = noteOff + release * (1.0 - std::pow (0.005, 1.0 / releaseExponent));
    const auto tail = spanOf (audio, leftChannel, voiceEnd + 0.002, 0.8);
    EXPECT_LT (SignalAnalysis::peak (tail), 1.0e-4) << "silent after the release has ended";
    EXPECT_GT (SignalAnalysis::peak (spanOf (audio, leftChannel, voiceEnd - 0.006, voiceEnd - 0.002)), 0.0005)
        << "still sounding just before";
}

INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundEnvelope,
                          testing::Values (EnvelopeCase{"Linear", "0", 1.0}, EnvelopeCase{"Slow", "20", 2.0},
                                           EnvelopeCase{"Fast", "-20", 0.5}),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
struct StealCase
{
    const char* name;
    std::vector<int> notes;  // started oldest first, all held
    int releasedIndex;       // one note released early (long release), or -1
    int expectedStolenIndex; // the voice the ninth note takes
};

void PrintTo (const StealCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceSoundStealing : public testing::TestWithParam<StealCase>
{
};

TEST_P (VoiceSoundStealing, NinthNoteTakesTheVoiceTheStealingRuleNames)
{
    const auto& steal = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    useSine (voice);
    voice.set ("210", "1000"); // a release long enough for a released note to still sound

    constexpr double spacing = 0.02, releaseAt = 0.2, ninthAt = 0.3, end = 0.8;
    constexpr int ninthNote = 74;
    std::vector<RenderFixture::Note> notes;

    for (size_t i = 0; i < steal.notes.size(); ++i)
    {
        const auto start = spacing * (double) i;
        const auto length = (int) i == steal.releasedIndex ? releaseAt - start : end;
        notes.push_back ({steal.notes[i], fullVelocity, start, length});
    }

    notes.push_back ({ninthNote, fullVelocity, ninthAt, end});
    const auto audio = voice.play (notes, end);
    const auto window = spanOf (audio, leftChannel, ninthAt + 0.05, end);
    const auto amplitudeOf = [&] (int note)
    { return SignalAnalysis::toneAmplitude (window, defaultSampleRate, noteFrequency (note)); };

    EXPECT_NEAR (amplitudeOf (ninthNote), sineAmplitude, 0.01);

    for (size_t i = 0; i < steal.notes.size(); ++i)
    {
        if ((int) i == steal.expectedStolenIndex)
            EXPECT_LT (amplitudeOf (steal.notes[i]), 0.002) << "note " << steal.notes[i] << " was stolen";
        else if ((int) i == steal.releasedIndex)
            EXPECT_GT (amplitudeOf (steal.notes[i]), 0.01)
                << "released note " << steal.notes[i] << " rings on";
        else
            EXPECT_NEAR (amplitudeOf (steal.notes[i]), sineAmplitude, 0.01) << "note " << steal.notes[i];
    }
}

// Among held notes the lowest and the highest are kept and the oldest of the rest is taken; a released
// note goes before any held one.
INSTANTIATE_TEST_SUITE_P (
    VoiceSound, VoiceSoundStealing,
    testing::Values (StealCase{"OldestInTheMiddle", {62, 50, 71, 53, 56, 59, 65, 68}, -1, 0},
                     StealCase{"OldestIsLowestSoTheNextOldest", {50, 53, 56, 59, 62, 65, 68, 71}, -1, 1},
                     StealCase{"OldestIsHighestSoTheNextOldest", {71, 53, 56, 59, 62, 65, 68, 50}, -1, 1},
                     StealCase{"ReleasedBeforeHeld", {50, 53, 56, 59, 62, 65, 68, 71}, 5, 5}),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
class VoiceSoundMonophonic : public testing::TestWithParam<bool>
{
};

TEST_P (VoiceSoundMonophonic, NewKeyAndReturnToTheHeldKeyRestartTheEnvelopeOnlyWithoutLegato)
{
    const auto legato = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    useSine (voice);
    voice.set ("199", "1");                // "voicing | monophonic"
    voice.set ("201", legato ? "1" : "0"); // "voicing | legato"
    voice.set ("206", "100");              // "envelope 1 | attack", ms

    constexpr int heldNote = 57, newNote = 69;
    constexpr double newAt = 0.4, newOff = 0.7, attack = 0.1, into = 0.025;
    const auto audio = voice.play (
        {{heldNote, fullVelocity, 0.0, 1.0}, {newNote, fullVelocity, newAt, newOff - newAt}}, 1.0);
    const auto levelOf = [&] (int note, double seconds)
    {
        return SignalAnalysis::toneAmplitude (spanOf (audio, leftChannel, seconds - 0.005, seconds + 0.005),
                                              defaultSampleRate, noteFrequency (note));
    };

    // One voice: the new key takes it over, and releasing it brings the held key back.
    EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (spanOf (audio, leftChannel, newAt + 0.15, newOff),
                                                        defaultSampleRate),
                 noteFrequency (newNote), 0.1);
    EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (spanOf (audio, leftChannel, newOff + 0.15, 1.0),
                                                        defaultSampleRate),
                 noteFrequency (heldNote), 0.1);

    // 25 ms into a restarted 100 ms linear attack the level is a quarter of full; without a restart it is
    // full. The window is centred there, so on a straight rise it measures the level at its centre.
    const auto expected = legato ? sineAmplitude : sineAmplitude * into / attack;
    EXPECT_NEAR (levelOf (newNote, newAt + into), expected, 0.01) << "the new key";
    EXPECT_NEAR (levelOf (heldNote, newOff + into), expected, 0.01) << "back to the held key";
}

INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundMonophonic, testing::Values (false, true),
                          [] (const auto& info)
                          { return std::string (info.param ? "Legato" : "Retrigger"); });

//==============================================================================
struct GlideCase
{
    const char* mode;
    bool monophonic;
    std::vector<RenderFixture::Note> notes;
    int glidingNote;      // index of the note that glides from the one before it
    int firstNoteNoGlide; // index of a note that must start at its own pitch
    int laterNoteNoGlide; // another, or -1
};

void PrintTo (const GlideCase& c, std::ostream* os)
{
    *os << c.mode;
}

class VoiceSoundGlide : public testing::TestWithParam<GlideCase>
{
};

TEST_P (VoiceSoundGlide, GlidesExponentiallyInFrequencyOnlyWhereTheModeSays)
{
    const auto& glide = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    useSine (voice);
    voice.set ("197", glide.mode); // "glide | mode"
    voice.set ("198", "100");      // "glide | time", ms
    voice.set ("199", glide.monophonic ? "1" : "0");

    const auto audio = voice.play (glide.notes, 1.6);

    // The glided increment moves by 2 pi / (time x rate) of the distance per sample: an exponential
    // approach with time constant time / (2 pi), about 15.9 ms for 100 ms.
    const auto& to = glide.notes[(size_t) glide.glidingNote];
    const auto& from = glide.notes[(size_t) glide.glidingNote - 1];
    const auto timeConstant = 0.1 / (2.0 * pi);

    for (const auto after : {0.01, 0.02, 0.04, 0.15})
    {
        const auto cycle = cycleAround (audio, to.startSeconds + after);
        const auto elapsed = cycle.midpointSeconds - to.startSeconds;
        const auto distance = noteFrequency (from.noteNumber) - noteFrequency (to.noteNumber);
        const auto expected = noteFrequency (to.noteNumber) + distance * std::exp (-elapsed / timeConstant);
        EXPECT_NEAR (cycle.hertz, expected, 0.005 * expected) << elapsed << " s in";
    }

    for (const auto index : {glide.firstNoteNoGlide, glide.laterNoteNoGlide})
    {
        if (index < 0)
            continue;

        const auto& note = glide.notes[(size_t) index];
        EXPECT_NEAR (cycleAround (audio, note.startSeconds + 0.006).hertz, noteFrequency (note.noteNumber),
                     0.5)
            << "note " << note.noteNumber << " starts at its own pitch";
    }
}

// "Always": every note of a voice after its first glides from the voice's previous note, even with the
// keys released in between. "Legato": only a note that finds another key held glides.
INSTANTIATE_TEST_SUITE_P (
    VoiceSound, VoiceSoundGlide,
    testing::Values (
        GlideCase{"Always", false, {{57, fullVelocity, 0.0, 0.3}, {69, fullVelocity, 0.5, 0.5}}, 1, 0, -1},
        GlideCase{"Legato",
                  true,
                  {{57, fullVelocity, 0.0, 0.6}, {69, fullVelocity, 0.3, 0.6}, {64, fullVelocity, 1.2, 0.3}},
                  1,
                  0,
                  2}),
    [] (const auto& info) { return std::string (info.param.mode); });

//==============================================================================
struct LfoCase
{
    const char* name;
    const char* synchronize;
    const char* frequency;
    double expectedHertz;
};

void PrintTo (const LfoCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceSoundLfo : public testing::TestWithParam<LfoCase>
{
};

TEST_P (VoiceSoundLfo, ModulatesOscillatorLevelAtItsRate)
{
    const auto& lfo = GetParam();
    VoiceSoundFixture voice; // the renderer's play head reports 120 BPM
    ASSERT_TRUE (voice.isReady());
    useSine (voice);
    voice.set ("324", "1");             // "lfo 1 | power"
    voice.set ("327", lfo.frequency);   // "lfo 1 | frequency"
    voice.set ("328", "1");             // "lfo 1 | level"
    voice.set ("332", lfo.synchronize); // "lfo 1 | synchronize"
    voice.set ("28", "LFO 1");          // oscillator 1's first slot on its level (destination 7)
    voice.set ("29", "50");             // its amount: the level swings 0.5 +- 0.5

    constexpr double seconds = 4.5;
    const auto audio = voice.play ({{69, fullVelocity, 0.0, seconds}}, seconds);
    auto level = SignalAnalysis::amplitudeEnvelope (spanOf (audio, leftChannel, 0.25, seconds - 0.25),
                                                    defaultSampleRate, 440.0);
    const auto [lowest, highest] = std::minmax_element (level.begin(), level.end());
    EXPECT_NEAR (*highest, 2.0 * sineAmplitude, 0.01);
    EXPECT_LT (*lowest, 0.01);

    const auto middle = 0.5 * (*highest + *lowest);
    std::vector<float> swing;

    for (const auto value : level)
        swing.push_back ((float) (value - middle));

    // The LFO's phase is a float: near 2 pi its step of about 1.3e-4 rad is rounded to a whole number of
    // ulps (4.8e-7), the same way at every step, which shifts the rate by up to about 0.2 %.
    const auto expected = lfo.expectedHertz;
    EXPECT_NEAR (
        SignalAnalysis::zeroCrossingFrequency ({swing.data(), (int) swing.size()}, defaultSampleRate),
        expected, 0.004 * expected);
}

// Synchronised, the frequency value selects a note length: 53 is a quarter note (2 Hz at 120 BPM) and
// 63 an eighth (4 Hz), each well inside its band of values.
INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundLfo,
                          testing::Values (LfoCase{"SyncedQuarter", "1", "53", 2.0},
                                           LfoCase{"SyncedEighth", "1", "63", 4.0},
                                           LfoCase{"FreeThreeHertz", "0", "3", 3.0}),
                          [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
struct FilterCase
{
    const char* name;
    int note;
    float cutoff;
};

void PrintTo (const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

/** The cut-off the voice reaches for a cut-off parameter: it holds it as a note number through the fast
    logarithm and turns it back through the fast exponential, which is exact only at octaves of 440 Hz. */
double effectiveCutoff (float cutoff)
{
    constexpr float reciprocalOf440 = 1.0f / 440.0f;
    const auto note = 12.0f * fastLog2 (cutoff * reciprocalOf440) + 69.0f;
    return (float) (440.0 * fastExp2 ((double) (note - 69.0f) / 12.0));
}

/** A second-order Butterworth low-pass through the bilinear transform, prewarped at its cut-off. */
double butterworthLowPassDecibels (double frequency, double cutoff, double sampleRate)
{
    const auto ratio = std::tan (pi * frequency / sampleRate) / std::tan (pi * cutoff / sampleRate);
    return -10.0 * std::log10 (1.0 + std::pow (ratio, 4.0));
}

class VoiceSoundFilter : public testing::TestWithParam<FilterCase>
{
};

TEST_P (VoiceSoundFilter, LowPass12IsButterworthAtResonanceZero)
{
    const auto& filter = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    useSine (voice);
    voice.set ("158", "0"); // "filter | key follow" off, so the cut-off is the parameter's
    voice.set ("159", juce::String (filter.cutoff, 2));

    const std::vector<RenderFixture::Note> note{{filter.note, fullVelocity, 0.0, 0.9}};
    const auto frequency = noteFrequency (filter.note);
    const auto levelOf = [&] (const juce::AudioBuffer<float>& audio)
    {
        return SignalAnalysis::toneAmplitude (spanOf (audio, leftChannel, 0.2, 0.8), defaultSampleRate,
                                              frequency);
    };

    const auto open = levelOf (voice.play (note, 1.0));
    voice.set ("150", "1"); // "filter | power"; type "LP 12dB" and resonance 0 are the defaults
    const auto filtered = levelOf (voice.play (note, 1.0));

    const auto expected = butterworthLowPassDecibels (frequency, effectiveCutoff (filter.cutoff), renderRate);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (filtered / open), expected, 0.05);
}

// At its cut-off the filter is 3.01 dB down; an octave either side it follows the 12 dB slope.
INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundFilter,
                          testing::Values (FilterCase{"AtCutoff", 69, 440.0f},
                                           FilterCase{"OctaveBelowCutoff", 69, 880.0f},
                                           FilterCase{"OctaveAboveCutoff", 81, 440.0f},
                                           FilterCase{"BetweenOctaves", 69, 1000.0f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (VoiceSound, LowPass12AtItsCutoffIsThreeDecibelsDown)
{
    EXPECT_NEAR (butterworthLowPassDecibels (440.0, effectiveCutoff (440.0f), renderRate), -3.0103, 0.001);
}

//==============================================================================
struct NoiseCase
{
    const char* name;
    const char* level;
    const char* voices;
    const char* width;
    double gain;        // level x pan 0.5
    double leftGainSum; // the sum over unison voices of their squared left gains
    double correlation;
};

void PrintTo (const NoiseCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceSoundNoise : public testing::TestWithParam<NoiseCase>
{
};

TEST_P (VoiceSoundNoise, WhiteNoiseLevelAndStereoWidth)
{
    const auto& noise = GetParam();
    VoiceSoundFixture voice;
    ASSERT_TRUE (voice.isReady());
    voice.set ("0", "0");   // oscillator 1 off
    voice.set ("126", "1"); // oscillator 4 on, white noise
    voice.set ("133", noise.level);
    voice.set ("130", noise.voices);
    voice.set ("131", noise.width);

    const auto audio = voice.play ({{60, fullVelocity, 0.0, 1.2}}, 1.2);
    const auto left = spanOf (audio, leftChannel, 0.1, 1.1);
    const auto right = spanOf (audio, rightChannel, 0.1, 1.1);

    // White noise uniform in [-1, 1) has the RMS 1 / sqrt (3). The wrapper's half-band filters are
    // power-complementary, so down-sampling keeps exactly half of a white signal's power. The 3 %
    // covers the statistics of one second of noise.
    const auto expectedRms = std::sqrt (noise.leftGainSum / 6.0) * noise.gain;
    EXPECT_NEAR (SignalAnalysis::rms (left), expectedRms, 0.03 * expectedRms);
    EXPECT_NEAR (SignalAnalysis::rms (right), expectedRms, 0.03 * expectedRms);
    EXPECT_NEAR (SignalAnalysis::correlation (left, right), noise.correlation, 0.03);
}

// Two unison voices at width w have the left gains 1 and 1 - w and the right gains 1 - w and 1, so the
// channels correlate by 2 (1 - w) / (1 + (1 - w)^2).
INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundNoise,
                          testing::Values (NoiseCase{"MonoHalfLevel", "0.5", "1", "0", 0.25, 1.0, 1.0},
                                           NoiseCase{"MonoFullLevel", "1", "1", "0", 0.5, 1.0, 1.0},
                                           NoiseCase{"TwoVoicesNarrow", "0.5", "2", "0", 0.25, 2.0, 1.0},
                                           NoiseCase{"TwoVoicesHalfWide", "0.5", "2", "0.5", 0.25, 1.25, 0.8},
                                           NoiseCase{"TwoVoicesWide", "0.5", "2", "1", 0.25, 1.0, 0.0}),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace ostrel::test
