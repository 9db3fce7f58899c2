#pragma once

// Text and values of the tempo-synced knobs. Both knobs keep a plain float parameter and
// show it as one of the engine's 29 note values; the names and band edges come from the
// engine's one table, so a knob can never name a note the voice does not play.

#include <juce_events/juce_events.h>

#include <limits>

namespace ostrel::syncedNoteText
{

/** Typed text up to its first "Hz" (case-sensitive), trimmed: what is compared with the names. */
juce::String typedName (const juce::String& typed);

/** The text's leading decimal number, 0 where there is none or where it is not finite. */
double leadingNumber (const juce::String& text);

/** The value typed for a note whose band starts at lowerEdge: one knob step above the edge, so
    the float the parameter stores stays inside the band for the voice as well as on the knob. */
double typedValueForBand (double lowerEdge);

/** A value that names no note, as a number; with showPlus, a value of 0 or more gets a "+". */
juce::String number (double value, int decimals, bool showPlus);

/** Shows a read-back parameter value on a synced knob. The knob holds multiples of its 0.01
    step, which can carry a value lying just beside a band edge over it; the text is taken from
    the value the parameter holds whenever the knob shows that value, so it names the voice's
    note. A value the user moves the knob to is shown as it is. */
class ParameterReadback
{
public:
    template <class Slider>
    void show (Slider& slider, double parameterValue)
    {
        readValue = parameterValue;
        slider.setValue (parameterValue, juce::dontSendNotification);
        shownValue = slider.getValue();
        slider.updateText(); // the shown step may be unchanged while the band is not
    }

    double valueForText (double shown) const noexcept { return shown == shownValue ? readValue : shown; }

private:
    double readValue = 0.0;
    double shownValue = std::numeric_limits<double>::quiet_NaN();
};

} // namespace ostrel::syncedNoteText
