/*
 * Checks the four oscillator pages against the expected cases from OscillatorPagesFixture: each
 * page's children with their order, bounds and visibility, the caption texts and choice lists,
 * knob and bar styling and ranges, and the range, suffix and colours of each slot's amount knob.
 * Most tests loop over cases() under SCOPED_TRACE, so a failure names the page; a few tests check
 * single widgets of page1 to page4 directly. No test ticks or clicks anything, so every check
 * reads the state the pages hold right after construction and the fixture's setSize.
 */
#include "editor/OscillatorPagesFixture.h"

namespace ostrel::test
{
namespace
{

using OscillatorPageLayoutTest = OscillatorPagesFixture;

// Returns the item texts of a combo box in index order. Along the way it expects item i to carry
// ID i + 1, so every list must start at ID 1 with no gaps. A box with no items yields an empty
// array.
juce::StringArray itemsOf (const juce::ComboBox& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemId (i), i + 1);
        items.add (box.getItemText (i));
    }
    return items;
}

TEST_F (OscillatorPageLayoutTest, ChildrenInTheirOrderAndPlaces)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        // The page's children must be exactly the face widgets followed by one dot per slot. The
        // ASSERT stops this case on a mismatch, before the indexed lookups below could reach past
        // the last child.
        ASSERT_EQ (c.page->getNumChildComponents(), (int) c.face.size() + c.numSlots());

        for (size_t i = 0; i < c.face.size(); ++i)
        {
            // Compares pointers at fixed child indices, so both the set of children and their
            // child order must match the fixture's face list.
            EXPECT_EQ (c.page->getChildComponent ((int) i), c.face[i].child) << "child " << i;
            EXPECT_EQ (c.face[i].child->getBounds(), c.face[i].bounds) << "child " << i;
            EXPECT_TRUE (c.face[i].child->isVisible()) << "child " << i;
        }

        for (int k = 0; k < c.numSlots(); ++k)
        {
            // Dots come right after the face, in slot order. Each dot is a 12 x 12 square at y
            // 160, and only its x varies, read from indicatorX.
            EXPECT_EQ (c.page->getChildComponent ((int) c.face.size() + k), &c.slots().indicator (k)) << k;
            EXPECT_EQ (c.slots().indicator (k).getBounds(),
                       juce::Rectangle<int> (c.indicatorX[(size_t) k], 160, 12, 12))
                << "slot " << k;
        }

        // Nothing of a call-out is on the page itself.
        for (int k = 0; k < c.numSlots(); ++k)
        {
            // Both widgets are already built by the slot bank, but at this point neither has any
            // parent.
            EXPECT_EQ (c.slots().label (k).getParentComponent(), nullptr);
            EXPECT_EQ (c.slots().amountSlider (k).getParentComponent(), nullptr);
        }
    }
}

// Finds the slot whose spec points at the given assignedSource field by comparing addresses. It
// returns -1 when no slot refers to that field.
int slotOf (SlotBank& slots, const int* sourceField)
{
    for (int k = 0; k < slots.size(); ++k)
        if (slots.spec (k).sourceField == sourceField)
            return k;
    return -1;
}

// The width parameter follows detune in the group, but its column and its slots come first.
TEST_F (OscillatorPageLayoutTest, WidthIsBuiltLaidOutAndSlottedBeforeDetune)
{
    // Bundles a page with its width and detune sliders, so one loop body serves pages 1 to 3; page
    // 4 has no detune control in its face.
    struct Pair
    {
        ParameterPanel* page;
        PopupSlider* width;
        PopupSlider* detune;
    };

    for (const auto& [page, width, detune] : {Pair{&page1, &page1.widthSlider, &page1.detuneSlider},
                                              Pair{&page2, &page2.widthSlider, &page2.detuneSlider},
                                              Pair{&page3, &page3.widthSlider, &page3.detuneSlider}})
    {
        auto& slots = *page->getSlotBank();
        // Three separate orders are checked: the child index, the x position (width at 404, detune
        // at 464) and the slot index. For both source fields, detune's slot must come directly
        // after width's.
        EXPECT_LT (page->getIndexOfChildComponent (width), page->getIndexOfChildComponent (detune));
        EXPECT_LT (width->getX(), detune->getX());
        EXPECT_EQ (slotOf (slots, &detune->assignedSource1), slotOf (slots, &width->assignedSource1) + 1);
        EXPECT_EQ (slotOf (slots, &detune->assignedSource2), slotOf (slots, &width->assignedSource2) + 1);
    }
}

