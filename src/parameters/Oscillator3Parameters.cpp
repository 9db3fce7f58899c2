/*
 * Builds oscillator 3 from its catalogue layout and binds each row to a typed pointer.
 */
#include "Oscillator3Parameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Ten settings are followed by twelve pairs from row 10, giving 10 + 24 = 34 rows, from ID 92 to
// 125.
Oscillator3Parameters::Oscillator3Parameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::oscillator3(), choiceLists)
    , power (boolAt (0))
    , waveform (choiceAt (1))
    , transpose (floatAt (2))
    , phase (floatAt (3))
    , voices (intAt (4))
    , randomPhase (floatAt (5))
    , detune (floatAt (6))
    , width (floatAt (7))
    , pan (floatAt (8))
    , level (floatAt (9))
    , slots (slotsFrom<2 * numDestinations> (10))
{
}

} // namespace ostrel
