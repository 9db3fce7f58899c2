/*
 * Builds the noise oscillator from its catalogue layout and binds its rows.
 */
#include "Oscillator4Parameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Eight settings are followed by eight pairs from row 8, giving 8 + 16 = 24 rows, from ID 126 to
// 149.
Oscillator4Parameters::Oscillator4Parameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::oscillator4(), choiceLists)
    , power (boolAt (0))
    , noiseType (choiceAt (1))
    , filterType (choiceAt (2))
    , cutoff (floatAt (3))
    , voices (intAt (4))
    , width (floatAt (5))
    , pan (floatAt (6))
    , level (floatAt (7))
    , slots (slotsFrom<2 * numDestinations> (8))
{
}

} // namespace ostrel