TEST_F (OscillatorPageLayoutTest, TextsAndChoiceLists)
{
    // One caption list per entry of cases(), in the same order, so captions[i] must line up with
    // all[i]. The first caption of each list is the panel title.
    const std::vector<juce::StringArray> captions{
        {"Oscillator 1", "Waveform", "Transpose", "Phase", "Waveshaper", "Shape", "Modulator", "Modulation",
         "Voices", "Randomize", "Width", "Detune", "Pan", "Level"},
        {"Oscillator 2", "Waveform", "Transpose", "Phase", "Waveshaper", "Shape", "Modulator", "Modulation",
         "Voices", "Randomize", "Width", "Detune", "Pan", "Level"},
        {"Oscillator 3", "Waveform", "Transpose", "Phase", "Voices", "Randomize", "Width", "Detune", "Pan",
         "Level"},
        {"Oscillator 4", "Waveform", "Filter Type", "Cutoff", "Voices", "Width", "Pan", "Level"},
    };

    const auto all = cases();
    for (size_t i = 0; i < all.size(); ++i)
    {
        SCOPED_TRACE (all[i].name);
        juce::StringArray shown;
        // Label texts are collected in child order, so the comparison checks their order as well
        // as their wording. Labels that have no parent, such as the call-out labels, are not seen
        // here.
        for (auto* child : all[i].page->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                shown.add (label->getText());
        EXPECT_EQ (shown, captions[i]);
    }

    const juce::StringArray waves{"Sine", "Triangle", "Sawtooth", "Square"};
    const juce::StringArray shapers{"-", "Basic", "Synchronize", "Phase Distortion", "Stretch", "Flip"};
    EXPECT_EQ (itemsOf (page1.waveformBox), waves);
    EXPECT_EQ (itemsOf (page2.waveformBox), waves);
    EXPECT_EQ (itemsOf (page3.waveformBox), waves);
    EXPECT_EQ (itemsOf (page1.waveshaperBox), shapers);
    EXPECT_EQ (itemsOf (page2.waveshaperBox), shapers);
    // Each main page's modulator list starts with "-" and then names the two other oscillators
    // among 1 to 3, each once under each of the two prefixes.
    EXPECT_EQ (itemsOf (page1.modulatorBox), juce::StringArray ({"-", "PM Oscillator 2", "PM Oscillator 3",
                                                                 "RM Oscillator 2", "RM Oscillator 3"}));
    EXPECT_EQ (itemsOf (page2.modulatorBox), juce::StringArray ({"-", "PM Oscillator 1", "PM Oscillator 3",
                                                                 "RM Oscillator 1", "RM Oscillator 3"}));
    EXPECT_EQ (itemsOf (page4.waveformBox), juce::StringArray ({"White Noise", "Pink Noise"}));
    EXPECT_EQ (itemsOf (page4.filterTypeBox), juce::StringArray ({"-", "LP 6dB", "HP 6dB"}));

    for (auto* power : {&page1.powerButton, &page2.powerButton, &page3.powerButton, &page4.powerButton})
        EXPECT_EQ (power->getTooltip(), "Power -> When on, DSP is performed.");
}

TEST_F (OscillatorPageLayoutTest, KnobsWearThePageAccentAndOnlyTheCutoffIsSkewed)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        for (auto* knob : c.knobs)
        {
            EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
            EXPECT_EQ (knob->findColour (juce::Slider::rotarySliderFillColourId), c.accent);
            EXPECT_EQ (knob->findColour (juce::Slider::thumbColourId), juce::Colour (0x01001300));
            EXPECT_EQ (knob->getInterval(), 0.01);
            EXPECT_EQ (knob->getTextBoxWidth(), 64);

            // The shared style checks above run for every knob. Only the cutoff then skips the
            // range, skew and suffix checks, because it is checked on its own below.
            if (knob == &page4.cutoffSlider)
                continue;

            EXPECT_EQ (knob->getSkewFactor(), 1.0);
            EXPECT_EQ (knob->getTextValueSuffix(), "");
            EXPECT_EQ (knob->getMinimum(), 0.0);
            EXPECT_EQ (knob->getMaximum(), 1.0);
        }
    }

    auto& cutoff = page4.cutoffSlider;
    EXPECT_EQ (cutoff.getMinimum(), 20.0);
    EXPECT_EQ (cutoff.getMaximum(), 20000.0);
    // Halfway along, the knob stands at 632.455 Hz, which is sqrt(20 x 20000) = sqrt(400000), the
    // geometric mean of its range. A linear knob would stand at 10010 Hz there.
    EXPECT_NEAR (cutoff.proportionOfLengthToValue (0.5), 632.455, 1e-6);
    EXPECT_EQ (cutoff.getTextValueSuffix(), " Hz");
    // valueText reads what the text box shows. This is the maximum with two decimals, which
    // follows from the 0.01 interval.
    EXPECT_EQ (valueText (cutoff), "20000.00 Hz");
}

