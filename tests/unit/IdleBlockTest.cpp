// With no voice sounding and the down-sampler's tail gone, a block skips the oversampler and renders
// silence. The output must be the same, bit for bit, as the full path gives: the silence itself, the
// note that ends the idle stretch, and a parameter that moved while idle.

#include "engine/DiagnosticTrace.h"
#include "processor/OstrelAudioProcessor.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr double hostRate = 48000.0;

struct IdleCase
{
    int blockSize;
    int numChannels;
};

class IdleBlockTest : public ::testing::TestWithParam<IdleCase>
{
protected:
    void TearDown() override { DiagnosticTrace::flush(); }

    // A loud, resonant note, a long silence in the middle of which oscillator 1's level moves, and a
    // second note.
    static std::vector<float> render (bool allowIdle, int& idleBlocks)
    {
        const auto [blockSize, numChannels] = GetParam();
        OstrelAudioProcessor processor;
        processor.setBusesLayout (
            {{}, {numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo()}});
        *processor.outputParameters.level = 12.0f;
        *processor.filterParameters.power = true;
        *processor.filterParameters.resonance = 0.9f;
        *processor.envelope1Parameters.release = 30.0f;
        processor.allowIdleBlocks (allowIdle);
        processor.prepareToPlay (hostRate, blockSize);

        const int firstNote = 0, firstRelease = 4800, secondNote = 48000, end = 60000;
        std::vector<float> output;
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        idleBlocks = 0;
        for (int start = 0; start < end; start += blockSize)
        {
            juce::MidiBuffer midi;
            const auto inBlock = [&] (int position)
            { return position >= start && position < start + blockSize; };
            if (inBlock (firstNote))
                midi.addEvent (juce::MidiMessage::noteOn (1, 45, 1.0f), firstNote - start);
            if (inBlock (firstRelease))
                midi.addEvent (juce::MidiMessage::noteOff (1, 45), firstRelease - start);
            if (inBlock (secondNote))
                midi.addEvent (juce::MidiMessage::noteOn (1, 57, 0.7f), secondNote - start);
            if (start > 30000 && start < 40000)
                *processor.oscillator1Parameters.level = 0.2f + 0.5f * (float) (start % 1000) / 1000.0f;

            processor.processBlock (buffer, midi);
            if (processor.wasLastBlockIdle())
                ++idleBlocks;
            for (int c = 0; c < numChannels; ++c)
                output.insert (output.end(), buffer.getReadPointer (c),
                               buffer.getReadPointer (c) + blockSize);
        }
        return output;
    }
};

TEST_P (IdleBlockTest, IdleBlocksGiveTheFullPathsOutput)
{
    int idleBlocks = 0, noIdleBlocks = 0;
    const auto idle = render (true, idleBlocks);
    const auto full = render (false, noIdleBlocks);

    // The stretch between the first note's tail and the second note is mostly idle.
    EXPECT_GT (idleBlocks * GetParam().blockSize, 20000);
    EXPECT_EQ (noIdleBlocks, 0);

    ASSERT_EQ (idle.size(), full.size());
    for (size_t i = 0; i < idle.size(); ++i)
        ASSERT_EQ (bitsOf (idle[i]), bitsOf (full[i])) << "sample " << i;
    EXPECT_GT (*std::max_element (idle.begin(), idle.end()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P (Processor, IdleBlockTest,
                          ::testing::Values (IdleCase{512, 2}, IdleCase{37, 2}, IdleCase{256, 1}),
                          [] (const auto& info)
                          {
                              return "Block" + std::to_string (info.param.blockSize)
                                     + (info.param.numChannels == 1 ? "Mono" : "Stereo");
                          });

} // namespace
} // namespace ostrel::test
