/*
 * Renders one MIDI file in-process through the Linux module and through a host process running
 * under Wine, and compares the results bit for bit. Each side reports any failure with ADD_FAILURE
 * and returns an empty buffer, and render turns an empty buffer from either side into nullopt. The
 * Windows side writes a 32-bit WAV file to a temporary file, and readWav reads that file back
 * before it is deleted.
 */
#include "RenderComparison.h"

#include "HostTestSupport.h"
#include "MidiFileLoader.h"
#include "OfflineRenderer.h"
#include "StateFile.h"
#include "WineHost.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace ostrel::test
{

namespace
{
juce::AudioBuffer<float> renderOnLinux (const juce::File& midiFile, double seconds,
                                        const juce::File& stateFile)
{
    juce::String error;
    const auto events = host::MidiFileLoader::load (midiFile, error);
    auto instance = loadOstrel (RenderComparison::sampleRate, RenderComparison::blockSize);

    // Either failure ends the Linux side with an empty buffer; the error text comes from the MIDI
    // loader.
    if (!events.has_value() || instance == nullptr)
    {
        ADD_FAILURE() << error;
        return {};
    }

    host::RenderSettings settings;
    settings.sampleRate = RenderComparison::sampleRate;
    settings.blockSize = RenderComparison::blockSize;
    host::OfflineRenderer renderer (*instance, settings);

    if (!renderer.prepare())
    {
        ADD_FAILURE() << "the Linux module refused a stereo output";
        return {};
    }

    // A default File means that no state was given, so no state is restored. A given state is
    // restored only after prepare.
    if (stateFile != juce::File() && !host::StateFile::restore (*instance, stateFile, error))
    {
        ADD_FAILURE() << error;
        return {};
    }

    return renderer.render (*events, seconds);
}

juce::AudioBuffer<float> renderOnWindows (const juce::File& midiFile, double seconds,
                                          const juce::File& stateFile)
{
    // The temporary file is deleted when this function returns, so it must be read back before
    // then, as it is in the return statement.
    const juce::TemporaryFile wav (".wav");
    // Paths are converted into the form that the process running under Wine expects. The bit depth
    // 32 matches what readWav expects.
    juce::StringArray arguments{"render",    WineHost::moduleArgument(),
                                "--midi",    WineHost::windowsPath (midiFile),
                                "--out",     WineHost::windowsPath (wav.getFile()),
                                "--bits",    "32",
                                "--rate",    juce::String (RenderComparison::sampleRate),
                                "--block",   juce::String (RenderComparison::blockSize),
                                "--seconds", juce::String (seconds)};

    if (stateFile != juce::File())
        arguments.addArray ({"--state", WineHost::windowsPath (stateFile)});

    const auto run = WineHost::run (arguments);

    if (!run.succeeded())
    {
        ADD_FAILURE() << run.describe();
        return {};
    }

    return RenderComparison::readWav (wav.getFile());
}
} // namespace

std::optional<RenderPair> RenderComparison::render (const juce::File& midiFile, double seconds,
                                                    const juce::File& stateFile)
{
    RenderPair pair{renderOnLinux (midiFile, seconds, stateFile),
                    renderOnWindows (midiFile, seconds, stateFile)};

    if (pair.onLinux.getNumSamples() == 0 || pair.onWindows.getNumSamples() == 0)
        return std::nullopt;

    return pair;
}

SampleDifference RenderComparison::compare (const juce::AudioBuffer<float>& a,
                                            const juce::AudioBuffer<float>& b)
{
    SampleDifference result;
    // Only the channels and samples that both buffers share are compared, so callers check the
    // lengths on their own.
    const auto channels = juce::jmin (a.getNumChannels(), b.getNumChannels());
    const auto samples = juce::jmin (a.getNumSamples(), b.getNumSamples());

    for (int channel = 0; channel < channels; ++channel)
        for (int index = 0; index < samples; ++index)
        {
            const auto x = a.getSample (channel, index), y = b.getSample (channel, index);

            // Compared as bits rather than by value, so 0.0 and -0.0 count as differing.
            if (std::memcmp (&x, &y, sizeof (float)) == 0)
                continue;

            ++result.differing;
            result.largest = juce::jmax (result.largest, std::abs (x - y));

            // Channels are scanned one after another, so a later channel can hold an earlier
            // index: if channel 0 first differs at 900 and channel 1 at 300, the result is 300.
            if (result.firstDiffering < 0 || index < result.firstDiffering)
                result.firstDiffering = index;
        }

    return result;
}

juce::AudioBuffer<float> RenderComparison::readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    // The reader takes ownership of the released stream and deletes it if opening fails.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        ADD_FAILURE() << "not a readable WAV file: " << file.getFullPathName();
        return {};
    }

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

} // namespace ostrel::test
