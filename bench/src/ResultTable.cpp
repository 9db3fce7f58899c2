/*
 * Collects rows of strings under headings and renders them as aligned plain text. toText first
 * takes each column's width from its longest cell or heading. It then pads text columns on the
 * right and figure columns on the left, puts two spaces between columns and a dashed rule under
 * the headings.
 */
#include "ResultTable.h"

#include <cmath>

namespace ostrel::bench
{

namespace
{
constexpr int columnGap = 2;
}

ResultTable::ResultTable (juce::StringArray headingsToUse, int numTextColumns)
    : headings (std::move (headingsToUse))
    , textColumns (numTextColumns)
{
}

void ResultTable::addRow (juce::StringArray cells)
{
    // Every row must have as many cells as there are headings, because toText indexes each row by
    // heading column.
    jassert (cells.size() == headings.size());
    rows.push_back (std::move (cells));
}

juce::String ResultTable::figure (double value, int decimals)
{
    // NaN or infinity prints as the missing mark, so a failed measurement shows as "-" rather than
    // as a number.
    return std::isfinite (value) ? juce::String (value, decimals) : missing();
}

juce::String ResultTable::toText() const
{
    std::vector<int> widths ((size_t) headings.size(), 0);

    for (int column = 0; column < headings.size(); ++column)
    {
        widths[(size_t) column] = headings[column].length();

        for (const auto& row : rows)
            widths[(size_t) column] = juce::jmax (widths[(size_t) column], row[column].length());
    }

    const auto formatLine = [&] (const juce::StringArray& cells)
    {
        juce::String line;

        for (int column = 0; column < cells.size(); ++column)
        {
            const auto width = widths[(size_t) column];
            const auto isLast = column == cells.size() - 1;

            if (column > 0)
                line << juce::String::repeatedString (" ", columnGap);

            if (column < textColumns)
                line << (isLast ? cells[column] : cells[column].paddedRight (' ', width));
            else
                line << cells[column].paddedLeft (' ', width);
        }

        return line.trimEnd() + "\n";
    };

    juce::String text = formatLine (headings);
    int totalWidth = 0;

    for (auto width : widths)
        totalWidth += width;

    // The rule spans all widths plus the gaps between them: widths 6, 10 and 8 give 24 + 2×2 = 28
    // dashes.
    text << juce::String::repeatedString ("-", totalWidth + columnGap * (headings.size() - 1)) << "\n";

    for (const auto& row : rows)
        text << formatLine (row);

    return text;
}

} // namespace ostrel::bench
