/*
 * Builds one envelope from the catalogue layout chosen by its zero-based index, and binds each row
 * to a typed pointer.
 */
#include "EnvelopeParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Rows 0 to 11 are settings. Rows 12 to 39 alternate source and amount, so slot k reads rows 12 +
// 2k and 13 + 2k.
EnvelopeParameters::EnvelopeParameters (const ChoiceLists& choiceLists, int envelopeIndex)
    : ParameterGroup (catalogue::envelope (envelopeIndex), choiceLists)
    , power (boolAt (0))
    , delay (floatAt (1))
    , attack (floatAt (2))
    , hold (floatAt (3))
    , decay (floatAt (4))
    , sustain (floatAt (5))
    , release (floatAt (6))
    , sensitivity (floatAt (7))
    , level (floatAt (8))
    , attackShape (floatAt (9))
    , decayShape (floatAt (10))
    , releaseShape (floatAt (11))
    , slots (slotsFrom<2 * numDestinations> (12))
{
}

} // namespace ostrel
