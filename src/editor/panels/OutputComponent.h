#pragma once

// The output panel of the upper row: one knob for the final level in dB, with 0 dB at the
// middle of its travel.

#include "editor/kit/ParameterPanel.h"

namespace ostrel
{

class OutputParameters;

class OutputComponent : public ParameterPanel
{
public:
    explicit OutputComponent (OutputParameters& parameters);
    ~OutputComponent() override;

    OutputParameters* const parameters;

    juce::Label panelTitle;
    juce::Label levelLabel;
    juce::Slider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputComponent)
};

} // namespace ostrel
