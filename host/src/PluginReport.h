#pragma once

// What a host sees of a plug-in, gathered in one place and printed as plain lines: identity, factory and
// classes, buses, parameters, latency. The console host's "info" command prints it; tests read the fields.

#include "Vst3ModuleProbe.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::host
{

struct ParameterCounts
{
    int total = 0;
    int bypass = 0;
    int midiController = 0; // the wrapper's "MIDI CC c|n" parameters
    int other = 0;          // the plug-in's own parameters
};

class PluginReport
{
public:
    /** Sorts the host-visible parameters into the plug-in's own, the wrapper's bypass and its MIDI ones. */
    static ParameterCounts countParameters (juce::AudioPluginInstance& instance);

    /** True when the name has the wrapper's form for a MIDI controller parameter, "MIDI CC c|n". */
    static bool isMidiControllerName (const juce::String& name);

    /** Whether the plug-in accepts a main output of this channel set (the instance must be inactive). */
    static bool acceptsOutputLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& set);

    /** Latency the host learns after one block has been processed. */
    static int measureLatencyAfterOneBlock (juce::AudioPluginInstance& instance, double sampleRate,
                                            int blockSize);

    static juce::StringArray describe (const juce::PluginDescription& description,
                                       juce::AudioPluginInstance& instance, const Vst3ModuleProbe& probe,
                                       double sampleRate, int blockSize);
};

} // namespace ostrel::host
