#include "AttributeReader.h"

#include <cmath>
#include <limits>

namespace ostrel::attributes
{
namespace
{
// Far beyond any index or count the catalogue holds, and far from int64 overflow.
constexpr std::int64_t saturatedMagnitude = 1000000000000LL;
} // namespace

std::int64_t readWholeNumber (const StateAttributes& xml, const juce::Identifier& name, std::int64_t fallback)
{
    if (!xml.has (name))
        return fallback;

    auto text = xml.getText (name).getCharPointer().findEndOfWhitespace();
    const bool negative = *text == '-';

    if (negative)
        ++text;

    std::int64_t magnitude = 0;

    for (auto c = *text; c >= '0' && c <= '9'; c = *++text)
        magnitude = std::min (saturatedMagnitude, magnitude * 10 + (std::int64_t) (c - '0'));

    return negative ? -magnitude : magnitude;
}

double readFiniteNumber (const StateAttributes& xml, const juce::Identifier& name, double fallback)
{
    if (!xml.has (name))
        return fallback;

    const auto value = xml.getDouble (name, fallback);
    return std::isfinite (value) ? value : fallback;
}

int readInt (const StateAttributes& xml, const juce::Identifier& name, int fallback)
{
    // The lowest int is left out: the framework's own reader, which the editor uses on the
    // saved page attributes, cannot negate it without overflowing.
    constexpr auto largest = (std::int64_t) std::numeric_limits<int>::max();
    return (int) juce::jlimit<std::int64_t> (-largest, largest, readWholeNumber (xml, name, fallback));
}

} // namespace ostrel::attributes
