#pragma once

// Cut-offs reach 20 kHz, which is at or above half the render rate when the host
// runs at 20 kHz or less. A bilinear design at or past that point is undefined or
// unstable (its warped frequency turns infinite or negative), so every filter of the
// voice holds its cut-off just below half the rate.

namespace ostrel
{

/** The highest cut-off as a fraction of the sample rate, just below one half. */
constexpr double maxCutoffPerSampleRate = 0.499;

inline float limitCutoffBelowNyquist (float cutoff, double sampleRate) noexcept
{
    const auto limit = static_cast<float> (sampleRate * maxCutoffPerSampleRate);
    return cutoff < limit ? cutoff : limit;
}

} // namespace ostrel
