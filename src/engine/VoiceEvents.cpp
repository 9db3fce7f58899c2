// The voice's note and controller events: everything a note start sets for the render, the stop
// with or without tail-off, and the wheel, controller and pressure events of the voice's channel.
// Each event writes one trace line through the real-time-safe trace sink.

#include "DiagnosticTrace.h"
#include "Sound.h"
#include "Voice.h"
#include "parameters/ControllerParameters.h"
#include "parameters/GlideParameters.h"
#include "parameters/Oscillator1Parameters.h"
#include "parameters/VoicingParameters.h"

namespace ostrel
{

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr double referencePitch = 440.0;
// Key follow is measured from this note.
constexpr int keyFollowReferenceNote = 48;
constexpr double wheelCentre = 8192.0;
// MIDI data values 0..127 become source values 0 to 127/128.
constexpr float midiValueScale = 0.0078125f;
constexpr int minimumKeysForLegatoGlide = 2;
} // namespace

float Voice::bendFromWheel (int wheelPosition) const noexcept
{
    const auto offset = static_cast<float> (wheelPosition / wheelCentre - 1.0);
    if (offset >= 0.0f)
        return offset * controllerParameters->pitchBendUp->get();
    return -offset * controllerParameters->pitchBendDown->get();
}

int Voice::assignedControllerNumber (int k) const noexcept
{
    return controllerParameters->controllerSources[(size_t) k].number->get();
}

void Voice::startNote (int midiNoteNumber, float newVelocity, SynthesiserSound* sound,
                       int currentPitchWheelPosition, int currentControllerNumber, int currentControllerValue,
                       int numberOfPressedKeys, int previousNote)
{
    DiagnosticTrace::write ("[StartNote] midiNoteNumber: ", midiNoteNumber, ", velocity: ", newVelocity,
                            ", currentPitchWheelPosition: ", currentPitchWheelPosition,
                            ", currentControllerNumber: ", currentControllerNumber,
                            ", currentControllerValue: ", currentControllerValue,
                            ", numberOfPressedKeys: ", numberOfPressedKeys, ", previousNote: ", previousNote);

    if (dynamic_cast<Sound*> (sound) == nullptr)
        return;

    const auto frequency =
        static_cast<float> (juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber, referencePitch));
    angularIncrement = frequency * twoPi / static_cast<float> (getSampleRate());
    keyFollowRatio = static_cast<float> (
        frequency / juce::MidiMessage::getMidiNoteInHertz (keyFollowReferenceNote, referencePitch));

    for (auto& envelope : envelopes)
        envelope.startNote (newVelocity);
    velocity = newVelocity;

    pitchBend = bendFromWheel (currentPitchWheelPosition);

    for (int k = 0; k < numControllerSources; ++k)
        controllerValues[(size_t) k] = currentControllerNumber == assignedControllerNumber (k)
                                           ? static_cast<float> (currentControllerValue) * midiValueScale
                                           : 0.0f;

    const int glideMode = glideParameters->mode->getIndex();
    if (glideMode == glideAlwaysIndex)
    {
        // A voice's first note has nowhere to glide from.
        if (hasPlayedNote)
            glideTime = glideParameters->time->get();
        else
            hasPlayedNote = true;
    }
    else if (glideMode == glideLegatoIndex)
    {
        glideTime = numberOfPressedKeys >= minimumKeysForLegatoGlide ? glideParameters->time->get() : 0.0f;
    }

    for (int n = 0; n < numToneOscillators; ++n)
    {
        const auto& tone = tones[(size_t) n];
        if (tone.power->get())
            oscillators[(size_t) n].drawRandomPhaseOffsets (tone.randomPhase->get(), tone.voices->get(),
                                                            randomEngine);
        oscillators[(size_t) n].startNote (angularIncrement, glideTime);
    }
    filter.startNote (keyFollowRatio);

    if (voicingParameters->monophonic->get() && voicingParameters->legato->get())
    {
        // Monophonic legato: a new key while one is held only changes the pitch and the values above.
        if (legatoHeld)
            return;
        legatoHeld = true;
    }

    trigger();
}

void Voice::trigger() noexcept
{
    for (auto& envelope : envelopes)
        envelope.trigger();
    for (auto& lfo : lfos)
        lfo.trigger();
}

void Voice::stopNote (float, bool allowTailOff)
{
    DiagnosticTrace::write ("[stopNote] allowTailOff: ", allowTailOff);

    for (auto& envelope : envelopes)
        envelope.rememberGain();

    if (allowTailOff)
    {
        for (auto& envelope : envelopes)
            envelope.release();
        legatoHeld = false;
    }
    else
    {
        // Free at once; the envelopes and the pitch stay as they are, since a stop without tail-off is
        // followed straight away by the next start of this voice.
        clearCurrentNote();
    }

    for (auto& lfo : lfos)
        lfo.cancelReset();
}

void Voice::pitchWheelMoved (int newPitchWheelValue)
{
    DiagnosticTrace::write ("[pitchWheelMoved] pitchWheelValue: ", static_cast<float> (newPitchWheelValue));
    pitchBend = bendFromWheel (newPitchWheelValue);
}

void Voice::controllerMoved (int controllerNumber, int newControllerValue)
{
    for (int k = 0; k < numControllerSources; ++k)
    {
        if (controllerNumber != assignedControllerNumber (k))
            continue;

        DiagnosticTrace::write ("[controllerMoved] newControllerNumber: ", controllerNumber,
                                ", newControllerValue: ", newControllerValue);
        controllerValues[(size_t) k] = static_cast<float> (newControllerValue) * midiValueScale;
    }
}

void Voice::channelPressureChanged (int newChannelPressureValue)
{
    DiagnosticTrace::write ("[channelPressureChanged] newChannelPressureValue: ",
                            static_cast<float> (newChannelPressureValue));
    aftertouch = static_cast<float> (newChannelPressureValue) * midiValueScale;
}

} // namespace ostrel
