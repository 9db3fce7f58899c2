#pragma once

// Takes apart the state a host saves for the plug-in: JUCE's host wraps the component's stream in a
// "VST3PluginState" document; in that stream the plug-in's own block comes first, followed by the
// wrapper's private record (its bypass) and the "JUCEPrivateData" marker.

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace ostrel::test
{

struct WrapperState
{
    juce::MemoryBlock pluginBlock; // what reaches the processor's setStateInformation
    juce::MemoryBlock trailer;     // everything the wrapper appended after it
    juce::ValueTree privateData;   // the wrapper's record, invalid when there is none

    static std::optional<WrapperState> fromHostState (const juce::MemoryBlock& hostState);

    /** The host state with the component stream rebuilt from this plug-in block and trailer. */
    juce::MemoryBlock toHostState (const juce::MemoryBlock& originalHostState) const;

    /** The plug-in's own document inside the block. */
    std::unique_ptr<juce::XmlElement> document() const;
};

} // namespace ostrel::test
