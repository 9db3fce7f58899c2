#pragma once

// Reads a standard MIDI file into one sequence in seconds, all tracks merged, as the renderer wants it.

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace ostrel::host
{

class MidiFileLoader
{
public:
    /** The file's events with time stamps in seconds, or nothing (and an error text) when unreadable. */
    static std::optional<juce::MidiMessageSequence> load (const juce::File& file, juce::String& error);
};

} // namespace ostrel::host
