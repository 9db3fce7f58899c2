/*
 * Builds the two-submenu assignment menu from modulationSourceText and turns a chosen item ID back
 * into a source number for one of a slider's two fields.
 */
#include "editor/widgets/AssignmentMenu.h"

#include "editor/kit/ModulationSources.h"

namespace ostrel::assignmentMenu
{

namespace
{
// Item IDs follow the source numbers from firstItemId: with 12, source 1 becomes 12 and source 11
// becomes 22.
juce::PopupMenu sourceItems (int firstItemId)
{
    juce::PopupMenu items;

    for (int source = firstSource; source <= lastSource; ++source)
        items.addItem (firstItemId + source - firstSource, modulationSourceText (source));

    return items;
}
} // namespace

juce::PopupMenu create()
{
    juce::PopupMenu menu;
    menu.addSubMenu ("Assign #1 ...", sourceItems (firstAssign1Item));
    menu.addSubMenu ("Assign #2 ...", sourceItems (firstAssign2Item));
    menu.addSeparator();
    menu.addItem (delete1Item, "Delete Assigned #1");
    menu.addItem (delete2Item, "Delete Assigned #2");
    return menu;
}

void apply (int result, int& assignedSource1, int& assignedSource2) noexcept
{
    // Result 15 stores 15 - 11 = 4 as the second source; 0 from a dismissed menu matches no
    // branch.
    const int assign2Offset = firstAssign2Item - firstSource;

    if (result >= firstAssign1Item && result < firstAssign2Item)
        assignedSource1 = result;
    else if (result >= firstAssign2Item && result < delete1Item)
        assignedSource2 = result - assign2Offset;
    else if (result == delete1Item)
        assignedSource1 = noSource;
    else if (result == delete2Item)
        assignedSource2 = noSource;
}

} // namespace ostrel::assignmentMenu
