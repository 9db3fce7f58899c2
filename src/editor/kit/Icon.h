#pragma once

// An embedded icon: a black glyph on a transparent ground that takes its colour from a tint,
// so one picture serves every row and accent.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ostrel
{

struct Icon
{
    const char* data;
    int size; // the embedded file's own byte count

    /** Shows the icon in the drawable, tinted, or as the black glyph itself where no tint is given. */
    void showIn (juce::DrawableImage& image, std::optional<juce::Colour> tint) const;
};

namespace icons
{
Icon checkbox();
Icon circle();
Icon control();
Icon downArrow();
Icon downDoubleArrow();
Icon filter();
Icon information();
Icon leftArrow();
Icon power();
Icon reset();
Icon rightArrow();
Icon shape();
Icon synchronize();
Icon upArrow();
Icon waveform();
} // namespace icons

} // namespace ostrel
