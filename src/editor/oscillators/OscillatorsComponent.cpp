/*
 * Builds the upper row's oscillator section: a page container keyed "oscillator" at the oscillator
 * pages' width, holding the four oscillator pages in number order, each bound to its own parameter
 * group.
 */
#include "editor/oscillators/OscillatorsComponent.h"

#include "editor/oscillators/Oscillator1Component.h"
#include "editor/oscillators/Oscillator2Component.h"
#include "editor/oscillators/Oscillator3Component.h"
#include "editor/oscillators/Oscillator4Component.h"

namespace ostrel
{

OscillatorsComponent::OscillatorsComponent (OstrelAudioProcessor& owner, Oscillator1Parameters& oscillator1,
                                            Oscillator2Parameters& oscillator2,
                                            Oscillator3Parameters& oscillator3,
                                            Oscillator4Parameters& oscillator4)
    : PageContainer (owner, {section, "oscillator", OscillatorPage::pageWidth, EditorRow::upper, false})
{
    // The order of these calls is the order the arrows step through; finishPages runs only after
    // the last addPage.
    addPage (std::make_unique<Oscillator1Component> (owner, oscillator1), "Oscillator 1");
    addPage (std::make_unique<Oscillator2Component> (owner, oscillator2), "Oscillator 2");
    addPage (std::make_unique<Oscillator3Component> (owner, oscillator3), "Oscillator 3");
    addPage (std::make_unique<Oscillator4Component> (owner, oscillator4), "Oscillator 4");
    finishPages();
}

OscillatorsComponent::~OscillatorsComponent() = default;

} // namespace ostrel
