#include "editor/kit/Icon.h"

#include "resources/IconResources.h"

namespace ostrel
{

void Icon::showIn (juce::DrawableImage& image, std::optional<juce::Colour> tint) const
{
    // Decoded for each widget: a 20 x 20 icon costs microseconds. The framework's image cache would
    // keep a purge timer running in the module after the editor has gone, and the wrapper's shutdown
    // then deletes that running timer off the module's message thread, a race the framework asserts on.
    image.setImage (juce::ImageFileFormat::loadFrom (data, (size_t) size));
    image.setOverlayColour (tint.value_or (juce::Colours::transparentBlack));
}

namespace icons
{
Icon checkbox()
{
    return {IconResources::checkbox_png, IconResources::checkbox_pngSize};
}
Icon circle()
{
    return {IconResources::circle_png, IconResources::circle_pngSize};
}
Icon control()
{
    return {IconResources::control_png, IconResources::control_pngSize};
}
Icon downArrow()
{
    return {IconResources::downArrow_png, IconResources::downArrow_pngSize};
}
Icon downDoubleArrow()
{
    return {IconResources::downDoubleArrow_png, IconResources::downDoubleArrow_pngSize};
}
Icon filter()
{
    return {IconResources::filter_png, IconResources::filter_pngSize};
}
Icon information()
{
    return {IconResources::information_png, IconResources::information_pngSize};
}
Icon leftArrow()
{
    return {IconResources::leftArrow_png, IconResources::leftArrow_pngSize};
}
Icon power()
{
    return {IconResources::power_png, IconResources::power_pngSize};
}
Icon reset()
{
    return {IconResources::reset_png, IconResources::reset_pngSize};
}
Icon rightArrow()
{
    return {IconResources::rightArrow_png, IconResources::rightArrow_pngSize};
}
Icon shape()
{
    return {IconResources::shape_png, IconResources::shape_pngSize};
}
Icon synchronize()
{
    return {IconResources::synchronize_png, IconResources::synchronize_pngSize};
}
Icon upArrow()
{
    return {IconResources::upArrow_png, IconResources::upArrow_pngSize};
}
Icon waveform()
{
    return {IconResources::waveform_png, IconResources::waveform_pngSize};
}
} // namespace icons

} // namespace ostrel
