/*
 * Plain loops over raw float spans, with sums kept in double. upwardZeroCrossings feeds
 * zeroCrossingFrequency. toneAmplitude and amplitudeEnvelope both demodulate at one frequency with
 * a phasor advanced by one complex multiplication per sample. Empty spans give 0 from every scalar
 * measurement except allFinite, which gives true.
 */
#include "SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace ostrel::test
{
namespace
{

constexpr double twoPi = 6.283185307179586;

} // namespace

double SignalAnalysis::rms (SignalSpan signal)
{
    if (signal.count <= 0)
        return 0.0;

    double sum = 0.0;

    for (int i = 0; i < signal.count; ++i)
        sum += (double) signal.samples[i] * signal.samples[i];

    // A constant 0.5 gives sqrt(n * 0.25 / n) = 0.5.
    return std::sqrt (sum / signal.count);
}

float SignalAnalysis::peak (SignalSpan signal)
{
    float largest = 0.0f;

    for (int i = 0; i < signal.count; ++i)
        largest = std::max (largest, std::abs (signal.samples[i]));

    return largest;
}

bool SignalAnalysis::allFinite (SignalSpan signal)
{
    return std::all_of (signal.samples, signal.samples + signal.count,
                        [] (float v) { return std::isfinite (v); });
}

std::vector<double> SignalAnalysis::upwardZeroCrossings (SignalSpan signal)
{
    std::vector<double> crossings;

    for (int i = 1; i < signal.count; ++i)
    {
        const double before = signal.samples[i - 1];
        const double after = signal.samples[i];

        // Only a rise from strictly negative to zero or above counts; a rise that starts at
        // exactly 0 does not. With -0.25 at i-1 = 4 and 0.75 at i = 5, the crossing is 4 + 0.25 /
        // 1.0 = 4.25.
        if (before < 0.0 && after >= 0.0)
            crossings.push_back (i - 1 + before / (before - after));
    }

    return crossings;
}

double SignalAnalysis::zeroCrossingFrequency (SignalSpan signal, double sampleRate)
{
    const auto crossings = upwardZeroCrossings (signal);

    if (crossings.size() < 2)
        return 0.0;

    const auto cycles = (double) crossings.size() - 1.0;
    // Crossings at 10, 110 and 210 are two cycles over 200 samples; at 48000 Hz that gives 2 *
    // 48000 / 200 = 480 Hz.
    return cycles * sampleRate / (crossings.back() - crossings.front());
}

double SignalAnalysis::toneAmplitude (SignalSpan signal, double sampleRate, double frequency)
{
    std::complex<double> sum;
    double windowSum = 0.0;
    const auto step = std::polar (1.0, -twoPi * frequency / sampleRate);
    std::complex<double> rotation (1.0, 0.0);

    for (int i = 0; i < signal.count; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (twoPi * i / signal.count);
        sum += window * (double) signal.samples[i] * rotation;
        windowSum += window;
        rotation *= step;
    }

    // Dividing by the window's sum undoes the Hann window's loss of level. A real sine's level
    // splits between positive and negative frequency, so doubling gives the full amplitude.
    return windowSum > 0.0 ? 2.0 * std::abs (sum) / windowSum : 0.0;
}

std::vector<double> SignalAnalysis::amplitudeEnvelope (SignalSpan signal, double sampleRate,
                                                       double toneFrequency)
{
    std::vector<std::complex<double>> prefix (signal.count + 1);
    const auto step = std::polar (1.0, -twoPi * toneFrequency / sampleRate);
    std::complex<double> rotation (1.0, 0.0);

    for (int i = 0; i < signal.count; ++i)
    {
        // Running sums of the demodulated signal make each window's sum one subtraction; for
        // example, samples 10 to 57 give prefix[58] - prefix[10].
        prefix[i + 1] = prefix[i] + (double) signal.samples[i] * rotation;
        rotation *= step;
    }

    // One period in whole samples, at least 1; for example, 48000 Hz and 1000 Hz give 48.
    const auto period = std::max (1, (int) std::lround (sampleRate / toneFrequency));
    std::vector<double> envelope (signal.count);

    for (int i = 0; i < signal.count; ++i)
    {
        // Near the ends the window keeps its full length and slides inwards, off centre.
        const auto first = std::clamp (i - period / 2, 0, std::max (0, signal.count - period));
        // With a period of 48, sample 10 uses samples 0 to 47 rather than starting at -14. A span
        // shorter than one period uses all of its samples.
        const auto last = std::min (first + period, signal.count);
        envelope[i] = last > first ? 2.0 * std::abs (prefix[last] - prefix[first]) / (last - first) : 0.0;
    }

    return envelope;
}

double SignalAnalysis::correlation (SignalSpan a, SignalSpan b)
{
    const auto count = std::min (a.count, b.count);

    // Only the shorter length is used, and fewer than two shared samples give 0.
    if (count <= 1)
        return 0.0;

    double meanA = 0.0, meanB = 0.0;

    for (int i = 0; i < count; ++i)
    {
        meanA += a.samples[i];
        meanB += b.samples[i];
    }

    meanA /= count;
    meanB /= count;
    double product = 0.0, squareA = 0.0, squareB = 0.0;

    for (int i = 0; i < count; ++i)
    {
        const auto da = a.samples[i] - meanA;
        const auto db = b.samples[i] - meanB;
        product += da * db;
        squareA += da * da;
        squareB += db * db;
    }

    // A constant signal has no variance and gives 0 instead of a division by zero.
    return squareA > 0.0 && squareB > 0.0 ? product / std::sqrt (squareA * squareB) : 0.0;
}

} // namespace ostrel::test
