/*
 * Drives the real processor block by block from MIDI scheduled in host samples, and appends each
 * block's stereo output to left and right. Because position() is the length collected so far,
 * pending event times and block boundaries share one count from the first rendered sample. prepare
 * must run before render. The measure functions read the given index range of a collected channel
 * without bounds checks.
 */
#include "support/VoiceHarness.h"

#include <cmath>

namespace ostrel::test
{

VoiceHarness::VoiceHarness (double hostRateToUse, int blockSizeToUse)
    : hostRate (hostRateToUse)
    , blockSize (blockSizeToUse)
    , buffer (2, blockSizeToUse)
{
}

void VoiceHarness::prepare()
{
    // No inputs and two outputs, so each block buffer must have two channels.
    processor.setPlayConfigDetails (0, 2, hostRate, blockSize);
    processor.prepareToPlay (hostRate, blockSize);
}

void VoiceHarness::schedule (const juce::MidiMessage& message, int hostSample)
{
    pending.addEvent (message, hostSample);
}

void VoiceHarness::noteOn (int note, int hostSample, float velocity, int channel)
{
    schedule (juce::MidiMessage::noteOn (channel, note, velocity), hostSample);
}

void VoiceHarness::noteOff (int note, int hostSample, int channel)
{
    schedule (juce::MidiMessage::noteOff (channel, note), hostSample);
}

void VoiceHarness::render (int numSamples)
{
    const int end = position() + numSamples;
    // Blocks are at most blockSize long and the last one is shorter: with blockSize 480, render
    // (1000) runs blocks of 480, 480 and 40.
    while (position() < end)
    {
        const int start = position();
        const int length = juce::jmin (blockSize, end - start);
        blockMidi.clear();
        // Each pending event inside this block is rebased to a block offset; an event at host
        // sample 500 reaches the second block at offset 20. An event scheduled at a sample that
        // has already been rendered is never sent.
        for (const auto metadata : pending)
            if (metadata.samplePosition >= start && metadata.samplePosition < start + length)
                blockMidi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition - start);

        // Setting the block length with avoidReallocating true lets the short last block reuse the
        // memory allocated for blockSize.
        buffer.setSize (2, length, false, false, true);
        processor.processBlock (buffer, blockMidi);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
        right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + length);
    }
}

namespace measure
{
double frequency (const std::vector<float>& x, int start, int length, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int i = start + 1; i < start + length; ++i)
    {
        const float a = x[(size_t) i - 1], b = x[(size_t) i];
        if (a < 0.0f && b >= 0.0f)
        {
            // Since a < 0 <= b, the fraction lies in [0, 1): a = -0.25 and b = 0.75 put the
            // crossing at i - 1 + 0.25.
            const double t = (i - 1) + a / (double) (a - b);
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    // Counts whole periods between the first and last crossing, so partial cycles at either end do
    // not bias the result.
    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

double rms (const std::vector<float>& x, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
        sum += (double) x[(size_t) i] * x[(size_t) i];
    return std::sqrt (sum / length);
}

float peak (const std::vector<float>& x, int start, int length)
{
    float p = 0.0f;
    for (int i = start; i < start + length; ++i)
        p = std::max (p, std::abs (x[(size_t) i]));
    return p;
}

// The test is strictly greater than the threshold, in absolute value.
int firstAbove (const std::vector<float>& x, int start, float threshold)
{
    for (int i = start; i < (int) x.size(); ++i)
        if (std::abs (x[(size_t) i]) > threshold)
            return i;
    return -1;
}

int lastAbove (const std::vector<float>& x, float threshold)
{
    for (int i = (int) x.size() - 1; i >= 0; --i)
        if (std::abs (x[(size_t) i]) > threshold)
            return i;
    return -1;
}
} // namespace measure

} // namespace ostrel::test
