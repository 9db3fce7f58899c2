#pragma once

// Shared by the host-level tests: where the built bundle is, loading it as a DAW would, the VST3 side of
// an instance, and a prepared instance that renders notes. The parameter-ID rule is the host kit's
// (ParameterIds).

#include "OfflineRenderer.h"
#include "ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Steinberg::Vst
{
class IComponent;
}

namespace ostrel::test
{

constexpr double defaultSampleRate = 48000.0;
constexpr int defaultBlockSize = 512;
constexpr int catalogueSize = 402;
constexpr int midiChannels = 16;
constexpr int midiControllersPerChannel = 130; // controllers 0-127, channel pressure, pitch wheel

juce::File bundleUnderTest();

/** A fresh, inactive instance of the built bundle; fails the current test when it cannot be loaded. */
std::unique_ptr<juce::AudioPluginInstance> loadOstrel (double sampleRate = defaultSampleRate,
                                                       int blockSize = defaultBlockSize);

/** The instance's VST3 component, as the hosting layer holds it. */
Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance);

/** Notes in, buffer out: a loaded and prepared instance that renders note lists or the demo phrase. */
class RenderFixture
{
public:
    struct Note
    {
        int noteNumber;
        float velocity;
        double startSeconds;
        double lengthSeconds;
    };

    explicit RenderFixture (host::RenderSettings settings = {});

    bool isReady() const noexcept { return renderer != nullptr; }
    juce::AudioPluginInstance& plugin() { return *instance; }
    host::OfflineRenderer& offlineRenderer() { return *renderer; }

    juce::AudioBuffer<float> renderNotes (const std::vector<Note>& notes, double seconds);
    juce::AudioBuffer<float> renderPhrase();

    /** One silent block, enough for parameter changes to reach the processor. */
    void processOneBlock();

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<host::OfflineRenderer> renderer;
};

} // namespace ostrel::test
