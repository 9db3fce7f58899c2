#pragma once

// Finds the peer synthesiser with JUCE's own LV2 scan and creates it through JUCE's LV2 hosting, as an
// LV2-capable DAW would. Debian installs LV2 bundles under /usr/lib/lv2 (older layouts used the
// multiarch directory), so both are searched besides JUCE's default locations.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ostrel::bench
{

struct LoadedPeer
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String uri;
};

class PeerLoader
{
public:
    /** Loads the first LV2 plug-in whose URI contains the name; an empty instance and an error text
        when none is installed or it cannot be created. */
    static LoadedPeer load (const juce::String& name, double sampleRate, int blockSize, juce::String& error);
};

} // namespace ostrel::bench
