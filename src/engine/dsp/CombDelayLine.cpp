/*
 * Sizes a circular buffer from the rate once, then passes one sample at a time through it. Each
 * sample reads a fractional delay behind the write index with a four-point cubic, writes feedback
 * times that echo plus the input, and advances the index. prepare must run before processSample,
 * which reads through data.
 */
#include "engine/dsp/CombDelayLine.h"

#include <cmath>

namespace ostrel
{

namespace
{
// Seconds per hertz of rate: at 44100 Hz the line is 2.205 x 44100 samples long.
constexpr double lengthSecondsPerHertz = 5e-5;
} // namespace

bool CombDelayLine::prepare (double sampleRate, int numChannels)
{
    const auto samplesPerHertz = static_cast<float> (sampleRate * lengthSecondsPerHertz);
    const float product = samplesPerHertz * static_cast<float> (sampleRate);
    // At 44100 Hz, 2.205 × 44100 = 97240.5 truncates to 97240, plus 1 gives 97241.
    length = product > 0.0f ? static_cast<std::int32_t> (product) + 1 : 1;

    buffer.setSize (numChannels, length, false, true, false);
    buffer.clear();

    data = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    writeIndex = 0;
    return true;
}

float CombDelayLine::processSample (float input, int& index, float frequency, float feedback,
                                    double sampleRate) noexcept
{
    const auto l = length;
    const int w = index;

    const auto delay = static_cast<float> (sampleRate / frequency);
    // Adding l keeps the position non-negative. At 44100 Hz and 20 Hz with w = 0, the delay is
    // 2205, so the position is 95036.
    const float readPosition =
        std::fmod (static_cast<float> (w) - delay + static_cast<float> (l), static_cast<float> (l));
    const auto i = static_cast<int> (std::floor (readPosition));
    const float t = readPosition - static_cast<float> (i);

    // At i = 0 this wraps to l − 1.
    const float y0 = data[(l + i - 1) % l];
    const float y1 = data[i];
    const float y2 = data[(i + 1) % l];
    const float y3 = data[(i + 2) % l];

    const auto c1 = static_cast<float> (0.5 * y2 - 0.5 * y0);
    const auto c2 = static_cast<float> (y0 - 2.5 * y1 + 2.0 * y2 - 0.5 * y3);
    const auto c3 =
        static_cast<float> (0.5 * (static_cast<double> (y3) - y0) + 1.5 * (static_cast<double> (y1) - y2));

    const float t2 = t * t;
    const float t3 = t * t * t;
    float delayed = ((c1 * t + y1) + c2 * t2) + c3 * t3;

    // The mode is checked after the read, so an unknown mode returns 0 without writing or
    // advancing index.
    if (mode == subtractEcho)
        delayed = -delayed;
    else if (mode != addEcho)
        return 0.0f;

    data[w] = delayed * feedback + input;
    index = w + 1 < l ? w + 1 : w + 1 - l;
    return input + delayed;
}

} // namespace ostrel
