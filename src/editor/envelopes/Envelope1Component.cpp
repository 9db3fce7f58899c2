/*
 * Gives the shared envelope page the output envelope's title, its colour as a modulation source,
 * and the processor's envelope 1 reload flag.
 */
#include "editor/envelopes/Envelope1Component.h"

#include "engine/voice/ModulationIndex.h"
#include "parameters/Envelope1Parameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

// The reload flag is taken by reference, so the processor's own flag is the one the page clears.
Envelope1Component::Envelope1Component (OstrelAudioProcessor& owner, Envelope1Parameters& group)
    : EnvelopePage (owner, group,
                    {"Output Envelope", ModulationSource::envelope1, owner.envelope1NeedsReload})
{
}

Envelope1Component::~Envelope1Component() = default;

} // namespace ostrel
