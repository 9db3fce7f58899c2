/*
 * Loads the built bundle through the host kit's loader, reaches an instance's VST3 component
 * through JUCE's extensions visitor, and pairs a loaded instance with an offline renderer so tests
 * can turn note lists or the demo phrase into audio. The fixture's constructor loads and then
 * prepares. If either step fails, the renderer stays null and isReady is false. The render and
 * block methods must not be called then, since they dereference the renderer.
 */
#include "HostTestSupport.h"

#include "DemoPhrase.h"
#include "PluginLoader.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace ostrel::test
{

juce::File bundleUnderTest()
{
    // The build passes a path that may run through "..": let the file system resolve it.
    return juce::File::getCurrentWorkingDirectory().getChildFile (OSTREL_TEST_BUNDLE_PATH);
}

std::unique_ptr<juce::AudioPluginInstance> loadOstrel (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = host::PluginLoader::load (bundleUnderTest(), sampleRate, blockSize, error);
    // A non-fatal check: the test goes on and gets null, so callers must test the result
    // themselves.
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
{
    struct ComponentFinder final : juce::ExtensionsVisitor
    {
        // Called only when the instance is a VST3 one; for any other format the component stays
        // null.
        void visitVST3Client (const VST3Client& client) override
        {
            component = static_cast<Steinberg::Vst::IComponent*> (client.getIComponentPtr());
        }

        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentFinder finder;
    instance.getExtensions (finder);
    return finder.component;
}

RenderFixture::RenderFixture (host::RenderSettings settings)
    : instance (loadOstrel (settings.sampleRate, settings.blockSize))
{
    if (instance == nullptr)
        return;

    renderer = std::make_unique<host::OfflineRenderer> (*instance, settings);

    if (!renderer->prepare())
    {
        ADD_FAILURE() << "the plug-in refused " << settings.numOutputChannels << " output channels";
        // Dropping the renderer leaves isReady false, so tests stop at their own readiness check.
        renderer.reset();
    }
}

juce::AudioBuffer<float> RenderFixture::renderNotes (const std::vector<Note>& notes, double seconds)
{
    constexpr int channel = 1;
    juce::MidiMessageSequence events;

    for (const auto& note : notes)
    {
        events.addEvent (juce::MidiMessage::noteOn (channel, note.noteNumber, note.velocity),
                         note.startSeconds);
        events.addEvent (juce::MidiMessage::noteOff (channel, note.noteNumber),
                         note.startSeconds + note.lengthSeconds);
    }

    // Sorting interleaves each note's on and off with the others'. For example, notes at 0 s and
    // 0.5 s, each 1 s long, become on, on, off, off at 0, 0.5, 1 and 1.5 s. The pairing then links
    // each note-on to its note-off.
    events.sort();
    events.updateMatchedPairs();
    return renderer->render (events, seconds);
}

juce::AudioBuffer<float> RenderFixture::renderPhrase()
{
    const auto phrase = host::DemoPhrase::create();
    return renderer->render (phrase.events, phrase.lengthSeconds);
}

void RenderFixture::processOneBlock()
{
    juce::AudioBuffer<float> block (instance->getTotalNumOutputChannels(), renderer->getSettings().blockSize);
    block.clear();
    juce::MidiBuffer midi;
    renderer->processBlock (block, midi);
}

} // namespace ostrel::test
