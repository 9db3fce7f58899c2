/*
 * Binds LFO 2 to the layout that all three LFOs share.
 */
#pragma once

#include "LFOParameters.h"

namespace ostrel
{

// LFO 2: IDs "350" to "375".
class LFO2Parameters : public LFOParameters
{
public:
    // Index 1 selects the second LFO's catalogue layout.
    explicit LFO2Parameters (const ChoiceLists& choiceLists)
        : LFOParameters (choiceLists, 1)
    {
    }
};

} // namespace ostrel
