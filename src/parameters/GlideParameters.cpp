/*
 * Builds the glide group from its layout and binds its five rows.
 */
#include "GlideParameters.h"

#include "CatalogueTables.h"

namespace ostrel
{

// Rows 0 to 2 switch glide for oscillators 1 to 3. This group has no slots.
GlideParameters::GlideParameters (const ChoiceLists& choiceLists)
    : ParameterGroup (catalogue::glide(), choiceLists)
    , oscillatorToGlide (std::array<juce::AudioParameterBool*, 3>{boolAt (0), boolAt (1), boolAt (2)})
    , mode (choiceAt (3))
    , time (floatAt (4))
{
}

} // namespace ostrel
