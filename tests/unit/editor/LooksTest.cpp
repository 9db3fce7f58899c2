/*
 * Tests the flat look-and-feel classes, two for sliders and two for combo boxes, one of each for a
 * dark and a light colour scheme. Compile-time checks require each to derive from LookAndFeel_V4
 * and to be default-constructible. The knob tests draw a rotary slider into a 64 x 48 image and
 * sample pixels on the arc's centre line at chosen angles. They use pure red, green and blue for
 * track, value arc and thumb, so each pixel shows which part covers it. Further fixtures check the
 * slider text box, the text editor outline, combo-box fonts, popup rows and the popup background,
 * and a last test ties each look to its scheme object.
 */
#include "EditorTestSupport.h"
#include "editor/kit/EditorTypeface.h"
#include "editor/widgets/CustomizedComboBox.h"
#include "editor/widgets/CustomizedComboBox2.h"
#include "editor/widgets/CustomizedSlider.h"
#include "editor/widgets/CustomizedSlider2.h"

#include <type_traits>

namespace ostrel::test
{
namespace
{

static_assert (std::is_base_of_v<juce::LookAndFeel_V4, CustomizedSlider>);
static_assert (std::is_base_of_v<juce::LookAndFeel_V4, CustomizedSlider2>);
static_assert (std::is_base_of_v<juce::LookAndFeel_V4, CustomizedComboBox>);
static_assert (std::is_base_of_v<juce::LookAndFeel_V4, CustomizedComboBox2>);
// The fixtures and tests below declare the looks as plain members and locals, which needs default
// construction.
static_assert (
    std::is_default_constructible_v<CustomizedSlider> && std::is_default_constructible_v<CustomizedSlider2>);
static_assert (std::is_default_constructible_v<
                   CustomizedComboBox> && std::is_default_constructible_v<CustomizedComboBox2>);

constexpr float pi = juce::MathConstants<float>::pi;
// With angles measured clockwise from twelve o'clock, the arc runs 1.6 pi from 1.2 pi (about seven
// o'clock) to 2.8 pi (about five o'clock), and 2 pi, twelve o'clock, is its midpoint.
constexpr float startAngle = 1.2f * pi;
constexpr float endAngle = 2.8f * pi;

// Pure red, green and blue, so one sameColour check on a pixel tells whether track, value arc or
// thumb was drawn last there.
const juce::Colour outlineColour (0xffff0000);
const juce::Colour fillColour (0xff00ff00);
const juce::Colour thumbColour (0xff0000ff);
// Alpha 1 out of 255: the thumb is still drawn but all but invisible, so tests that examine the
// arc set it to keep the thumb from covering the arc.
const juce::Colour invisibleThumb (0x01001300);

//==============================================================================
// A knob drawn into a 64 x 48 image: the widest line (5.76) and a radius of 21.12 around (32, 24).
class KnobDrawing : public EditorFixture
{
protected:
    KnobDrawing()
    {
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, outlineColour);
        slider.setColour (juce::Slider::rotarySliderFillColourId, fillColour);
        slider.setColour (juce::Slider::thumbColourId, thumbColour);
    }

    // The area defaults to the whole image; tests pass empty or negative areas to check that
    // nothing is drawn.
    juce::Image draw (FlatSliderLook& look, float position, juce::Rectangle<int> area = {0, 0, 64, 48})
    {
        auto image = clearImage (64, 48);
        juce::Graphics g (image);
        look.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), position,
                               startAngle, endAngle, slider);
        return image;
    }

    // The point on the arc's centre line at an angle clockwise from twelve o'clock.
    static juce::Point<float> onArc (float angle, float radius = 21.12f)
    {
        // The default radius 21.12 is the stroke's centre line for the 64 x 48 area, so the
        // sampled pixel sits midway across the 5.76-wide line.
        return juce::Point<float> (32.0f, 24.0f).getPointOnCircumference (radius, angle);
    }

    CustomizedSlider dark;
    CustomizedSlider2 light;
    // The slider passed to every drawRotarySlider call: the constructor sets its colours, and
    // single tests change the thumb colour or disable it.
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow};
};

