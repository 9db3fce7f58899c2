/*
 * Gives the default aftertouch and channel-pressure hooks, which ignore their values, and the
 * release test and note reset that work on the bookkeeping the synthesiser fills in.
 */
#include "SynthesiserVoice.h"

namespace ostrel
{

void SynthesiserVoice::aftertouchChanged (int) {}

void SynthesiserVoice::channelPressureChanged (int) {}

bool SynthesiserVoice::isPlayingButReleased() const noexcept
{
    // A held key or either pedal keeps the voice counted as held.
    return isVoiceActive() && !(keyIsDown || sostenutoPedalDown || sustainPedalDown);
}

void SynthesiserVoice::clearCurrentNote()
{
    currentlyPlayingNote = -1;
    currentlyPlayingSound = nullptr;
    currentPlayingMidiChannel = 0;
}

} // namespace ostrel
