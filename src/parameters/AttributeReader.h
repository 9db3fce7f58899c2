#pragma once

#include "StateAttributes.h"

#include <cstdint>

namespace ostrel
{

// Reads numbers out of a state element the way the framework's own attribute readers do,
// minus their unsafe corners: a whole number saturates instead of overflowing, and a
// decimal number that reads as NaN or infinity counts as missing.
namespace attributes
{
// Optional whitespace, an optional '-', then decimal digits up to the first other
// character; a text with no digits reads as 0. A missing attribute gives the fallback.
std::int64_t readWholeNumber (const StateAttributes& xml, const juce::Identifier& name,
                              std::int64_t fallback);

// The framework's decimal reading, with a non-finite result replaced by the fallback.
double readFiniteNumber (const StateAttributes& xml, const juce::Identifier& name, double fallback);

// A whole-number attribute as an int, kept within plus or minus the largest int.
int readInt (const StateAttributes& xml, const juce::Identifier& name, int fallback);
} // namespace attributes

} // namespace ostrel
