#pragma once

#include "DiagnosticTrace.h"
#include "SynthesiserVoice.h"

#include <array>
#include <vector>

namespace ostrel
{

// The voice manager: owns the sounds and voices, cuts each block at its MIDI events, finds (or steals) a
// voice for every note and keeps the sustain and sostenuto state of the sixteen channels. Beside the usual
// pedal and wheel handling it remembers, per channel, the last pitch-wheel position and the last controller
// change, and keeps a count of pressed keys, the previous note and the list of held keys, all of which a
// voice receives when it starts; in monophonic mode the held-key list brings back the newest key still held
// when the newest one is let go.
//
// One re-entrant lock serialises rendering, note handling and changes of the voice and sound lists.
// Everything note handling touches is reserved up front, so the audio thread never allocates here.
class Synthesiser
{
public:
    Synthesiser();
    virtual ~Synthesiser();

    void clearVoices();
    int getNumVoices() const noexcept { return voices.size(); }
    SynthesiserVoice* getVoice (int index) const;
    // Takes ownership and hands the voice the current playback rate.
    SynthesiserVoice* addVoice (SynthesiserVoice* newVoice);
    // Deletes the voice at the index, whatever it plays; an index outside the list does nothing.
    void removeVoice (int index);
    // Takes the voice at the index out of the list and hands it back to the caller, who owns it from then
    // on; null for an index outside the list. Lets a caller keep voices for later without freeing memory.
    SynthesiserVoice* takeVoice (int index);
    // Makes room for this many voices, so that adding up to that many later needs no allocation.
    void reserveVoices (int numVoices);

    void clearSounds();
    int getNumSounds() const noexcept { return sounds.size(); }
    SynthesiserSound* addSound (const SynthesiserSound::Ptr& newSound);

    // 1 makes releasing the newest held key bring back the newest key still held. Each synthesiser keeps its
    // own setting.
    void setMonophonic (int value) noexcept { monophonic = value; }
    int getMonophonic() const noexcept { return monophonic; }

    // A new rate stops every note at once and is handed to every voice; the same rate again changes nothing.
    virtual void setCurrentPlaybackSampleRate (double newRate);
    double getSampleRate() const noexcept { return sampleRate; }

    // Adds the voices' output into the buffer, split at the events' sample positions, and dispatches every
    // event once: events at or past the end after the last render, events before startSample never.
    void renderNextBlock (juce::AudioBuffer<float>& outputAudio, const juce::MidiBuffer& midiData,
                          int startSample, int numSamples);

    virtual void noteOn (int midiChannel, int midiNoteNumber, float velocity);
    virtual void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff);
    virtual void allNotesOff (int midiChannel, bool allowTailOff);
    virtual void handlePitchWheel (int midiChannel, int wheelValue);
    virtual void handleController (int midiChannel, int controllerNumber, int controllerValue);
    virtual void handleAftertouch (int midiChannel, int midiNoteNumber, int aftertouchValue);
    virtual void handleChannelPressure (int midiChannel, int channelPressureValue);
    virtual void handleSustainPedal (int midiChannel, bool isDown);
    virtual void handleSostenutoPedal (int midiChannel, bool isDown);
    virtual void handleSoftPedal (int midiChannel, bool isDown);
    virtual void handleProgramChange (int midiChannel, int programNumber);

    // Memories handed to voices at their start.
    int getPressedKeyCount() const noexcept { return pressedKeyCount; }
    int getLastNoteOnNumber() const noexcept { return lastNoteOnNumber; }
    int getNumHeldNotes() const noexcept { return static_cast<int> (heldNotes.size()); }

    static constexpr int numMidiChannels = 16;
    static constexpr int pitchWheelCentre = 8192;
    // Before any controller moves on a channel a starting voice gets this number, which matches no
    // controller.
    static constexpr int noControllerNumber = -1;
    // Before the first note-on a starting voice gets this as its previous note.
    static constexpr int noPreviousNote = -1;
    static constexpr int minimumSubBlockSize = 32;
    // Room for every key of every channel; beyond it the oldest held key is forgotten.
    static constexpr int maxHeldNotes = numMidiChannels * 128;

protected:
    virtual void renderVoices (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples);
    virtual SynthesiserVoice* findFreeVoice (SynthesiserSound* soundToPlay, int midiChannel,
                                             int midiNoteNumber, bool stealIfNoneAvailable) const;
    virtual SynthesiserVoice* findVoiceToSteal (SynthesiserSound* soundToPlay, int midiChannel,
                                                int midiNoteNumber) const;
    virtual void handleMidiEvent (const juce::MidiMessage& message);

    void startVoice (SynthesiserVoice* voice, SynthesiserSound* sound, int midiChannel, int midiNoteNumber,
                     float velocity);
    void stopVoice (SynthesiserVoice* voice, float velocity, bool allowTailOff);

    juce::CriticalSection lock;

private:
    struct HeldNote
    {
        int channel;
        int note;
        int velocityByte;
    };

    void handleNoteRelease (int midiChannel, int midiNoteNumber, float velocity);
    void releaseHeldNote (int midiNoteNumber);
    void appendHeldNote (const HeldNote& note);
    void forgetHeldNotesOfChannel (int midiChannel);
    void reserveStealCandidates();
    void dispatch (const juce::MidiMessageMetadata& event);

    static float velocityFromByte (int velocityByte) noexcept;

    // Declared first so that it outlives the voices and the sound, which write trace lines.
    DiagnosticTrace::ScopedDelivery traceDelivery;
    juce::OwnedArray<SynthesiserVoice> voices;
    juce::ReferenceCountedArray<SynthesiserSound> sounds;

    std::array<int, numMidiChannels> lastPitchWheelValues;
    std::array<int, numMidiChannels> lastControllerNumbers;
    std::array<int, numMidiChannels> lastControllerValues;
    int pressedKeyCount = 0;
    int lastNoteOnNumber = noPreviousNote;

    double sampleRate = 0.0;
    juce::uint32 lastNoteOnCounter = 0;
    juce::BigInteger sustainPedalsDown;
    int monophonic = 0;

    // Oldest first; capacity fixed at construction.
    std::vector<HeldNote> heldNotes;
    // Scratch list for stealing, kept at least as large as the voice list.
    mutable std::vector<SynthesiserVoice*> stealCandidates;

    JUCE_LEAK_DETECTOR (Synthesiser)
};

} // namespace ostrel
