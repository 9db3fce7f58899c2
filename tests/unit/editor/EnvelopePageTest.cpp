/*
 * Checks each envelope page, once per entry of the shared page table, for child layout, parameter
 * bindings, colours and looks, knob ranges and texts, and how ticks and widget changes move values
 * between the page and its parameter group. Every test starts from the fixture's panel, already
 * sized 608 by 192 but not yet ticked, so a test can check the state before the first tick as well
 * as after. The faceKnobs table and boundSliders list give the tests one fixed order for labels,
 * knobs and parameters, so the layout, binding and round-trip tests all walk the same sequence.
 */
#include "editor/EnvelopePageCases.h"
#include "editor/widgets/CustomizedSlider.h"
#include "editor/widgets/CustomizedSlider2.h"

namespace ostrel::test
{
namespace
{

using EnvelopePageTest = EnvelopePageFixture;

// One column of the upper row. The knob is reached through a function rather than a member pointer
// because the knobs are not all of one type: the sensitivity knob is not a PopupSlider, so a
// single member-pointer type cannot cover every column.
struct FaceKnob
{
    juce::Label EnvelopePage::*label;
    juce::Slider* (*knob) (EnvelopePage&);
    const char* caption;
    int x;
};

// Columns start at x 16 and step by 64, the knob width, so they touch edge to edge; the table
// order is also the page's child order checked by the layout test.
const std::array<FaceKnob, 8> faceKnobs{{
    {&EnvelopePage::delayLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.delaySlider; }, "Delay",
     16},
    {&EnvelopePage::attackLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.attackSlider; }, "Attack",
     80},
    {&EnvelopePage::holdLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.holdSlider; }, "Hold", 144},
    {&EnvelopePage::decayLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.decaySlider; }, "Decay",
     208},
    {&EnvelopePage::sustainLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.sustainSlider; },
     "Sustain", 272},
    {&EnvelopePage::releaseLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.releaseSlider; },
     "Release", 336},
    {&EnvelopePage::sensitivityLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.sensitivitySlider; },
     "Sensitivity", 400},
    {&EnvelopePage::levelLabel, [] (EnvelopePage& p) -> juce::Slider* { return &p.levelSlider; }, "Level",
     464},
}};

/** Every slider of a page with the parameter it is bound to, in the order the tick pushes them. */
std::vector<std::pair<juce::Slider*, juce::AudioParameterFloat*>> boundSliders (EnvelopePage& p,
                                                                                EnvelopeParameters& g)
{
    // The first eleven entries are the face and shape knobs, in parameter-ID order after power;
    // the layout of this vector is what the ID test indexes into.
    std::vector<std::pair<juce::Slider*, juce::AudioParameterFloat*>> bound{
        {&p.delaySlider, g.delay},
        {&p.attackSlider, g.attack},
        {&p.holdSlider, g.hold},
        {&p.decaySlider, g.decay},
        {&p.sustainSlider, g.sustain},
        {&p.releaseSlider, g.release},
        {&p.sensitivitySlider, g.sensitivity},
        {&p.levelSlider, g.level},
        {&p.attackShapeSlider, g.attackShape},
        {&p.decayShapeSlider, g.decayShape},
        {&p.releaseShapeSlider, g.releaseShape},
    };
    // The slot amounts follow, so slot k's amount is at index 11 + k; 14 matches numSlots and the
    // slot bank's size.
    for (int k = 0; k < 14; ++k)
        bound.push_back ({&p.getSlotBank()->amountSlider (k), g.slots[(size_t) k].amount});
    return bound;
}

