/*
 * Turns a parameter's ID text into the number a VST3 host stores for it, and finds the host-side
 * parameter with that number. find chains the two, so a caller passes the plug-in's own ID text
 * and gets back the parameter a host would bind.
 */
#include "ParameterIds.h"

namespace ostrel::host
{

juce::uint32 ParameterIds::vst3IdFor (const juce::String& parameterId)
{
    // The wrapper hashes the ID text as juce::String::hashCode does and clears the top bit, which some
    // hosts reject.
    constexpr juce::uint32 multiplier = 31;
    constexpr juce::uint32 withoutTopBit = 0x7fffffffu;
    juce::uint32 hash = 0;

    for (auto character : parameterId)
        hash = hash * multiplier + (juce::uint32) character;

    return hash & withoutTopBit;
}

juce::AudioProcessorParameter* ParameterIds::findByVst3Id (juce::AudioPluginInstance& instance,
                                                           juce::uint32 vst3Id)
{
    // Hosted parameters report their VST3 ID as decimal text, so the number is compared as text.
    // Parameters of any other type are skipped, and the first match wins.
    const juce::String hostId (vst3Id);

    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == hostId)
                return parameter;

    return nullptr;
}

juce::AudioProcessorParameter* ParameterIds::find (juce::AudioPluginInstance& instance,
                                                   const juce::String& parameterId)
{
    return findByVst3Id (instance, vst3IdFor (parameterId));
}

} // namespace ostrel::host
