#pragma once

// Frequency response of a filter measured from its impulse response: the
// discrete-time Fourier sum at one frequency. Exact for responses that have
// decayed within the measured length.

#include <cmath>
#include <complex>
#include <vector>

namespace ostrel::test
{

inline std::complex<double> responseAt (const std::vector<float>& impulseResponse, double frequency,
                                        double sampleRate)
{
    std::complex<double> sum;
    const double w = 2.0 * M_PI * frequency / sampleRate;
    for (size_t n = 0; n < impulseResponse.size(); ++n)
        sum += (double) impulseResponse[n] * std::polar (1.0, -w * (double) n);
    return sum;
}

inline double magnitudeAt (const std::vector<float>& impulseResponse, double frequency, double sampleRate)
{
    return std::abs (responseAt (impulseResponse, frequency, sampleRate));
}

inline double decibels (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

} // namespace ostrel::test
