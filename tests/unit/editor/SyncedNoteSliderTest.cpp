/*
 * Tests the two tempo-synced LFO knobs: StringToValueSlider, with a range of 0.01 to 100 and a "
 * Hz" suffix, and StringToValueSlider2, with a range of 0 to 10000 where 0 reads "Off". Both are
 * checked against the engine's note table and band functions. A typed note name must be stored as
 * a value the voice maps back to that same note and shown again. A value read back from the
 * parameter must name the note the voice plays, even one float beside a band edge. Any text,
 * however malformed, must give a finite value within the knob's range. Helpers find the knob's
 * text box, a child Label, and type into it with a synchronous notification, so the slider parses
 * the text at once.
 */
#include "editor/EditorTestSupport.h"
#include "editor/widgets/StringToValueSlider.h"
#include "editor/widgets/StringToValueSlider2.h"
#include "engine/dsp/TempoSyncNotes.h"

#include <cmath>

namespace ostrel::test
{
namespace
{

// The note names from the shortest to the longest, written out here rather than read from
// the engine's table, so that a fault in the table shows.
const juce::StringArray noteNames{
    "1/64t",  "1/64",   "1/32t",  "1/64d",  "1/32",   "1/16t",  "1/32d",   "1/16",    "1/8t",   "1/16d",
    "1/8",    "1/4t",   "1/8d",   "1/4",    "1/2t",   "1/4d",   "1/2",     "1/2d",    "1 bar",  "1.5 bars",
    "2 bars", "3 bars", "4 bars", "5 bars", "6 bars", "8 bars", "10 bars", "12 bars", "16 bars"};

// The note the voice plays for a stored value: the one whose divisor the voice's own band
// function gives.
juce::String voiceNote (float divisor)
{
    // Divisors are compared exactly; a value with no matching entry yields "?", which fails any
    // comparison with a real name.
    for (const auto& note : syncedNotes)
        if (note.divisor == divisor)
            return note.name;
    return "?";
}

juce::String frequencyNoteOfVoice (float stored)
{
    return voiceNote (lfoSyncDivisor (stored));
}

juce::String riseNoteOfVoice (float stored)
{
    // A rise divisor of 0 stands for "Off", which has no entry in the note table.
    return lfoRiseSyncDivisor (stored) == 0.0f ? "Off" : voiceNote (lfoRiseSyncDivisor (stored));
}

// The knobs as an LFO page sets them up.
template <class SyncedSlider>
void setUpLikeTheLfoPage (SyncedSlider& slider, double start, double end)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The 0.01 interval decides which values the knob itself can hold, which the edge tests below
    // depend on.
    slider.setRange (start, end, 0.01);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 72, 16);
}

