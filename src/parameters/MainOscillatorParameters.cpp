/*
 * Builds oscillator 1 or 2 from the catalogue layout chosen by the zero-based index, and binds
 * each row to a typed pointer.
 */
#include "MainOscillatorParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Rows 0 to 13 are settings and rows 14 to 45 are sixteen source/amount pairs. That makes 46 rows,
// matching IDs "0"–"45" and "46"–"91".
MainOscillatorParameters::MainOscillatorParameters (const ChoiceLists& choiceLists, int oscillatorIndex)
    : ParameterGroup (catalogue::mainOscillator (oscillatorIndex), choiceLists)
    , power (boolAt (0))
    , waveform (choiceAt (1))
    , transpose (floatAt (2))
    , phase (floatAt (3))
    , waveshaperType (choiceAt (4))
    , shape (floatAt (5))
    , modulatorType (choiceAt (6))
    , modulation (floatAt (7))
    , voices (intAt (8))
    , randomPhase (floatAt (9))
    , detune (floatAt (10))
    , width (floatAt (11))
    , pan (floatAt (12))
    , level (floatAt (13))
    , slots (slotsFrom<2 * numDestinations> (14))
{
}

} // namespace ostrel
