#pragma once

// The most expensive patch a musician is likely to play: every oscillator on with eight unison voices,
// the filter at its steepest low-pass, all envelopes and LFOs running and a few modulation slots in use.
// It is written as a table of parameter IDs and normalised values so the benchmark sets it exactly as a
// host's automation would.

#include "HostedParameters.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ostrel::bench
{

struct PatchSetting
{
    const char* parameterId;
    float normalisedValue;
    const char* meaning;
};

class HeavyPatch
{
public:
    static constexpr int voicesPlayed = 8;

    static const std::vector<PatchSetting>& settings();

    /** Sets every row; returns the IDs the instance does not have (empty when all were set). */
    static juce::StringArray apply (const HostedParameters& parameters);

    /** One line per row with the value text the plug-in itself reports, to check the patch by eye. */
    static juce::StringArray describe (const HostedParameters& parameters);
};

} // namespace ostrel::bench