// 33 children: title and power button, eight label-and-knob pairs (16), the shape button, and 14
// slot indicators.
TEST_P (EnvelopePageTest, ThirtyThreeChildrenInTheirOrderAndPlaces)
{
    auto& p = *panel;
    std::vector<ExpectedChild> expected{{&p.panelTitle, {16, 8, 576, 24}},
                                        {&p.powerButton, {36, 10, 20, 20}}};
    for (const auto& face : faceKnobs)
    {
        // Every caption sits at y 80, 16 high, with its 64-square knob directly below at y 96.
        expected.push_back ({&(p.*face.label), {face.x, 80, 64, 16}});
        expected.push_back ({face.knob (p), {face.x, 96, 64, 64}});
    }
    expected.push_back ({&p.shapeButton, {572, 156, 20, 20}});
    // Indicator x comes from the slot table: for the delay column at x 16, slot 0 is at 36 and
    // slot 7 at 48, that is 20 and 32 pixels into the column, both at y 160.
    for (int k = 0; k < numSlots; ++k)
        expected.push_back ({&slots().indicator (k), {envelopeSlots()[(size_t) k].indicatorX, 160, 12, 12}});

    // Stops before expectChildren if the list itself was built wrong, so a count mismatch is not
    // reported as a layout fault.
    ASSERT_EQ (expected.size(), 33u);
    expectChildren (p, expected);
    for (const auto& each : expected)
        EXPECT_TRUE (each.child->isVisible());

    EXPECT_EQ (p.panelTitle.getText(), GetParam().title);
    for (const auto& face : faceKnobs)
        EXPECT_EQ ((p.*face.label).getText(), face.caption);
    EXPECT_EQ (p.powerButton.getTooltip(), "Power -> When on, DSP is performed.");
    EXPECT_EQ (p.shapeButton.getTooltip(), "Shape Control -> Controls the amount of change over time.");

    // What the call-outs show belongs to no component until a call-out opens.
    for (juce::Component* content : std::initializer_list<juce::Component*>{
             &p.shapeContent, &p.attackShapeLabel, &p.attackShapeSlider, &p.decayShapeLabel,
             &p.decayShapeSlider, &p.releaseShapeLabel, &p.releaseShapeSlider})
        EXPECT_EQ (content->getParentComponent(), nullptr);
    // The slot's label, amount knob and content are likewise detached until its call-out opens.
    for (int k = 0; k < numSlots; ++k)
    {
        EXPECT_EQ (slots().label (k).getParentComponent(), nullptr);
        EXPECT_EQ (slots().amountSlider (k).getParentComponent(), nullptr);
        EXPECT_EQ (slots().content (k).getParentComponent(), nullptr);
    }
}

// Each page's parameters occupy a contiguous block of IDs from firstId, and the block must belong
// to that page's group, not another's.
TEST_P (EnvelopePageTest, EachPageIsBoundToItsOwnGroup)
{
    auto& p = *panel;
    const auto bound = boundSliders (p, group);
    const int first = GetParam().firstId;

    // Worked for Envelope1 (204): power 204, delay 205 through releaseShape 215, then slot 0
    // source 216 and amount 217, up to slot 13 source 242 and amount 243; 244 is Envelope2's
    // first, so each page spans 40 IDs.
    EXPECT_EQ (group.power->getParameterID(), juce::String (first));
    // Positions 1 to 11 are the knobs; the amount of slot k is position 13 + 2k.
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ (bound[i].second->getParameterID(), juce::String (first + 1 + (int) i)) << i;
    for (int k = 0; k < numSlots; ++k)
    {
        EXPECT_EQ (bound[11 + (size_t) k].second->getParameterID(), juce::String (first + 13 + 2 * k));
        EXPECT_EQ (slots().spec (k).source->getParameterID(), juce::String (first + 12 + 2 * k));
        // The slot bank's spec must point at the very int the control holds, so writes through
        // either side land in the same field.
        EXPECT_EQ (slots().spec (k).sourceField, &fieldOf (k)) << "slot " << k;
    }
}

