#pragma once

// Loads a .vst3 bundle through JUCE's VST3 hosting, the same way a DAW's scanner and loader do, so what
// we check is what a musician's host gets: the real wrapper, the real factory, the real controller.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

namespace ostrel::host
{

class PluginLoader
{
public:
    /** Describes the bundle's first plug-in class as a host's scan would, or gives an error text. */
    static std::optional<juce::PluginDescription> describe (const juce::File& bundle, juce::String& error);

    /** Creates an instance of the bundle's first plug-in class; null with an error text on failure. */
    static std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, double sampleRate,
                                                            int blockSize, juce::String& error);
};

} // namespace ostrel::host
