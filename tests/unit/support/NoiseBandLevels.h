/*
 * Cuts the signal into back-to-back 1024-sample frames with no overlap and applies a Hann window
 * to each. It sums the squared FFT magnitudes of bins 0 to 511, then divides by the frame count.
 * band converts a Hz range to bin indices and averages the stored power over them.
 */
#pragma once

// Averaged power spectrum of a long noise signal (Hann-windowed frames, Welch's
// method), for measuring filter responses with noise as the probe.

#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace ostrel::test
{

class NoiseBandLevels
{
public:
    static constexpr int order = 10;
    static constexpr int frameSize = 1 << order;

    explicit NoiseBandLevels (const std::vector<float>& signal)
        : power (frameSize / 2, 0.0)
    {
        juce::dsp::FFT fft (order);
        juce::dsp::WindowingFunction<float> window (frameSize, juce::dsp::WindowingFunction<float>::hann,
                                                    false);
        // Twice frameSize because JUCE's frequency-only transform works in place on a 2N buffer.
        // The buffer is zeroed per frame since the transform overwrites it.
        std::vector<float> frame (2 * frameSize);
        int frames = 0;

        // A trailing partial frame is dropped.
        for (size_t start = 0; start + frameSize <= signal.size(); start += frameSize, ++frames)
        {
            std::fill (frame.begin(), frame.end(), 0.0f);
            std::copy_n (signal.begin() + (long) start, frameSize, frame.begin());
            window.multiplyWithWindowingTable (frame.data(), frameSize);
            fft.performFrequencyOnlyForwardTransform (frame.data());
            for (int k = 0; k < frameSize / 2; ++k)
                power[(size_t) k] += (double) frame[(size_t) k] * frame[(size_t) k];
        }

        for (auto& p : power)
            p /= frames;
    }

    /** Mean power over the bins from lowHz to highHz. */
    double band (double lowHz, double highHz, double sampleRate) const
    {
        // Only bins inside the range count. For example, at 48000 Hz, 1000 to 2000 Hz gives
        // ceil(21.33) = 22 to floor(42.67) = 42, which is 21 bins.
        const auto first = (size_t) std::ceil (lowHz / sampleRate * frameSize);
        const auto last = (size_t) std::floor (highHz / sampleRate * frameSize);
        double sum = 0.0;
        for (size_t k = first; k <= last; ++k)
            sum += power[k];
        return sum / (double) (last - first + 1);
    }

private:
    std::vector<double> power;
};

} // namespace ostrel::test