TEST_P (EnvelopePageTest, FaceKnobsWearTheLightLookAndTheAccentAndCallOutKnobsTheDarkOne)
{
    auto& p = *panel;
    const auto accent = GetParam().accent;

    // The colour expectations for one family of knobs; fill is optional because an amount knob
    // must have no fill colour specified at all.
    struct ColourSet
    {
        std::optional<juce::Colour> fill;
        juce::Colour outline, text, textBoxBackground;
    };
    const ColourSet face{accent, juce::Colour (0x10292f37), juce::Colour (0xff292f37),
                         juce::Colour (0x10c4c8cf)};
    const ColourSet shape{accent, juce::Colour (0x109f9f9f), juce::Colour (0xff9f9f9f),
                          juce::Colour (0x10292f37)};
    // Amount knobs share the shape knobs' dark colours but carry no fill until a tick gives their
    // slot a source.
    const ColourSet amount{std::nullopt, shape.outline, shape.text, shape.textBoxBackground};

    // Thumb and text-box outline colours are the same fixed values for every family, so they are
    // checked inline rather than in the set.
    const auto expectColours = [] (juce::Slider& slider, const ColourSet& set, const std::string& what)
    {
        EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId), juce::Colour (0x01001300)) << what;
        // isColourSpecified separates an unset fill from one set to any colour, which findColour
        // alone cannot.
        const auto fill = slider.isColourSpecified (juce::Slider::rotarySliderFillColourId)
                              ? std::optional (slider.findColour (juce::Slider::rotarySliderFillColourId))
                              : std::nullopt;
        EXPECT_EQ (fill, set.fill) << what;
        EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderOutlineColourId), set.outline) << what;
        EXPECT_EQ (slider.findColour (juce::Slider::textBoxTextColourId), set.text) << what;
        EXPECT_EQ (slider.findColour (juce::Slider::textBoxBackgroundColourId), set.textBoxBackground)
            << what;
        EXPECT_EQ (slider.findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0x01001700))
            << what;
    };

    for (const auto& knob : faceKnobs)
    {
        expectColours (*knob.knob (p), face, knob.caption);
        EXPECT_NE (dynamic_cast<CustomizedSlider2*> (&knob.knob (p)->getLookAndFeel()), nullptr)
            << knob.caption;
    }
    for (auto* knob : {&p.attackShapeSlider, &p.decayShapeSlider, &p.releaseShapeSlider})
    {
        expectColours (*knob, shape, "shape");
        EXPECT_NE (dynamic_cast<CustomizedSlider*> (&knob->getLookAndFeel()), nullptr);
    }
    for (int k = 0; k < numSlots; ++k)
    {
        expectColours (slots().amountSlider (k), amount, "amount " + std::to_string (k));
        EXPECT_NE (dynamic_cast<CustomizedSlider*> (&slots().amountSlider (k).getLookAndFeel()), nullptr);
    }

    // One look of each kind for the whole page.
    EXPECT_EQ (&p.delaySlider.getLookAndFeel(), &p.sensitivitySlider.getLookAndFeel());
    // The shape knobs and the last amount knob share one CustomizedSlider look, so the page holds
    // one look of each kind.
    EXPECT_EQ (&p.attackShapeSlider.getLookAndFeel(), &slots().amountSlider (13).getLookAndFeel());

    // Captions take the shared label colour; the call-out captions keep their own grey.
    EXPECT_FALSE (p.delayLabel.isColourSpecified (juce::Label::textColourId));
    EXPECT_EQ (p.attackShapeLabel.findColour (juce::Label::textColourId), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (p.releaseShapeLabel.getText(), "Release");
}

TEST_P (EnvelopePageTest, TheButtonsImages)
{
    auto& p = *panel;
    // transparentBlack is how shownTint reports an image with no overlay colour.
    const juce::Colour grey (0xff9f9f9f), untinted (juce::Colours::transparentBlack);

    // Power: grey while off, the black glyph while on.
    EXPECT_EQ (shownTint (p.powerButton), grey);
    p.powerButton.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (shownTint (p.powerButton), untinted);

    // Shape: grey, the glyph under the mouse, and the same whether toggled or not.
    EXPECT_EQ (shownTint (p.shapeButton), grey);
    // The hover image is a DrawableImage with no overlay, so the glyph shows untinted under the
    // mouse.
    auto* over = dynamic_cast<juce::DrawableImage*> (p.shapeButton.getOverImage());
    ASSERT_NE (over, nullptr);
    EXPECT_EQ (over->getOverlayColour(), untinted);
    p.shapeButton.setToggleState (true, juce::dontSendNotification);
    // Toggling leaves the shape button's normal image grey, although clicks do toggle its state.
    EXPECT_EQ (shownTint (p.shapeButton), grey);
    EXPECT_TRUE (p.shapeButton.getClickingTogglesState());
}

