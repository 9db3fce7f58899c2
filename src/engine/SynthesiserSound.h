#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ostrel
{

// Which notes and MIDI channels an instrument answers. Sounds are shared, reference-counted, between the
// synthesiser's sound list and the voices that play them, so a sound dropped by the synthesiser lives on
// until the last voice lets it go.
class SynthesiserSound : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<SynthesiserSound>;

    SynthesiserSound() = default;
    ~SynthesiserSound() override = default;

    virtual bool appliesToNote (int midiNoteNumber) = 0;
    virtual bool appliesToChannel (int midiChannel) = 0;

private:
    JUCE_LEAK_DETECTOR (SynthesiserSound)
};

} // namespace ostrel
