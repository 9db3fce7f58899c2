#pragma once

// A panel's slot table, built from its modulatable controls in the order of the group's slot
// pairs: slot k < M is slot #1 of control k, slot M + k is its slot #2, and each control's two
// dots sit side by side under its column.

#include "editor/kit/Column.h"
#include "editor/kit/SlotBank.h"
#include "parameters/ModulationSlot.h"

#include <array>
#include <vector>

namespace ostrel
{

struct ModulatedControl
{
    template <class SliderWithSlots>
    ModulatedControl (SliderWithSlots& slider, Column sliderColumn)
        : sourceFields{&slider.assignedSource1, &slider.assignedSource2}
        , column (sliderColumn)
    {
    }

    std::array<int*, 2> sourceFields;
    Column column;
};

/** What every slot of a panel shares, unless the panel changes single slots afterwards. */
struct SlotDefaults
{
    SlotDefaults (juce::String amountSuffix = " %", std::optional<juce::Colour> fill = std::nullopt)
        : suffix (std::move (amountSuffix))
        , initialFill (fill)
    {
    }

    juce::String suffix;
    std::optional<juce::Colour> initialFill;
};

std::vector<SlotSpec> slotTable (const ModulationSlot* slots, const std::vector<ModulatedControl>& controls,
                                 const SlotDefaults& defaults);

template <size_t numSlots>
std::vector<SlotSpec> slotTable (const std::array<ModulationSlot, numSlots>& slots,
                                 const std::vector<ModulatedControl>& controls, const SlotDefaults& defaults)
{
    jassert (numSlots == 2 * controls.size());
    return slotTable (slots.data(), controls, defaults);
}

} // namespace ostrel
