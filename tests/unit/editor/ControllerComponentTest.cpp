/*
 * Tests ControllerComponent, the controller page, against processor.controllerParameters. It
 * checks where each child sits, how the value bars look, how bar edits and switch clicks write
 * parameters and notify the host, and that host changes show only after a tick. The fixture builds
 * the page at 480 by 192. tick(page) is what copies parameter values into the widgets, so the
 * interaction tests tick once before they act.
 */
#include "editor/controllers/ControllerComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/widgets/CustomizedSlider2.h"

namespace ostrel::test
{
namespace
{

// Tint of a switch whose source is off.
const juce::Colour offTint (0xff9f9f9f);
// One on-tint per controller switch, indexed like controllerButtons.
const std::array<juce::Colour, 3> controllerTints{juce::Colour (0xffffe43e), juce::Colour (0xff95e829),
                                                  juce::Colour (0xff0ff049)};

class ControllerComponentTest : public PanelFixture
{
protected:
    // Declared before page so the reference is bound when page is built from it, since members are
    // initialised in declaration order.
    ControllerParameters& group = processor.controllerParameters;
    ControllerComponent page{group};

    ControllerComponentTest() { page.setSize (480, 192); }
};

TEST_F (ControllerComponentTest, ChildrenInTheirOrderAndPlaces)
{
    auto& p = page;
    // Listed in child order, with bounds relative to the page. Each bar is inset 4 from its
    // caption, and each switch is centred in its 64-wide column: a column at 144 puts a 20-wide
    // switch at 144 + 22 = 166.
    std::vector<ExpectedChild> expected{
        {&p.panelTitle, {16, 8, 448, 24}},
        {&p.pitchBendUpLabel, {16, 80, 64, 20}}, // two units taller than the other captions
        {&p.pitchBendUpSlider, {20, 96, 56, 16}},
        {&p.pitchBendDownLabel, {80, 80, 64, 16}},
        {&p.pitchBendDownSlider, {84, 96, 56, 16}},
        {&p.velocityLabel, {144, 80, 64, 16}},
        {&p.velocityButton, {166, 112, 20, 20}},
        {&p.aftertouchLabel, {208, 80, 64, 16}},
        {&p.aftertouchButton, {230, 112, 20, 20}},
    };
    // The three controller columns continue the 64-unit pitch from x = 272: column 2 has its
    // caption at 400, its bar at 404 and its switch at 422.
    for (int i = 0; i < 3; ++i)
    {
        expected.push_back ({&p.controllerNumberLabels[(size_t) i], {272 + 64 * i, 80, 64, 16}});
        expected.push_back ({&p.controllerNumberSliders[(size_t) i], {276 + 64 * i, 96, 56, 16}});
        expected.push_back ({&p.controllerButtons[(size_t) i], {294 + 64 * i, 112, 20, 20}});
    }
    expectChildren (p, expected);

    EXPECT_EQ (p.panelTitle.getText(), "Controller");
    EXPECT_EQ (p.pitchBendUpLabel.getText(), "PB +");
    EXPECT_EQ (p.pitchBendDownLabel.getText(), "PB -");
    EXPECT_EQ (p.velocityLabel.getText(), "Velocity");
    EXPECT_EQ (p.aftertouchLabel.getText(), "Aftertouch");
    for (auto& label : p.controllerNumberLabels)
        EXPECT_EQ (label.getText(), "CC#");
    EXPECT_EQ (p.velocityButton.getTooltip(), "");
}

TEST_F (ControllerComponentTest, BarsShowOnlyTheirValueInTheLowerRowsColours)
{
    std::vector<juce::Slider*> bars{&page.pitchBendUpSlider, &page.pitchBendDownSlider};
    for (auto& slider : page.controllerNumberSliders)
        bars.push_back (&slider);

    for (auto* bar : bars)
    {
        EXPECT_EQ (bar->getSliderStyle(), juce::Slider::LinearBarVertical);
        EXPECT_EQ (bar->getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_FALSE (bar->getSliderSnapsToMousePosition());
        EXPECT_NE (dynamic_cast<CustomizedSlider2*> (&bar->getLookAndFeel()), nullptr);
        expectColours (*bar, {{juce::Slider::trackColourId, 0x00ffffff},
                              {juce::Slider::textBoxTextColourId, 0xff292f37},
                              {juce::Slider::textBoxBackgroundColourId, 0x10c4c8cf},
                              {juce::Slider::textBoxOutlineColourId, 0x10292f37}});
    }

    // Pitch-bend bars span -64 to 64 in steps of 0.01, so their text has two decimals; a fresh
    // group shows 2.00 up and -2.00 down.
    EXPECT_EQ (page.pitchBendUpSlider.getMinimum(), -64.0);
    EXPECT_EQ (page.pitchBendUpSlider.getMaximum(), 64.0);
    EXPECT_EQ (page.pitchBendUpSlider.getInterval(), 0.01);
    EXPECT_EQ (valueText (page.pitchBendUpSlider), "2.00");
    EXPECT_EQ (valueText (page.pitchBendDownSlider), "-2.00");
    // Controller numbers run 0 to 127 in steps of 1, so their text has no decimals.
    EXPECT_EQ (page.controllerNumberSliders[2].getMinimum(), 0.0);
    EXPECT_EQ (page.controllerNumberSliders[2].getMaximum(), 127.0);
    EXPECT_EQ (page.controllerNumberSliders[2].getInterval(), 1.0);
    EXPECT_EQ (valueText (page.controllerNumberSliders[2]), "0");
}

TEST_F (ControllerComponentTest, ControllerNumbersAreWrittenAsWholeNumbers)
{
    // The tick loads the group's values first, and the host counter is created after it, so it
    // counts only what the edits below cause.
    tick (page);
    HostNotifications host (processor);

    for (int n = 0; n < 3; ++n)
    {
        auto& slider = page.controllerNumberSliders[(size_t) n];
        auto& number = *group.controllerSources[(size_t) n].number;

        // sendNotificationSync makes the write reach the parameter before setValue returns; 16.7 +
        // n snaps to 17 + n.
        slider.setValue (16.7 + n, juce::sendNotificationSync); // the bar's step of 1 rounds it
        EXPECT_EQ (number.get(), 17 + n);
        EXPECT_EQ (slider.getValue(), 17.0 + n);
        EXPECT_EQ (valueText (slider), juce::String (17 + n));

        // 300 is beyond the bar's maximum of 127, and the parameter ends at 127.
        slider.setValue (300.0, juce::sendNotificationSync); // a typed value beyond the range
        EXPECT_EQ (number.get(), 127);
    }
    // Two writes per controller over three controllers make six host notifications, one for each
    // write.
    EXPECT_EQ (host.count(), 6);
}

TEST_F (ControllerComponentTest, SourceSwitchesShowOffUntilTheFirstTickThenTheirSourcesColour)
{
    // hostSets changes the parameters as a host would; the switches must not show it until the
    // page ticks.
    hostSets (*group.velocityEnabled, 1.0f);
    hostSets (*group.aftertouchEnabled, 1.0f);
    for (auto& source : group.controllerSources)
        hostSets (*source.enabled, 1.0f);

    std::vector<juce::DrawableButton*> switches{&page.velocityButton, &page.aftertouchButton};
    for (auto& button : page.controllerButtons)
        switches.push_back (&button);
    // Same order as switches: velocity, aftertouch, then the three controllers, each with its own
    // on-tint.
    const std::vector<juce::Colour> onTints{juce::Colour (0xff5f5f5f), juce::Colour (0xff91755f),
                                            controllerTints[0], controllerTints[1], controllerTints[2]};

    for (auto* button : switches)
    {
        EXPECT_FALSE (button->getToggleState());
        EXPECT_EQ (shownTint (*button), offTint);
    }

    tick (page);
    for (size_t i = 0; i < switches.size(); ++i)
    {
        EXPECT_TRUE (switches[i]->getToggleState()) << i;
        EXPECT_EQ (shownTint (*switches[i]), onTints[i]) << i;
    }
}

TEST_F (ControllerComponentTest, ASwitchWritesItsSourcesOnSwitch)
{
    // Ticked first so that the switch states match the group before any click.
    tick (page);
    HostNotifications host (processor);
    auto& second = page.controllerButtons[1];

    click (second, page);
    EXPECT_TRUE (group.controllerSources[1].enabled->get());
    EXPECT_EQ (shownTint (second), controllerTints[1]);

    click (second, page);
    EXPECT_FALSE (group.controllerSources[1].enabled->get());
    EXPECT_EQ (shownTint (second), offTint);

    click (page.velocityButton, page);
    click (page.aftertouchButton, page);
    EXPECT_TRUE (group.velocityEnabled->get());
    EXPECT_TRUE (group.aftertouchEnabled->get());

    // Parameter indices the host saw, in click order: the second controller's enabled switch twice
    // (on, then off), then velocity and aftertouch.
    EXPECT_EQ (host.changedIndices, (std::vector<int>{191, 191, 186, 187}));
}

TEST_F (ControllerComponentTest, HostAutomationShowsAtTheNextTickAndIsNotSentBack)
{
    // Set before HostNotifications exists, so only what the tick itself causes is counted.
    hostSets (*group.pitchBendDown, -12.0f);
    hostSets (*group.pitchBendUp, 7.5f);
    hostSets (*group.controllerSources[0].number, 74.0f);
    // Captured to prove that the tick reads the parameter without writing a value back.
    const float pitchBendUp = group.pitchBendUp->get();
    HostNotifications host (processor);

    tick (page);
    EXPECT_EQ (valueText (page.pitchBendDownSlider), "-12.00");
    EXPECT_EQ (valueText (page.pitchBendUpSlider), "7.50");
    EXPECT_EQ (valueText (page.controllerNumberSliders[0]), "74");

    // No notifications: copying parameter values into the widgets must not echo back to the host.
    EXPECT_EQ (host.count(), 0);
    EXPECT_EQ (group.pitchBendUp->get(), pitchBendUp);
}

} // namespace
} // namespace ostrel::test
