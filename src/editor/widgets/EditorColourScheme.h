#pragma once

// The editor's two colour schemes. The upper row of panels stands on a dark ground and the lower
// row on a light one; every colour that differs between the rows is a field here, so a widget
// look or a panel takes its row's scheme as data instead of carrying its own copy of the numbers.

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{

struct EditorColourScheme
{
    /** The ground the row's panels and widgets sit on. */
    juce::uint32 background;
    /** A combo box's popup list. */
    juce::uint32 popupBackground;
    /** A popup item that brings no colour of its own. */
    juce::uint32 popupItemText;
    /** The highlighted, active popup item. */
    juce::uint32 popupHighlight;
    /** A slider's value while the user types it, and the selected part of that text. */
    juce::uint32 editingText;
    juce::uint32 editingSelectedText;
    /** Captions, titles and widget text that the panels set. */
    juce::uint32 labelText;
    /** The one-unit line at a panel's right edge. */
    juce::uint32 divider;
    /** The background the panels give a slider's text box. */
    juce::uint32 sliderTextBoxBackground;
};

// clang-format off
inline constexpr EditorColourScheme darkScheme{
    0xff292f37, // background
    0xff292f37, // popupBackground
    0xff9f9f9f, // popupItemText
    0xff34373f, // popupHighlight
    0xff9f9f9f, // editingText
    0xffffffff, // editingSelectedText
    0xff9f9f9f, // labelText
    0x10f9f9f9, // divider
    0x10292f37, // sliderTextBoxBackground
};

inline constexpr EditorColourScheme lightScheme{
    0xffc4c8cf, // background
    0xffc4c8cf, // popupBackground
    0xff292f37, // popupItemText
    0xff34373f, // popupHighlight, the same in both rows
    0xff292f37, // editingText
    0xff000000, // editingSelectedText
    0xff292f37, // labelText
    0x101f1f1f, // divider
    0x10c4c8cf, // sliderTextBoxBackground
};
// clang-format on

} // namespace ostrel
