// Random patches through the real wrapper: every one of the catalogue's parameters takes a random value
// before each round of notes, at several host rates and block sizes, and the output must stay finite and
// bounded. Voices that still ring from the round before meet the new values mid-note.

#include "HostTestSupport.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel::test
{
namespace
{

struct FuzzCase
{
    double sampleRate;
    int blockSize;
    double secondsPerRound;
};

void PrintTo (const FuzzCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, blocks of " << c.blockSize;
}

constexpr int rounds = 10;
constexpr int notesPerRound = 3;
constexpr int lowestNote = 24;
constexpr int noteSpan = 84;
constexpr float audibleLevel = 1.0e-3f;

// Half the rounds switch on the path a note must take to be heard (envelope 1 on without delay,
// oscillator 1 on), which a fully random patch often closes: either switch off, or seconds of delay.
constexpr const char* audiblePath[] = {"204", "0"};
constexpr const char* envelope1Delay = "205";

// A sane patch stays far below this: one voice sums at most three tone oscillators of 64 unison voices
// at full level and the noise, the filter's resonance and the output's +12 dB multiply that, and a few
// voices overlap. Typical random patches peak in the tens. What the bound catches is a runaway: a value
// growing without limit from one sample to the next, which passes it within milliseconds.
constexpr float runawayBound = 1000.0f;

class VoiceSoundFuzz : public testing::TestWithParam<FuzzCase>
{
};

TEST_P (VoiceSoundFuzz, RandomPatchesStayFiniteAndBounded)
{
    const auto& fuzz = GetParam();
    host::RenderSettings settings;
    settings.sampleRate = fuzz.sampleRate;
    settings.blockSize = fuzz.blockSize;
    RenderFixture fixture (settings);
    ASSERT_TRUE (fixture.isReady());

    std::vector<juce::AudioProcessorParameter*> catalogue;

    for (int id = 0; id < catalogueSize; ++id)
    {
        catalogue.push_back (host::ParameterIds::find (fixture.plugin(), juce::String (id)));
        ASSERT_NE (catalogue.back(), nullptr) << id;
    }

    // A fixed seed per case, so a failing patch can be rendered again.
    const auto seed = (juce::int64) fuzz.sampleRate * 10000 + fuzz.blockSize;
    juce::Random random (seed);

    int audibleRounds = 0;

    for (int round = 0; round < rounds; ++round)
    {
        juce::StringArray patch;

        for (size_t id = 0; id < catalogue.size(); ++id)
        {
            const auto value = random.nextFloat();
            catalogue[id]->setValueNotifyingHost (value);
            patch.add (juce::String (id) + "=" + juce::String (value));
        }

        if (round % 2 == 1)
        {
            for (const auto* id : audiblePath)
                catalogue[(size_t) juce::String (id).getIntValue()]->setValueNotifyingHost (1.0f);

            catalogue[(size_t) juce::String (envelope1Delay).getIntValue()]->setValueNotifyingHost (0.0f);
            patch.add ("with 0, 204 on and 205 at 0");
        }

        std::vector<RenderFixture::Note> notes;

        for (int n = 0; n < notesPerRound; ++n)
            notes.push_back ({lowestNote + random.nextInt (noteSpan), 0.05f + 0.95f * random.nextFloat(),
                              fuzz.secondsPerRound * 0.5 * random.nextDouble(),
                              fuzz.secondsPerRound * 0.5 * random.nextDouble()});

        const auto audio = fixture.renderNotes (notes, fuzz.secondsPerRound);

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        {
            const SignalSpan output{audio.getReadPointer (channel), audio.getNumSamples()};
            ASSERT_TRUE (SignalAnalysis::allFinite (output))
                << "seed " << seed << ", round " << round << ", channel " << channel << "\n"
                << patch.joinIntoString (" ");
            ASSERT_LT (SignalAnalysis::peak (output), runawayBound)
                << "seed " << seed << ", round " << round << ", channel " << channel << "\n"
                << patch.joinIntoString (" ");
        }

        if (SignalAnalysis::peak ({audio.getReadPointer (0), audio.getNumSamples()}) > audibleLevel)
            ++audibleRounds;
    }

    // The patches must have made sound, or the bounds above proved nothing.
    EXPECT_GE (audibleRounds, rounds / 4);
}

// Block sizes from one sample through odd ones to a large host buffer; the one-sample blocks render
// less time, since every block costs each of up to 128 voices its set-up.
INSTANTIATE_TEST_SUITE_P (VoiceSound, VoiceSoundFuzz,
                          testing::Values (FuzzCase{48000.0, 512, 0.5}, FuzzCase{44100.0, 17, 0.5},
                                           FuzzCase{96000.0, 333, 0.5}, FuzzCase{48000.0, 1, 0.15},
                                           FuzzCase{44100.0, 8192, 0.5}, FuzzCase{96000.0, 8192, 0.5}),
                          [] (const auto& info)
                          {
                              return "Rate" + std::to_string ((int) info.param.sampleRate) + "Block"
                                     + std::to_string (info.param.blockSize);
                          });

} // namespace
} // namespace ostrel::test
