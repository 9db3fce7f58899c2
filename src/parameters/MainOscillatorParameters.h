#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Oscillators 1 and 2 share one layout: fourteen settings and sixteen slot pairs.
// Slot destinations, in pair order: transpose, phase, shape, modulation, width, detune, pan, level.
class MainOscillatorParameters : public ParameterGroup
{
public:
    static constexpr int numDestinations = 8;

    juce::AudioParameterBool* const power;
    juce::AudioParameterChoice* const waveform;
    juce::AudioParameterFloat* const transpose;
    juce::AudioParameterFloat* const phase;
    juce::AudioParameterChoice* const waveshaperType;
    juce::AudioParameterFloat* const shape;
    juce::AudioParameterChoice* const modulatorType;
    juce::AudioParameterFloat* const modulation;
    juce::AudioParameterInt* const voices;
    juce::AudioParameterFloat* const randomPhase;
    juce::AudioParameterFloat* const detune;
    juce::AudioParameterFloat* const width;
    juce::AudioParameterFloat* const pan;
    juce::AudioParameterFloat* const level;
    const std::array<ModulationSlot, 2 * numDestinations> slots;

protected:
    MainOscillatorParameters (const ChoiceLists& choiceLists, int oscillatorIndex);
};

} // namespace ostrel
