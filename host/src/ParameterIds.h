#pragma once

// A host finds a plug-in parameter again, in a saved project or an automation lane, by the VST3 parameter
// ID the wrapper derives from the parameter's ID text ("0".."401"). The tests, the renderer and the
// benchmark all need that rule, so it lives here once.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::host
{

class ParameterIds
{
public:
    /** The VST3 parameter ID a host sees for a plug-in parameter ID text. */
    static juce::uint32 vst3IdFor (const juce::String& parameterId);

    /** The host-side parameter with this VST3 ID, or null. */
    static juce::AudioProcessorParameter* findByVst3Id (juce::AudioPluginInstance& instance,
                                                        juce::uint32 vst3Id);

    /** The host-side parameter for a plug-in parameter ID text, or null. */
    static juce::AudioProcessorParameter* find (juce::AudioPluginInstance& instance,
                                                const juce::String& parameterId);
};

} // namespace ostrel::host
