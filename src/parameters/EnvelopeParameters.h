#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Envelopes 1 to 3 share one layout: twelve settings and fourteen slot pairs. Stage times
// are in ms. Slot destinations, in pair order: delay, attack, hold, decay, sustain, release, level.
class EnvelopeParameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 7;

    juce::AudioParameterBool* const power;
    juce::AudioParameterFloat* const delay;
    juce::AudioParameterFloat* const attack;
    juce::AudioParameterFloat* const hold;
    juce::AudioParameterFloat* const decay;
    juce::AudioParameterFloat* const sustain;
    juce::AudioParameterFloat* const release;
    juce::AudioParameterFloat* const sensitivity;
    juce::AudioParameterFloat* const level;
    juce::AudioParameterFloat* const attackShape;
    juce::AudioParameterFloat* const decayShape;
    juce::AudioParameterFloat* const releaseShape;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

protected:
    EnvelopeParameters (const ChoiceLists& choiceLists, int envelopeIndex);
};

} // namespace ostrel
