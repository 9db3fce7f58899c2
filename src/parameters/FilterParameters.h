#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// The voice filter, IDs "150" to "182": power, the four oscillator routings, eight settings and
// ten slot pairs. Slot destinations, in pair order: drive, cutoff, resonance, gain, mix.
class FilterParameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 5;

    juce::AudioParameterBool* const power;
    const std::array<juce::AudioParameterBool*, 4> oscillatorToFilter;
    juce::AudioParameterChoice* const filterType;
    juce::AudioParameterBool* const backward;
    juce::AudioParameterFloat* const drive;
    juce::AudioParameterBool* const keyFollow;
    juce::AudioParameterFloat* const cutoff;
    juce::AudioParameterFloat* const resonance;
    juce::AudioParameterFloat* const gain;
    juce::AudioParameterFloat* const mix;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

    explicit FilterParameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
