/*
 * Converts between typed note names and frequency values for the synced frequency knob, and sends
 * right clicks to the assignment menu. Typed text goes through the shared note table. Shown text
 * goes through the readback, so a value set from the parameter names the note the voice plays.
 */
#include "editor/widgets/StringToValueSlider.h"

#include "editor/widgets/AssignmentMenu.h"
#include "engine/dsp/TempoSyncNotes.h"

namespace ostrel
{

namespace
{
constexpr int longestNote = numSyncedNotes - 1;

// The knob's band k (0 at the bottom) holds the note longestNote - k; band k > 0 starts at edge k.
double typedFrequency (int noteIndex)
{
    // The longest note gets exactly 0. For the next shorter note, band 1, the value is edge 1 plus
    // one step, rounded to hundredths.
    const int band = longestNote - noteIndex;
    return band == 0 ? 0.0 : syncedNoteText::typedValueForBand (syncedBandEdge (syncedFrequencyRange, band));
}
} // namespace

StringToValueSlider::StringToValueSlider()
    : assignMenu (assignmentMenu::create())
{
}

StringToValueSlider::~StringToValueSlider() = default;

void StringToValueSlider::mouseDown (const juce::MouseEvent& event)
{
    if (!assignmentMenu::openOnRightClick (*this, event))
        juce::Slider::mouseDown (event);
}

double StringToValueSlider::getValueFromText (const juce::String& text)
{
    const auto name = syncedNoteText::typedName (text);

    for (int note = 0; note < numSyncedNotes; ++note)
        if (name == syncedNotes[(size_t) note].name)
            return typedFrequency (note);

    // A name that matches no note falls back to its leading number: "2.5 Hz" trims to "2.5" and
    // gives 2.5, while "abc" gives 0.
    return syncedNoteText::leadingNumber (name);
}

juce::String StringToValueSlider::getTextFromValue (double value)
{
    // Two decimals apply only to negative values, which name no note.
    return noteTextFromValue (readback.valueForText (value), 2);
}

juce::String StringToValueSlider::noteTextFromValue (double value, int decimals)
{
    if (value >= 0.0)
        return syncedNotes[(size_t) syncedFrequencyNoteIndex (value)].name;

    return syncedNoteText::number (value, decimals, false);
}

void StringToValueSlider::assignMenuCallback (int result, StringToValueSlider* slider)
{
    assignmentMenu::applyTo (result, slider);
}

} // namespace ostrel
