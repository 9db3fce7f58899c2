#pragma once

// The plug-in's own state document as a host reaches it: saved through the host's state call and taken
// out of the wrapper's block, or changed in a few attributes and restored the same way, as a project
// reopened in a DAW would bring it back.

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

namespace ostrel::test
{

/** The attributes of the saved document that hold the four section containers' pages. */
constexpr const char* pageAttributes[]{"oscillator", "controller", "envelope", "lfo"};

juce::MemoryBlock saveHostState (juce::AudioPluginInstance& instance);

void restoreHostState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& hostState);

/** The plug-in's document inside the host's saved state; null when it cannot be read. */
std::unique_ptr<juce::XmlElement> savedDocument (juce::AudioPluginInstance& instance);

/** Saves the state, sets the given attributes of the plug-in's document and restores it. */
void restoreWithAttributes (juce::AudioPluginInstance& instance,
                            const std::map<juce::String, int>& attributes);

/** "name: before -> after" for every attribute whose text differs between two documents. */
juce::StringArray differingAttributes (const juce::XmlElement& before, const juce::XmlElement& after);

} // namespace ostrel::test
