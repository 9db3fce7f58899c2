/*
 * Records every call a synthesiser makes on this voice as a VoiceEvent in a log shared by all
 * voices, tagged with the voice's index and its current note and channel. A stop with tail-off
 * leaves the current note set until finishTail clears it. While a note is set, rendering adds 1.0
 * to each sample, so a buffer's values count how many voices sounded there.
 */
#include "support/RecordingVoice.h"

namespace ostrel::test
{

// Copies the matching events in the order they were recorded; the log itself is left unchanged.
std::vector<VoiceEvent> VoiceEventLog::ofKind (VoiceEvent::Kind kind) const
{
    std::vector<VoiceEvent> result;

    for (const auto& event : events)
        if (event.kind == kind)
            result.push_back (event);

    return result;
}

RecordingVoice::RecordingVoice (int voiceIndex, VoiceEventLog& eventLog)
    : index (voiceIndex)
    , log (eventLog)
{
}

// Note and channel come from the voice's current state, so each event shows what the voice held
// when the call arrived.
VoiceEvent RecordingVoice::makeEvent (VoiceEvent::Kind kind) const
{
    VoiceEvent event{kind};
    event.voice = index;
    event.note = getCurrentlyPlayingNote();
    event.channel = getCurrentlyPlayingChannel();
    return event;
}

void RecordingVoice::startNote (int midiNoteNumber, float velocity, SynthesiserSound*,
                                int currentPitchWheelPosition, int currentControllerNumber,
                                int currentControllerValue, int numberOfPressedKeys, int previousNote)
{
    tailingOff = false;
    auto event = makeEvent (VoiceEvent::Kind::start);
    // The start event takes its note from the argument, so it does not depend on whether the
    // current note is set yet.
    event.note = midiNoteNumber;
    event.velocity = velocity;
    event.pitchWheel = currentPitchWheelPosition;
    event.controllerNumber = currentControllerNumber;
    event.controllerValue = currentControllerValue;
    event.pressedKeys = numberOfPressedKeys;
    event.previousNote = previousNote;
    log.add (event);
}

void RecordingVoice::stopNote (float velocity, bool allowTailOff)
{
    // The event is built before clearCurrentNote, so a hard stop still records the note it ended
    // rather than -1.
    auto event = makeEvent (VoiceEvent::Kind::stop);
    event.velocity = velocity;
    event.allowTailOff = allowTailOff;
    log.add (event);

    // With tail-off the current note stays set and rendering keeps adding to the buffer until
    // finishTail.
    if (allowTailOff)
    {
        tailingOff = true;
        return;
    }

    tailingOff = false;
    clearCurrentNote();
}

// Has no effect on the note unless a tail-off stop came first, so calling it on a hard-stopped or
// idle voice changes nothing.
void RecordingVoice::finishTail()
{
    if (tailingOff)
        clearCurrentNote();

    tailingOff = false;
}

void RecordingVoice::pitchWheelMoved (int newPitchWheelValue)
{
    auto event = makeEvent (VoiceEvent::Kind::pitchWheel);
    event.value = newPitchWheelValue;
    log.add (event);
}

void RecordingVoice::controllerMoved (int controllerNumber, int newControllerValue)
{
    auto event = makeEvent (VoiceEvent::Kind::controller);
    event.controllerNumber = controllerNumber;
    event.controllerValue = newControllerValue;
    log.add (event);
}

void RecordingVoice::aftertouchChanged (int newAftertouchValue)
{
    auto event = makeEvent (VoiceEvent::Kind::aftertouch);
    event.value = newAftertouchValue;
    log.add (event);
}

void RecordingVoice::channelPressureChanged (int newChannelPressureValue)
{
    auto event = makeEvent (VoiceEvent::Kind::channelPressure);
    event.value = newChannelPressureValue;
    log.add (event);
}

void RecordingVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // Logged before the activity check, so the log holds every render call, including those made
    // to idle voices.
    auto event = makeEvent (VoiceEvent::Kind::render);
    event.startSample = startSample;
    event.numSamples = numSamples;
    log.add (event);

    if (!isVoiceActive())
        return;

    // Covers samples startSample to startSample + numSamples - 1 on every channel: startSample 16
    // and numSamples 32 add to 16..47.
    for (int channel = 0; channel < outputBuffer.getNumChannels(); ++channel)
        for (int i = startSample; i < startSample + numSamples; ++i)
            outputBuffer.addSample (channel, i, 1.0f);
}

} // namespace ostrel::test
