#pragma once

// The glide page of the lower row: which of oscillators 1 to 3 glide, the glide mode and
// the glide time.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"

#include <array>

namespace ostrel
{

class GlideParameters;

class GlideComponent : public ParameterPanel
{
public:
    static constexpr int numGlidingOscillators = 3;

    explicit GlideComponent (GlideParameters& parameters);
    ~GlideComponent() override;

    GlideParameters* const parameters;

    juce::Label panelTitle;
    std::array<IconButton, numGlidingOscillators> glideButtons;
    juce::Label modeLabel;
    juce::ComboBox modeBox;
    juce::Label timeLabel;
    juce::Slider timeSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlideComponent)
};

} // namespace ostrel
