#pragma once

// The voice smooths and modulates both cut-offs (the noise filter's and the filter
// stage's) as note numbers, so that modulation moves them in semitones; this turns
// such a note back into hertz through the same fast exponential as every pitch.

#include "engine/dsp/FastMath.h"

namespace ostrel
{

namespace cutoffnote
{
constexpr double referenceFrequency = 440.0;
constexpr float referenceNote = 69.0f;
constexpr float minCutoff = 20.0f;
constexpr float maxCutoff = 20000.0f;
} // namespace cutoffnote

/** The frequency in Hz of a (fractional) note number, before any clamping. */
inline float cutoffFromNoteNumber (float note) noexcept
{
    using namespace cutoffnote;
    return static_cast<float> (referenceFrequency * fastExp2Semitones (note - referenceNote));
}

} // namespace ostrel
