#include "Sound.h"

namespace ostrel
{

Sound::Sound (const juce::BigInteger& notes, const juce::BigInteger& channels)
    : midiNotes (notes)
    , midiChannels (channels)
{
}

bool Sound::appliesToNote (int midiNoteNumber)
{
    juce::Logger::outputDebugString ("[appliesToNote] MidiNoteNumber: " + juce::String (midiNoteNumber));
    return midiNotes[midiNoteNumber];
}

bool Sound::appliesToChannel (int midiChannel)
{
    juce::Logger::outputDebugString ("[appliesToChannel] MidiChannel: " + juce::String (midiChannel));
    return midiChannels[midiChannel];
}

} // namespace ostrel
