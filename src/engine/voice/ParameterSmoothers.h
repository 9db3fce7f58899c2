#pragma once

// The 31 continuous controls of a voice that glide instead of jumping when they change. Each
// render call snaps every smoother to its previous target and gives it the parameter's current
// value as the new one, so a change ramps over at most one ramp length and is complete by the
// next call. The two cut-offs are smoothed as note numbers, so that a sweep moves evenly in pitch.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace ostrel
{

struct SmoothedControl
{
    enum : int
    {
        transpose1 = 0, // transposes of oscillators 1, 2, 3 follow
        phase1 = 3,
        shape1 = 6,
        modulation1 = 8,
        width1 = 10, // widths of oscillators 1 to 4
        detune1 = 14,
        pan1 = 17,   // pans of oscillators 1 to 4
        level1 = 21, // levels of oscillators 1 to 4
        filterDrive = 25,
        noiseCutoff = 26,
        filterCutoff = 27,
        filterResonance = 28,
        filterGain = 29,
        filterMix = 30,
        count = 31
    };
};

class ParameterSmoothers
{
public:
    static constexpr int numSmoothers = SmoothedControl::count;
    // Length of every ramp.
    static constexpr double rampSeconds = 0.02205;

    /** Names the parameter behind a smoother; a cut-off in Hz is smoothed as a note number. */
    void bind (int index, const juce::AudioParameterFloat* parameter, bool cutoffAsNoteNumber = false);

    /** Puts every smoother at its parameter's value, not moving. */
    void snapToParameters() noexcept;

    /** The start of a render call: every smoother jumps to its last target and ramps towards the
        parameter's current value over rampSeconds at the rate. */
    void startBlock (double sampleRate) noexcept;

    float getNextValue (int index) noexcept { return smoothers[(std::size_t) index].getNextValue(); }
    float getCurrentValue (int index) const noexcept
    {
        return smoothers[(std::size_t) index].getCurrentValue();
    }
    bool isSmoothing (int index) const noexcept { return smoothers[(std::size_t) index].isSmoothing(); }
    float getTargetValue (int index) const noexcept
    {
        return smoothers[(std::size_t) index].getTargetValue();
    }

    using ParameterValues = std::array<float, numSmoothers>;
    /** Reads the parameters behind the smoothers into values; true when every one equals what values held.
        Two render calls of a free voice after the last change leave its smoothers at rest on those values,
        where a further call changes nothing. */
    bool readParameters (ParameterValues& values) const noexcept;

    /** A cut-off in Hz as the note number the cut-off smoothers hold. */
    static float cutoffToNoteNumber (float frequency) noexcept;

private:
    float readTarget (int index) const noexcept;

    std::array<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>, numSmoothers> smoothers;
    std::array<const juce::AudioParameterFloat*, numSmoothers> parameters{};
    std::array<bool, numSmoothers> isCutoff{};
};

} // namespace ostrel