juce::Label* valueBoxOf (juce::Slider& slider)
{
    // The first Label child is the slider's text box.
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

juce::String shownText (juce::Slider& slider)
{
    auto* box = valueBoxOf (slider);
    return box != nullptr ? box->getText() : juce::String();
}

// What the user's typing does: the text box hands its text to the slider.
void type (juce::Slider& slider, const juce::String& text)
{
    // Assumes the text box exists, as the TextBoxBelow style set by the fixture provides.
    valueBoxOf (slider)->setText (text, juce::sendNotificationSync);
}

class SyncedNoteSliderTest : public EditorFixture
{
protected:
    StringToValueSlider frequency;
    StringToValueSlider2 rise;

    SyncedNoteSliderTest()
    {
        // Only the frequency knob carries a suffix, so the typed-text cases test it with and
        // without " Hz".
        setUpLikeTheLfoPage (frequency, 0.01, 100.0);
        frequency.setTextValueSuffix (" Hz");
        setUpLikeTheLfoPage (rise, 0.0, 10000.0);
    }
};

TEST_F (SyncedNoteSliderTest, EveryTypedNoteIsStoredAsTheNoteTheVoicePlaysAndShownAgain)
{
    // The written-out names must match the engine's table in count, so the loop covers every note.
    ASSERT_EQ (noteNames.size(), numSyncedNotes);

    for (const auto& name : noteNames)
    {
        type (frequency, name);
        // Cast to float because the parameter stores a float, and the voice reads that float.
        const auto stored = (float) frequency.getValue(); // what the page writes into the parameter
        EXPECT_EQ (frequencyNoteOfVoice (stored), name) << "frequency " << name << " stored as " << stored;
        EXPECT_EQ (shownText (frequency), name);
        // Stands in for the tick, which reads the parameter back into the knob.
        frequency.showParameterValue (stored); // the next tick reads it back
        EXPECT_EQ (shownText (frequency), name);

        type (rise, name);
        const auto storedRise = (float) rise.getValue();
        EXPECT_EQ (riseNoteOfVoice (storedRise), name) << "rise " << name << " stored as " << storedRise;
        EXPECT_EQ (shownText (rise), name);
        rise.showParameterValue (storedRise);
        EXPECT_EQ (shownText (rise), name);
    }

    // "Off" on the rise knob stores exactly 0.
    type (rise, "Off");
    EXPECT_EQ (rise.getValue(), 0.0);
    EXPECT_EQ (shownText (rise), "Off");
}

TEST_F (SyncedNoteSliderTest, TypedTextAsAMusicianWritesIt)
{
    struct Case
    {
        const char* typed;
        double value;
        const char* shown;
    };

    // From these cases: a suffix and surrounding spaces are accepted, and a bare number is taken
    // as a value and named by its band. Unknown words fall to the minimum, 0.01. "1/4hz" and
    // "1/8T" are not read as notes and give 1.0, which still names the longest note.
    for (const auto& c : std::vector<Case>{{"1/4", 51.73, "1/4"},
                                           {"1/4 Hz", 51.73, "1/4"},
                                           {"  1/8  ", 62.08, "1/8"},
                                           {"50", 50.0, "1/2t"},
                                           {"16 bars", 0.01, "16 bars"},
                                           {"Off", 0.01, "16 bars"},
                                           {"fast", 0.01, "16 bars"},
                                           {"1/4hz", 1.0, "16 bars"},
                                           {"1/8T", 1.0, "16 bars"},
                                           {"1/8d", 55.18, "1/8d"}})
    {
        type (frequency, c.typed);
        EXPECT_NEAR (frequency.getValue(), c.value, 1e-9) << c.typed;
        EXPECT_EQ (shownText (frequency), c.shown) << c.typed;
    }

    // The rise knob runs the other way: its smallest non-zero value names the shortest note.
    for (const auto& c :
         std::vector<Case>{{"Off", 0.0, "Off"}, {"5000", 5000.0, "1/2t"}, {"0.01", 0.01, "1/64t"}})
    {
        type (rise, c.typed);
        EXPECT_NEAR (rise.getValue(), c.value, 1e-9) << c.typed;
        EXPECT_EQ (shownText (rise), c.shown) << c.typed;
    }
}

TEST_F (SyncedNoteSliderTest, TheTextOfAValueNamesItsBand)
{
    // Frequency: 100 and values below 0.01 still name the end bands, and a negative value is
    // printed as a number with the given decimals, so -1.5 with none prints "-2".
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (3.45, 2), "12 bars");
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (96.55, 2), "1/64t");
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (100.0, 2), "1/64t");
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (0.0, 2), "16 bars");
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (-1.5, 2), "-1.50");
    EXPECT_EQ (StringToValueSlider::noteTextFromValue (-1.5, 0), "-2");

    // Rise: 0 prints "Off", and 0.01 up to 10000 runs from the shortest note to the longest.
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (0.0, 2), "Off");
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (0.01, 2), "1/64t");
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (344.83, 2), "1/64");
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (9655.17, 2), "16 bars");
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (10000.0, 2), "16 bars");
    EXPECT_EQ (StringToValueSlider2::noteTextFromValue (-2.0, 2), "-2.00");

    // The knob holds multiples of 0.01 counted from its start, a hair below these edges: before
    // the parameter is read back, it names the lower band.
    frequency.setValue (3.45, juce::dontSendNotification);
    // Exact 3.45 names "12 bars", but the knob's own 3.45 lies a hair below it and so names "16
    // bars".
    EXPECT_EQ (shownText (frequency), "16 bars");
    frequency.setValue (41.38, juce::dontSendNotification);
    EXPECT_EQ (shownText (frequency), "1/2d");
}

