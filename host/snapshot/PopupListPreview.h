#pragma once

// A combo box's popup list as its look draws it, laid out on a plain component. A real popup opens
// in a desktop window of its own, which an off-screen snapshot cannot take; this draws the same
// background and rows through the same look, so the gallery shows the list as a user sees it.

#include "editor/widgets/FlatComboBoxLook.h"

#include <optional>
#include <vector>

namespace ostrel::snapshot
{

class PopupListPreview : public juce::Component
{
public:
    struct Row
    {
        juce::String text;
        bool isSeparator = false;
        bool isActive = true;
        bool isHighlighted = false;
        bool isTicked = false;
        bool hasSubMenu = false;
        std::optional<juce::Colour> ownColour;
    };

    PopupListPreview (FlatComboBoxLook& look, std::vector<Row> rows);

    /** The list's height for its rows, border included. */
    int getIdealHeight() const;

    void paint (juce::Graphics&) override;

    static constexpr int rowHeight = 20;
    static constexpr int separatorHeight = 8;

private:
    int heightOf (const Row& row) const { return row.isSeparator ? separatorHeight : rowHeight; }

    FlatComboBoxLook& look;
    std::vector<Row> rows;
};

} // namespace ostrel::snapshot
