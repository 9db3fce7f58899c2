#pragma once

#include "ParameterGroup.h"

namespace ostrel
{

// Pitch-bend ranges and the controller-driven modulation sources, IDs "184" to "193".
class ControllerParameters : public ParameterGroup
{
public:
    // A MIDI controller feeding one of the sources Controller 1 to 3, and its on-switch.
    struct ControllerSource
    {
        juce::AudioParameterInt* number;
        juce::AudioParameterBool* enabled;
    };

    juce::AudioParameterFloat* const pitchBendUp;
    juce::AudioParameterFloat* const pitchBendDown;
    juce::AudioParameterBool* const velocityEnabled;
    juce::AudioParameterBool* const aftertouchEnabled;
    const std::array<ControllerSource, 3> controllerSources;

    explicit ControllerParameters (const ChoiceLists& choiceLists);
};

} // namespace ostrel
