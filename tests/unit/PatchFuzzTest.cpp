// Random patches through the processor, played the way a musician plays: three notes over the whole
// key range, with the mod wheel, channel pressure and the pitch wheel sweeping under them, at several
// host rates and block sizes. Every parameter is drawn, and drawn where faults hide: a good share of
// values sit exactly at either end of their range or a hair inside it (a near-zero time, a shape at
// its limit, a modulation amount at plus or minus 100), the rest anywhere; every choice is drawn over
// all its entries. Halfway through, a tenth of the parameters are drawn again, so voices meet new
// values mid-note. The output of every block must stay finite and bounded.
//
// Each case is seeded, so a failing patch can be rendered again: the message names the case, the
// patch and every parameter that differs from its default, in the parameter's own terms.

#include "engine/DiagnosticTrace.h"
#include "processor/OstrelAudioProcessor.h"
#include "support/ProcessorSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{

struct FuzzCase
{
    double sampleRate;
    int blockSize;
    int numPatches;
    double secondsPerPatch;
};

void PrintTo (const FuzzCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, blocks of " << c.blockSize;
}

// A sane patch stays far below this: one voice sums at most three tone oscillators of 64 unison voices
// and the noise, the filter's resonance and the output's +12 dB multiply that, and three voices
// overlap. What the bound catches is a runaway, which passes it within milliseconds.
constexpr float runawayBound = 1000.0f;
constexpr float audibleLevel = 1.0e-3f;

// Under the sanitizers, which slow the render several times over and look for other faults, a
// quarter of the patches.
#if defined(__SANITIZE_ADDRESS__)
constexpr int patchDivisor = 4;
#else
constexpr int patchDivisor = 1;
#endif

constexpr int numNotes = 3;
constexpr int modWheel = 1;
// Host samples between two steps of a sweep.
constexpr int sweepStep = 64;

// The path a note must take to be heard, which two patches in three open, as a fully random patch
// often closes it: oscillator 1 and envelope 1 on at full level, envelope 1 without delay, and the
// output not at its bottom, where it is silent.
constexpr int oscillator1Power = 0;
constexpr int oscillator1Level = 13;
constexpr int envelope1Power = 204;
constexpr int envelope1Delay = 205;
constexpr int envelope1Level = 212;
constexpr int outputLevel = 183;
// The numbers of the controllers that feed the sources Controller 1 to 3.
constexpr int controllerNumbers[] = {188, 190, 192};

class FixedTempo : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }

    double bpm = 120.0;
};

// A normalised value drawn where faults hide: a third exactly at an end, a third a hair inside an end
// (as close as 1e-7 of the range), a third anywhere.
float drawNormalised (juce::Random& random)
{
    const int kind = random.nextInt (3);
    const bool top = random.nextBool();
    if (kind == 0)
        return top ? 1.0f : 0.0f;
    if (kind == 1)
    {
        const auto hair = (float) std::pow (10.0, -1.0 - 6.0 * random.nextDouble());
        return top ? 1.0f - hair : hair;
    }
    return random.nextFloat();
}

// A triangle sweep over 0..top, starting at a random point and direction.
struct Sweep
{
    Sweep (juce::Random& random, int topValue)
        : top (topValue)
        , value (random.nextInt (topValue + 1))
        , step (juce::jmax (1, topValue / (8 + random.nextInt (56))) * (random.nextBool() ? 1 : -1))
    {
    }

    int next()
    {
        value += step;
        if (value > top || value < 0)
        {
            step = -step;
            value = juce::jlimit (0, top, value);
        }
        return value;
    }

    int top, value, step;
};

class PatchFuzz : public testing::TestWithParam<FuzzCase>
{
protected:
    // The trace of thousands of MIDI events would only bury a failure's message.
    PatchFuzz()
    {
        DiagnosticTrace::flush();
        previousTraceWriter = DiagnosticTrace::setWriter ([] (const char*) {});
    }

    ~PatchFuzz() override
    {
        DiagnosticTrace::flush();
        DiagnosticTrace::setWriter (std::move (previousTraceWriter));
    }

    void drawPatch (juce::Random& random, bool openAudiblePath)
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (drawNormalised (random));

        // The mod wheel feeds each controller source half of the time.
        for (int id : controllerNumbers)
            if (random.nextBool())
                setPlain (id, (float) modWheel);

