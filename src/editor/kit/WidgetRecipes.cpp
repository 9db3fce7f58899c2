/*
 * Applies the fixed set-up for each widget kind. Text labels get a fixed font size and centring.
 * Sliders and combo boxes get a look, a range or item list, an initial value set without
 * notification, and colours from the row's table. Toggles get two tinted images. knob builds on
 * rotary, which covers shape, range, value and text box, and then adds skew, suffix and colours.
 * title and caption share one text helper.
 */
#include "editor/kit/WidgetRecipes.h"

namespace ostrel::recipes
{

namespace
{
// Font heights in points: titles 20, captions and slot labels 10.
constexpr float titleHeight = 20.0f;
constexpr float captionHeight = 10.0f;
// Each slider text box is 16 high; its width varies by kind.
constexpr int textBoxHeight = 16;

void setFixedFontText (juce::Label& label, const juce::String& text, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (height, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
}

// The range is set before the value, so the slider constrains the value to the new range and
// interval.
void setRangeAndValue (juce::Slider& slider, ValueRange range, double value)
{
    slider.setRange (range.start, range.end, range.interval);
    slider.setValue (value, juce::dontSendNotification);
}
} // namespace

void title (juce::Label& label, const juce::String& text)
{
    setFixedFontText (label, text, titleHeight);
}

void caption (juce::Label& label, const juce::String& text)
{
    setFixedFontText (label, text, captionHeight);
}

void rotary (juce::Slider& slider, juce::LookAndFeel& look, ValueRange range, double value, int textBoxWidth)
{
    slider.setLookAndFeel (&look);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setRangeAndValue (slider, range, value);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
}

// Colours are applied last, so they override whatever the look or an earlier call set.
void knob (juce::Slider& slider, juce::LookAndFeel& look, const RowColours& colours, ValueRange range,
           double value, const KnobStyle& style)
{
    rotary (slider, look, range, value, style.textBoxWidth);

    // The slider's own skew shapes the travel; the parameter's skew is not copied.
    if (style.skewMidPoint.has_value())
        slider.setSkewFactorFromMidPoint (*style.skewMidPoint);

    // An empty suffix leaves the slider's existing suffix as it is.
    if (style.suffix.isNotEmpty())
        slider.setTextValueSuffix (style.suffix);

    // The near-invisible shared thumb hides the knob's thumb; the fill takes the style's accent.
    slider.setColour (juce::Slider::thumbColourId, sharedColours::knobThumb);
    slider.setColour (juce::Slider::rotarySliderFillColourId, style.accent);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, colours.knobOutline);
    slider.setColour (juce::Slider::textBoxTextColourId, colours.knobText);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colours.knobTextBoxBackground);
    slider.setColour (juce::Slider::textBoxOutlineColourId, sharedColours::textBoxOutline);
}

// Bars use a fixed text box width of 64.
void bar (juce::Slider& slider, juce::LookAndFeel& look, const RowColours& colours, ValueRange range,
          double value)
{
    slider.setLookAndFeel (&look);
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    setRangeAndValue (slider, range, value);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, textBoxHeight);
    // With snapping off, a click does not jump the value; only a drag changes it.
    slider.setSliderSnapsToMousePosition (false);

    // The bar itself is fully transparent: only its value text shows.
    slider.setColour (juce::Slider::trackColourId, colours.barTrack);
    slider.setColour (juce::Slider::textBoxTextColourId, colours.barText);
    slider.setColour (juce::Slider::textBoxBackgroundColourId, colours.barTextBoxBackground);
    slider.setColour (juce::Slider::textBoxOutlineColourId, colours.barTextBoxOutline);
}

void comboBox (juce::ComboBox& box, juce::LookAndFeel& look, const RowColours& colours,
               const juce::StringArray& items, int selectedIndex)
{
    box.setLookAndFeel (&look);
    // Item IDs start at 1, while selectedIndex is zero-based, so index 0 selects ID 1.
    box.addItemList (items, 1);
    box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::backgroundColourId, sharedColours::comboBackground);
    box.setColour (juce::ComboBox::textColourId, colours.comboText);
    // The arrow shares the text colour.
    box.setColour (juce::ComboBox::arrowColourId, colours.comboText);
}

void toggle (juce::DrawableButton& button, Icon icon, juce::Colour offTint,
             std::optional<juce::Colour> onTint, const juce::String& tooltip)
{
    juce::DrawableImage off, on;
    icon.showIn (off, offTint);
    icon.showIn (on, onTint);
    // The button keeps copies of the images.
    button.setImages (&off, nullptr, nullptr, nullptr, &on);
    // Each click flips the button's toggle state, and the on image shows while it is on.
    button.setClickingTogglesState (true);

    // An empty tooltip leaves any tooltip already set.
    if (tooltip.isNotEmpty())
        button.setTooltip (tooltip);
}

// This sets only font, centring and colour. showSlotSource supplies the text later.
void slotLabel (juce::Label& label)
{
    label.setFont (juce::Font (captionHeight, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, sharedColours::grey);
}

} // namespace ostrel::recipes
