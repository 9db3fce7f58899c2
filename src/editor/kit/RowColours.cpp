/*
 * Holds the two rows' colour tables and the four oscillator accents. rowColours returns a
 * reference to one of two file-level constant tables, so every caller of the same row shares one
 * object. Each table's values are listed in the order in which RowColours declares its fields.
 */
#include "editor/kit/RowColours.h"

namespace ostrel
{

namespace
{
const RowColours upperRow{
    juce::Colour (0xff292f37),

    juce::Colour (0x109f9f9f),
    juce::Colour (0xff9f9f9f),
    juce::Colour (0x10292f37),

    juce::Colours::transparentBlack,
    juce::Colour (0xff9f9f9f),
    juce::Colour (0x10292f37),
    juce::Colour (0x109f9f9f),

    juce::Colour (0xff9f9f9f),

    juce::Colours::white.withAlpha (0.4f),
    juce::Colours::white,

    juce::Colour (0xff41474f),
    juce::Colour (0x10f9f9f9),
    juce::Colour (0xff9f9f9f),
};

// Its toggleOn is absent, so a lower-row toggle that is on shows its icon untinted rather than in
// a tint.
const RowColours lowerRow{
    juce::Colour (0xffc4c8cf),

    juce::Colour (0x10292f37),       juce::Colour (0xff292f37),
    juce::Colour (0x10c4c8cf),

    juce::Colours::transparentWhite, juce::Colour (0xff292f37),
    juce::Colour (0x10c4c8cf),       juce::Colour (0x10292f37),

    juce::Colour (0xff292f37),

    juce::Colour (0xff9f9f9f),       std::nullopt,

    juce::Colour (0xff9f9f9f),       juce::Colour (0x101f1f1f),
    juce::Colour (0xff292f37),
};
} // namespace

const RowColours& rowColours (EditorRow row)
{
    // Any row other than upper, present or future, falls through to the lower table.
    return row == EditorRow::upper ? upperRow : lowerRow;
}

// Entry k is the accent of oscillator k + 1, so index 0 is oscillator 1.
const std::array<juce::Colour, 4> oscillatorColours{{
    juce::Colour (0xfffc5667),
    juce::Colour (0xffcf3883),
    juce::Colour (0xff8039c7),
    juce::Colour (0xff9f9f9f),
}};

} // namespace ostrel
