/*
 * Checks the table of tempo-synced note values and the two functions that turn a float control
 * value into a note divisor. The expected names, divisors and 28 band edges are restated here. The
 * float helpers find the nearest floats on either side of each edge, so each band test can probe
 * exactly where one note hands over to the next. The frequency mapping puts the longest note at
 * the bottom of its range and the rise mapping puts the shortest there; the rise mapping also
 * returns a divisor of zero for zero and NaN.
 */
#include "engine/dsp/TempoSyncNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ostrel
{
namespace
{

// The note values from the shortest up, with their divisors and the inner band
// edges, as published for the synced frequency (longest note at the bottom) and the
// synced rise (shortest note at the bottom).
struct NoteRow
{
    // Compared as a string against the table's own name.
    const char* name;
    // Note length in beats times 60, so tempo divided by it gives cycles per second: 1/4 is 60 and
    // a bar is 240, while a triplet is two thirds and a dotted note one and a half of the plain
    // value.
    float divisor;
};

// Twenty-nine rows, shortest first, indexed the same way as syncedNotes.
const NoteRow notes[] = {
    {"1/64t", 2.5f},      {"1/64", 3.75f},     {"1/32t", 5.0f},      {"1/64d", 5.625f},
    {"1/32", 7.5f},       {"1/16t", 10.0f},    {"1/32d", 11.25f},    {"1/16", 15.0f},
    {"1/8t", 20.0f},      {"1/16d", 22.5f},    {"1/8", 30.0f},       {"1/4t", 40.0f},
    {"1/8d", 45.0f},      {"1/4", 60.0f},      {"1/2t", 80.0f},      {"1/4d", 90.0f},
    {"1/2", 120.0f},      {"1/2d", 180.0f},    {"1 bar", 240.0f},    {"1.5 bars", 360.0f},
    {"2 bars", 480.0f},   {"3 bars", 720.0f},  {"4 bars", 960.0f},   {"5 bars", 1200.0f},
    {"6 bars", 1440.0f},  {"8 bars", 1920.0f}, {"10 bars", 2400.0f}, {"12 bars", 2880.0f},
    {"16 bars", 3840.0f},
};

// Twenty-eight ascending edges split the range into 29 bands, each edge being 100 k / 29 rounded
// to two decimals: k = 1 gives 3.448, so 3.45.
const double frequencyEdges[] = {3.45,  6.9,   10.34, 13.79, 17.24, 20.69, 24.14, 27.59, 31.03, 34.48,
                                 37.93, 41.38, 44.83, 48.28, 51.72, 55.17, 58.62, 62.07, 65.52, 68.97,
                                 72.41, 75.86, 79.31, 82.76, 86.21, 89.66, 93.1,  96.55};

// The same split applied to 10000: k = 1 gives 344.827, so 344.83.
const double riseEdges[] = {344.83,  689.66,  1034.48, 1379.31, 1724.14, 2068.97, 2413.79,
                            2758.62, 3103.45, 3448.28, 3793.1,  4137.93, 4482.76, 4827.59,
                            5172.41, 5517.24, 5862.07, 6206.9,  6551.72, 6896.55, 7241.38,
                            7586.21, 7931.03, 8275.86, 8620.69, 8965.52, 9310.34, 9655.17};

// The parameter is a float: the float values nearest an edge on either side.
float largestFloatBelow (double edge)
{
    // The nearest float to the edge may lie on either side of it, so the loop steps down until the
    // float is strictly below the double edge.
    auto f = static_cast<float> (edge);
    while (f >= edge)
        f = std::nextafter (f, -std::numeric_limits<float>::infinity());
    return f;
}

float smallestFloatFrom (double edge)
{
    // Mirror of the helper above: steps up until the float is at or above the edge, the first
    // value the band above must claim.
    auto f = static_cast<float> (edge);
    while (f < edge)
        f = std::nextafter (f, std::numeric_limits<float>::infinity());
    return f;
}

TEST (TempoSyncNotesTest, TableHoldsTheTwentyNineNotesInOrder)
{
    ASSERT_EQ (syncedNotes.size(), std::size (notes));
    for (size_t i = 0; i < syncedNotes.size(); ++i)
    {
        EXPECT_EQ (std::string (syncedNotes[i].name), notes[i].name);
        EXPECT_EQ (syncedNotes[i].divisor, notes[i].divisor) << notes[i].name;
    }
}

TEST (TempoSyncNotesTest, BandEdgesAreTheRoundedTwentyNinths)
{
    // Exact double equality, so the edges must come back already rounded to the two decimals
    // listed.
    for (int k = 1; k <= 28; ++k)
    {
        EXPECT_EQ (syncedBandEdge (syncedFrequencyRange, k), frequencyEdges[k - 1]) << k;
        EXPECT_EQ (syncedBandEdge (syncedRiseRange, k), riseEdges[k - 1]) << k;
    }
}

TEST (TempoSyncNotesTest, EveryFrequencyBandIncludesItsLowerEdgeOnly)
{
    // Band k (from the bottom) holds the note 28 - k.
    for (int k = 1; k <= 28; ++k)
    {
        const double edge = frequencyEdges[k - 1];
        // Example for k = 1: the float at or just above 3.45 gives notes[27], 12 bars (2880), and
        // the float just below gives notes[28], 16 bars (3840).
        EXPECT_EQ (lfoSyncDivisor (smallestFloatFrom (edge)), notes[28 - k].divisor) << "edge " << edge;
        EXPECT_EQ (lfoSyncDivisor (largestFloatBelow (edge)), notes[29 - k].divisor) << "below " << edge;
    }
}

TEST (TempoSyncNotesTest, EveryRiseBandIncludesItsLowerEdgeOnly)
{
    for (int k = 1; k <= 28; ++k)
    {
        const double edge = riseEdges[k - 1];
        // Reversed order: for k = 1, 344.83 gives notes[1] (3.75) and the float just below gives
        // notes[0] (2.5).
        EXPECT_EQ (lfoRiseSyncDivisor (smallestFloatFrom (edge)), notes[k].divisor) << "edge " << edge;
        EXPECT_EQ (lfoRiseSyncDivisor (largestFloatBelow (edge)), notes[k - 1].divisor) << "below " << edge;
    }
}

struct DivisorCase
{
    float input;
    float divisor;
};

TEST (TempoSyncNotesTest, FrequencyDivisorEdgeCases)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 53 lies between the edges 51.72 and 55.17, in band 15, which holds notes[13], the quarter
    // note (60); zero falls in the bottom band, while negative, NaN and huge inputs all give the
    // shortest note.
    const DivisorCase cases[] = {
        {0.01f, 3840.0f}, {53.0f, 60.0f},  {3.45f, 2880.0f}, {std::nextafter (3.45f, 0.0f), 3840.0f},
        {100.0f, 2.5f},   {0.0f, 3840.0f}, {-1.0f, 2.5f},    {nan, 2.5f},
        {1e9f, 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_EQ (lfoSyncDivisor (c.input), c.divisor) << c.input;
}

TEST (TempoSyncNotesTest, RiseDivisorEdgeCases)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative zero and NaN give a divisor of 0; 0.005 and negative values give the longest
    // note while 0.01 gives the shortest; 5000 lies between 4827.59 and 5172.41, in band 14, which
    // is notes[14], the half-note triplet (80).
    const DivisorCase cases[] = {
        {0.0f, 0.0f},     {-0.0f, 0.0f}, {nan, 0.0f},         {0.005f, 3840.0f},
        {-5.0f, 3840.0f}, {0.01f, 2.5f}, {10000.0f, 3840.0f}, {5000.0f, 80.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ (lfoRiseSyncDivisor (c.input), c.divisor) << c.input;
}

TEST (TempoSyncNotesTest, OneCyclePerBeatAtTheQuarterNote)
{
    const float tempo = 120.0f;
    // At 120 bpm the quarter note's divisor of 60 gives 2 cycles per second, and 16 bars (3840)
    // last 3840 / 120 = 32 seconds.
    EXPECT_FLOAT_EQ (tempo / lfoSyncDivisor (53.0f), 2.0f);
    EXPECT_FLOAT_EQ (lfoSyncDivisor (0.01f) / tempo, 32.0f);
}

} // namespace
} // namespace ostrel
