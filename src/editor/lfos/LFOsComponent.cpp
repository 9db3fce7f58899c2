/*
 * Builds the lower row's LFO section as a page container keyed "lfo", holding the three LFO pages,
 * each bound to its own parameter group and named by LFOPage::titleOf.
 */
#include "editor/lfos/LFOsComponent.h"

#include "editor/lfos/LFO1Component.h"
#include "editor/lfos/LFO2Component.h"
#include "editor/lfos/LFO3Component.h"

namespace ostrel
{

LFOsComponent::LFOsComponent (OstrelAudioProcessor& owner, LFO1Parameters& lfo1Parameters,
                              LFO2Parameters& lfo2Parameters, LFO3Parameters& lfo3Parameters)
    : PageContainer (owner, {section, "lfo", LFOPage::width, EditorRow::lower, false})
{
    // Pages are added in LFO order, which is the order the arrows step through; finishPages runs
    // only after the last one.
    addPage (std::make_unique<LFO1Component> (owner, lfo1Parameters), LFOPage::titleOf (0));
    addPage (std::make_unique<LFO2Component> (owner, lfo2Parameters), LFOPage::titleOf (1));
    addPage (std::make_unique<LFO3Component> (owner, lfo3Parameters), LFOPage::titleOf (2));
    finishPages();
}

LFOsComponent::~LFOsComponent() = default;

} // namespace ostrel
