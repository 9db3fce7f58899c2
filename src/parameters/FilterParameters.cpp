/*
 * Builds the filter group from its catalogue layout and binds each row to a typed pointer.
 */
#include "FilterParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Rows 1 to 4 route oscillators 1 to 4. The slot pairs start at row 13, giving 13 + 20 = 33 rows,
// from ID 150 to 182.
FilterParameters::FilterParameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::filter(), choiceLists)
    , power (boolAt (0))
    , oscillatorToFilter (
          std::array<juce::AudioParameterBool*, 4>{boolAt (1), boolAt (2), boolAt (3), boolAt (4)})
    , filterType (choiceAt (5))
    , backward (boolAt (6))
    , drive (floatAt (7))
    , keyFollow (boolAt (8))
    , cutoff (floatAt (9))
    , resonance (floatAt (10))
    , gain (floatAt (11))
    , mix (floatAt (12))
    , slots (slotsFrom<2 * numDestinations> (13))
{
}

} // namespace ostrel
