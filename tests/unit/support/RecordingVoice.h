#pragma once

#include "engine/SynthesiserVoice.h"

#include <vector>

namespace ostrel::test
{

// One call that the synthesiser made on a voice.
struct VoiceEvent
{
    enum class Kind
    {
        start,
        stop,
        pitchWheel,
        controller,
        aftertouch,
        channelPressure,
        render
    };

    Kind kind;
    int voice = -1;
    int note = -1;
    int channel = 0;
    float velocity = 0.0f;
    int pitchWheel = 0;
    int controllerNumber = 0;
    int controllerValue = 0;
    int pressedKeys = 0;
    int previousNote = 0;
    bool allowTailOff = false;
    int value = 0;
    int startSample = 0;
    int numSamples = 0;
};

// The calls of every voice of one synthesiser, in order; reserved up front so recording never allocates.
class VoiceEventLog
{
public:
    VoiceEventLog() { events.reserve (capacity); }

    void add (const VoiceEvent& event)
    {
        if (events.size() < capacity)
            events.push_back (event);
    }

    std::vector<VoiceEvent> ofKind (VoiceEvent::Kind kind) const;
    void clear() { events.clear(); }

    std::vector<VoiceEvent> events;

private:
    static constexpr size_t capacity = 4096;
};

// A voice that records every call and, while it sounds, adds 1 to each sample it renders. A stop with
// tail-off keeps it sounding until finishTail, as a real release would.
class RecordingVoice : public SynthesiserVoice
{
public:
    RecordingVoice (int index, VoiceEventLog& log);

    bool canPlaySound (SynthesiserSound* sound) override { return sound != nullptr; }
    void startNote (int midiNoteNumber, float velocity, SynthesiserSound* sound,
                    int currentPitchWheelPosition, int currentControllerNumber, int currentControllerValue,
                    int numberOfPressedKeys, int previousNote) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void aftertouchChanged (int newAftertouchValue) override;
    void channelPressureChanged (int newChannelPressureValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;

    // Ends a release begun by a stop with tail-off.
    void finishTail();

    bool isTailingOff() const noexcept { return tailingOff; }

private:
    VoiceEvent makeEvent (VoiceEvent::Kind kind) const;

    const int index;
    VoiceEventLog& log;
    bool tailingOff = false;
};

} // namespace ostrel::test
