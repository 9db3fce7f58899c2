/*
 * Indexes the instance's hosted parameters once, at construction, by the ID the host side reports.
 * After that, find and set only translate a plug-in ID through ParameterIds::vst3IdFor and look it
 * up in the map.
 */
#include "HostedParameters.h"

#include "ParameterIds.h"

namespace ostrel::bench
{

HostedParameters::HostedParameters (juce::AudioPluginInstance& instance)
{
    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            byHostId.set (hosted->getParameterID(), parameter);
}

juce::AudioProcessorParameter* HostedParameters::find (const juce::String& parameterId) const
{
    // A missing key yields a null pointer, the map's default value, and set reports that as false.
    return byHostId[juce::String (host::ParameterIds::vst3IdFor (parameterId))];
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
