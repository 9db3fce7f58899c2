/*
 * Tests a filter panel made on the processor's filter group and sized 608 by 184. The tests check
 * child order and bounds, knob ranges, syncing both ways, gain visibility by filter type, and what
 * painting sets. Each test starts from a fresh panel built by the member initialiser, so it sees
 * the panel right after construction. Host-set values reach the widgets only at a tick and are not
 * sent back. Widget edits write their parameter and notify the host only when the value actually
 * changes.
 */
#include "editor/panels/FilterComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/kit/EditorTypeface.h"

namespace ostrel::test
{
namespace
{

class FilterComponentTest : public PanelFixture
{
protected:
    // Declared before panel, because members are initialised in declaration order and makePanel
    // reads group.
    FilterParameters& group = processor.filterParameters;
    std::unique_ptr<FilterComponent> panel = makePanel();

    // setSize from zero to 608 by 184 changes the bounds, so the panel lays out its children
    // before any test reads their bounds.
    std::unique_ptr<FilterComponent> makePanel()
    {
        auto made = std::make_unique<FilterComponent> (processor, group);
        made->setSize (608, 184);
        return made;
    }

    SlotBank& slots() { return *panel->getSlotBank(); }
};

TEST_F (FilterComponentTest, ChildrenInTheirOrderAndPlaces)
{
    struct Expected
    {
        juce::Component* child;
        juce::Rectangle<int> bounds;
    };

    auto& p = *panel;
    const std::vector<Expected> face{
        {&p.panelTitle, {16, 8, 576, 24}},       {&p.powerButton, {96, 10, 20, 20}},
        {&p.filterButtons[0], {16, 10, 20, 20}}, {&p.filterButtons[1], {36, 10, 20, 20}},
        {&p.filterButtons[2], {56, 10, 20, 20}}, {&p.filterButtons[3], {76, 10, 20, 20}},
        {&p.typeLabel, {16, 80, 128, 16}},       {&p.typeBox, {20, 96, 120, 20}},
        {&p.driveLabel, {144, 80, 64, 16}},      {&p.driveSlider, {144, 96, 64, 64}},
        {&p.keyfollowLabel, {272, 80, 64, 16}},  {&p.keyfollowButton, {294, 112, 20, 20}},
        {&p.backwardLabel, {208, 80, 64, 16}},   {&p.backwardButton, {230, 112, 20, 20}},
        {&p.cutoffLabel, {336, 80, 64, 16}},     {&p.cutoffSlider, {336, 96, 64, 64}},
        {&p.resonanceLabel, {400, 80, 64, 16}},  {&p.resonanceSlider, {400, 96, 64, 64}},
        {&p.gainLabel, {464, 80, 64, 16}},       {&p.gainSlider, {464, 96, 64, 64}},
        {&p.mixLabel, {528, 80, 64, 16}},        {&p.mixSlider, {528, 96, 64, 64}},
    };
    // The ten slot indicators follow the face children, 12 by 12 at y 160, in two rows of five
    // that pair per knob. For example, indicators 0 and 5 sit at x 164 and 176, inside the drive
    // knob's span of 144 to 208, and indicators 3 and 8 sit under the gain knob at 464.
    const std::vector<int> indicatorX{164, 356, 420, 484, 548, 176, 368, 432, 496, 560};

    // Asserted rather than expected, so the indexed reads below cannot run past the child list.
    ASSERT_EQ (p.getNumChildComponents(), (int) (face.size() + indicatorX.size()));
    for (size_t i = 0; i < face.size(); ++i)
    {
        EXPECT_EQ (p.getChildComponent ((int) i), face[i].child) << "child " << i;
        EXPECT_EQ (face[i].child->getBounds(), face[i].bounds) << "child " << i;
    }
    for (size_t k = 0; k < indicatorX.size(); ++k)
    {
        EXPECT_EQ (p.getChildComponent ((int) (face.size() + k)), &slots().indicator ((int) k));
        EXPECT_EQ (slots().indicator ((int) k).getBounds(),
                   juce::Rectangle<int> (indicatorX[k], 160, 12, 12));
    }

    EXPECT_EQ (p.panelTitle.getText(), "Filter");
    EXPECT_EQ (p.powerButton.getTooltip(), "Power -> When on, DSP is performed.");
    EXPECT_EQ (p.filterButtons[2].getTooltip(),
               "Oscillator 3 >> Filter -> When on, routes oscillator 3 to the filter.");
    // Fourteen types, matching the 0 to 13 range walked in GainShowsForPeakAndShelvesOnly.
    EXPECT_EQ (p.typeBox.getNumItems(), 14);
    EXPECT_EQ (p.typeBox.getItemText (13), "Comb -");
}

TEST_F (FilterComponentTest, KnobsTakeTheirParametersRangesWithTheKnobStep)
{
    auto& p = *panel;
    EXPECT_EQ (p.cutoffSlider.getMinimum(), 20.0);
    EXPECT_EQ (p.cutoffSlider.getMaximum(), 20000.0);
    EXPECT_EQ (p.cutoffSlider.getInterval(), 0.01);
    // The midpoint is the geometric mean of the range: sqrt (20 × 20000) = sqrt (400000) ≈
    // 632.455, so the skew spreads the octaves evenly over the knob's travel.
    EXPECT_NEAR (p.cutoffSlider.proportionOfLengthToValue (0.5), 632.455, 1e-6);
    EXPECT_EQ (p.cutoffSlider.getTextValueSuffix(), " Hz");
    EXPECT_EQ (p.driveSlider.getTextValueSuffix(), " dB");
    EXPECT_EQ (p.resonanceSlider.getTextValueSuffix(), "");
    EXPECT_EQ (p.resonanceSlider.getSkewFactor(), 1.0);
    // The two decimals come from the 0.01 interval.
    EXPECT_EQ (valueText (p.cutoffSlider), "20000.00 Hz");

    for (int k = 0; k < 10; ++k)
    {
        auto& amount = slots().amountSlider (k);
        EXPECT_EQ (amount.getMinimum(), -100.0);
        EXPECT_EQ (amount.getMaximum(), 100.0);
        EXPECT_EQ (amount.getTextValueSuffix(), " %");
        EXPECT_EQ (amount.findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xff9f9f9f));
    }
}

TEST_F (FilterComponentTest, ConstructionAndQuietTicksTellTheHostNothing)
{
    // Started before the reset, so the old panel's destruction, the new one's construction and all
    // five ticks are counted.
    HostNotifications host (processor);
    panel.reset();
    panel = makePanel();
    for (int i = 0; i < 5; ++i)
        tick (*panel);
    EXPECT_EQ (host.count(), 0);
}

TEST_F (FilterComponentTest, ATickShowsWhatTheHostSetAndSendsNothingBack)
{
    hostSets (*group.power, 1.0f);
    hostSets (*group.oscillatorToFilter[2], 0.0f);
    hostSets (*group.filterType, 10.0f);
    hostSets (*group.backward, 1.0f);
    hostSets (*group.keyFollow, 0.0f);
    hostSets (*group.drive, 12.5f);
    // The text rounds this to 632.46, while the check at the end shows the tick leaves the
    // parameter off the grid.
    hostSets (*group.cutoff, 632.4567f); // off the knob's 0.01 grid
    hostSets (*group.resonance, 0.25f);
    hostSets (*group.gain, -6.0f);
    hostSets (*group.mix, 0.75f);
    hostSets (*group.slots[9].amount, -42.0f);

    // Started after the host writes, so only messages caused by the tick are counted.
    HostNotifications host (processor);
    tick (*panel);

    auto& p = *panel;
    EXPECT_TRUE (p.powerButton.getToggleState());
    EXPECT_FALSE (p.filterButtons[2].getToggleState());
    // Not set by the host here, yet it shows on after the tick.
    EXPECT_TRUE (p.filterButtons[3].getToggleState());
    EXPECT_EQ (p.typeBox.getSelectedItemIndex(), 10);
    EXPECT_TRUE (p.backwardButton.getToggleState());
    EXPECT_FALSE (p.keyfollowButton.getToggleState());
    EXPECT_EQ (p.driveSlider.getValue(), 12.5);
    EXPECT_EQ (valueText (p.cutoffSlider), "632.46 Hz");
    EXPECT_EQ (p.resonanceSlider.getValue(), 0.25);
    EXPECT_EQ (p.gainSlider.getValue(), -6.0);
    EXPECT_EQ (p.mixSlider.getValue(), 0.75);
    EXPECT_EQ (slots().amountSlider (9).getValue(), -42.0);

    EXPECT_EQ (host.count(), 0);
    EXPECT_FLOAT_EQ (group.cutoff->get(), 632.4567f);
}

TEST_F (FilterComponentTest, AWidgetWritesItsParameterAndTellsTheHostOnlyOfAChange)
{
    auto& p = *panel;
    // Ticked first so the widgets hold the parameter values; the edits below are then real
    // changes.
    tick (p);
    HostNotifications host (processor);

    p.driveSlider.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (group.drive->get(), 10.0f);
    EXPECT_EQ (host.count(), 1);

    // The same value again is no change, so the count stays at 1.
    p.driveSlider.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (host.count(), 1);

    click (p.filterButtons[2], p);
    EXPECT_FALSE (group.oscillatorToFilter[2]->get());
    EXPECT_EQ (host.count(), 2);

    p.typeBox.setSelectedItemIndex (8, juce::sendNotificationSync);
    EXPECT_EQ (group.filterType->getIndex(), 8);

    // The type box edit made the third notification; this amount edit makes the fourth.
    slots().amountSlider (4).setValue (-25.0, juce::sendNotificationSync);
    EXPECT_EQ (group.slots[4].amount->get(), -25.0f);
    EXPECT_EQ (host.count(), 4);

    // A widget the panel does not know changes nothing.
    juce::Slider stranger;
    // Widgets the panel does not own fall through its dispatch without writing anything or
    // notifying the host.
    p.sliderValueChanged (&stranger);
    juce::TextButton strangerButton;
    p.buttonClicked (&strangerButton);
    EXPECT_EQ (host.count(), 4);
}

TEST_F (FilterComponentTest, GainShowsForPeakAndShelvesOnly)
{
    auto& p = *panel;
    for (int type = 0; type < 14; ++type)
    {
        hostSets (*group.filterType, (float) type);
        tick (p);
        // Only types 8, 10 and 11 show gain; indicators 3 and 8 sit under the gain knob, while
        // indicator 2, under resonance, stays visible for every type.
        const bool expected = type == 8 || type == 10 || type == 11;
        EXPECT_EQ (p.gainLabel.isVisible(), expected) << type;
        EXPECT_EQ (p.gainSlider.isVisible(), expected) << type;
        EXPECT_EQ (slots().indicator (3).isVisible(), expected) << type;
        EXPECT_EQ (slots().indicator (8).isVisible(), expected) << type;
        EXPECT_TRUE (slots().indicator (2).isVisible());
    }
}

TEST_F (FilterComponentTest, PaintSetsTheSharedLookForItsRow)
{
    juce::Image image (juce::Image::ARGB, 608, 184, true);
    juce::Graphics g (image);
    // paint writes colours and the typeface into the default look and feel, so the checks read
    // that shared object afterwards.
    panel->paint (g);

    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (shared.findColour (juce::Label::textColourId), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (shared.findColour (juce::DrawableButton::backgroundOnColourId), juce::Colour (0x01004012));
    EXPECT_EQ (shared.getTypefaceForFont (juce::Font (10.0f))->getName(), editorTypefaceName());

    // The divider: one unit at the right edge over the middle half.
    EXPECT_NEAR (image.getPixelAt (607, 92).getAlpha(), 0x10, 1);
    // Row 30 lies outside the middle half of the height (46 to 138 of 184), and column 606 is just
    // left of the one-unit divider, so both stay empty.
    EXPECT_EQ (image.getPixelAt (607, 30).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (606, 92).getAlpha(), 0);
}

} // namespace
} // namespace ostrel::test
