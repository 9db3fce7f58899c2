#pragma once

// The tempo-synced rise knob of an LFO page: its value box shows and accepts note values
// ("Off" at 0, then "1/64t" up to "16 bars" over the 0 to 10000 range) instead of
// milliseconds. It carries the same assignment menu and source fields as PopupSlider.

#include "editor/widgets/SyncedNoteText.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

class StringToValueSlider2 : public juce::Slider
{
public:
    StringToValueSlider2();
    ~StringToValueSlider2() override;

    void mouseDown (const juce::MouseEvent& event) override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    /** "Off" for 0, else the note that a rise value stands for, as the voice reads it (values
        above 0 but below the first note's 0.01 rise over the longest note); a negative value is
        shown as a number with the given decimals. */
    static juce::String noteTextFromValue (double value, int decimals);

    static void assignMenuCallback (int result, StringToValueSlider2* slider);

    /** Sets the knob from the parameter; see syncedNoteText::ParameterReadback. */
    void showParameterValue (double parameterValue) { readback.show (*this, parameterValue); }

    juce::PopupMenu assignMenu;
    int assignedSource1 = 0;
    int assignedSource2 = 0;

private:
    syncedNoteText::ParameterReadback readback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringToValueSlider2)
};

} // namespace ostrel
