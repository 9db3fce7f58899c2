/*
 * Opens and parses a MIDI file and converts each track's tick times to seconds using the file's
 * tempo events. It then merges every track at offset zero into one sorted sequence, with note-ons
 * paired to their note-offs. On failure it sets the error text and returns nothing.
 */
#include "MidiFileLoader.h"

namespace ostrel::host
{

std::optional<juce::MidiMessageSequence> MidiFileLoader::load (const juce::File& file, juce::String& error)
{
    juce::FileInputStream stream (file);

    if (!stream.openedOk())
    {
        error = "cannot open " + file.getFullPathName();
        return std::nullopt;
    }

    juce::MidiFile midiFile;

    if (!midiFile.readFrom (stream))
    {
        error = "not a readable MIDI file: " + file.getFullPathName();
        return std::nullopt;
    }

    midiFile.convertTimestampTicksToSeconds();

    juce::MidiMessageSequence merged;

    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        merged.addSequence (*midiFile.getTrack (track), 0.0);

    merged.sort();
    merged.updateMatchedPairs();
    return merged;
}

} // namespace ostrel::host
