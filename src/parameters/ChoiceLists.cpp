/*
 * Builds every choice parameter's fixed text list once. Each parameter stores the position of an
 * entry in its list, so that position is what the engine reads and what a saved state records.
 */
#include "ChoiceLists.h"

namespace ostrel
{

// The order of each list is part of the stored format. For example, filter index 1 is "LP 24dB".
// Reordering, inserting or removing an entry changes what existing states and the engine mean by
// each index.
ChoiceLists::ChoiceLists()
    : waveformChoices ({"Sine", "Triangle", "Sawtooth", "Square"})
    , noiseTypeChoices ({"White Noise", "Pink Noise"})
    , waveshaperTypeChoices ({"-", "Basic", "Synchronize", "Phase Distortion", "Stretch", "Flip"})
    , oscillator1ModulatorTypeChoices (
          {"-", "PM Oscillator 2", "PM Oscillator 3", "RM Oscillator 2", "RM Oscillator 3"})
    , oscillator2ModulatorTypeChoices (
          {"-", "PM Oscillator 1", "PM Oscillator 3", "RM Oscillator 1", "RM Oscillator 3"})
    , filterTypeChoices ({"LP 12dB", "LP 24dB", "BP 12dB", "BP 24dB", "HP 12dB", "HP 24dB", "Notch 12dB",
                          "Notch 24dB", "Peak 12dB", "Allpass 12dB", "Low Shelf 12dB", "High Shelf 12dB",
                          "Comb +", "Comb -"})
    , oscillatorFilterTypeChoices ({"-", "LP 6dB", "HP 6dB"})
    , glideModeChoices ({"Always", "Legato"})
    , lfoWaveformChoices ({"Sine", "Triangle", "Trapezoid", "Ramp Up", "Ramp Down", "Pulse", "Random"})
    , lfoAmplitudeTypeChoices ({"-1 to 1", "0 to 1"})
    , modulationSourceChoices ({"-", "Velocity", "Aftertouch", "Controller 1", "Controller 2", "Controller 3",
                                "Output Envelope", "Envelope 2", "Envelope 3", "LFO 1", "LFO 2", "LFO 3",
                                "-"})
{
}

} // namespace ostrel
