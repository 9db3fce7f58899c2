/*
 * Builds the output group, whose layout holds a single row.
 */
#include "OutputParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Row 0 is the group's only parameter.
OutputParameters::OutputParameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::output(), choiceLists)
    , level (floatAt (0))
{
}

} // namespace ostrel
