#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Oscillator 4, the noise oscillator, IDs "126" to "149": eight settings and eight slot pairs.
// Slot destinations, in pair order: cutoff, width, pan, level.
class Oscillator4Parameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 4;

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const noiseType;
    juce::AudioParameterChoice* const filterType;
    juce::AudioParameterFloat* const cutoff;
    juce::AudioParameterInt* const voices;
    juce::AudioParameterFloat* const width;
    juce::AudioParameterFloat* const pan;
    juce::AudioParameterFloat* const level;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

    explicit Oscillator4Parameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
