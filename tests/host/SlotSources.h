#pragma once

// A modulation slot's source as a host holds it: a choice of thirteen ("-", the eleven sources, "-"),
// normalised over 0 to 1.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::test
{

namespace slotSource
{
constexpr int controller1 = 3;
constexpr int envelope3 = 8;
constexpr int lfo1 = 9;
constexpr int lastChoice = 12;

inline float normalised (int source)
{
    return (float) source / (float) lastChoice;
}

inline int of (const juce::AudioProcessorParameter& parameter)
{
    return juce::roundToInt (parameter.getValue() * (float) lastChoice);
}
} // namespace slotSource

} // namespace ostrel::test
