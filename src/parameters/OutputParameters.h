#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// The output level in dB, ID "183".
class OutputParameters : public ParameterGroup
{
public:
    juce::AudioParameterFloat* const level;

    explicit OutputParameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
