#pragma once

// Finds the hosted plug-in's parameters by their IDs ("0".."401") the way a host finds them again in a
// saved project: through the VST3 parameter ID the wrapper derives from the ID text (the host kit's
// ParameterIds). Looked up once, before any rendering; the render loop never searches for a parameter.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::bench
{

class HostedParameters
{
public:
    explicit HostedParameters (juce::AudioPluginInstance& instance);

    /** The host-side parameter for a plug-in parameter ID, or null. */
    juce::AudioProcessorParameter* find (const juce::String& parameterId) const;

    /** Sets a parameter by ID to a normalised value as an automation write does; false when absent. */
    bool set (const juce::String& parameterId, float normalisedValue) const;

private:
    juce::HashMap<juce::String, juce::AudioProcessorParameter*> byHostId;
};

} // namespace ostrel::bench
