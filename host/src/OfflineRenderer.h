#pragma once

// Plays MIDI through a hosted plug-in block by block, faster than real time, the way a DAW bounces a
// track: a steady play head, events placed on their exact sample inside each block, one output buffer.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::host
{

struct RenderSettings
{
    double sampleRate = 48000.0;
    int blockSize = 512;
    int numOutputChannels = 2;
    double bpm = 120.0;
    // An instrument that declares audio inputs may refuse a layout without them; this keeps the inputs it
    // declares and feeds them silence.
    bool keepDeclaredInputs = false;
};

class OfflineRenderer
{
public:
    OfflineRenderer (juce::AudioPluginInstance& pluginToDrive, RenderSettings settingsToUse);
    ~OfflineRenderer();

    /** Applies the output layout (with the declared inputs when asked) and activates the plug-in; false when
        the plug-in refuses the layout. */
    bool prepare();

    /** Renders the events (time stamps in seconds) for the given length and returns the whole output. */
    juce::AudioBuffer<float> render (const juce::MidiMessageSequence& events, double seconds);

    /** Processes one block in place; the block may be shorter than the prepared size. */
    void processBlock (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi);

    const RenderSettings& getSettings() const noexcept { return settings; }

private:
    class SteadyPlayHead;

    juce::AudioPluginInstance& plugin;
    RenderSettings settings;
    std::unique_ptr<SteadyPlayHead> playHead;
    bool prepared = false;
};

} // namespace ostrel::host
