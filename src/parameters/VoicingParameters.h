/*
 * Exposes the voicing group's parameters as typed pointers, each set once in the constructor from
 * its catalogue row and never reseated.
 */
#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Voicing, IDs "199" to "203".
class VoicingParameters : public ParameterGroup
{
public:
    juce::AudioParameterBool* const monophonic;
    juce::AudioParameterInt* const voices;
    juce::AudioParameterBool* const legato;
    juce::AudioParameterFloat* const transpose;
    juce::AudioParameterFloat* const detuneRange;

    explicit VoicingParameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
