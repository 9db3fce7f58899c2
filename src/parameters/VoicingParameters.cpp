/*
 * Binds the voicing group's five typed pointers to the catalogue's voicing rows by their index in
 * row order.
 */
#include "VoicingParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

VoicingParameters::VoicingParameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::voicing(), choiceLists)
    , monophonic (boolAt (0))
    , voices (intAt (1))
    , legato (boolAt (2))
    , transpose (floatAt (3))
    , detuneRange (floatAt (4))
{
}

} // namespace ostrel
