#pragma once

// A plug-in's saved state as a file: the block a host keeps in its project, written and read back
// unchanged, so states can travel between hosts and builds.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::host
{

class StateFile
{
public:
    static bool save (juce::AudioPluginInstance& instance, const juce::File& file, juce::String& error);
    static bool restore (juce::AudioPluginInstance& instance, const juce::File& file, juce::String& error);
};

} // namespace ostrel::host
