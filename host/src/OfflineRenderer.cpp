/*
 * Drives a hosted plug-in offline. prepare sets the bus layout, attaches the play head and
 * activates the plug-in. render then cuts the requested length into blocks, places each MIDI event
 * at its sample inside its block, processes the block and copies it into one output buffer. Every
 * processed block advances the play head, so the plug-in sees a transport that moves in step with
 * the audio.
 */
#include "OfflineRenderer.h"

namespace ostrel::host
{

// A transport that is always playing at a fixed tempo, from sample 0 of the render.
class OfflineRenderer::SteadyPlayHead final : public juce::AudioPlayHead
{
public:
    SteadyPlayHead (double bpmToReport, double rate)
        : bpm (bpmToReport)
        , sampleRate (rate)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        constexpr double secondsPerMinute = 60.0;
        const auto seconds = (double) samplePosition / sampleRate;

        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature{});
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds (seconds);
        // Counts beats since the start: at 120 bpm and 48 kHz, sample 48000 is 1.0 s and ppq 2.0.
        info.setPpqPosition (seconds * bpm / secondsPerMinute);
        info.setIsPlaying (true);
        return info;
    }

    void advance (int numSamples) noexcept { samplePosition += numSamples; }

private:
    double bpm;
    double sampleRate;
    juce::int64 samplePosition = 0;
};

OfflineRenderer::OfflineRenderer (juce::AudioPluginInstance& pluginToDrive, RenderSettings settingsToUse)
    : plugin (pluginToDrive)
    , settings (settingsToUse)
    , playHead (std::make_unique<SteadyPlayHead> (settings.bpm, settings.sampleRate))
{
}

OfflineRenderer::~OfflineRenderer()
{
    if (prepared)
        plugin.releaseResources();

    // The play head is destroyed with this renderer, so the plug-in must not keep pointing at it.
    plugin.setPlayHead (nullptr);
}

bool OfflineRenderer::prepare()
{
    juce::AudioProcessor::BusesLayout layout;

    if (settings.keepDeclaredInputs)
        layout.inputBuses = plugin.getBusesLayout().inputBuses;

    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (settings.numOutputChannels));

    if (!plugin.setBusesLayout (layout))
        return false;

    plugin.setPlayHead (playHead.get());
    // The play head and offline mode are both set before prepareToPlay activates the plug-in.
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (settings.sampleRate, settings.blockSize);
    prepared = true;
    return true;
}

void OfflineRenderer::processBlock (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
{
    jassert (prepared);
    plugin.processBlock (block, midi);
    playHead->advance (block.getNumSamples());
}

juce::AudioBuffer<float> OfflineRenderer::render (const juce::MidiMessageSequence& events, double seconds)
{
    const auto totalSamples = juce::jmax (0, (int) std::ceil (seconds * settings.sampleRate));
    // Declared inputs share the buffer's first channels; clearing each block keeps them silent.
    const auto numChannels = juce::jmax (plugin.getTotalNumOutputChannels(),
                                         plugin.getTotalNumInputChannels(), settings.numOutputChannels);

    juce::AudioBuffer<float> output (numChannels, totalSamples);
    juce::AudioBuffer<float> block (numChannels, settings.blockSize);
    juce::MidiBuffer midi;
    int nextEvent = 0;

    // For 10.0 s at 48 kHz, 480000 samples in blocks of 512 give 937 full blocks and a last block
    // of 256 samples. A length of zero seconds gives an empty buffer.
    for (int start = 0; start < totalSamples; start += settings.blockSize)
    {
        const auto length = juce::jmin (settings.blockSize, totalSamples - start);
        block.setSize (numChannels, length, false, false, true);
        block.clear();
        midi.clear();

        // The events must be sorted by time. The loop stops at the first event that falls in a
        // later block and resumes there on the next block. A negative time stamp is clamped to the
        // block's first sample.
        for (; nextEvent < events.getNumEvents(); ++nextEvent)
        {
            const auto& message = events.getEventPointer (nextEvent)->message;
            const auto position = juce::roundToInt (message.getTimeStamp() * settings.sampleRate);

            if (position >= start + length)
                break;

            midi.addEvent (message, juce::jmax (0, position - start));
        }

        processBlock (block, midi);

        for (int channel = 0; channel < numChannels; ++channel)
            output.copyFrom (channel, start, block, channel, 0, length);
    }

    return output;
}

} // namespace ostrel::host
