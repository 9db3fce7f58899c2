#pragma once

// Measurements on rendered audio, so the host tests can assert on what a listener would hear: level,
// pitch, the amplitude of one tone, how an amplitude moves over time and how alike two channels are.
// Everything works on plain sample spans and double precision; none of it knows the plug-in.

#include <vector>

namespace ostrel::test
{

struct SignalSpan
{
    const float* samples;
    int count;
};

class SignalAnalysis
{
public:
    static double rms (SignalSpan signal);
    static float peak (SignalSpan signal);
    static bool allFinite (SignalSpan signal);

    /** Sample positions, interpolated between samples, at which the signal crosses zero going up. */
    static std::vector<double> upwardZeroCrossings (SignalSpan signal);

    /** The mean frequency over whole cycles between the first and the last upward zero crossing; 0 when
        there are fewer than two. Suits tones whose only upward crossing per cycle is the fundamental's,
        such as a sine or this instrument's sawtooth. */
    static double zeroCrossingFrequency (SignalSpan signal, double sampleRate);

    /** The amplitude of a sinusoid at the given frequency: a Hann-windowed single-frequency transform,
        scaled so that a sine of amplitude a gives a. */
    static double toneAmplitude (SignalSpan signal, double sampleRate, double frequency);

    /** The amplitude of a tone of known frequency at every sample: the signal is demodulated at that
        frequency and averaged over one period, centred on the sample. */
    static std::vector<double> amplitudeEnvelope (SignalSpan signal, double sampleRate, double toneFrequency);

    /** Pearson correlation of two equally long signals; 1 for identical channels, near 0 for
        independent noise. */
    static double correlation (SignalSpan a, SignalSpan b);
};

} // namespace ostrel::test
