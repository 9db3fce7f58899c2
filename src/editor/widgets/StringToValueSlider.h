#pragma once

// The tempo-synced frequency knob of an LFO page: its value box shows and accepts note values
// ("16 bars" at the bottom of the 0.01 to 100 range, "1/64t" at the top) instead of hertz.
// It carries the same assignment menu and source fields as PopupSlider.

#include "editor/widgets/SyncedNoteText.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

class StringToValueSlider : public juce::Slider
{
public:
    StringToValueSlider();
    ~StringToValueSlider() override;

    void mouseDown (const juce::MouseEvent& event) override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    /** The note that a frequency value stands for; a negative value is shown as a number with
        the given decimals. No suffix: a note is not a frequency. */
    static juce::String noteTextFromValue (double value, int decimals);

    static void assignMenuCallback (int result, StringToValueSlider* slider);

    /** Sets the knob from the parameter; see syncedNoteText::ParameterReadback. */
    void showParameterValue (double parameterValue) { readback.show (*this, parameterValue); }

    juce::PopupMenu assignMenu;
    int assignedSource1 = 0;
    int assignedSource2 = 0;

private:
    syncedNoteText::ParameterReadback readback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringToValueSlider)
};

} // namespace ostrel
