#pragma once

#include "SynthesiserVoice.h"

namespace ostrel
{

class Oscillator1Parameters;
class Oscillator2Parameters;
class Oscillator3Parameters;
class Oscillator4Parameters;
class FilterParameters;
class ControllerParameters;
class GlideParameters;
class VoicingParameters;
class Envelope1Parameters;
class Envelope2Parameters;
class Envelope3Parameters;
class LFO1Parameters;
class LFO2Parameters;
class LFO3Parameters;

// Silent stand-in: keeps the group pointers and renders nothing until the voice engine lands.
class Voice : public SynthesiserVoice
{
public:
    Voice (Oscillator1Parameters*, Oscillator2Parameters*, Oscillator3Parameters*, Oscillator4Parameters*,
           FilterParameters*, ControllerParameters*, GlideParameters*, VoicingParameters*,
           Envelope1Parameters*, Envelope2Parameters*, Envelope3Parameters*, LFO1Parameters*, LFO2Parameters*,
           LFO3Parameters*);

    bool canPlaySound (SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, SynthesiserSound* sound,
                    int currentPitchWheelPosition, int currentControllerNumber, int currentControllerValue,
                    int numberOfPressedKeys, int previousNote) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
};

} // namespace ostrel
