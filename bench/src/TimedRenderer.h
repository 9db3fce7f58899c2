#pragma once

// Drives one prepared plug-in through a block schedule and reads the thread's CPU clock around the
// whole loop. Everything the loop needs is allocated beforehand: it copies the block's events, clears
// the block, processes it and copies it out, nothing more, the same for every plug-in.

#include "NotePattern.h"

#include "OfflineRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::bench
{

class TimedRenderer
{
public:
    TimedRenderer (juce::AudioPluginInstance& pluginToDrive, host::RenderSettings settings);
    ~TimedRenderer();

    TimedRenderer (const TimedRenderer&) = delete;
    TimedRenderer& operator= (const TimedRenderer&) = delete;

    /** Prepares through the host kit's renderer; a plug-in that insists on its own buses (an
        instrument with audio inputs) is prepared with its declared layout instead. False on failure. */
    bool prepare();

    /** True when the plug-in kept its declared buses, so it runs without the renderer's play head. */
    bool keptOwnBusLayout() const noexcept { return ownLayout; }

    struct CpuTime
    {
        double thisThread = 0.0;   // the figure the benchmark reports
        double otherThreads = 0.0; // the rest of the process meanwhile: plug-in workers, if any
    };

    /** Renders the schedule and returns the CPU time of the render loop; the audio stays in the
        output buffer until the next render. */
    CpuTime render (const BlockSchedule& schedule);

    /** Untimed: sends the events, then renders silence until the output has died away (or a limit). */
    void settle (const juce::MidiBuffer& events);

    /** Untimed: a few empty blocks, enough for queued parameter changes to reach the plug-in. */
    void processEmptyBlocks (int count);

    const juce::AudioBuffer<float>& getOutput() const noexcept { return output; }

private:
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi);

    juce::AudioPluginInstance& plugin;
    host::RenderSettings settings;
    host::OfflineRenderer renderer;
    bool prepared = false;
    bool ownLayout = false;
    int numChannels = 0;
    juce::AudioBuffer<float> block;
    juce::AudioBuffer<float> output;
    juce::MidiBuffer midi;
};

} // namespace ostrel::bench