TEST_F (KnobDrawing, GeometryFillsTheAreaWithoutInset)
{
    // For 64 x 48 the smaller side is 48: the width 5.76 is 0.12 x 48, and the radius 21.12 is
    // half of 48 less half the width, 24 - 2.88.
    const auto knob = FlatSliderLook::knobGeometry (0, 0, 64, 48);
    EXPECT_FLOAT_EQ (knob.lineWidth, 5.76f);
    EXPECT_FLOAT_EQ (knob.arcRadius, 21.12f);
    EXPECT_EQ (knob.centre, juce::Point<float> (32.0f, 24.0f));

    const auto offset = FlatSliderLook::knobGeometry (10, 20, 64, 48);
    // Only the centre moves with x and y: 10 + 32 and 20 + 24.
    EXPECT_EQ (offset.centre, juce::Point<float> (42.0f, 44.0f));

    // 200 x 100 would give 0.12 x 100 = 12, which the cap brings down to 8.
    EXPECT_FLOAT_EQ (FlatSliderLook::knobGeometry (0, 0, 200, 100).lineWidth, 8.0f) << "capped at 8";

    // A zero-size area and one with negative width must both give zero width and radius, never
    // negative ones.
    for (const auto& area : {juce::Rectangle<int> (0, 0, 0, 0), juce::Rectangle<int> (5, 5, -10, 30)})
    {
        const auto empty =
            FlatSliderLook::knobGeometry (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        EXPECT_EQ (empty.lineWidth, 0.0f);
        EXPECT_EQ (empty.arcRadius, 0.0f);
    }
}

TEST_F (KnobDrawing, HalfWayTheValueArcRunsFromTheStartAngleToTwelveOClock)
{
    // Both looks must draw the knob alike, so the same checks run on each through their shared
    // base class.
    for (FlatSliderLook* look : {(FlatSliderLook*) &dark, (FlatSliderLook*) &light})
    {
        const auto image = draw (*look, 0.5f);

        // Samples lie 0.2 radians inside each end and at nine and three o'clock, so at position
        // 0.5 the half before twelve o'clock is fill and the half after it is outline.
        EXPECT_TRUE (sameColour (pixel (image, onArc (startAngle + 0.2f)), fillColour));
        EXPECT_TRUE (sameColour (pixel (image, onArc (1.5f * pi)), fillColour)) << "nine o'clock";
        EXPECT_TRUE (sameColour (pixel (image, onArc (2.5f * pi)), outlineColour)) << "three o'clock";
        EXPECT_TRUE (sameColour (pixel (image, onArc (endAngle - 0.2f)), outlineColour));
        EXPECT_TRUE (sameColour (pixel (image, onArc (2.0f * pi)), thumbColour))
            << "the thumb at twelve o'clock";
        // Five pixels inside the centre line is past the stroke's half width of 2.88, so only the
        // thumb can have drawn there.
        EXPECT_TRUE (sameColour (pixel (image, onArc (2.0f * pi, 21.12f - 5.0f)), thumbColour))
            << "the thumb is twice the line width across";
    }
}

TEST_F (KnobDrawing, TheArcSpansFromSevenToFiveOClockAndLeavesTheBottomOpen)
{
    slider.setColour (juce::Slider::thumbColourId, invisibleThumb);
    const auto image = draw (dark, 0.0f);

    // A rounded end reaches half the line width (2.88) past the end angle along the arc.
    const float capAngle = 2.88f / 21.12f;
    // Half a cap inside each end angle must be well covered, with alpha above 200.
    for (const float angle : {startAngle + capAngle * 0.5f, endAngle - capAngle * 0.5f})
        EXPECT_GT (pixel (image, onArc (angle)).getAlpha(), 200);
    // Two caps past each end, and at pi (six o'clock), nothing may be drawn, so the arc really
    // stops and the bottom stays open.
    for (const float angle : {startAngle - 2.0f * capAngle, endAngle + 2.0f * capAngle, pi})
        EXPECT_EQ (pixel (image, onArc (angle)).getAlpha(), 0) << angle;

    EXPECT_EQ (pixel (image, {32.0f, 24.0f}).getAlpha(), 0) << "the centre stays empty";
}

TEST_F (KnobDrawing, AtTheEndsTheValueArcIsEmptyOrCoversTheWholeArc)
{
    slider.setColour (juce::Slider::thumbColourId, invisibleThumb);

    // At position 0 the value arc is empty, so even twelve o'clock shows the outline.
    const auto atStart = draw (dark, 0.0f);
    for (const float angle : {startAngle, startAngle + 0.3f, 2.0f * pi, endAngle - 0.2f})
        EXPECT_TRUE (sameColour (pixel (atStart, onArc (angle)), outlineColour)) << angle;

    const auto atEnd = draw (dark, 1.0f);
    for (const float angle : {startAngle + 0.2f, 2.0f * pi, endAngle - 0.2f})
        EXPECT_TRUE (sameColour (pixel (atEnd, onArc (angle)), fillColour)) << angle;
}

TEST_F (KnobDrawing, ANearlyTransparentThumbLeavesNoVisibleMark)
{
    slider.setColour (juce::Slider::thumbColourId, invisibleThumb);
    const auto image = draw (dark, 0.5f);

    // Tolerance 1 lets the fill at twelve o'clock match with the faint thumb blended over it.
    EXPECT_TRUE (sameColour (pixel (image, onArc (2.0f * pi)), fillColour, 1));
    EXPECT_EQ (pixel (image, onArc (2.0f * pi, 21.12f - 5.0f)).getAlpha(), 1)
        << "only the thumb's 1/255 is there";
}

TEST_F (KnobDrawing, ADisabledKnobShowsTheTrackAndTheThumbButNoValueArc)
{
    slider.setEnabled (false);
    const auto image = draw (light, 0.5f);

    EXPECT_TRUE (sameColour (pixel (image, onArc (1.5f * pi)), outlineColour));
    EXPECT_TRUE (sameColour (pixel (image, onArc (2.0f * pi)), thumbColour));

    // The fill is the only colour here with any green, so a green pixel anywhere would mean a
    // value arc was drawn.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getGreen(), 0) << "no fill colour at " << x << ", " << y;
}

TEST_F (KnobDrawing, AnEmptyAreaDrawsNothing)
{
    // A zero-size area at the centre and one with negative width must both leave every pixel
    // transparent.
    EXPECT_TRUE (isFullyTransparent (draw (dark, 0.5f, {32, 24, 0, 0})));
    EXPECT_TRUE (isFullyTransparent (draw (dark, 1.0f, {10, 10, -20, 30})));
}

//==============================================================================
class SliderTextBox : public EditorFixture
{
protected:
    // Builds a throw-away slider with its own text and outline colours, asks the look for a text
    // box, and checks which colours come from the slider and which from the look's scheme.
    static void expectTextBox (FlatSliderLook& look, juce::uint32 editingText, juce::uint32 selectedText)
    {
        juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow};
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff123456));
        // A nearly transparent outline colour, which the label must carry over unchanged.
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x01001700));

        // The label from createSliderTextBox is held in a unique_ptr so the test deletes it.
        const std::unique_ptr<juce::Label> label (look.createSliderTextBox (slider));
        ASSERT_NE (label, nullptr);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 10.0f);
        EXPECT_FALSE (label->getFont().isBold() || label->getFont().isItalic());
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff123456))
            << "the slider's own";
        EXPECT_EQ (label->findColour (juce::Label::outlineColourId), juce::Colour (0x01001700));
        EXPECT_EQ (label->findColour (juce::Label::textWhenEditingColourId), juce::Colour (editingText));
        EXPECT_EQ (label->findColour (juce::TextEditor::highlightedTextColourId),
                   juce::Colour (selectedText));
    }
};

