/*
 * Draws flat rotary knobs and slider text boxes. knobGeometry fits a square knob into the slider's
 * area, and drawRotarySlider strokes a full-range track, a value arc from the start angle and a
 * round thumb at the value's angle, all on that one circle.
 */
#include "FlatSliderLook.h"

namespace ostrel
{
namespace
{

// A quarter turn, so that an angle measured clockwise from twelve o'clock becomes one measured
// from three o'clock, where cos and sin start.
constexpr float quarterTurn = 1.5707964f;

// Angles are radians clockwise from twelve o'clock, as addCentredArc takes them.
juce::Path arcBetween (juce::Point<float> centre, float radius, float fromAngle, float toAngle)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    return arc;
}

} // namespace

FlatSliderLook::FlatSliderLook (const EditorColourScheme& colourScheme)
    : scheme (colourScheme)
{
}

FlatSliderLook::~FlatSliderLook() = default;

// Example: width 40, height 60 at (0, 0) gives side 40 and centre (20, 30); radius (40 -
// lineWidth) / 2 puts the stroke's outer edge, half a line beyond it, on the square's edge.
// Negative sizes count as zero.
FlatSliderLook::KnobGeometry FlatSliderLook::knobGeometry (int x, int y, int width, int height) noexcept
{
    const auto w = (float) juce::jmax (0, width);
    const auto h = (float) juce::jmax (0, height);
    const auto side = juce::jmin (w, h);
    const auto lineWidth = juce::jmin (maximumLineWidth, lineWidthPerSide * side);
    return {lineWidth, (side - lineWidth) * 0.5f, {(float) x + w * 0.5f, (float) y + h * 0.5f}};
}

void FlatSliderLook::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                            juce::TextEditor& textEditor)
{
    // Editors inside an alert window and disabled editors get no outline at all.
    if (dynamic_cast<juce::AlertWindow*> (textEditor.getParentComponent()) != nullptr
        || !textEditor.isEnabled())
        return;

    // Unlike the framework's look, a focused editor keeps the same thin outline.
    const bool editing = textEditor.hasKeyboardFocus (true) && !textEditor.isReadOnly();
    g.setColour (textEditor.findColour (editing ? juce::TextEditor::focusedOutlineColourId
                                                : juce::TextEditor::outlineColourId));
    g.drawRect (0, 0, width, height);
}

void FlatSliderLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPosProportional, float rotaryStartAngle,
                                       float rotaryEndAngle, juce::Slider& slider)
{
    const auto knob = knobGeometry (x, y, width, height);
    const juce::PathStrokeType stroke (knob.lineWidth, juce::PathStrokeType::curved,
                                       juce::PathStrokeType::rounded);

    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (arcBetween (knob.centre, knob.arcRadius, rotaryStartAngle, rotaryEndAngle), stroke);

    // Example: start -2.5, end 2.5 and position 0.5 give toAngle 0, straight up.
    const auto toAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // A disabled knob shows the track and thumb but no value arc.
    if (slider.isEnabled())
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (arcBetween (knob.centre, knob.arcRadius, rotaryStartAngle, toAngle), stroke);
    }

    // For toAngle 0, thumbAngle is -π/2, so cos is 0 and sin is -1: the thumb sits one radius
    // above the centre, where the value arc ends.
    const auto thumbAngle = toAngle - quarterTurn;
    const juce::Point<float> thumbCentre (knob.centre.x + knob.arcRadius * std::cos (thumbAngle),
                                          knob.centre.y + knob.arcRadius * std::sin (thumbAngle));
    // The thumb is twice as wide as the line, so it stands out over the arc's end.
    const auto thumbDiameter = 2.0f * knob.lineWidth;

    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (thumbDiameter, thumbDiameter).withCentre (thumbCentre));
}

juce::Label* FlatSliderLook::createSliderTextBox (juce::Slider& slider)
{
    // The label comes from the V2 look's version; only its font and two editing colours are
    // changed before it goes back to the slider.
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
    label->setFont (juce::Font (valueBoxFontHeight));
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (scheme.editingText));
    // The label hands its explicit colours on to the text editor it opens, so this becomes the
    // colour of selected text while a value is typed.
    label->setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (scheme.editingSelectedText));
    return label;
}

} // namespace ostrel
