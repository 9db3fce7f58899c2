#include "engine/dsp/TempoSyncNotes.h"

#include <cmath>

namespace ostrel
{

const std::array<SyncedNote, numSyncedNotes> syncedNotes{{
    {"1/64t", 2.5f},      {"1/64", 3.75f},     {"1/32t", 5.0f},      {"1/64d", 5.625f},
    {"1/32", 7.5f},       {"1/16t", 10.0f},    {"1/32d", 11.25f},    {"1/16", 15.0f},
    {"1/8t", 20.0f},      {"1/16d", 22.5f},    {"1/8", 30.0f},       {"1/4t", 40.0f},
    {"1/8d", 45.0f},      {"1/4", 60.0f},      {"1/2t", 80.0f},      {"1/4d", 90.0f},
    {"1/2", 120.0f},      {"1/2d", 180.0f},    {"1 bar", 240.0f},    {"1.5 bars", 360.0f},
    {"2 bars", 480.0f},   {"3 bars", 720.0f},  {"4 bars", 960.0f},   {"5 bars", 1200.0f},
    {"6 bars", 1440.0f},  {"8 bars", 1920.0f}, {"10 bars", 2400.0f}, {"12 bars", 2880.0f},
    {"16 bars", 3840.0f},
}};

namespace
{
constexpr int lastNote = numSyncedNotes - 1;
constexpr double hundredths = 100.0;

using BandEdges = std::array<double, numSyncedNotes>;

BandEdges makeBandEdges (double range) noexcept
{
    BandEdges edges{};
    for (int k = 1; k < numSyncedNotes; ++k)
        edges[(size_t) k] = syncedBandEdge (range, k);
    return edges;
}

// Band 0..28 holding a value: band k spans edge k to below edge k + 1. Values below
// 0 or not numbers are in the top band.
int bandOf (const BandEdges& edges, double value) noexcept
{
    if (!(value >= 0.0))
        return lastNote;

    for (int k = 1; k < numSyncedNotes; ++k)
        if (value < edges[(size_t) k])
            return k - 1;

    return lastNote;
}
} // namespace

double syncedBandEdge (double range, int k) noexcept
{
    // Rounded in hundredths, then divided: the quotient is the double nearest to the
    // two-decimal figure, the same number a literal such as 3.45 gives.
    return std::round (k * range * hundredths / numSyncedNotes) / hundredths;
}

int syncedFrequencyNoteIndex (double value) noexcept
{
    // The voice looks a band up every sample, so the edges are rounded only once.
    static const BandEdges edges = makeBandEdges (syncedFrequencyRange);
    return lastNote - bandOf (edges, value);
}

int syncedRiseNoteIndex (double value) noexcept
{
    if (value < static_cast<double> (syncedRiseFirstNote))
        return lastNote;

    static const BandEdges edges = makeBandEdges (syncedRiseRange);
    return bandOf (edges, value);
}

float lfoSyncDivisor (float frequencyValue) noexcept
{
    return syncedNotes[(size_t) syncedFrequencyNoteIndex (frequencyValue)].divisor;
}

float lfoRiseSyncDivisor (float riseValue) noexcept
{
    if (std::isnan (riseValue) || riseValue == syncedRiseOff)
        return 0.0f;

    return syncedNotes[(size_t) syncedRiseNoteIndex (riseValue)].divisor;
}

} // namespace ostrel
