/*
 * Builds the demo phrase in seconds for a given tempo: one held three-note chord per bar for four
 * bars, with a melody over them. Both are written in beats and converted by the length of a beat.
 * All notes share one MIDI channel, and the chords are played softer than the melody.
 */
#include "DemoPhrase.h"

#include <array>

namespace ostrel::host
{

namespace
{
constexpr int midiChannel = 1;
constexpr int beatsPerBar = 4;
constexpr double tailSeconds = 2.0;
constexpr juce::uint8 chordVelocity = 76;
constexpr juce::uint8 melodyVelocity = 104;

struct Note
{
    int noteNumber;
    double startBeat;
    double lengthBeats;
};

// A minor, F major, C major, G major: one bar each, held slightly short of the bar line.
constexpr std::array<std::array<int, 3>, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
constexpr double chordLengthBeats = 3.75;

// Each entry is a note number, a start beat and a length in beats. The last note ends on beat 16,
// the end of the fourth bar.
constexpr std::array<Note, 14> melody{{{76, 0.0, 1.0},
                                       {72, 1.0, 0.5},
                                       {74, 1.5, 0.5},
                                       {76, 2.0, 2.0},
                                       {77, 4.0, 1.0},
                                       {76, 5.0, 0.5},
                                       {74, 5.5, 0.5},
                                       {72, 6.0, 2.0},
                                       {79, 8.0, 1.5},
                                       {76, 9.5, 0.5},
                                       {72, 10.0, 2.0},
                                       {74, 12.0, 1.0},
                                       {71, 13.0, 1.0},
                                       {74, 14.0, 2.0}}};

void addNote (juce::MidiMessageSequence& sequence, int noteNumber, double start, double end,
              juce::uint8 velocity)
{
    sequence.addEvent (juce::MidiMessage::noteOn (midiChannel, noteNumber, velocity), start);
    sequence.addEvent (juce::MidiMessage::noteOff (midiChannel, noteNumber), end);
}
} // namespace

Phrase DemoPhrase::create (double bpm)
{
    constexpr double secondsPerMinute = 60.0;
    const auto secondsPerBeat = secondsPerMinute / bpm;

    Phrase phrase;

    for (size_t bar = 0; bar < chords.size(); ++bar)
    {
        // At 120 bpm a beat lasts 0.5 s. Bar index 2 starts at beat 8, which is 4.0 s, and its
        // chord ends at 4.0 + 3.75 × 0.5 = 5.875 s.
        const auto start = (double) (bar * beatsPerBar) * secondsPerBeat;

        for (auto noteNumber : chords[bar])
            addNote (phrase.events, noteNumber, start, start + chordLengthBeats * secondsPerBeat,
                     chordVelocity);
    }

    for (const auto& note : melody)
        addNote (phrase.events, note.noteNumber, note.startBeat * secondsPerBeat,
                 (note.startBeat + note.lengthBeats) * secondsPerBeat, melodyVelocity);

    // The chords were added before the melody, so the events are out of time order until sorted,
    // and matching then links each note-on to its note-off. At 120 bpm the last note-off falls at
    // 8.0 s, so the phrase lasts 10.0 s.
    phrase.events.sort();
    phrase.events.updateMatchedPairs();
    phrase.lengthSeconds = phrase.events.getEndTime() + tailSeconds;
    return phrase;
}

} // namespace ostrel::host
