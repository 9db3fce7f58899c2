#pragma once

// The fixed set-up of each kind of widget. Panels call these through ParameterPanel, which
// also binds the widget to its parameter; call-out content that is not bound the usual way
// calls them directly. None of them adds a listener or a parent: the caller does, last.

#include "editor/kit/Icon.h"
#include "editor/kit/RowColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ostrel::recipes
{

struct KnobStyle
{
    KnobStyle (juce::Colour knobAccent = sharedColours::grey, juce::String valueSuffix = {},
               std::optional<double> travelMidPoint = std::nullopt, int valueBoxWidth = 64)
        : accent (knobAccent)
        , suffix (std::move (valueSuffix))
        , skewMidPoint (travelMidPoint)
        , textBoxWidth (valueBoxWidth)
    {
    }

    juce::Colour accent;
    juce::String suffix;
    std::optional<double> skewMidPoint; // the value at mid-travel, where the knob is skewed
    int textBoxWidth;
};

struct ValueRange
{
    double start;
    double end;
    double interval;
};

constexpr double knobInterval = 0.01;

void title (juce::Label& label, const juce::String& text);
void caption (juce::Label& label, const juce::String& text);

/** A rotary knob's shape, range, value and text box, without its colours. */
void rotary (juce::Slider& slider, juce::LookAndFeel& look, ValueRange range, double value, int textBoxWidth);

void knob (juce::Slider& slider, juce::LookAndFeel& look, const RowColours& colours, ValueRange range,
           double value, const KnobStyle& style);

void bar (juce::Slider& slider, juce::LookAndFeel& look, const RowColours& colours, ValueRange range,
          double value);

void comboBox (juce::ComboBox& box, juce::LookAndFeel& look, const RowColours& colours,
               const juce::StringArray& items, int selectedIndex);

/** Off shows the icon in offTint; on shows it in onTint, or as the black glyph where absent. */
void toggle (juce::DrawableButton& button, Icon icon, juce::Colour offTint,
             std::optional<juce::Colour> onTint, const juce::String& tooltip);

void slotLabel (juce::Label& label);

} // namespace ostrel::recipes
