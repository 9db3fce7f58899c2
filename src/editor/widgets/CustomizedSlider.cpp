/*
 * The dark-scheme FlatSliderLook; it adds nothing to the shared look.
 */
#include "CustomizedSlider.h"

namespace ostrel
{

CustomizedSlider::CustomizedSlider()
    : FlatSliderLook (darkScheme)
{
}

CustomizedSlider::~CustomizedSlider() = default;

} // namespace ostrel