TEST_F (OscillatorPageLayoutTest, BarsTakeTheirParametersRanges)
{
    struct Bar
    {
        juce::Slider* slider;
        double minimum, maximum, interval;
    };

    // Each vertical bar is listed with the range and step of the parameter behind it. Transpose
    // spans -64 to 64, voices run from 1 to 64 in whole steps, and the others span 0 to 1.
    const std::vector<Bar> bars{
        {&page1.transposeSlider, -64, 64, 0.01}, {&page2.transposeSlider, -64, 64, 0.01},
        {&page3.transposeSlider, -64, 64, 0.01}, {&page1.voicesSlider, 1, 64, 1},
        {&page2.voicesSlider, 1, 64, 1},         {&page3.voicesSlider, 1, 64, 1},
        {&page4.voicesSlider, 1, 64, 1},         {&page1.randomizeSlider, 0, 1, 0.01},
        {&page3.randomizeSlider, 0, 1, 0.01},    {&page1.widthSlider, 0, 1, 0.01},
        {&page4.widthSlider, 0, 1, 0.01},
    };

    for (const auto& bar : bars)
    {
        EXPECT_EQ (bar.slider->getSliderStyle(), juce::Slider::LinearBarVertical);
        EXPECT_EQ (bar.slider->getMinimum(), bar.minimum);
        EXPECT_EQ (bar.slider->getMaximum(), bar.maximum);
        EXPECT_EQ (bar.slider->getInterval(), bar.interval);
        // With snapping off, a press does not jump the value to the mouse position; a drag moves
        // the value on from where it stood.
        EXPECT_FALSE (bar.slider->getSliderSnapsToMousePosition());
        EXPECT_EQ (bar.slider->findColour (juce::Slider::trackColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (bar.slider->getTextValueSuffix(), "");
    }
}

TEST_F (OscillatorPageLayoutTest, AmountKnobsRangesSuffixesAndFirstColours)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        for (int k = 0; k < c.numSlots(); ++k)
        {
            auto& amount = c.slots().amountSlider (k);
            // The slot sets come from the fixture. On pages 1 to 3, slots 0 and 8 span -64 to 64
            // and show no " %". On page 4, slots 0 and 4 drop only the suffix and keep the -100 to
            // 100 range.
            const double extent = c.semitoneAmountSlots.count (k) != 0 ? 64.0 : 100.0;
            EXPECT_EQ (amount.getMinimum(), -extent) << "slot " << k;
            EXPECT_EQ (amount.getMaximum(), extent) << "slot " << k;
            EXPECT_EQ (amount.getInterval(), 0.01);
            EXPECT_EQ (amount.getTextValueSuffix(), c.bareAmountSlots.count (k) != 0 ? "" : " %")
                << "slot " << k;

            const auto fill = c.firstAmountFills[(size_t) k];
            // isColourSpecified separates a fill set on the knob itself from one looked up
            // elsewhere. A nullopt entry therefore requires the knob to have no fill of its own.
            EXPECT_EQ (amount.isColourSpecified (juce::Slider::rotarySliderFillColourId), fill.has_value())
                << "slot " << k;
            if (fill.has_value())
            {
                EXPECT_EQ (amount.findColour (juce::Slider::rotarySliderFillColourId), *fill) << "slot " << k;
            }
        }
    }
}

TEST_F (OscillatorPageLayoutTest, TheUnfilledAmountKnobsOfOscillator2WearTheirOwnColours)
{
    // Colour IDs paired with the exact colours that findColour must return for each of Oscillator
    // 2's slots 9 to 15.
    const std::vector<std::pair<int, juce::uint32>> ownColours{
        {juce::Slider::backgroundColourId, 0x01001200},
        {juce::Slider::thumbColourId, 0x01001300},
        {juce::Slider::trackColourId, 0x01001310},
        {juce::Slider::rotarySliderOutlineColourId, 0x109f9f9f},
        {juce::Slider::textBoxTextColourId, 0xff9f9f9f},
        {juce::Slider::textBoxBackgroundColourId, 0x10242424},
        {juce::Slider::textBoxHighlightColourId, 0x01001600},
        {juce::Slider::textBoxOutlineColourId, 0x01001700},
    };

    auto& slots = *page2.getSlotBank();
    for (int k = 0; k < 16; ++k)
    {
        auto& amount = slots.amountSlider (k);
        // Slots 0 to 8 are the ones that oscillator2Fills gives a fill. From slot 9 on, each knob
        // carries this whole set of its own colours instead.
        if (k >= 9)
        {
            for (const auto& [id, colour] : ownColours)
                EXPECT_EQ (amount.findColour (id), juce::Colour (colour)) << "slot " << k << " colour " << id;
        }
        else
        {
            EXPECT_EQ (amount.findColour (juce::Slider::textBoxBackgroundColourId),
                       juce::Colour (0x10292f37));
            // The filled slots show the usual text box background and set no background colour on
            // the knob itself.
            EXPECT_FALSE (amount.isColourSpecified (juce::Slider::backgroundColourId));
        }
    }

    // Page 1 keeps the usual call-out colours on every slot.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (page1.getSlotBank()->amountSlider (k).findColour (juce::Slider::textBoxBackgroundColourId),
                   juce::Colour (0x10292f37));
}

} // namespace
} // namespace ostrel::test
