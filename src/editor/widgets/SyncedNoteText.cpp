/*
 * Helpers shared by both synced knobs: they parse typed text into a name or a number, place a
 * typed note one knob step inside its band, and format values that name no note.
 */
#include "editor/widgets/SyncedNoteText.h"

#include <algorithm>
#include <cmath>

namespace ostrel::syncedNoteText
{

namespace
{
constexpr double knobStep = 0.01;
constexpr double hundredths = 100.0;
constexpr double wholeLimit = 9.0e18; // within int64
} // namespace

juce::String typedName (const juce::String& typed)
{
    return typed.upToFirstOccurrenceOf ("Hz", false, false).trim();
}

double leadingNumber (const juce::String& text)
{
    const double value = text.getDoubleValue();
    return std::isfinite (value) ? value : 0.0;
}

double typedValueForBand (double lowerEdge)
{
    return std::round ((lowerEdge + knobStep) * hundredths) / hundredths;
}

juce::String number (double value, int decimals, bool showPlus)
{
    // A non-finite value keeps at least one decimal and never reaches the integer cast. A whole
    // number is clamped to ±9e18 before it is cast to int64, so number(2.6, 0, true) gives "+3".
    const auto digits =
        decimals >= 1 || !std::isfinite (value)
            ? juce::String (value, std::max (decimals, 1))
            : juce::String ((juce::int64) std::round (std::clamp (value, -wholeLimit, wholeLimit)));
    return showPlus && value >= 0.0 ? "+" + digits : digits;
}

} // namespace ostrel::syncedNoteText
