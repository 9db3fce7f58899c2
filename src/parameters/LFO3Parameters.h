/*
 * Binds LFO 3 to the layout that all three LFOs share.
 */
#pragma once

#include "LFOParameters.h"

namespace ostrel
{

// LFO 3: IDs "376" to "401".
class LFO3Parameters : public LFOParameters
{
public:
    // Index 2 selects the third LFO's catalogue layout.
    explicit LFO3Parameters (const ChoiceLists& choiceLists)
        : LFOParameters (choiceLists, 2)
    {
    }
};

} // namespace ostrel
