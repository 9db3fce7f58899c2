#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

/** The editor's icon button: a drawable button with no name whose image fills its bounds;
    toggles, arrows, slot dots and call-out buttons are all of this kind. */
class IconButton : public juce::DrawableButton
{
public:
    IconButton()
        : juce::DrawableButton ({}, juce::DrawableButton::ImageFitted)
    {
    }
};

} // namespace ostrel
