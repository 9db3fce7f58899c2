/*
 * Builds one LFO from the catalogue layout chosen by its zero-based index, and binds its rows.
 */
#include "LFOParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Settings fill rows 0 to 9 and the eight source/amount pairs start at row 10, giving 10 + 16 = 26
// rows per LFO.
LFOParameters::LFOParameters (const ChoiceLists& choiceLists, int lfoIndex)
    : ParameterGroup (catalogue::lfo (lfoIndex), choiceLists)
    , power (boolAt (0))
    , waveform (choiceAt (1))
    , pulseWidth (floatAt (2))
    , frequency (floatAt (3))
    , level (floatAt (4))
    , resetPoint (floatAt (5))
    , rise (floatAt (6))
    , amplitudeType (choiceAt (7))
    , synchronize (boolAt (8))
    , reset (boolAt (9))
    , slots (slotsFrom<2 * numDestinations> (10))
{
}

} // namespace ostrel