// Every float the parameter can hold at and beside each band edge: once the tick has read it
// back, the knob names the note the voice plays for it.
TEST_F (SyncedNoteSliderTest, AReadBackValueBesideAnEdgeNamesTheNoteTheVoicePlays)
{
    // The float nearest the edge and its immediate neighbours below and above it.
    auto valuesAround = [] (double edge)
    {
        const auto nearest = (float) edge;
        return std::vector<float>{std::nextafter (nearest, -1.0e9f), nearest,
                                  std::nextafter (nearest, 1.0e9f)};
    };

    std::vector<double> frequencyEdges{0.01, 100.0};
    // Rise edges also cover 0, the first synced note and both ends of the range.
    std::vector<double> riseEdges{0.0, (double) syncedRiseFirstNote, 0.01, 10000.0};
    // Indices 1 to numSyncedNotes - 1 give the edges between adjacent bands.
    for (int k = 1; k < numSyncedNotes; ++k)
    {
        frequencyEdges.push_back (syncedBandEdge (syncedFrequencyRange, k));
        riseEdges.push_back (syncedBandEdge (syncedRiseRange, k));
    }

    for (double edge : frequencyEdges)
        for (float stored : valuesAround (edge))
        {
            frequency.showParameterValue (stored);
            EXPECT_EQ (shownText (frequency), frequencyNoteOfVoice (stored)) << "frequency " << stored;
        }

    for (double edge : riseEdges)
        for (float stored : valuesAround (edge))
        {
            if (stored < 0.0f)
                continue; // the rise parameter holds nothing below 0
            rise.showParameterValue (stored);
            EXPECT_EQ (shownText (rise), riseNoteOfVoice (stored)) << "rise " << stored;
        }
}

TEST_F (SyncedNoteSliderTest, AUserMoveAfterAReadBackShowsTheNewValue)
{
    frequency.showParameterValue (13.79f); // stored just below the edge: the voice plays "8 bars"
    EXPECT_EQ (shownText (frequency), "8 bars");

    // A user move after a read-back must show the new value's band, not the read-back note.
    frequency.setValue (53.0, juce::dontSendNotification);
    EXPECT_EQ (shownText (frequency), "1/4");
}

TEST_F (SyncedNoteSliderTest, HostileTextGivesAFiniteValueInsideTheKnob)
{
    // Thirty thousand characters of repeated note text.
    const juce::String longText = juce::String::repeatedString ("1/4", 10000);

    for (const auto& text : juce::StringArray{"", "1/0", "nan", "NaN", "inf", "-inf", "-1e300", "1e400",
                                              "1e-400", "Hz", "   ", longText})
    {
        for (juce::Slider* slider : std::initializer_list<juce::Slider*>{&frequency, &rise})
        {
            // Each text is tried both through the parser directly and as typed, where the slider
            // also clamps it into its range.
            const double parsed = slider->getValueFromText (text);
            EXPECT_TRUE (std::isfinite (parsed)) << text.substring (0, 20);

            type (*slider, text);
            EXPECT_TRUE (std::isfinite (slider->getValue()));
            EXPECT_GE (slider->getValue(), slider->getMinimum());
            EXPECT_LE (slider->getValue(), slider->getMaximum());
        }
    }
}

} // namespace
} // namespace ostrel::test
