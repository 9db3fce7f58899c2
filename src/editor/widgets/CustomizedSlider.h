#pragma once

// The look of the editor's sliders on the dark upper row and in the slot call-outs.

#include "FlatSliderLook.h"

namespace ostrel
{

class CustomizedSlider : public FlatSliderLook
{
public:
    CustomizedSlider();
    ~CustomizedSlider() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomizedSlider)
};

} // namespace ostrel
