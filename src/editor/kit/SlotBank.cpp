/*
 * Builds and drives one panel's modulation slots. The constructor makes a dot button, a label, an
 * amount knob and a call-out content component for each SlotSpec, and renders one dot image per
 * source up front. After that, pollReloadFlag clears every slot's loaded mark. syncSlotSource
 * loads a slot from its parameter or writes the slot's field into it. showSlotSource updates the
 * dot, the label and the arc, and showSlotAmount opens the knob in a call-out. slotLoaded and
 * shownSource hold per-slot state, indexed the same way as specs.
 */
#include "editor/kit/SlotBank.h"

#include "editor/kit/Icon.h"
#include "editor/kit/IconButton.h"
#include "editor/kit/ModulationSources.h"

namespace ostrel
{

namespace
{
// No source is -1, so the first valid showSlotSource call for a slot always finds a difference and
// sets the dot's images.
constexpr int notShown = -1;
// Call-out layout in content coordinates: a 16-high label at y 16 with a 64-square knob below it
// at y 32, inside a 96 by 112 box.
const juce::Rectangle<int> callOutContent (0, 0, 96, 112);
const juce::Rectangle<int> callOutLabel (16, 16, 64, 16);
const juce::Rectangle<int> callOutKnob (16, 32, 64, 64);
} // namespace

// This is a function-local static, built on its first call and shared by every SlotSpec that keeps
// the default pointer. Its colours come from the dark upper-row table.
const ColourSettings& standardAmountColours()
{
    static const ColourSettings colours{
        {juce::Slider::thumbColourId, sharedColours::knobThumb},
        {juce::Slider::rotarySliderOutlineColourId, rowColours (EditorRow::upper).knobOutline},
        {juce::Slider::textBoxTextColourId, rowColours (EditorRow::upper).knobText},
        {juce::Slider::textBoxBackgroundColourId, rowColours (EditorRow::upper).knobTextBoxBackground},
        {juce::Slider::textBoxOutlineColourId, sharedColours::textBoxOutline},
    };
    return colours;
}

// slotLoaded is declared before specs, so it is sized from slotSpecs before the move empties it.
// shownSource is declared after specs, so it reads the moved-into vector. Reordering the fields
// would break one of these.
SlotBank::SlotBank (std::vector<SlotSpec> slotSpecs, EditorRow row, juce::LookAndFeel& callOutSliderLook)
    : slotLoaded (slotSpecs.size(), 0)
    , specs (std::move (slotSpecs))
    , shownSource (specs.size(), notShown)
{
    const auto dot = icons::circle();
    // Image 0 serves as the empty dot, which source 12 shows. The array has only 12 entries, so
    // index 12 itself does not exist.
    dot.showIn (sourceImages[0], rowColours (row).noSourceDot);

    // Sources 1 to 11 get their own coloured dot, and each index equals its source number.
    for (int source = 1; source < noSource; ++source)
        dot.showIn (sourceImages[(size_t) source], sourceColours[(size_t) source]);

    // The dots are created in spec order, so the dot's index equals the slot number.
    for (size_t k = 0; k < specs.size(); ++k)
        slotIndicators.add (new IconButton());

    for (const auto& spec : specs)
    {
        auto* label = slotLabels.add (new juce::Label());
        recipes::slotLabel (*label);

        auto* amount = slotAmountSliders.add (
            new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox));
        // The knob takes its range from the amount parameter, steps of knobInterval, and the
        // parameter's current value. Its text box width is the default KnobStyle's.
        recipes::rotary (*amount, callOutSliderLook,
                         {spec.amount->range.start, spec.amount->range.end, recipes::knobInterval},
                         spec.amount->get(), recipes::KnobStyle().textBoxWidth);
        amount->setTextValueSuffix (spec.suffix);

        // The fill only where the panel gives one: otherwise the look's default until a source is shown.
        for (const auto& setting : *spec.colours)
            amount->setColour (setting.colourId, setting.colour);
        // The fill is set after the colour list, so an initialFill overrides any fill colour in
        // that list.
        if (spec.initialFill.has_value())
            amount->setColour (juce::Slider::rotarySliderFillColourId, *spec.initialFill);

        slotContents.add (new juce::Component());
    }
}

SlotBank::~SlotBank() = default;

// This is a linear search over the dots. A button that belongs to no slot gives -1.
int SlotBank::slotOfIndicator (const juce::Button* button) const noexcept
{
    for (int k = 0; k < slotIndicators.size(); ++k)
        if (slotIndicators[k] == button)
            return k;

    return -1;
}

// A reload costs nothing beyond clearing the marks: each slot's next syncSlotSource reads its
// parameter instead of writing to it.
void SlotBank::pollReloadFlag (int& reloadFlag)
{
    if (reloadFlag != 1)
        return;

    std::fill (slotLoaded.begin(), slotLoaded.end(), 0);
    reloadFlag = 0;
}

// For example, after a reload with the parameter at index 5, the field becomes 5 and 5 is
// returned. If a menu later puts 7 in the field, the next call writes 7 to the parameter.
int SlotBank::syncSlotSource (int slot)
{
    const auto& slotSpec = spec (slot);
    int& field = *slotSpec.sourceField;

    if (slotLoaded[(size_t) slot] != 0)
    {
        // Notifies the host only when the index changes.
        *slotSpec.source = field;
        return field;
    }

    field = slotSpec.source->getIndex();
    slotLoaded[(size_t) slot] = 1;
    return field;
}

// Source 0 and any value outside 1 to 12 return at once and change nothing.
void SlotBank::showSlotSource (int slot, int source)
{
    const bool hasSource = isModulationSource (source);

    if (!hasSource && source != noSource)
        return;

    if (shownSource[(size_t) slot] != source)
    {
        // Only a change of source swaps the dot's images; a source of 12 selects the empty dot at
        // index 0.
        slotIndicators[slot]->setImages (&sourceImages[hasSource ? (size_t) source : 0]);
        shownSource[(size_t) slot] = source;
    }

    // The label text is set on every call without notification, including for source 12.
    slotLabels[slot]->setText (sourceLabelTexts[(size_t) source], juce::dontSendNotification);

    if (hasSource)
        slotAmountSliders[slot]->setColour (juce::Slider::rotarySliderFillColourId,
                                            sourceColours[(size_t) source]);
}

// The label and knob are reparented into the content on each opening, with bounds in the content's
// coordinates.
void SlotBank::showSlotAmount (int slot)
{
    auto& shown = *slotContents[slot];
    slotLabels[slot]->setBounds (callOutLabel);
    slotAmountSliders[slot]->setBounds (callOutKnob);
    shown.setBounds (callOutContent);
    shown.addAndMakeVisible (slotLabels[slot]);
    shown.addAndMakeVisible (slotAmountSliders[slot]);
    openCallOuts.launch (shown, *slotIndicators[slot]);
}

} // namespace ostrel
