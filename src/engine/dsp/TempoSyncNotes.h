#pragma once

// The 29 note values that a tempo-synced LFO frequency or rise stands for. The
// editor's synced sliders and the voice read the same table and the same band
// edges, so a knob's note name and the LFO's period can never disagree.

#include <array>

namespace ostrel
{

struct SyncedNote
{
    const char* name;
    /** 60 x the note's length in quarter-note beats (a bar is four beats): the LFO
        period in seconds is divisor / tempo. */
    float divisor;
};

constexpr int numSyncedNotes = 29;

/** From the shortest note ("1/64t") to the longest ("16 bars"). */
extern const std::array<SyncedNote, numSyncedNotes> syncedNotes;

/** Top of the synced frequency range (0 to 100) and of the synced rise range (0 to 10000). */
constexpr double syncedFrequencyRange = 100.0;
constexpr double syncedRiseRange = 10000.0;
/** The rise text "Off" stands for exactly this value. */
constexpr double syncedRiseOff = 0.0;
/** The lowest rise value that selects the shortest note: the knob's first step, 0.01
    as the parameter stores it (a float just below the decimal 0.01). */
constexpr float syncedRiseFirstNote = 0.01f;

/** Inner band edge k (1..28) of a range (syncedFrequencyRange or syncedRiseRange): k x range / 29, rounded to
 * two decimals. */
double syncedBandEdge (double range, int k) noexcept;

/** Index into syncedNotes of a synced frequency value: the longest note at the bottom,
    each band including its lower edge; below 0 or not a number gives the shortest. */
int syncedFrequencyNoteIndex (double value) noexcept;

/** Index into syncedNotes of a synced rise value above 0: the shortest note at the
    bottom; values above 0 but below 0.01 give the longest note. */
int syncedRiseNoteIndex (double value) noexcept;

/** Divisor D of a synced "frequency" value: the LFO runs at tempo / D Hz. */
float lfoSyncDivisor (float frequencyValue) noexcept;

/** Divisor D of a synced "rise" value: the rise lasts D / tempo seconds; 0 means no rise. */
float lfoRiseSyncDivisor (float riseValue) noexcept;

} // namespace ostrel