        if (openAudiblePath)
        {
            setPlain (oscillator1Power, 1.0f);
            setPlain (oscillator1Level, 1.0f);
            setPlain (envelope1Power, 1.0f);
            setPlain (envelope1Delay, 0.0f);
            setPlain (envelope1Level, 1.0f);
            setPlain (outputLevel, 0.0f);
        }
    }

    void redrawSome (juce::Random& random)
    {
        for (auto* parameter : processor.getParameters())
            if (random.nextInt (10) == 0)
                parameter->setValueNotifyingHost (drawNormalised (random));
    }

    void setPlain (int id, float value)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[id]);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Every parameter that differs from its default, as "id=value" in the parameter's own terms.
    juce::String describePatch() const
    {
        juce::StringArray settings;
        for (auto* parameter : processor.getParameters())
            if (parameter->getValue() != parameter->getDefaultValue())
                settings.add (juce::String (parameter->getParameterIndex()) + "="
                              + juce::String (plainValue (parameter), 9));
        return settings.joinIntoString (" ");
    }

    // The patch's MIDI: three notes anywhere on the keyboard, and the sweeps on every step.
    juce::MidiBuffer makeMidi (juce::Random& random, int numSamples)
    {
        juce::MidiBuffer midi;
        for (int n = 0; n < numNotes; ++n)
        {
            const int note = random.nextInt (128);
            const int start = random.nextInt (numSamples / 2);
            const int end = start + random.nextInt (numSamples);
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (1 + random.nextInt (127))),
                           start);
            midi.addEvent (juce::MidiMessage::noteOff (1, note), end);
        }

        Sweep wheel (random, 127), pressure (random, 127), bend (random, 16383);
        for (int position = 0; position < numSamples; position += sweepStep)
        {
            midi.addEvent (juce::MidiMessage::controllerEvent (1, modWheel, wheel.next()), position);
            midi.addEvent (juce::MidiMessage::channelPressureChange (1, pressure.next()), position);
            midi.addEvent (juce::MidiMessage::pitchWheel (1, bend.next()), position);
        }
        return midi;
    }

    OstrelAudioProcessor processor;
    FixedTempo playHead;
    DiagnosticTrace::Writer previousTraceWriter;
};

TEST_P (PatchFuzz, RandomPatchesStayFiniteAndBounded)
{
    const auto& fuzz = GetParam();
    const int blockSize = fuzz.blockSize;
    const int numSamples = (int) (fuzz.secondsPerPatch * fuzz.sampleRate);
    const int numPatches = juce::jmax (1, fuzz.numPatches / patchDivisor);
    const auto seed = (juce::int64) fuzz.sampleRate * 10000 + blockSize;
    juce::Random random (seed);

    processor.setPlayHead (&playHead);
    juce::AudioBuffer<float> buffer (2, blockSize);
    int audiblePatches = 0;

    for (int patch = 0; patch < numPatches; ++patch)
    {
        // A fresh activation per patch, as a host gives after a change of settings; the tempo runs from
        // a standstill to far beyond any song's.
        playHead.bpm = random.nextInt (8) == 0 ? 0.0 : 20.0 + 400.0 * random.nextDouble();
        drawPatch (random, patch % 3 != 0);
        processor.prepareToPlay (fuzz.sampleRate, blockSize);
        const auto allMidi = makeMidi (random, numSamples);
        auto patchText = describePatch();

        float peak = 0.0f;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            if (start <= numSamples / 2 && numSamples / 2 < start + blockSize)
            {
                redrawSome (random);
                patchText += "\nthen from sample " + juce::String (start) + ": " + describePatch();
            }

            juce::MidiBuffer midi;
            midi.addEvents (allMidi, start, blockSize, -start);
            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            {
                const auto* samples = buffer.getReadPointer (channel);
                for (int i = 0; i < blockSize; ++i)
                {
                    ASSERT_TRUE (std::isfinite (samples[i]) && std::abs (samples[i]) < runawayBound)
                        << "seed " << seed << ", patch " << patch << ", tempo " << playHead.bpm << ": sample "
                        << start + i << " of channel " << channel << " is " << samples[i] << "\n"
                        << patchText;
                    peak = std::max (peak, std::abs (samples[i]));
                }
            }
        }

        if (peak > audibleLevel)
            ++audiblePatches;
    }

    // The patches must have made sound, or the bounds above proved nothing.
    EXPECT_GE (audiblePatches, numPatches / 3);
}

// Rates from low to high, block sizes from one sample through odd ones to a large host buffer; the
// one-sample blocks render fewer patches, as every block costs each of up to 128 voices its set-up.
INSTANTIATE_TEST_SUITE_P (Engine, PatchFuzz,
                          testing::Values (FuzzCase{48000.0, 512, 300, 0.4}, FuzzCase{44100.0, 17, 160, 0.4},
                                           FuzzCase{96000.0, 333, 120, 0.3}, FuzzCase{22050.0, 64, 200, 0.4},
                                           FuzzCase{48000.0, 1, 24, 0.2}, FuzzCase{192000.0, 4096, 40, 0.25}),
                          [] (const auto& info)
                          {
                              return "Rate" + std::to_string ((int) info.param.sampleRate) + "Block"
                                     + std::to_string (info.param.blockSize);
                          });

} // namespace
} // namespace ostrel::test
