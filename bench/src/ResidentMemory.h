#pragma once

// Resident memory of this process and what one more Ostrel voice adds to it. Resident pages are what a
// musician running many instances runs out of; address space that is reserved but never touched is not
// counted, which is the point.

#include <juce_core/juce_core.h>

#include <optional>

namespace ostrel::bench
{

struct VoiceMemory
{
    int manyVoices = 0;
    juce::int64 oneVoiceInstanceBytes = 0;   // resident growth for an instance prepared with one voice
    juce::int64 manyVoicesInstanceBytes = 0; // the same with manyVoices voices
    double bytesPerVoice = 0.0;
};

class ResidentMemory
{
public:
    /** The process's resident set size in bytes, or -1 when /proc cannot tell. */
    static juce::int64 currentBytes();

    /** Creates and prepares one instance with one voice and one with the given number, both kept alive
        while measuring, and divides the difference of their resident growth by the extra voices. */
    static std::optional<VoiceMemory> measurePerVoice (const juce::File& bundle, int manyVoices,
                                                       juce::String& error);
};

} // namespace ostrel::bench
