/*
 * Builds the assignment menu once at construction and sends right clicks to it; any press that
 * openOnRightClick does not take goes to the plain slider.
 */
#include "editor/widgets/PopupSlider.h"

#include "editor/widgets/AssignmentMenu.h"

namespace ostrel
{

PopupSlider::PopupSlider()
    : assignMenu (assignmentMenu::create())
{
}

PopupSlider::~PopupSlider() = default;

void PopupSlider::mouseDown (const juce::MouseEvent& event)
{
    if (!assignmentMenu::openOnRightClick (*this, event))
        juce::Slider::mouseDown (event);
}

void PopupSlider::assignMenuCallback (int result, PopupSlider* slider)
{
    assignmentMenu::applyTo (result, slider);
}

} // namespace ostrel
