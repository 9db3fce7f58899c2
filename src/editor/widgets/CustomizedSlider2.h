#pragma once

// The look of the editor's sliders on the light lower row.

#include "FlatSliderLook.h"

namespace ostrel
{

class CustomizedSlider2 : public FlatSliderLook
{
public:
    CustomizedSlider2();
    ~CustomizedSlider2() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomizedSlider2)
};

} // namespace ostrel
