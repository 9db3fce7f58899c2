#include "HostedParameters.h"

namespace ostrel::bench
{

HostedParameters::HostedParameters (juce::AudioPluginInstance& instance)
{
    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            byHostId.set (hosted->getParameterID(), parameter);
}

juce::uint32 HostedParameters::vst3IdFor (const juce::String& parameterId)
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

juce::AudioProcessorParameter* HostedParameters::find (const juce::String& parameterId) const
{
    return byHostId[juce::String (vst3IdFor (parameterId))];
}

bool HostedParameters::set (const juce::String& parameterId, float normalisedValue) const
{
    auto* parameter = find (parameterId);

    if (parameter == nullptr)
        return false;

    parameter->setValueNotifyingHost (normalisedValue);
    return true;
}

} // namespace ostrel::bench
