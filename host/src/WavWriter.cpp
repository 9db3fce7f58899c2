/*
 * Writes a float buffer to a PCM WAV file at the given sample rate and bit depth. Every channel
 * and sample goes into one file, and any earlier file at that path is removed first. Each failure
 * returns false with a text naming the step that failed.
 */
#include "WavWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ostrel::host
{

bool WavWriter::write (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                       int bitsPerSample, juce::String& error)
{
    // The old file is deleted first because a JUCE file output stream appends to an existing file
    // rather than truncating it.
    if (file.exists() && !file.deleteFile())
    {
        error = "cannot replace " + file.getFullPathName();
        return false;
    }

    auto stream = file.createOutputStream();

    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
        stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));

    // When the writer is refused, the unique_ptr still owns the stream and closes it on return.
    if (writer == nullptr)
    {
        error = "WAV writer refused " + juce::String (audio.getNumChannels()) + " channels at "
                + juce::String (bitsPerSample) + " bits";
        return false;
    }

    // Releasing ownership here avoids deleting the stream twice. The writer finishes the file when
    // it is destroyed at return.
    stream.release(); // the writer owns the stream now

    if (!writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "writing " + file.getFullPathName() + " failed";
        return false;
    }

    return true;
}

} // namespace ostrel::host