TEST_F (SliderTextBox, ShowsTheValueInA10PixelFontWithTheSchemesTypingColours)
{
    CustomizedSlider dark;
    CustomizedSlider2 light;
    // Each scheme has its own colours for text being typed and for selected text.
    expectTextBox (dark, 0xff9f9f9f, 0xffffffff);
    expectTextBox (light, 0xff292f37, 0xff000000);
}

TEST_F (SliderTextBox, ASliderThatUsesTheLookGetsItsTextBox)
{
    CustomizedSlider2 look;
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow};
    // With the look set on the slider, the slider's value label is made through the look, and that
    // label is what this test inspects.
    slider.setLookAndFeel (&look);
    slider.setBounds (0, 0, 64, 80);

    juce::Label* valueBox = nullptr;
    // If several Label children are found, the last one is taken as the value box.
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            valueBox = label;

    ASSERT_NE (valueBox, nullptr);
    EXPECT_EQ (valueBox->findColour (juce::Label::textWhenEditingColourId), juce::Colour (0xff292f37));
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
class TextEditorOutline : public EditorFixture
{
protected:
    juce::Image draw (juce::TextEditor& editor)
    {
        auto image = clearImage (40, 16);
        juce::Graphics g (image);
        // Draws the outline for a 40 x 16 editor into a 40 x 16 image.
        look.drawTextEditorOutline (g, 40, 16, editor);
        return image;
    }

    CustomizedSlider look;
};

TEST_F (TextEditorOutline, IsOnePixelWideInTheOutlineColour)
{
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    const auto image = draw (editor);

    // Corners and the middle of the top edge carry the outline, while (1, 1) and the centre stay
    // empty, so the outline is exactly one pixel wide.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (39, 15), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (20, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 8).getAlpha(), 0);
}

