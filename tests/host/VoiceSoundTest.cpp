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

/** A fresh instance at 48 kHz, with parameters written the way a host's automation writes them. */
class VoiceSoundFixture
{
public:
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

SignalSpan spanOf (const juce::AudioBuffer<float>& audio, int channel, double fromSeconds, double toSeconds)
{
    const auto first =
        juce::jlimit (0, audio.getNumSamples(), juce::roundToInt (fromSeconds * defaultSampleRate));
    const auto last =
        juce::jlimit (first, audio.getNumSamples(), juce::roundToInt (toSeconds * defaultSampleRate));
    return {audio.getReadPointer (channel, first), last - first};
}

SignalSpan wholeChannel (const juce::AudioBuffer<float>& audio, int channel)
{
    return {audio.getReadPointer (channel), audio.getNumSamples()};
}

/** The frequency of the cycle of a tone that spans the given time, from successive upward crossings. */
double frequencyAround (const juce::AudioBuffer<float>& audio, double seconds)
{
    const auto crossings = SignalAnalysis::upwardZeroCrossings (wholeChannel (audio, leftChannel));
    const auto position = seconds * defaultSampleRate;

    for (size_t i = 1; i < crossings.size(); ++i)
        if (crossings[i] >= position)
            return defaultSampleRate / (crossings[i] - crossings[i - 1]);

    return 0.0;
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

//==============================================================================
struct PitchCase
{
    const char* name;
    const char* transpose;
    int wheelPosition; // -1: the wheel stays centred
    double expectedRatio;
};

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

} // namespace
} // namespace ostrel::test
