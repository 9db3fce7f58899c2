/*
 * Gives the shared envelope page envelope 3's title, its modulation-source colour and the
 * processor's envelope 3 reload flag.
 */
#include "editor/envelopes/Envelope3Component.h"

#include "engine/voice/ModulationIndex.h"
#include "parameters/Envelope3Parameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

// The flag is the processor's own, taken by reference.
Envelope3Component::Envelope3Component (OstrelAudioProcessor& owner, Envelope3Parameters& group)
    : EnvelopePage (owner, group, {"Envelope 3", ModulationSource::envelope3, owner.envelope3NeedsReload})
{
}

Envelope3Component::~Envelope3Component() = default;

} // namespace ostrel
