/*
 * Binds LFO 1 to the layout that all three LFOs share.
 */
#pragma once

#include "LFOParameters.h"

namespace ostrel
{

// LFO 1: IDs "324" to "349".
class LFO1Parameters : public LFOParameters
{
public:
    // Index 0 selects the first LFO's catalogue layout.
    explicit LFO1Parameters (const ChoiceLists& choiceLists)
        : LFOParameters (choiceLists, 0)
    {
    }
};

} // namespace ostrel
