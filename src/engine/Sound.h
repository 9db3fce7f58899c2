#pragma once

#include "SynthesiserSound.h"

namespace ostrel
{

// The instrument's one sound: it carries no audio data, only the notes and channels it answers. The voices
// read everything else from the parameter groups. Each query writes a trace line so that the note path can be
// followed on the debug output.
class Sound : public SynthesiserSound
{
public:
    Sound (const juce::BigInteger& notes, const juce::BigInteger& channels);

    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;

    const juce::BigInteger midiNotes;
    const juce::BigInteger midiChannels;
};

} // namespace ostrel
