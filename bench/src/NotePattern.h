#pragma once

// A note pattern laid out block by block before the clock starts, so the timed loop only copies events
// that already sit on their sample; building MIDI is not what is being measured.

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ostrel::bench
{

struct NotePattern
{
    juce::String name;
    std::vector<int> noteNumbers;
    juce::uint8 velocity = 100;
    double restrikeSeconds = 2.0; // every note is released and struck again this often

    static NotePattern chord8();
    static NotePattern single();
    // No note at all: what an instance costs while it waits in a project.
    static NotePattern idle();
};

/** The pattern's events cut into blocks: entry b holds block b's events at their offsets in it. */
struct BlockSchedule
{
    std::vector<juce::MidiBuffer> blocks;
    int blockSize = 0;
    int totalSamples = 0;
    int maximumEventBytes = 0; // the most MIDI data any one block carries

    static BlockSchedule build (const NotePattern& pattern, double seconds, double sampleRate, int blockSize);

    /** Note-offs for every note of the pattern, to end it outside the timed loop. */
    static juce::MidiBuffer releaseAll (const NotePattern& pattern);

    double lengthSeconds (double sampleRate) const { return totalSamples / sampleRate; }
};

} // namespace ostrel::bench
