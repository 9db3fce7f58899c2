#pragma once

#include "engine/SynthesiserSound.h"

namespace ostrel::test
{

// A sound that answers every note and channel 1 to 16 without writing trace lines.
class PlainSound : public SynthesiserSound
{
public:
    bool appliesToNote (int midiNoteNumber) override { return midiNoteNumber >= 0 && midiNoteNumber < 128; }
    bool appliesToChannel (int midiChannel) override { return midiChannel >= 1 && midiChannel <= 16; }
};

} // namespace ostrel::test
