/*
 * Checks the output panel built on the real processor's output group: the places and texts of its
 * title, label and level knob, the knob's range, skew, text box and colours, and the traffic both
 * ways between knob and parameter. A knob move writes the level and notifies the host only when
 * the value really changes. A host write reaches the knob only at the panel's next timer tick and
 * is never written back, even when it lies off the knob's 0.01 grid.
 */
#include "editor/panels/OutputComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/widgets/CustomizedSlider.h"

#include <cmath>

namespace ostrel::test
{
namespace
{

class OutputComponentTest : public PanelFixture
{
protected:
    // Declared before the panel, so it is bound before the panel's constructor takes it; members
    // initialise in declaration order.
    OutputParameters& group = processor.outputParameters;
    OutputComponent panel{group};

    // The expected bounds in the layout test follow from this 96 by 184 size.
    OutputComponentTest() { panel.setSize (96, 184); }
};

TEST_F (OutputComponentTest, ChildrenInTheirOrderAndPlaces)
{
    expectChildren (panel, {{&panel.panelTitle, {16, 8, 64, 24}},
                            {&panel.levelLabel, {16, 80, 64, 16}},
                            {&panel.levelSlider, {16, 96, 64, 64}}});
    EXPECT_EQ (panel.panelTitle.getText(), "Output");
    EXPECT_EQ (panel.levelLabel.getText(), "Level");
}

TEST_F (OutputComponentTest, TheKnobPutsZeroDecibelsAtMidTravel)
{
    auto& knob = panel.levelSlider;
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getMinimum(), -100.0);
    EXPECT_EQ (knob.getMaximum(), 12.0);
    EXPECT_EQ (knob.getInterval(), 0.01);

    // The knob's own skew, from the mid-point 0 dB, not the parameter's.
    EXPECT_DOUBLE_EQ (knob.getSkewFactor(), std::log (0.5) / std::log (100.0 / 112.0));
    // Worked through: 0 dB lies 100/112 ≈ 0.893 of the way along the 112 dB span, and 0.5 raised
    // to 1/skew gives exactly that proportion, so half travel reads -100 + 100 = 0 dB.
    EXPECT_NEAR (knob.proportionOfLengthToValue (0.5), 0.0, 1e-9);
    EXPECT_EQ (knob.getTextValueSuffix(), " dB");
    // Before any tick the knob shows 0 dB, with two decimals because of the 0.01 interval.
    EXPECT_EQ (valueText (knob), "0.00 dB");
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (knob.getTextBoxWidth(), 64);
    EXPECT_EQ (knob.getTextBoxHeight(), 16);
    EXPECT_NE (dynamic_cast<CustomizedSlider*> (&knob.getLookAndFeel()), nullptr);

    expectColours (knob, {{juce::Slider::thumbColourId, 0x01001300},
                          {juce::Slider::rotarySliderFillColourId, 0xff9f9f9f},
                          {juce::Slider::rotarySliderOutlineColourId, 0x109f9f9f},
                          {juce::Slider::textBoxTextColourId, 0xff9f9f9f},
                          {juce::Slider::textBoxBackgroundColourId, 0x10292f37},
                          {juce::Slider::textBoxOutlineColourId, 0x01001700}});
}

TEST_F (OutputComponentTest, TheKnobWritesTheLevelAndTellsTheHostOnlyOfAChange)
{
    // The first tick loads the parameter into the knob before the listener starts counting, so
    // only the writes below are counted.
    tick (panel);
    HostNotifications host (processor);

    panel.levelSlider.setValue (-100.0, juce::sendNotificationSync); // fully left: silence
    EXPECT_FLOAT_EQ (group.level->get(), -100.0f);
    EXPECT_EQ (host.count(), 1);

    // Setting the value the slider already holds triggers no value change, so the count stays at
    // 1.
    panel.levelSlider.setValue (-100.0, juce::sendNotificationSync);
    EXPECT_EQ (host.count(), 1);

    // The slider clamps 50 to its maximum of 12 before the parameter is written.
    panel.levelSlider.setValue (50.0, juce::sendNotificationSync); // beyond the top: the slider's end
    EXPECT_FLOAT_EQ (group.level->get(), 12.0f);
    EXPECT_EQ (host.count(), 2);
}

TEST_F (OutputComponentTest, HostAutomationShowsAtTheNextTickAndIsNotSentBack)
{
    // The stored float is read back rather than assumed, so the final check compares against
    // whatever the parameter actually holds.
    hostSets (*group.level, -3.337f); // off the knob's 0.01 grid
    const float level = group.level->get();
    HostNotifications host (processor);

    // Until the panel's timer fires, the knob still shows its own value.
    EXPECT_EQ (valueText (panel.levelSlider), "0.00 dB");
    tick (panel);
    EXPECT_EQ (valueText (panel.levelSlider), "-3.34 dB");
    // A second tick would be when any write-back happened; the host count and the unchanged level
    // show there is none.
    tick (panel);

    EXPECT_EQ (host.count(), 0);
    EXPECT_EQ (group.level->get(), level);
}

} // namespace
} // namespace ostrel::test
