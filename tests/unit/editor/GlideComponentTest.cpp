/*
 * Tests a glide page built on the processor's glide group and sized 480 by 192. The tests check
 * child order and bounds, the mode box items and colours, the time knob's range and skew, and the
 * routing switches' tints. Edits made through widgets write the parameter and report only its own
 * index to the host. Host-set values appear at the next tick without being echoed back. The
 * routing switches show off until that first tick, whatever their parameters hold.
 */
#include "editor/controllers/GlideComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/widgets/CustomizedComboBox2.h"
#include "editor/widgets/CustomizedSlider2.h"

namespace ostrel::test
{
namespace
{

class GlideComponentTest : public PanelFixture
{
protected:
    // Declared before page, so the reference is bound when page{group} is constructed.
    GlideParameters& group = processor.glideParameters;
    GlideComponent page{group};

    // Sized in the fixture, so every test sees children already laid out.
    GlideComponentTest() { page.setSize (480, 192); }
};

TEST_F (GlideComponentTest, ChildrenInTheirOrderAndPlaces)
{
    auto& p = page;
    expectChildren (p, {{&p.panelTitle, {16, 8, 448, 24}},
                        {&p.modeLabel, {16, 80, 128, 16}},
                        {&p.modeBox, {20, 96, 120, 20}},
                        {&p.timeLabel, {144, 80, 64, 16}},
                        {&p.timeSlider, {144, 96, 64, 64}},
                        {&p.glideButtons[0], {36, 10, 20, 20}},
                        {&p.glideButtons[1], {56, 10, 20, 20}},
                        {&p.glideButtons[2], {76, 10, 20, 20}}});

    EXPECT_EQ (p.panelTitle.getText(), "Glide");
    EXPECT_EQ (p.modeLabel.getText(), "Mode");
    EXPECT_EQ (p.timeLabel.getText(), "Time");
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ (p.glideButtons[(size_t) n - 1].getTooltip(),
                   "Oscillator " + juce::String (n) + " >> Glide -> When on, routes oscillator "
                       + juce::String (n) + " to the glide.");
}

TEST_F (GlideComponentTest, TheModeBoxListsTheTwoModesAndWritesTheIndex)
{
    auto& box = page.modeBox;
    ASSERT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemText (0), "Always");
    EXPECT_EQ (box.getItemText (1), "Legato");
    // Item ids start at 1, so index 1 carries id 2, because a ComboBox reserves id 0 for no
    // selection.
    EXPECT_EQ (box.getItemId (1), 2);
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_NE (dynamic_cast<CustomizedComboBox2*> (&box.getLookAndFeel()), nullptr);
    expectColours (box, {{juce::ComboBox::backgroundColourId, 0x01000b00},
                         {juce::ComboBox::textColourId, 0xff292f37},
                         {juce::ComboBox::arrowColourId, 0xff292f37}});

    tick (page);
    HostNotifications host (processor);
    box.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (group.mode->getIndex(), 1);
    // The host hears exactly one change, for parameter index 197.
    EXPECT_EQ (host.changedIndices, std::vector<int>{197});
}

TEST_F (GlideComponentTest, TheTimeKnobPutsOneSecondAtMidTravelInItsOwnGrey)
{
    auto& knob = page.timeSlider;
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 5000.0);
    EXPECT_EQ (knob.getInterval(), 0.01);
    // A 0 to 5000 range with 1000 at half travel means the skew is not linear.
    EXPECT_NEAR (knob.proportionOfLengthToValue (0.5), 1000.0, 1e-9);
    EXPECT_EQ (knob.getTextValueSuffix(), " ms");
    EXPECT_NE (dynamic_cast<CustomizedSlider2*> (&knob.getLookAndFeel()), nullptr);
    expectColours (knob, {{juce::Slider::thumbColourId, 0x01001300},
                          {juce::Slider::rotarySliderFillColourId, 0xff41474f},
                          {juce::Slider::rotarySliderOutlineColourId, 0x1041474f},
                          {juce::Slider::textBoxTextColourId, 0xff41474f},
                          {juce::Slider::textBoxBackgroundColourId, 0x10c4c8cf},
                          {juce::Slider::textBoxOutlineColourId, 0x01001700}});

    // EXPECT_NEAR because the float parameter need not hold exactly 1000.
    knob.setValue (knob.proportionOfLengthToValue (0.5), juce::sendNotificationSync);
    EXPECT_EQ (valueText (knob), "1000.00 ms");
    EXPECT_NEAR (group.time->get(), 1000.0f, 1e-3f);
}

TEST_F (GlideComponentTest, RoutingSwitchesWriteAndWearTheirOscillatorsAccent)
{
    const juce::Colour offTint (0xff9f9f9f);
    const std::array<juce::Colour, 3> accents{juce::Colour (0xfffc5667), juce::Colour (0xffcf3883),
                                              juce::Colour (0xff8039c7)};

    // Until the first tick every switch shows off, whatever the parameter holds (all on by default).
    for (auto& button : page.glideButtons)
        EXPECT_EQ (shownTint (button), offTint);

    // After the first tick, each switch that is on wears its oscillator's accent instead of the
    // off grey.
    tick (page);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (shownTint (page.glideButtons[i]), accents[i]) << i;

    HostNotifications host (processor);
    // The click flips the parameter and the tint at once, with no tick, and reports only index
    // 195.
    click (page.glideButtons[1], page);
    EXPECT_FALSE (group.oscillatorToGlide[1]->get());
    EXPECT_EQ (shownTint (page.glideButtons[1]), offTint);
    EXPECT_EQ (host.changedIndices, std::vector<int>{195});
}

TEST_F (GlideComponentTest, HostChangesShowAtTheNextTickAndAreNotSentBack)
{
    hostSets (*group.mode, 1.0f);
    hostSets (*group.time, 123.456f);
    hostSets (*group.oscillatorToGlide[2], 0.0f);
    // Read back after the host write, since the float stored may differ from the literal; the tick
    // must leave it untouched while the text rounds to 123.46.
    const float time = group.time->get();
    HostNotifications host (processor);

    tick (page);
    EXPECT_EQ (page.modeBox.getText(), "Legato");
    EXPECT_EQ (valueText (page.timeSlider), "123.46 ms");
    EXPECT_FALSE (page.glideButtons[2].getToggleState());
    EXPECT_EQ (host.count(), 0);
    EXPECT_EQ (group.time->get(), time);
}

} // namespace
} // namespace ostrel::test
