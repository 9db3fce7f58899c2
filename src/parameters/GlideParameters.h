#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Glide, IDs "194" to "198": which of oscillators 1 to 3 glide, the mode and the time in ms.
class GlideParameters : public ParameterGroup
{
public:
    const std::array<juce::AudioParameterBool*, 3> oscillatorToGlide;
    juce::AudioParameterChoice* const mode;
    juce::AudioParameterFloat* const time;

    explicit GlideParameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
