/*
 * Lays a panel's modulatable controls out as slot specs in the group's slot order. The first half
 * holds each control's slot #1, the second half its slot #2. Every spec shares the suffix and fill
 * from the defaults.
 */
#include "editor/kit/SlotTable.h"

namespace ostrel
{

std::vector<SlotSpec> slotTable (const ModulationSlot* slots, const std::vector<ModulatedControl>& controls,
                                 const SlotDefaults& defaults)
{
    std::vector<SlotSpec> specs;
    const size_t numControls = controls.size();

    // slots must hold 2 × numControls entries. With four controls, k = 5 gives control 1's slot
    // #2.
    for (size_t k = 0; k < 2 * numControls; ++k)
    {
        const int slotOfControl = k < numControls ? 0 : 1;
        const auto& control = controls[k % numControls];

        SlotSpec spec;
        spec.sourceField = control.sourceFields[(size_t) slotOfControl];
        spec.source = slots[k].source;
        spec.amount = slots[k].amount;
        spec.indicatorBounds = control.column.slotIndicator (slotOfControl);
        spec.suffix = defaults.suffix;
        spec.initialFill = defaults.initialFill;
        specs.push_back (spec);
    }

    return specs;
}

} // namespace ostrel