TEST_F (TextEditorOutline, NothingForADisabledEditor)
{
    juce::TextEditor disabled;
    disabled.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    disabled.setEnabled (false);
    EXPECT_TRUE (isFullyTransparent (draw (disabled)));
}

//==============================================================================
TEST_F (EditorFixture, ComboBoxFontIs85PercentOfTheBoxCappedAt12)
{
    CustomizedComboBox dark;
    CustomizedComboBox2 light;
    juce::ComboBox box;

    // Font height is 0.85 of the box height, capped at 12: 14 gives 11.9, 10 gives 8.5 and 2 gives
    // 1.7, while 20 (17) and 40 (34) both give 12.
    const std::pair<int, float> cases[]{{20, 12.0f}, {10, 8.5f}, {14, 11.9f}, {40, 12.0f}, {2, 1.7f}};
    for (const auto& [boxHeight, fontHeight] : cases)
    {
        box.setSize (120, boxHeight);
        EXPECT_FLOAT_EQ (dark.getComboBoxFont (box).getHeight(), fontHeight) << boxHeight;
        EXPECT_FLOAT_EQ (light.getComboBoxFont (box).getHeight(), fontHeight) << boxHeight;
        EXPECT_FALSE (dark.getComboBoxFont (box).isBold());
    }
}

//==============================================================================
// Popup rows drawn 200 x 24 into an image, with the editor's typeface.
class PopupDrawing : public EditorFixture
{
protected:
    PopupDrawing()
    {
        // Sets the editor's typeface name on the default look so that popup row text is drawn in
        // that face.
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (editorTypefaceName());
    }

    // Draws one 200 x 24 row labelled "Output Envelope"; ownColour is the item's own text colour,
    // or null for none.
    juce::Image drawItem (FlatComboBoxLook& look, bool isActive, bool isHighlighted,
                          const juce::Colour* ownColour = nullptr, bool isSeparator = false)
    {
        auto image = clearImage (200, 24);
        juce::Graphics g (image);
        // Per JUCE's parameter order, the two falses are ticked and has-submenu; there is no
        // shortcut text and no icon.
        look.drawPopupMenuItem (g, image.getBounds(), isSeparator, isActive, isHighlighted, false, false,
                                "Output Envelope", {}, nullptr, ownColour);
        return image;
    }

    // A pixel inside the row's fill but left of the text.
    static juce::Colour rowGround (const juce::Image& row) { return row.getPixelAt (2, 2); }

    static juce::Colour ink (const juce::Image& row)
    {
        // Gives inkOnGround the area inside the row's two-pixel edge and the ground colour read at
        // (2, 2), from which it reads the text's colour.
        return inkOnGround (row, {2, 2, 196, 20}, rowGround (row));
    }

    CustomizedComboBox dark;
    CustomizedComboBox2 light;
};

TEST_F (PopupDrawing, AHighlightedItemIsFilledWithTheSameColourInBothSchemes)
{
    for (FlatComboBoxLook* look : {(FlatComboBoxLook*) &dark, (FlatComboBoxLook*) &light})
    {
        const auto row = drawItem (*look, true, true);
        // Both schemes use the same highlight fill, in line with the shared popupHighlight checked
        // in the last test.
        EXPECT_EQ (rowGround (row), juce::Colour (0xff34373f));
        EXPECT_EQ (row.getPixelAt (0, 0).getAlpha(), 0) << "the fill keeps a one-pixel margin";
        // Tolerance 8 allows for the anti-aliased edges of the glyphs.
        EXPECT_TRUE (sameColour (ink (row), look->findColour (juce::PopupMenu::highlightedTextColourId), 8));
    }
}

TEST_F (PopupDrawing, ItemsWithoutAColourOfTheirOwnUseTheSchemesText)
{
    EXPECT_TRUE (sameColour (ink (drawItem (dark, true, false)), juce::Colour (0xff9f9f9f), 8));
    EXPECT_TRUE (sameColour (ink (drawItem (light, true, false)), juce::Colour (0xff292f37), 8));
    EXPECT_EQ (rowGround (drawItem (dark, true, false)).getAlpha(), 0) << "no fill when not highlighted";
}

