#pragma once

// The layout rule every panel follows: a control's column starts at its caption's position,
// and its widget sits under the caption according to its kind.

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{

struct Column
{
    int x;
    int y;

    static constexpr int indicatorRow = 160;
    static constexpr int indicatorSize = 12;

    juce::Rectangle<int> caption() const { return {x, y, 64, 16}; }
    juce::Rectangle<int> comboCaption() const { return {x, y, 128, 16}; }
    juce::Rectangle<int> knob() const { return {x, y + 16, 64, 64}; }
    juce::Rectangle<int> bar() const { return {x + 4, y + 16, 56, 16}; }
    juce::Rectangle<int> comboBox() const { return {x + 4, y + 16, 120, 20}; }
    juce::Rectangle<int> toggle() const { return {x + 22, y + 32, 20, 20}; }

    /** The dots of a modulatable control's two slots, centred under its 64-unit column. */
    juce::Rectangle<int> slotIndicator (int slotOfControl) const
    {
        return {x + 20 + indicatorSize * slotOfControl, indicatorRow, indicatorSize, indicatorSize};
    }
};

} // namespace ostrel
