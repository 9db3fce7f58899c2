/*
 * Builds the controller group from its catalogue layout and binds its ten rows to named pointers.
 */
#include "ControllerParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Rows 4 to 9 alternate a controller number and its switch, giving sources 1 to 3.
ControllerParameters::ControllerParameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::controller(), choiceLists)
    , pitchBendUp (floatAt (0))
    , pitchBendDown (floatAt (1))
    , velocityEnabled (boolAt (2))
    , aftertouchEnabled (boolAt (3))
    , controllerSources (std::array<ControllerSource, 3>{
          {{intAt (4), boolAt (5)}, {intAt (6), boolAt (7)}, {intAt (8), boolAt (9)}}})
{
}

} // namespace ostrel
