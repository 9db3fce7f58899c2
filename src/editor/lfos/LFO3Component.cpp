/*
 * LFO 3's page: LFOPage at index 2, which selects its identity.
 */
#include "editor/lfos/LFO3Component.h"

#include "parameters/LFO3Parameters.h"

namespace ostrel
{

LFO3Component::LFO3Component (OstrelAudioProcessor& owner, LFO3Parameters& group)
    : LFOPage (owner, group, 2)
{
}

} // namespace ostrel
