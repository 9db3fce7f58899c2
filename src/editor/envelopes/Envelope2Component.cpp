/*
 * Gives the shared envelope page envelope 2's title, its modulation-source colour and the
 * processor's envelope 2 reload flag.
 */
#include "editor/envelopes/Envelope2Component.h"

#include "engine/voice/ModulationIndex.h"
#include "parameters/Envelope2Parameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

// The title passed here is also the page's heading.
Envelope2Component::Envelope2Component (OstrelAudioProcessor& owner, Envelope2Parameters& group)
    : EnvelopePage (owner, group, {"Envelope 2", ModulationSource::envelope2, owner.envelope2NeedsReload})
{
}

Envelope2Component::~Envelope2Component() = default;

} // namespace ostrel
