/*
 * LFO 2's page: LFOPage at index 1, which selects its identity.
 */
#include "editor/lfos/LFO2Component.h"

#include "parameters/LFO2Parameters.h"

namespace ostrel
{

LFO2Component::LFO2Component (OstrelAudioProcessor& owner, LFO2Parameters& group)
    : LFOPage (owner, group, 1)
{
}

} // namespace ostrel
