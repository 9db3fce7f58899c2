/*
 * Builds the lower row's envelope section as a page container of three envelope pages. Pages 1 to
 * 3 go in by envelope number, each with the processor and its own parameter group. The container's
 * width is the envelope page's width of 608, not the controllers section's 480.
 */
#include "editor/envelopes/EnvelopesComponent.h"

#include "editor/envelopes/Envelope1Component.h"
#include "editor/envelopes/Envelope2Component.h"
#include "editor/envelopes/Envelope3Component.h"
#include "parameters/Envelope1Parameters.h"
#include "parameters/Envelope2Parameters.h"
#include "parameters/Envelope3Parameters.h"

namespace ostrel
{

namespace
{
// The processor's index for this section, under which the shown page is kept.
constexpr int envelopeSection = 2;
} // namespace

EnvelopesComponent::EnvelopesComponent (OstrelAudioProcessor& owner, Envelope1Parameters& envelope1Parameters,
                                        Envelope2Parameters& envelope2Parameters,
                                        Envelope3Parameters& envelope3Parameters)
    : PageContainer (owner, {envelopeSection, "envelope", EnvelopePage::pageWidth, EditorRow::lower, false})
{
    // Each page needs the processor as well as its group, because it reads its reload flag from
    // the processor.
    addPage (std::make_unique<Envelope1Component> (owner, envelope1Parameters), "Envelope 1");
    addPage (std::make_unique<Envelope2Component> (owner, envelope2Parameters), "Envelope 2");
    addPage (std::make_unique<Envelope3Component> (owner, envelope3Parameters), "Envelope 3");
    // Called once, after all three pages are added.
    finishPages();
}

EnvelopesComponent::~EnvelopesComponent() = default;

} // namespace ostrel
