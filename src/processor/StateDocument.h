#pragma once

// The saved state: one "ostrelParameters" element carrying every parameter, by ID, and the
// four page indices, inside the framework's binary XML block. The groups write and read
// their own attributes; this class frames them and decides whether a block is ours.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

class OstrelAudioProcessor;

class StateDocument
{
public:
    // Replaces destData with the block. Changes nothing in the processor.
    static void save (const OstrelAudioProcessor& processor, juce::MemoryBlock& destData);

    // Loads a block written by save. A block that does not parse, or whose root is not
    // ours, changes nothing at all.
    static void restore (OstrelAudioProcessor& processor, const void* data, int sizeInBytes);

    static const juce::Identifier rootTag;
};

} // namespace ostrel
