#pragma once

// The editor has two rows of panels: the upper row stands on a dark ground, the lower row on
// a light one. Every colour a panel gives its widgets, its divider and its captions depends
// only on its row, so each row's set is one table.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

namespace ostrel
{

enum class EditorRow
{
    upper,
    lower
};

struct RowColours
{
    juce::Colour ground;

    juce::Colour knobOutline;
    juce::Colour knobText;
    juce::Colour knobTextBoxBackground;

    juce::Colour barTrack;
    juce::Colour barText;
    juce::Colour barTextBoxBackground;
    juce::Colour barTextBoxOutline;

    juce::Colour comboText; // also the arrow

    juce::Colour toggleOff;
    // A toggle that is on shows its icon in this tint, or untinted (the black glyph) where absent.
    std::optional<juce::Colour> toggleOn;

    juce::Colour noSourceDot;
    juce::Colour divider;
    juce::Colour labelText;
};

const RowColours& rowColours (EditorRow row);

// Colours that both rows share. Those with alpha 0x01 are ordinary colours that draw as
// good as invisible: a knob without a thumb, a box without an outline or background.
namespace sharedColours
{
const juce::Colour knobThumb (0x01001300);
const juce::Colour textBoxOutline (0x01001700);
const juce::Colour comboBackground (0x01000b00);
const juce::Colour buttonBackgroundOn (0x01004012);
const juce::Colour grey (0xff9f9f9f);
} // namespace sharedColours

// The accents of oscillators 1 to 4, which their routing switches and knobs wear.
extern const std::array<juce::Colour, 4> oscillatorColours;

} // namespace ostrel
