// With assertion logging on, every framework assertion that fails writes a line through the current
// logger: on the audio thread that is an allocation and a blocking write, and in a host it floods the
// console. The processor's block path (bypassed or not, at every block size from 0 to the prepared
// maximum, mono or stereo) and its state save and restore must write none.

#include "processor/OstrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <mutex>

namespace ostrel::test
{
namespace
{

// Collects every line written through the framework's logger while it lives.
class CollectingLogger : public juce::Logger
{
public:
    CollectingLogger()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    ~CollectingLogger() override { juce::Logger::setCurrentLogger (previous); }

    void logMessage (const juce::String& message) override
    {
        const std::lock_guard<std::mutex> guard (mutex);
        lines.add (message);
    }

    juce::StringArray getLines()
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return lines;
    }

private:
    juce::Logger* previous;
    std::mutex mutex;
    juce::StringArray lines;
};

constexpr double hostRate = 48000.0;
constexpr int maximumBlockSize = 512;

class NothingLogsTest : public ::testing::TestWithParam<int>
{
protected:
    NothingLogsTest()
    {
        // The processor as a host sets it up, before the logger is installed: this test is about
        // what runs afterwards.
        const int numChannels = GetParam();
        const auto layout =
            numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        processor.setBusesLayout ({{}, {layout}});
        processor.prepareToPlay (hostRate, maximumBlockSize);
    }

    void runBlock (int numSamples, bool bypassed, bool withNote)
    {
        juce::AudioBuffer<float> buffer (GetParam(), maximumBlockSize);
        juce::MidiBuffer midi;
        if (withNote)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
        if (bypassed)
            processor.processBlockBypassed (view, midi);
        else
            processor.processBlock (view, midi);
    }

    OstrelAudioProcessor processor;
};

TEST_P (NothingLogsTest, BlocksOfEverySizeBypassedOrNot)
{
    const int sizes[] = {0, 1, 2, 3, 31, 32, 33, maximumBlockSize - 1, maximumBlockSize};

    CollectingLogger logger;
    for (bool bypassed : {false, true, false, true, true, false})
    {
        bool first = true;
        for (int size : sizes)
        {
            runBlock (size, bypassed, first);
            first = false;
        }
    }
    EXPECT_TRUE (logger.getLines().isEmpty()) << logger.getLines().joinIntoString ("\n");
}

TEST_P (NothingLogsTest, StateSaveAndRestore)
{
    CollectingLogger logger;
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (logger.getLines().isEmpty())
        << logger.getLines().size() << " lines, the first " << logger.getLines()[0];
}

INSTANTIATE_TEST_SUITE_P (Processor, NothingLogsTest, ::testing::Values (1, 2),
                          [] (const auto& info) { return info.param == 1 ? "Mono" : "Stereo"; });

} // namespace
} // namespace ostrel::test
