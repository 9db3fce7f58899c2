/*
 * Drives a plug-in through host::Renderer, or directly when that renderer cannot prepare but the
 * plug-in accepts its current bus layout, and times the loop. prepare must come first, because it
 * sizes the working block and reserves MIDI space. render copies each scheduled block's events
 * into the working block, appends the output to a whole-render buffer and reads the thread and
 * process CPU clocks around the loop. settle and processEmptyBlocks run untimed blocks outside it.
 */
#include "TimedRenderer.h"

#include "ThreadCpuClock.h"

namespace ostrel::bench
{

namespace
{
constexpr int midiBytesReserved = 4096;
constexpr double settleLimitSeconds = 10.0;
constexpr float silenceThreshold = 1.0e-6f; // -120 dBFS
constexpr int quietBlocksToSettle = 4;
} // namespace

TimedRenderer::TimedRenderer (juce::AudioPluginInstance& pluginToDrive, host::RenderSettings settingsToUse)
    : plugin (pluginToDrive)
    , settings (settingsToUse)
    , renderer (pluginToDrive, settingsToUse)
{
}

TimedRenderer::~TimedRenderer()
{
    // Only the fallback path called prepareToPlay here, so only then does this object release the
    // plug-in's resources.
    if (ownLayout)
        plugin.releaseResources();
}

bool TimedRenderer::prepare()
{
    prepared = renderer.prepare();

    // Fallback: when the renderer refuses, a plug-in that accepts its own current layout is
    // prepared directly in non-realtime mode and later processed without the renderer.
    if (!prepared && plugin.checkBusesLayoutSupported (plugin.getBusesLayout()))
    {
        plugin.setNonRealtime (true);
        plugin.prepareToPlay (settings.sampleRate, settings.blockSize);
        prepared = ownLayout = true;
    }

    if (!prepared)
        return false;

    // Enough channels for the requested output and for every bus, since one buffer carries both
    // inputs and outputs through processBlock.
    numChannels = juce::jmax (settings.numOutputChannels, plugin.getTotalNumInputChannels(),
                              plugin.getTotalNumOutputChannels());
    block.setSize (numChannels, settings.blockSize);
    midi.ensureSize (midiBytesReserved);
    return true;
}

void TimedRenderer::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& events)
{
    if (ownLayout)
        plugin.processBlock (audio, events);
    else
        renderer.processBlock (audio, events);
}

TimedRenderer::CpuTime TimedRenderer::render (const BlockSchedule& schedule)
{
    jassert (prepared && schedule.blockSize == settings.blockSize);

    // The whole-render buffer is reallocated only when the length changes, so repeated renders of
    // one schedule reuse it.
    if (output.getNumSamples() != schedule.totalSamples)
    {
        output.setSize (numChannels, schedule.totalSamples);

        // Touches every page now, so the first timed render pays no page faults the later ones don't.
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (output.getWritePointer (channel), 0.0f, schedule.totalSamples);
    }

    // Reserving the busiest block's MIDI size ahead of time keeps addEvents from allocating inside
    // the timed loop.
    midi.ensureSize ((size_t) schedule.maximumEventBytes);

    const auto processStarted = ThreadCpuClock::processSeconds();
    const auto started = ThreadCpuClock::nowSeconds();
    int start = 0;

    for (const auto& events : schedule.blocks)
    {
        // The last block may be short: 96000 samples in 512-sample blocks leaves 256 samples for
        // the last one.
        const auto length = juce::jmin (schedule.blockSize, schedule.totalSamples - start);
        // The final true keeps the existing allocation when the buffer shrinks to a short block,
        // so nothing is allocated while timing.
        block.setSize (numChannels, length, false, false, true);
        block.clear();
        midi.clear();
        midi.addEvents (events, 0, -1, 0);

        processBlock (block, midi);

        for (int channel = 0; channel < numChannels; ++channel)
            output.copyFrom (channel, start, block, channel, 0, length);

        start += length;
    }

    CpuTime time;
    time.thisThread = ThreadCpuClock::nowSeconds() - started;
    // Process CPU time less this thread's time leaves what all other threads of the process spent
    // during the loop.
    time.otherThreads = ThreadCpuClock::processSeconds() - processStarted - time.thisThread;
    return time;
}

void TimedRenderer::settle (const juce::MidiBuffer& events)
{
    // At 48000 Hz and 512-sample blocks the cap is 937 blocks, about ten seconds.
    const auto limitBlocks = (int) (settleLimitSeconds * settings.sampleRate / settings.blockSize);
    int quietBlocks = 0;

    block.setSize (numChannels, settings.blockSize, false, false, true);
    // The given events go only into the first block; the buffer is cleared after each block, so
    // later blocks get none and tails ring out.
    midi = events;

    for (int count = 0; count < limitBlocks && quietBlocks < quietBlocksToSettle; ++count)
    {
        block.clear();
        processBlock (block, midi);
        midi.clear();
        // A loud block resets the count, so the loop stops after four blocks in a row that are
        // under 1e-6 on every channel, or at the cap.
        quietBlocks = block.getMagnitude (0, block.getNumSamples()) < silenceThreshold ? quietBlocks + 1 : 0;
    }
}

void TimedRenderer::processEmptyBlocks (int count)
{
    // Silent blocks with no events, which let parameter changes such as the voice count reach the
    // processor before anything is measured.
    block.setSize (numChannels, settings.blockSize, false, false, true);

    for (int index = 0; index < count; ++index)
    {
        block.clear();
        midi.clear();
        processBlock (block, midi);
    }
}

} // namespace ostrel::bench
