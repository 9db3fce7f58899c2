#pragma once

// The right-click menu of every modulatable control. The menu only records a choice in the
// slider's two source fields; the owning panel carries them into the slot parameters at its
// next tick, so a menu never writes a parameter and never blocks the message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel::assignmentMenu
{

constexpr int firstSource = 1;
constexpr int lastSource = 11;
constexpr int noSource = 12;
constexpr int firstAssign1Item = 1;  // "Assign #1 ..." holds items 1 to 11
constexpr int firstAssign2Item = 12; // "Assign #2 ..." holds items 12 to 22
constexpr int delete1Item = 23;
constexpr int delete2Item = 24;

/** The menu: "Assign #1 ...", "Assign #2 ...", a separator, "Delete Assigned #1" and "#2". */
juce::PopupMenu create();

/** Records a menu result in the two source fields; 0 (dismissed) and unknown results change nothing. */
void apply (int result, int& assignedSource1, int& assignedSource2) noexcept;

/** Opens the slider's menu for a right click, whatever the modifier keys, and reports whether it
    did; any other press belongs to juce::Slider. The callback reaches the slider through a weak
    reference, and the menu closes with its slider, so a slider deleted while its menu is open
    leaves no menu on screen and receives null. */
template <class SliderWithMenu>
bool openOnRightClick (SliderWithMenu& slider, const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        return false;

    slider.assignMenu.showMenuAsync (
        juce::PopupMenu::Options().withDeletionCheck (slider),
        juce::ModalCallbackFunction::forComponent (&SliderWithMenu::assignMenuCallback, &slider));
    return true;
}

/** The body of each slider class's static menu callback. */
template <class SliderWithMenu>
void applyTo (int result, SliderWithMenu* slider) noexcept
{
    if (slider != nullptr)
        apply (result, slider->assignedSource1, slider->assignedSource2);
}

} // namespace ostrel::assignmentMenu
