#pragma once

// The delay line behind the comb filter types: a circular buffer written one sample
// at a time and read a fractional period behind the write position (Catmull-Rom
// interpolation), with feedback into the buffer. The voice prepares it once and
// passes frequency, feedback and rate with every sample, so it knows nothing of the
// voice. Its length is fixed at preparation and covers a 20 Hz period at every
// render rate the plug-in runs at.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace ostrel
{

class CombDelayLine
{
public:
    enum Mode : std::int32_t
    {
        addEcho = 0,     // "Comb +": peaks at multiples of the frequency
        subtractEcho = 1 // "Comb -": peaks at odd multiples of half the frequency
    };

    /** The rate the voice prepares its lines with, whatever it renders at: it gives
        a length of 97241 samples. */
    static constexpr double voicePreparationRate = 44100.0;

    /** Sizes the buffer to numChannels x (rate x 5e-5 x rate + 1) samples, zeroed, and
        points data at channel 0. Always returns true. Allocates: not for the audio thread. */
    bool prepare (double sampleRate, int numChannels);

    void setMode (int newMode) noexcept { mode = newMode; }

    /** Points data at one channel of the line's own buffer. */
    void selectChannel (int channel) noexcept { data = buffer.getWritePointer (channel); }

    /** One sample through the comb: the delay is sampleRate / frequency samples; the
        index passed (normally writeIndex) advances. A mode other than 0 or 1 returns
        0 and leaves the line untouched. */
    float processSample (float input, int& index, float frequency, float feedback,
                         double sampleRate) noexcept;

    /** Convenience for the owner: one sample through the selected channel, advancing
        the line's own write index. */
    float processSample (float input, float frequency, float feedback, double sampleRate) noexcept
    {
        return processSample (input, writeIndex, frequency, feedback, sampleRate);
    }

    int getLength() const noexcept { return length; }

    juce::AudioBuffer<float> buffer;
    float* data = nullptr;
    std::int32_t length = 1;
    std::int32_t writeIndex = 0;
    std::int32_t mode = addEcho;
};

} // namespace ostrel
