#pragma once

// A small render harness for the voice: a prepared processor (the real block path with its
// oversampling and output gain), MIDI scheduled at host sample positions, and the rendered
// channels collected for measurement.

#include "processor/OstrelAudioProcessor.h"

#include <vector>

namespace ostrel::test
{

class VoiceHarness
{
public:
    explicit VoiceHarness (double hostRateToUse = 48000.0, int blockSizeToUse = 480);

    void prepare();

    /** Events take effect at the given host sample, counted from the first rendered sample. */
    void schedule (const juce::MidiMessage& message, int hostSample);
    void noteOn (int note, int hostSample, float velocity = 1.0f, int channel = 1);
    void noteOff (int note, int hostSample, int channel = 1);

    /** Renders until numSamples more samples are collected. */
    void render (int numSamples);

    int samplesFor (double seconds) const { return static_cast<int> (seconds * hostRate); }
    int position() const { return static_cast<int> (left.size()); }

    OstrelAudioProcessor processor;
    const double hostRate;
    const int blockSize;
    std::vector<float> left, right;

private:
    juce::MidiBuffer pending; // positions in host samples from the start
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer blockMidi;
};

// Measurements of a rendered channel.
namespace measure
{
/** Frequency from the rising zero crossings (linearly interpolated) within [start, start + length). */
double frequency (const std::vector<float>& x, int start, int length, double sampleRate);
double rms (const std::vector<float>& x, int start, int length);
float peak (const std::vector<float>& x, int start, int length);
/** First index from start whose |x| exceeds the threshold, or -1. */
int firstAbove (const std::vector<float>& x, int start, float threshold);
/** Last index whose |x| exceeds the threshold, or -1. */
int lastAbove (const std::vector<float>& x, float threshold);
} // namespace measure

} // namespace ostrel::test
