// A DAW session at its roughest: audio renders without pause on a thread of its own while the musician
// opens and closes the editor over and over, and automation moves every parameter at random, from the
// audio thread (as a host plays an automation lane) and from the message thread (as a control surface or
// the host's own parameter view does). Nothing may crash or hang, every sample stays finite, and the state
// saved at the end restores exactly into a fresh instance.

#include "EditorOnScreen.h"
#include "HostTestSupport.h"
#include "PluginDocument.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

namespace ostrel::test
{
namespace
{

constexpr int openings = 20;
constexpr int openMilliseconds = 150; // past the panels' first tick
constexpr int closedMilliseconds = 30;
constexpr int messageTurnMilliseconds = 10;
constexpr int writesPerBlock = 8;
constexpr int writesPerMessageTurn = 8;
constexpr int blocksPerChord = 24;
constexpr int chordSize = 4;
constexpr int lowestNote = 36;
constexpr int noteRange = 48;
constexpr int progressMilliseconds = 2000;
constexpr int stopMilliseconds = 5000;
constexpr juce::int64 audioSeed = 0x5a1d;
constexpr juce::int64 messageSeed = 0x3e55;

// Every parameter a host can automate: the catalogue and the wrapper's bypass.
juce::Array<juce::AudioProcessorParameter*> automatableParameters (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> automatable;

    for (auto* parameter : instance.getParameters())
        if (parameter->isAutomatable())
            automatable.add (parameter);

    return automatable;
}

// The host's audio thread: blocks of random length (0 to the prepared size), chords changing now and
// then, and a few automation writes before each block, walking the parameters in a shuffled order so
// that every one of them moves again and again.
class AudioThread : public juce::Thread
{
public:
    AudioThread (RenderFixture& fixtureToDrive, juce::Array<juce::AudioProcessorParameter*> parametersToMove)
        : juce::Thread ("host audio")
        , fixture (fixtureToDrive)
        , parameters (std::move (parametersToMove))
    {
        for (int index = parameters.size() - 1; index > 0; --index)
            parameters.swap (index, random.nextInt (index + 1));
    }

    ~AudioThread() override { stopThread (stopMilliseconds); }

    void run() override
    {
        const auto maximumBlock = fixture.offlineRenderer().getSettings().blockSize;
        juce::AudioBuffer<float> block (fixture.plugin().getTotalNumOutputChannels(), maximumBlock);
        juce::MidiBuffer midi;

        for (int blockIndex = 0; !threadShouldExit(); ++blockIndex)
        {
            midi.clear();

            if (blockIndex % blocksPerChord == 0)
                changeChord (midi);

            for (int write = 0; write < writesPerBlock; ++write)
                parameters[nextParameter++ % parameters.size()]->setValue (random.nextFloat());

            block.setSize (block.getNumChannels(), random.nextInt (maximumBlock + 1), false, false, true);
            block.clear();
            fixture.offlineRenderer().processBlock (block, midi);
            countNonFinite (block);
            blocksRendered.fetch_add (1);
        }
    }

    int parametersWalked() const noexcept { return nextParameter; }

    std::atomic<int> blocksRendered{0};
    std::atomic<int> nonFiniteSamples{0};

private:
    void changeChord (juce::MidiBuffer& midi)
    {
        constexpr int channel = 1;

        for (auto note : chord)
            if (note >= 0)
                midi.addEvent (juce::MidiMessage::noteOff (channel, note), 0);

        for (auto& note : chord)
        {
            note = lowestNote + random.nextInt (noteRange);
            midi.addEvent (juce::MidiMessage::noteOn (channel, note, random.nextFloat()), 0);
        }
    }

    void countNonFinite (const juce::AudioBuffer<float>& block)
    {
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            for (int sample = 0; sample < block.getNumSamples(); ++sample)
                if (!std::isfinite (block.getSample (channel, sample)))
                    nonFiniteSamples.fetch_add (1);
    }

    RenderFixture& fixture;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    juce::Random random{audioSeed};
    std::array<int, chordSize> chord{-1, -1, -1, -1};
    int nextParameter = 0;
};

// Turns the message loop for a while, writing a few random parameters at every turn.
void runWhileAutomating (const juce::Array<juce::AudioProcessorParameter*>& parameters, juce::Random& random,
                         int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
    {
        for (int write = 0; write < writesPerMessageTurn; ++write)
            parameters[random.nextInt (parameters.size())]->setValue (random.nextFloat());

        host::MessageLoop::runFor (messageTurnMilliseconds);
    }
}

TEST (EditorStress, EditorOpenedAndClosedWhileAudioRunsAndEveryParameterIsAutomated)
{
    OSTREL_SKIP_WITHOUT_EDITOR_SCREEN();
    RenderFixture fixture;
    ASSERT_TRUE (fixture.isReady());

    const auto parameters = automatableParameters (fixture.plugin());
    ASSERT_GT (parameters.size(), catalogueSize);

    juce::Random random (messageSeed);
    AudioThread audio (fixture, parameters);
    audio.startThread();

    for (int opening = 0; opening < openings; ++opening)
    {
        {
            const EditorOnScreen editor (fixture.plugin(), 0);
            ASSERT_TRUE (editor.isOpen());
            runWhileAutomating (parameters, random, openMilliseconds);
        }

        runWhileAutomating (parameters, random, closedMilliseconds);
    }

    // The audio thread still moves, then stops when asked.
    const auto blocksSoFar = audio.blocksRendered.load();
    EXPECT_TRUE (host::MessageLoop::runUntil ([&] { return audio.blocksRendered.load() > blocksSoFar; },
                                              progressMilliseconds))
        << "the audio thread stopped rendering";
    EXPECT_TRUE (audio.stopThread (stopMilliseconds)) << "the audio thread hangs";

    EXPECT_GE (audio.parametersWalked(), parameters.size()) << "not every parameter was automated";
    EXPECT_EQ (audio.nonFiniteSamples.load(), 0) << "over " << audio.blocksRendered.load() << " blocks";

    // The state it ends in restores exactly: saved, restored into a fresh instance, saved again.
    host::MessageLoop::runFor (messageTurnMilliseconds);
    const auto saved = saveHostState (fixture.plugin());
    auto fresh = loadOstrel();
    ASSERT_NE (fresh, nullptr);
    restoreHostState (*fresh, saved);
    const auto savedAgain = saveHostState (*fresh);

    EXPECT_TRUE (saved == savedAgain) << "the restored instance saves a different state";

    const auto document = savedDocument (fixture.plugin());
    const auto restoredDocument = savedDocument (*fresh);
    ASSERT_NE (document, nullptr);
    ASSERT_NE (restoredDocument, nullptr);
    EXPECT_EQ (differingAttributes (*document, *restoredDocument).joinIntoString ("; "), "");
}

} // namespace
} // namespace ostrel::test
