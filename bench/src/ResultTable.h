#pragma once

// A plain-text table with aligned columns: text columns to the left, figures to the right, so a column
// of numbers can be compared by eye and pasted into a note as it is.

#include <juce_core/juce_core.h>

#include <vector>

namespace ostrel::bench
{

class ResultTable
{
public:
    /** The first textColumns columns are left-aligned, the rest right-aligned. */
    ResultTable (juce::StringArray headings, int textColumns);

    void addRow (juce::StringArray cells);

    juce::String toText() const;

    /** A figure with a fixed number of decimals, or "-" when it is missing. */
    static juce::String figure (double value, int decimals);
    static juce::String missing() { return "-"; }

private:
    juce::StringArray headings;
    int textColumns;
    std::vector<juce::StringArray> rows;
};

} // namespace ostrel::bench
