#pragma once

// Plain measurements of rendered signals for the stage tests: pitch from upward zero
// crossings, level as RMS and peak, and the correlation of two channels.

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel::test
{

/** Frequency in Hz from the upward zero crossings (interpolated between samples),
    measured from the first crossing to the last; 0 with fewer than two. */
inline double crossingFrequency (const std::vector<float>& x, double sampleRate)
{
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;

    for (size_t n = 1; n < x.size(); ++n)
    {
        if (x[n - 1] < 0.0f && x[n] >= 0.0f)
        {
            const double t = (double) (n - 1) + (double) -x[n - 1] / ((double) x[n] - (double) x[n - 1]);
            if (crossings == 0)
                first = t;
            last = t;
            ++crossings;
        }
    }

    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}

inline double rms (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += (double) v * v;
    return x.empty() ? 0.0 : std::sqrt (sum / (double) x.size());
}

inline float peak (const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x)
        p = std::max (p, std::abs (v));
    return p;
}

inline double correlation (const std::vector<float>& a, const std::vector<float>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t n = 0; n < std::min (a.size(), b.size()); ++n)
    {
        ab += (double) a[n] * b[n];
        aa += (double) a[n] * a[n];
        bb += (double) b[n] * b[n];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt (aa * bb) : 0.0;
}

inline bool allFinite (const std::vector<float>& x)
{
    return std::all_of (x.begin(), x.end(), [] (float v) { return std::isfinite (v); });
}

} // namespace ostrel::test
