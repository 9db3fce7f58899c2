/*
 * Collects the events and the render length, loads the plug-in and applies the --set values. It
 * then renders offline to stereo, writes the WAV and reports the peak level and any clipping. The
 * steps run in this order, and the first failure prints its message and returns 1.
 */
#include "RenderCommand.h"

#include "DemoPhrase.h"
#include "MidiFileLoader.h"
#include "OfflineRenderer.h"
#include "ParameterIds.h"
#include "PluginLoader.h"
#include "WavWriter.h"

#include <iostream>

namespace ostrel::host
{

namespace
{
constexpr int stereo = 2;
constexpr double releaseTailSeconds = 2.0;

int fail (const juce::String& message)
{
    std::cerr << "ostrel-host: " << message << std::endl;
    return 1;
}
} // namespace

int RenderCommand::run (const CommandLine& commandLine)
{
    juce::String error;
    juce::MidiMessageSequence events;
    double length = 0.0;

    if (commandLine.usePhrase)
    {
        auto phrase = DemoPhrase::create();
        events = phrase.events;
        length = phrase.lengthSeconds;
    }
    else
    {
        auto loaded = MidiFileLoader::load (commandLine.midiFile, error);

        if (!loaded.has_value())
            return fail (error);

        events = *loaded;
        // A MIDI file renders 2 s past its last event, so a file ending at 10 s gives 12 s. The
        // phrase carries its own length.
        length = events.getEndTime() + releaseTailSeconds;
    }

    // --seconds, when given, replaces either length.
    length = commandLine.seconds.value_or (length);

    auto instance =
        PluginLoader::load (commandLine.bundle, commandLine.sampleRate, commandLine.blockSize, error);

    if (instance == nullptr)
        return fail (error);

    // Each key is a parameter ID, set before the renderer is built. An unknown ID stops the
    // command before anything is rendered.
    for (const auto& id : commandLine.settings.getAllKeys())
    {
        auto* parameter = ParameterIds::find (*instance, id);

        if (parameter == nullptr)
            return fail ("the plug-in has no parameter " + id);

        // The plug-in's own reading of the text, as a host's parameter field uses it.
        parameter->setValueNotifyingHost (parameter->getValueForText (commandLine.settings[id]));
    }

    RenderSettings settings;
    settings.sampleRate = commandLine.sampleRate;
    settings.blockSize = commandLine.blockSize;
    settings.numOutputChannels = stereo;

    juce::AudioBuffer<float> audio;
    {
        // The renderer lives only inside this block. The rendered buffer is kept in audio and
        // outlives it.
        OfflineRenderer renderer (*instance, settings);

        if (!renderer.prepare())
            return fail ("the plug-in refused a stereo output");

        audio = renderer.render (events, length);
    }

    if (!WavWriter::write (commandLine.output, audio, settings.sampleRate, WavWriter::defaultBitsPerSample,
                           error))
        return fail (error);

    // Linear peak over all channels. For example, 0.5 becomes about -6.0 dBFS below.
    const auto peak = audio.getMagnitude (0, audio.getNumSamples());
    int beyondFullScale = 0;

    // Counts only samples whose magnitude is strictly above 1.0. A sample at exactly full scale is
    // not counted.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int index = 0; index < audio.getNumSamples(); ++index)
            beyondFullScale += std::abs (audio.getSample (channel, index)) > 1.0f ? 1 : 0;

    std::cout << "wrote " << commandLine.output.getFullPathName() << ": " << audio.getNumSamples()
              << " samples (" << juce::String (length, 2) << " s) at " << settings.sampleRate << " Hz, "
              << events.getNumEvents() << " MIDI events, peak "
              << juce::String (juce::Decibels::gainToDecibels (peak), 1) << " dBFS" << std::endl;

    // A clipped render is said where it is seen, with what to do about it; the file is still written.
    if (beyondFullScale > 0)
    {
        // The warning goes to both stdout and stderr, and the exit status stays 0.
        const auto message = "CLIPPED: " + juce::String (beyondFullScale)
                             + " samples lay beyond full scale and were cut off in the "
                             + juce::String (WavWriter::defaultBitsPerSample)
                             + "-bit WAV; lower the output level (--set 183=-6 sets it to -6 dB)";
        std::cout << message << std::endl;
        std::cerr << "ostrel-host: " << message << std::endl;
    }
    return 0;
}

} // namespace ostrel::host
