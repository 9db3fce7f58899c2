#pragma once

// The modulation slots of one panel: for each slot the dot that shows its source, and the
// label and amount knob shown in its call-out. While a slot is loaded the control's source
// field is the master copy and is written into the slot's source parameter at every tick (a
// menu choice reaches the host there); a reload (state restore or Init) makes the next tick
// read the parameter back instead.

#include "editor/kit/CallOuts.h"
#include "editor/kit/RowColours.h"
#include "editor/kit/WidgetRecipes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace ostrel
{

struct ColourSetting
{
    int colourId;
    juce::Colour colour;
};

using ColourSettings = std::vector<ColourSetting>;

/** The amount knobs' colours besides their fill: the dark call-out set. */
const ColourSettings& standardAmountColours();

struct SlotSpec
{
    int* sourceField = nullptr; // assignedSource1 or assignedSource2 of the slot's control
    juce::AudioParameterChoice* source = nullptr;
    juce::AudioParameterFloat* amount = nullptr;
    juce::Rectangle<int> indicatorBounds;
    juce::String suffix = " %";
    std::optional<juce::Colour> initialFill;
    const ColourSettings* colours = &standardAmountColours();
};

class SlotBank
{
public:
    static constexpr int noSource = 12;

    SlotBank (std::vector<SlotSpec> specs, EditorRow row, juce::LookAndFeel& callOutSliderLook);
    ~SlotBank();

    int size() const noexcept { return (int) specs.size(); }
    const SlotSpec& spec (int slot) const { return specs[(size_t) slot]; }

    juce::DrawableButton& indicator (int slot) { return *slotIndicators[slot]; }
    juce::Label& label (int slot) { return *slotLabels[slot]; }
    juce::Slider& amountSlider (int slot) { return *slotAmountSliders[slot]; }
    juce::Component& content (int slot) { return *slotContents[slot]; }

    /** The slot whose dot this is, or -1. */
    int slotOfIndicator (const juce::Button* button) const noexcept;

    /** Exactly 1 in the flag unloads every slot and clears the flag; any other value is left. */
    void pollReloadFlag (int& reloadFlag);

    /** Loads an unloaded slot from its parameter, or writes a loaded slot's field into it;
        returns the source to show. */
    int syncSlotSource (int slot);

    /** Shows a source: 1 to 11 its dot, label and arc colour; 12 the empty dot and no label,
        the arc keeping its colour; anything else (0) changes nothing. Redraws only a change. */
    void showSlotSource (int slot, int source);

    /** Opens the slot's amount call-out beside its dot. */
    void showSlotAmount (int slot);

    CallOuts& callOuts() noexcept { return openCallOuts; }

    std::vector<int> slotLoaded;

private:
    std::vector<SlotSpec> specs;
    std::array<juce::DrawableImage, noSource> sourceImages;
    juce::OwnedArray<juce::DrawableButton> slotIndicators;
    juce::OwnedArray<juce::Label> slotLabels;
    juce::OwnedArray<juce::Slider> slotAmountSliders;
    juce::OwnedArray<juce::Component> slotContents;
    // The source each dot shows, so that a tick that changes nothing redraws nothing.
    std::vector<int> shownSource;
    CallOuts openCallOuts;

    JUCE_DECLARE_NON_COPYABLE (SlotBank)
};

} // namespace ostrel
