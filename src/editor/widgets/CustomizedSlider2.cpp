/*
 * The light-scheme FlatSliderLook; it adds nothing to the shared look.
 */
#include "CustomizedSlider2.h"

namespace ostrel
{

CustomizedSlider2::CustomizedSlider2()
    : FlatSliderLook (lightScheme)
{
}

CustomizedSlider2::~CustomizedSlider2() = default;

} // namespace ostrel
