#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

// One modulation slot: which source drives it and by how much. A group with N modulatable
// destinations keeps 2N slots: slot k is the first slot of destination k, slot N + k its second.
struct ModulationSlot
{
    juce::AudioParameterChoice* source = nullptr;
    juce::AudioParameterFloat* amount = nullptr;
};

} // namespace ostrel
