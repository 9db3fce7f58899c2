/*
 * LFO 1's page: LFOPage at index 0, which selects its identity.
 */
#include "editor/lfos/LFO1Component.h"

#include "parameters/LFO1Parameters.h"

namespace ostrel
{

LFO1Component::LFO1Component (OstrelAudioProcessor& owner, LFO1Parameters& group)
    : LFOPage (owner, group, 0)
{
}

} // namespace ostrel
