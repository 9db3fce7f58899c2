/*
 * Converts between typed note names or "Off" and rise values for the synced rise knob, and sends
 * right clicks to the assignment menu. Typed names map to a value one step inside their band.
 * Shown text comes from the readback, so it names the note the voice reads.
 */
#include "editor/widgets/StringToValueSlider2.h"

#include "editor/widgets/AssignmentMenu.h"
#include "engine/dsp/TempoSyncNotes.h"

namespace ostrel
{

namespace
{
const juce::String offText ("Off");

// Note k's band starts at the first note's 0.01 for k = 0, else at edge k.
double typedRise (int noteIndex)
{
    // The first note's band has no edge of its own below it, so it starts at syncedRiseFirstNote.
    // Every later note k starts at edge k of the rise range.
    const double lowerEdge =
        noteIndex == 0 ? (double) syncedRiseFirstNote : syncedBandEdge (syncedRiseRange, noteIndex);
    return syncedNoteText::typedValueForBand (lowerEdge);
}
} // namespace

StringToValueSlider2::StringToValueSlider2()
    : assignMenu (assignmentMenu::create())
{
}

StringToValueSlider2::~StringToValueSlider2() = default;

void StringToValueSlider2::mouseDown (const juce::MouseEvent& event)
{
    if (!assignmentMenu::openOnRightClick (*this, event))
        juce::Slider::mouseDown (event);
}

double StringToValueSlider2::getValueFromText (const juce::String& text)
{
    const auto name = syncedNoteText::typedName (text);

    // "Off" is checked before the note names, so it gives the off value and never a note's value.
    if (name == offText)
        return syncedRiseOff;

    for (int note = 0; note < numSyncedNotes; ++note)
        if (name == syncedNotes[(size_t) note].name)
            return typedRise (note);

    return syncedNoteText::leadingNumber (name);
}

juce::String StringToValueSlider2::getTextFromValue (double value)
{
    return noteTextFromValue (readback.valueForText (value), 2);
}

juce::String StringToValueSlider2::noteTextFromValue (double value, int decimals)
{
    // The off value is tested first, so it reads "Off" even though positive values would map to a
    // note.
    if (value == syncedRiseOff)
        return offText;

    if (value > 0.0)
        return syncedNotes[(size_t) syncedRiseNoteIndex (value)].name;

    // A value at 0 or below that is not the off value shows as a signed number, such as "+0.00".
    return syncedNoteText::number (value, decimals, true);
}

void StringToValueSlider2::assignMenuCallback (int result, StringToValueSlider2* slider)
{
    assignmentMenu::applyTo (result, slider);
}

} // namespace ostrel
