#pragma once

#include "SynthesiserSound.h"

namespace ostrel
{

class Synthesiser;

// One voice of the synthesiser. The synthesiser owns the note bookkeeping (note, channel, age, key and pedal
// state) and only calls the voice's virtual hooks; a voice frees itself with clearCurrentNote when it has
// fallen silent or is stopped without tail-off.
class SynthesiserVoice
{
public:
    SynthesiserVoice() = default;
    virtual ~SynthesiserVoice() = default;

    virtual bool canPlaySound (SynthesiserSound* sound) = 0;

    // Called by the synthesiser after it has marked the voice as playing the note on its channel.
    virtual void startNote (int midiNoteNumber, float velocity, SynthesiserSound* sound,
                            int currentPitchWheelPosition, int currentControllerNumber,
                            int currentControllerValue, int numberOfPressedKeys, int previousNote) = 0;

    // Without tail-off the voice must call clearCurrentNote before returning.
    virtual void stopNote (float velocity, bool allowTailOff) = 0;

    virtual bool isVoiceActive() const { return currentlyPlayingNote >= 0; }
    /** Whether the voice may still add sound: by default while it plays a note. A voice that goes on
        sounding after it was freed says so here. */
    virtual bool isSounding() const { return isVoiceActive(); }

    virtual void pitchWheelMoved (int newPitchWheelValue) = 0;
    virtual void controllerMoved (int controllerNumber, int newControllerValue) = 0;
    virtual void aftertouchChanged (int newAftertouchValue);
    virtual void channelPressureChanged (int newChannelPressureValue);

    // Adds the voice's output into the buffer.
    virtual void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample,
                                  int numSamples) = 0;

    virtual void setCurrentPlaybackSampleRate (double newRate) { currentSampleRate = newRate; }
    virtual bool isPlayingChannel (int midiChannel) const { return currentPlayingMidiChannel == midiChannel; }

    double getSampleRate() const noexcept { return currentSampleRate; }
    int getCurrentlyPlayingNote() const noexcept { return currentlyPlayingNote; }
    int getCurrentlyPlayingChannel() const noexcept { return currentPlayingMidiChannel; }
    SynthesiserSound::Ptr getCurrentlyPlayingSound() const noexcept { return currentlyPlayingSound; }

    bool isKeyDown() const noexcept { return keyIsDown; }
    bool isSustainPedalDown() const noexcept { return sustainPedalDown; }
    bool isSostenutoPedalDown() const noexcept { return sostenutoPedalDown; }

    // Sounding, but neither a key nor a pedal holds it any more.
    bool isPlayingButReleased() const noexcept;

    // Age order for stealing; the start counter is compared unsigned.
    bool wasStartedBefore (const SynthesiserVoice& other) const noexcept
    {
        return noteOnTime < other.noteOnTime;
    }

protected:
    // Frees the voice: no note, no sound, no channel.
    void clearCurrentNote();

private:
    friend class Synthesiser;

    double currentSampleRate = 44100.0;
    int currentlyPlayingNote = -1;
    int currentPlayingMidiChannel = 0;
    juce::uint32 noteOnTime = 0;
    SynthesiserSound::Ptr currentlyPlayingSound;
    bool keyIsDown = false;
    bool sustainPedalDown = false;
    bool sostenutoPedalDown = false;

    JUCE_LEAK_DETECTOR (SynthesiserVoice)
};

} // namespace ostrel
