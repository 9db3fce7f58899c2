#pragma once

// Draws the editor's icons. Each is a black glyph on a transparent 20 x 20 ground, its edges
// anti-aliased by the framework's software renderer, so the same source always gives the same
// pixels and, through the same encoder, the same PNG bytes. The committed icon files are this
// painter's output: change a drawing here and redraw them with ostrel-icon-painter.

#include <juce_graphics/juce_graphics.h>

namespace ostrel::iconPainter
{

constexpr int iconSize = 20;

/** The file names of the icons, in alphabetical order ("checkbox.png" ...). */
juce::StringArray iconFileNames();

/** The drawing of one icon, or an invalid image for a name that is none of the icons. */
juce::Image drawIcon (const juce::String& fileName);

/** The icon as a PNG file (8-bit RGBA). */
juce::MemoryBlock encodeIcon (const juce::Image& icon);

/** Every icon enlarged pixel for pixel, on a white and on a dark ground, to judge the drawings by eye. */
juce::Image drawContactSheet (int pixelSize);

} // namespace ostrel::iconPainter
