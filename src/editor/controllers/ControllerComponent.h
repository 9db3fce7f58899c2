#pragma once

// The controller page of the lower row: the two pitch-bend ranges, the switches of the
// sources Velocity and Aftertouch, and the MIDI controller number and switch of each of the
// sources Controller 1 to 3.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"

#include <array>

namespace ostrel
{

class ControllerParameters;

class ControllerComponent : public ParameterPanel
{
public:
    static constexpr int numControllers = 3;

    explicit ControllerComponent (ControllerParameters& parameters);
    ~ControllerComponent() override;

    ControllerParameters* const parameters;

    juce::Label panelTitle;
    juce::Label pitchBendUpLabel;
    juce::Slider pitchBendUpSlider;
    juce::Label pitchBendDownLabel;
    juce::Slider pitchBendDownSlider;
    juce::Label velocityLabel;
    IconButton velocityButton;
    juce::Label aftertouchLabel;
    IconButton aftertouchButton;
    // Controller n's caption, number and switch are built in that order, one controller after another.
    std::array<juce::Label, numControllers> controllerNumberLabels;
    std::array<juce::Slider, numControllers> controllerNumberSliders;
    std::array<IconButton, numControllers> controllerButtons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerComponent)
};

} // namespace ostrel
