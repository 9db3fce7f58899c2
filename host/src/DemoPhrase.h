#pragma once

// A short built-in phrase so a render needs no MIDI file: four bars of sustained chords under a melody,
// enough to hear polyphony, note overlaps and release tails.

#include <juce_audio_basics/juce_audio_basics.h>

namespace ostrel::host
{

struct Phrase
{
    juce::MidiMessageSequence events; // time stamps in seconds
    double lengthSeconds = 0.0;       // the last note-off plus a tail for the release
};

class DemoPhrase
{
public:
    static Phrase create (double bpm = 120.0);
};

} // namespace ostrel::host
