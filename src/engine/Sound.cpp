/*
 * Stores the note and channel masks given at construction. Each query traces its argument and then
 * returns that number's bit in the mask.
 */
#include "Sound.h"

#include "DiagnosticTrace.h"

namespace ostrel
{

Sound::Sound (const juce::BigInteger& notes, const juce::BigInteger& channels)
    : midiNotes (notes)
    , midiChannels (channels)
{
}

bool Sound::appliesToNote (int midiNoteNumber)
{
    DiagnosticTrace::write ("[appliesToNote] MidiNoteNumber: ", midiNoteNumber);
    return midiNotes[midiNoteNumber];
}

bool Sound::appliesToChannel (int midiChannel)
{
    DiagnosticTrace::write ("[appliesToChannel] MidiChannel: ", midiChannel);
    return midiChannels[midiChannel];
}

} // namespace ostrel