TEST_P (EnvelopePageTest, TimeKnobsCentreOnOneSecondAndTheOthersAreLinear)
{
    auto& p = *panel;

    for (auto* knob : {&p.delaySlider, &p.attackSlider, &p.holdSlider, &p.decaySlider, &p.releaseSlider})
    {
        EXPECT_EQ (knob->getMinimum(), 0.0);
        EXPECT_EQ (knob->getMaximum(), 50000.0);
        EXPECT_EQ (knob->getInterval(), 0.01);
        // Halfway along a 0 to 50000 range lands on 1000, so the skew is set to put one second at
        // the knob's centre.
        EXPECT_NEAR (knob->proportionOfLengthToValue (0.5), 1000.0, 1e-6);
        EXPECT_EQ (knob->getTextValueSuffix(), " ms");
    }
    for (juce::Slider* knob : {static_cast<juce::Slider*> (&p.sustainSlider), &p.sensitivitySlider,
                               static_cast<juce::Slider*> (&p.levelSlider)})
    {
        EXPECT_EQ (knob->getMinimum(), 0.0);
        EXPECT_EQ (knob->getMaximum(), 1.0);
        EXPECT_EQ (knob->getSkewFactor(), 1.0);
        EXPECT_EQ (knob->getTextValueSuffix(), "");
        EXPECT_EQ (knob->getTextBoxWidth(), 64);
    }

    hostSets (*group.delay, 1000.0f);
    hostSets (*group.release, 1000.0f);
    hostSets (*group.sustain, 0.5f);
    tick (p);
    // Two decimals follow from the 0.01 interval.
    EXPECT_EQ (valueText (p.delaySlider), "1000.00 ms");
    EXPECT_NEAR (p.delaySlider.valueToProportionOfLength (p.delaySlider.getValue()), 0.5, 1e-9);
    EXPECT_EQ (valueText (p.releaseSlider), "1000.00 ms");
    EXPECT_EQ (valueText (p.sustainSlider), "0.50");
    // The level knob was not set by the host here; its text comes from the group's value as loaded
    // by the tick.
    EXPECT_EQ (valueText (p.levelSlider), "1.00");

    for (auto* shape : {&p.attackShapeSlider, &p.decayShapeSlider, &p.releaseShapeSlider})
    {
        EXPECT_EQ (shape->getMinimum(), -100.0);
        EXPECT_EQ (shape->getMaximum(), 100.0);
        EXPECT_EQ (shape->getSkewFactor(), 1.0);
        EXPECT_EQ (shape->getTextValueSuffix(), " %");
        EXPECT_EQ (shape->getTextBoxWidth(), 56);
        EXPECT_EQ (shape->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    }
    EXPECT_EQ (valueText (p.decayShapeSlider), "33.33 %");
}

// A time control's amount runs over plus or minus 50000 ms, a sustain or level control's over plus
// or minus 100 %, though those knobs themselves run 0 to 1 with no suffix.
TEST_P (EnvelopePageTest, AmountKnobsRunOverTheirParametersRangesAndHaveNoFillUntilTheFirstTick)
{
    for (int k = 0; k < numSlots; ++k)
    {
        const auto& slot = envelopeSlots()[(size_t) k];
        auto& amount = slots().amountSlider (k);
        EXPECT_EQ (amount.getMinimum(), -slot.amountLimit) << "slot " << k;
        EXPECT_EQ (amount.getMaximum(), slot.amountLimit) << "slot " << k;
        EXPECT_EQ (amount.getInterval(), 0.01);
        EXPECT_EQ (amount.getTextValueSuffix(), slot.amountSuffix) << "slot " << k;
        EXPECT_EQ (amount.getTextBoxWidth(), 64);
        EXPECT_EQ (fillOf (k), std::nullopt) << "slot " << k;
    }

    // No source (the default) keeps the arc as it was; a source colours it.
    tick (*panel);
    // After the first tick slot 6 holds source 12, which is no source, so the arc still has no
    // fill.
    EXPECT_EQ (fillOf (6), std::nullopt);
    // For slots 0 to 6 the assign item equals the source, so item 11 assigns source 11 to the
    // level control's first slot.
    PopupSlider::assignMenuCallback (assignItem (6, 11), &panel->levelSlider);
    tick (*panel);
    EXPECT_EQ (fillOf (6), juce::Colour (0xffff9901));
    EXPECT_EQ (valueText (slots().amountSlider (6)), "0.00 %");
    // Slot 7 is the delay control's second slot, so its amount reads in ms.
    EXPECT_EQ (valueText (slots().amountSlider (7)), "0.00 ms");
}

TEST_P (EnvelopePageTest, SensitivityHasNoSlotsAndNoMenu)
{
    auto& p = *panel;
    EXPECT_EQ (dynamic_cast<PopupSlider*> (&p.sensitivitySlider), nullptr);

    // No dot under its column, and no slot's source lives in it.
    const auto column = p.sensitivitySlider.getBounds().getHorizontalRange();
    // Indicators skip from x 356 and 368 to 484 and 496, leaving the sensitivity column, 400 to
    // 464, empty.
    for (int k = 0; k < numSlots; ++k)
        EXPECT_FALSE (column.contains (slots().indicator (k).getX())) << "slot " << k;

    if (!canOpenWindows())
        return;

    // A synthetic right-button press at the centre of the 64-square knob; a PopupSlider would open
    // its source menu on this.
    const juce::Point<float> centre (32.0f, 32.0f);
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent rightPress (
        juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::rightButtonModifier,
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, &p.sensitivitySlider, &p.sensitivitySlider, now, centre, now, 1,
        false);
    p.sensitivitySlider.mouseDown (rightPress);
    p.sensitivitySlider.mouseUp (rightPress);
    // dismissAllActiveMenus returns false when no menu was open, which proves the press opened
    // none.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_P (EnvelopePageTest, ConstructionAndQuietTicksTellTheHostNothing)
{
    // Counting starts before the panel is rebuilt, so construction itself falls inside the window.
    HostNotifications host (processor);
    panel.reset();
    panel = makePanel();
    for (int i = 0; i < 5; ++i)
        tick (*panel);
    EXPECT_EQ (host.count(), 0);
}

TEST_P (EnvelopePageTest, ATickShowsWhatTheHostSetAndSendsNothingBack)
{
    auto& p = *panel;
    const auto bound = boundSliders (p, group);

    // A distinct value inside each range, off the knobs' 0.01 grid.
    std::vector<float> values;
    for (size_t i = 0; i < bound.size(); ++i)
    {
        const auto& range = bound[i].second->range;
        hostSets (*bound[i].second,
                  range.start + (range.end - range.start) * (0.1f + 0.03f * (float) i) + 0.001234f);
        values.push_back (bound[i].second->get());
    }
    // Set before the notification counter exists, so only what the tick sends is counted.
    hostSets (*group.power, 1.0f);

    HostNotifications host (processor);
    tick (p);

    EXPECT_TRUE (p.powerButton.getToggleState());
    for (size_t i = 0; i < bound.size(); ++i)
        EXPECT_NEAR (bound[i].first->getValue(), values[i], 0.00501) << "slider " << i; // on the knob's grid
    EXPECT_EQ (host.count(), 0);

    // The knob's rounding is never written back.
    for (size_t i = 0; i < bound.size(); ++i)
        EXPECT_EQ (bound[i].second->get(), values[i]) << "slider " << i;

    hostSets (*group.power, 0.0f);
    tick (p);
    EXPECT_FALSE (p.powerButton.getToggleState());
}

TEST_P (EnvelopePageTest, EveryKnobWritesItsOwnParameterAndNoOther)
{
    auto& p = *panel;
    tick (p);
    HostNotifications host (processor);

    for (const auto& [slider, parameter] : boundSliders (p, group))
    {
        host.clear();
        // A quarter of the way along the parameter's range, so the value differs from the defaults
        // and lies inside every range.
        const double value = parameter->range.start + 0.25 * (parameter->range.end - parameter->range.start);
        slider->setValue (value, juce::sendNotificationSync);
        EXPECT_NEAR (parameter->get(), value, 1e-6 * std::abs (value) + 1e-6) << parameter->getName (40);
        // Exactly one notification, for this parameter's index only, proves the knob is wired to
        // no other parameter.
        EXPECT_EQ (host.changedIndices, std::vector<int> ({parameter->getParameterIndex()}))
            << parameter->getName (40);

        // The same value again is no change, and the next tick sends nothing back.
        slider->setValue (value, juce::sendNotificationSync);
        tick (p);
        // The count staying at 1 shows that neither the repeated value nor the tick notified the
        // host again.
        EXPECT_EQ (host.count(), 1) << parameter->getName (40);
    }

    // Envelope 1 starts switched on, the others off: a click turns each the other way.
    host.clear();
    const bool wasOn = group.power->get();
    click (p.powerButton, p);
    EXPECT_EQ (group.power->get(), !wasOn);
    EXPECT_EQ (host.changedIndices, std::vector<int> ({group.power->getParameterIndex()}));

    // Widgets the page does not own change nothing.
    juce::Slider stranger;
    p.sliderValueChanged (&stranger);
    juce::TextButton strangerButton;
    p.buttonClicked (&strangerButton);
    // A null combo box must be tolerated too; the page owns no combo box.
    p.comboBoxChanged (nullptr);
    EXPECT_EQ (host.count(), 1);
}

TEST_P (EnvelopePageTest, PaintSetsTheSharedLookForTheLowerRow)
{
    juce::Image image (juce::Image::ARGB, 608, 192, true);
    juce::Graphics g (image);
    panel->paint (g);

    // Painting sets colours on the default look, which other components then pick up.
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (shared.findColour (juce::Label::textColourId), juce::Colour (0xff292f37));
    EXPECT_EQ (shared.findColour (juce::DrawableButton::backgroundOnColourId), juce::Colour (0x01004012));

    // The divider: the last column, from a quarter to three quarters of the height.
    EXPECT_NEAR (image.getPixelAt (607, 96).getAlpha(), 0x10, 1);
    EXPECT_NEAR (image.getPixelAt (607, 48).getAlpha(), 0x10, 1);
    EXPECT_EQ (image.getPixelAt (607, 47).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (607, 144).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (606, 96).getAlpha(), 0);
}

// envelopePageName names each instance after its page, so failures read as Envelope1, Envelope2 or
// Envelope3.
INSTANTIATE_TEST_SUITE_P (Pages, EnvelopePageTest, ::testing::ValuesIn (envelopePageCases()),
                          envelopePageName);

} // namespace
} // namespace ostrel::test
