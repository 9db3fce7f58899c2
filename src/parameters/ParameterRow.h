#pragma once

#include "ChoiceLists.h"

#include <vector>

namespace ostrel
{

// One line of the catalogue: everything needed to create a parameter, save it and load it.
// The numbered families are written as tables of these rows (CatalogueTables.cpp) and
// expanded per instance, so every group is created, saved and loaded by the same code.
enum class ParameterKind
{
    boolean,
    choice,
    plainFloat,  // min to max on a 0.01 grid
    skewedFloat, // continuous, with a skew factor
    integer
};

struct ParameterRow
{
    const char* name; // control word, joined to the group word with " | "
    bool nameIsWhole; // routing switches carry their whole name ("oscillator 1 > filter")
    ParameterKind kind;
    float minimum; // unused for bool and choice
    float maximum;
    float skew;         // skewed floats only
    float defaultValue; // bool 0 or 1, choice index, int value, float value
    float fallback;     // what a load assigns when the attribute is missing or unreadable
    juce::StringArray ChoiceLists::*choices;
};

namespace rows
{
inline ParameterRow toggle (const char* name, bool defaultOn, bool fallbackOn)
{
    return {name,   false, ParameterKind::boolean,  0.0f,
            1.0f,   1.0f,  defaultOn ? 1.0f : 0.0f, fallbackOn ? 1.0f : 0.0f,
            nullptr};
}

inline ParameterRow route (const char* wholeName, bool defaultOn, bool fallbackOn)
{
    auto row = toggle (wholeName, defaultOn, fallbackOn);
    row.nameIsWhole = true;
    return row;
}

inline ParameterRow choice (const char* name, juce::StringArray ChoiceLists::*list, int defaultIndex,
                            int fallbackIndex)
{
    return {name, false, ParameterKind::choice, 0.0f, 0.0f, 1.0f, (float) defaultIndex, (float) fallbackIndex,
            list};
}

inline ParameterRow plain (const char* name, float minimum, float maximum, float defaultValue, float fallback)
{
    return {name, false, ParameterKind::plainFloat, minimum, maximum, 1.0f, defaultValue, fallback, nullptr};
}

inline ParameterRow skewed (const char* name, float start, float end, float skew, float defaultValue,
                            float fallback)
{
    return {name, false, ParameterKind::skewedFloat, start, end, skew, defaultValue, fallback, nullptr};
}

inline ParameterRow integer (const char* name, int minimum, int maximum, int defaultValue, int fallback)
{
    return {name,
            false,
            ParameterKind::integer,
            (float) minimum,
            (float) maximum,
            1.0f,
            (float) defaultValue,
            (float) fallback,
            nullptr};
}
} // namespace rows

// A group as data: its group word, its first ID, its rows in ID order and the order in
// which its attributes are saved and loaded (indices into rows).
struct GroupLayout
{
    const char* groupWord;
    int firstId;
    std::vector<ParameterRow> rows;
    std::vector<int> attributeOrder;
};

} // namespace ostrel
