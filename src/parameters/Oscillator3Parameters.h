#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Oscillator 3, IDs "92" to "125": ten settings and twelve slot pairs.
// Slot destinations, in pair order: transpose, phase, width, detune, pan, level.
class Oscillator3Parameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 6;

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const waveform;
    juce::AudioParameterFloat* const transpose;
    juce::AudioParameterFloat* const phase;
    juce::AudioParameterInt* const voices;
    juce::AudioParameterFloat* const randomPhase;
    juce::AudioParameterFloat* const detune;
    juce::AudioParameterFloat* const width;
    juce::AudioParameterFloat* const pan;
    juce::AudioParameterFloat* const level;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

    explicit Oscillator3Parameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