TEST_F (PopupDrawing, AnInactiveItemIsDrawnAtHalfAlphaAndNeverHighlighted)
{
    // An inactive row must look the same whether or not the mouse is over it.
    for (const bool underTheMouse : {false, true})
    {
        const auto row = drawItem (dark, false, underTheMouse);
        EXPECT_EQ (rowGround (row).getAlpha(), 0);
        const auto text = ink (row);
        // Alpha near 128 of 255 is half alpha, and the colour made opaque is still the dark
        // scheme's text.
        EXPECT_NEAR (text.getAlpha(), 128, 2);
        EXPECT_TRUE (sameColour (text.withAlpha ((juce::uint8) 255), juce::Colour (0xff9f9f9f), 8));
    }
}

TEST_F (PopupDrawing, AnItemWithItsOwnColourKeepsItUnlessHighlighted)
{
    const juce::Colour own (0xffff3887);
    EXPECT_TRUE (sameColour (ink (drawItem (light, true, false, &own)), own, 8));

    const auto highlighted = drawItem (light, true, true, &own);
    // The highlight overrides the item's own colour, both for the fill and for the text.
    EXPECT_EQ (rowGround (highlighted), juce::Colour (0xff34373f));
    EXPECT_TRUE (
        sameColour (ink (highlighted), light.findColour (juce::PopupMenu::highlightedTextColourId), 8));
}

TEST_F (PopupDrawing, ASeparatorIsOneFaintLineAcrossTheMiddle)
{
    const auto row = drawItem (dark, true, false, nullptr, true);
    // The separator is the text colour at 30% alpha.
    const auto line = dark.findColour (juce::PopupMenu::textColourId).withAlpha (0.3f);

    // y 12 is the middle of the 24-high row. The line starts at x 5, is gone by x 195, and leaves
    // y 11 and y 13 empty, so it is one pixel high.
    EXPECT_TRUE (sameColour (row.getPixelAt (100, 12), line));
    EXPECT_TRUE (sameColour (row.getPixelAt (5, 12), line));
    EXPECT_EQ (row.getPixelAt (4, 12).getAlpha(), 0);
    EXPECT_EQ (row.getPixelAt (195, 12).getAlpha(), 0);
    EXPECT_EQ (row.getPixelAt (100, 11).getAlpha(), 0);
    EXPECT_EQ (row.getPixelAt (100, 13).getAlpha(), 0);
}

TEST_F (PopupDrawing, TheListIsFilledWithTheRowsGroundInsideAFaintOutline)
{
    for (FlatComboBoxLook* look : {(FlatComboBoxLook*) &dark, (FlatComboBoxLook*) &light})
    {
        auto image = clearImage (120, 60);
        {
            juce::Graphics g (image);
            look->drawPopupMenuBackground (g, 120, 60);
        }
        // The ground is the scheme's popupBackground; the edge is the text colour at 60% alpha
        // laid over it.
        const auto ground = juce::Colour (look->getScheme().popupBackground);
        const auto edge =
            ground.overlaidWith (look->findColour (juce::PopupMenu::textColourId).withAlpha (0.6f));

        EXPECT_EQ (image.getPixelAt (60, 30), ground);
        // Corners and edge midpoints have the edge colour, and (1, 1) has the ground, so the
        // outline is one pixel wide.
        for (const auto& corner : {juce::Point<int> (0, 0), {119, 59}, {60, 0}, {0, 30}})
            EXPECT_TRUE (sameColour (image.getPixelAt (corner.x, corner.y), edge)) << corner.toString();
        EXPECT_EQ (image.getPixelAt (1, 1), ground);
    }
}

TEST (ColourSchemes, TheTwoRowsDifferWhereTheyShouldAndShareTheHighlight)
{
    // The two schemes share the highlight, and in each one the popup background equals the main
    // background.
    EXPECT_EQ (darkScheme.popupHighlight, lightScheme.popupHighlight);
    EXPECT_EQ (darkScheme.popupBackground, darkScheme.background);
    EXPECT_EQ (lightScheme.popupBackground, lightScheme.background);
    EXPECT_EQ (darkScheme.background, 0xff292f37u);
    EXPECT_EQ (lightScheme.background, 0xffc4c8cfu);

    CustomizedSlider dark;
    CustomizedSlider2 light;
    CustomizedComboBox darkBox;
    CustomizedComboBox2 lightBox;
    // Each look must return the shared scheme object itself, so addresses are compared, not
    // values.
    EXPECT_EQ (&dark.getScheme(), &darkScheme);
    EXPECT_EQ (&light.getScheme(), &lightScheme);
    EXPECT_EQ (&darkBox.getScheme(), &darkScheme);
    EXPECT_EQ (&lightBox.getScheme(), &lightScheme);
}

} // namespace
} // namespace ostrel::test
