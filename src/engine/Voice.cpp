#include "Voice.h"

#include "Sound.h"

namespace ostrel
{

Voice::Voice (Oscillator1Parameters*, Oscillator2Parameters*, Oscillator3Parameters*, Oscillator4Parameters*,
              FilterParameters*, ControllerParameters*, GlideParameters*, VoicingParameters*,
              Envelope1Parameters*, Envelope2Parameters*, Envelope3Parameters*, LFO1Parameters*,
              LFO2Parameters*, LFO3Parameters*)
{
}

bool Voice::canPlaySound (SynthesiserSound* sound)
{
    return dynamic_cast<Sound*> (sound) != nullptr;
}

void Voice::startNote (int, float, SynthesiserSound*, int, int, int, int, int) {}

void Voice::stopNote (float, bool)
{
    // Nothing sounds, so there is no tail to let ring.
    clearCurrentNote();
}

void Voice::pitchWheelMoved (int) {}

void Voice::controllerMoved (int, int) {}

void Voice::renderNextBlock (juce::AudioBuffer<float>&, int, int) {}

} // namespace ostrel
