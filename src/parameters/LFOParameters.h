#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// LFOs 1 to 3 share one layout: ten settings and eight slot pairs. Frequency is in Hz and
// rise in ms (both read as note values while synchronize is on).
// Slot destinations, in pair order: pulse width, frequency, rise, level.
class LFOParameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 4;

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const waveform;
    juce::AudioParameterFloat* const pulseWidth;
    juce::AudioParameterFloat* const frequency;
    juce::AudioParameterFloat* const level;
    juce::AudioParameterFloat* const resetPoint;
    juce::AudioParameterFloat* const rise;
    juce::AudioParameterChoice* const amplitudeType;
    juce::AudioParameterBool* const synchronize;
    juce::AudioParameterBool* const reset;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

protected:
    LFOParameters (const ChoiceLists& choiceLists, int lfoIndex);
};

} // namespace ostrel
