/*
 * Draws a fixed list of rows through the combo look's popup-menu calls. The background covers the
 * whole component, then rows stack downward from the border: 8 px for a separator, 20 px for any
 * other row. getIdealHeight sums the same heights plus the border top and bottom, so bounds set
 * from it fit the rows exactly.
 */
#include "PopupListPreview.h"

namespace ostrel::snapshot
{

PopupListPreview::PopupListPreview (FlatComboBoxLook& lookToUse, std::vector<Row> rowsToShow)
    : look (lookToUse)
    , rows (std::move (rowsToShow))
{
}

int PopupListPreview::getIdealHeight() const
{
    int height = 2 * look.getPopupMenuBorderSize();
    for (const auto& row : rows)
        height += heightOf (row);
    return height;
}

void PopupListPreview::paint (juce::Graphics& g)
{
    look.drawPopupMenuBackground (g, getWidth(), getHeight());

    const int border = look.getPopupMenuBorderSize();
    int y = border;
    for (const auto& row : rows)
    {
        const juce::Rectangle<int> area (border, y, getWidth() - 2 * border, heightOf (row));
        // No shortcut text and no icon are passed. The row's own colour is passed only when it is
        // set, and null otherwise.
        look.drawPopupMenuItem (g, area, row.isSeparator, row.isActive, row.isHighlighted, row.isTicked,
                                row.hasSubMenu, row.text, {}, nullptr,
                                row.ownColour.has_value() ? &*row.ownColour : nullptr);
        y += area.getHeight();
    }
}

} // namespace ostrel::snapshot
