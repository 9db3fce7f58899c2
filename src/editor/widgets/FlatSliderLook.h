#pragma once

// The flat knob of the editor: a stroked arc drawn edge to edge in its bounds, with a value arc and
// a round thumb, plus a small value box whose typing colours follow the row's scheme. One
// implementation serves both rows; the named looks pick the scheme.

#include "EditorColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

class FlatSliderLook : public juce::LookAndFeel_V4
{
public:
    /** The scheme must outlive the look; the two schemes of the editor are constants. */
    explicit FlatSliderLook (const EditorColourScheme& colourScheme);
    ~FlatSliderLook() override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    juce::Label* createSliderTextBox (juce::Slider&) override;

    const EditorColourScheme& getScheme() const noexcept { return scheme; }

    /** The knob's geometry in a drawing area: stroke width, arc radius and centre. */
    struct KnobGeometry
    {
        float lineWidth;
        float arcRadius;
        juce::Point<float> centre;
    };
    static KnobGeometry knobGeometry (int x, int y, int width, int height) noexcept;

    static constexpr float maximumLineWidth = 8.0f;
    static constexpr float lineWidthPerSide = 0.12f;
    static constexpr float valueBoxFontHeight = 10.0f;

private:
    const EditorColourScheme& scheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlatSliderLook)
};

} // namespace ostrel
