#pragma once

// One of the voice's three LFOs. The three are the same code, told apart by their parameter
// group, first modulation destination, source number and by which envelope-1 state releases a
// pending phase reset: LFO 1 resets once envelope 1 has left its delay, LFOs 2 and 3 only while
// it is in its attack. A synchronised LFO reads the host tempo at every sample, so a tempo change
// bends its period at once. Its settings hold for the render call, like every setting of the voice;
// the phase and rise increments are made again only when their inputs change.

#include "engine/dsp/EnvelopeGenerator.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/CachedIncrement.h"

namespace ostrel
{

class LFOParameters;
class ModulationMatrix;

class VoiceLfo
{
public:
    VoiceLfo (const LFOParameters& parameters, int firstDestination, int sourceNumber,
              bool resetsOnlyInAttack) noexcept;

    /** Per render call: reads the LFO's settings; unipolarAmplitudeIndex is the amplitude-type index
        that means "0 to 1" (found once by its text). */
    void prepareBlock (int unipolarAmplitudeIndex) noexcept;

    /** A retriggering note: fade in from 0 and jump to the reset point when envelope 1 allows. */
    void trigger() noexcept;
    /** A note stop drops a reset that has not happened yet. */
    void cancelReset() noexcept { resetPending = false; }

    /** This sample's value, -1 to 1, added into the matrix as the LFO's source; 0 while off. */
    float process (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State, double sampleRate,
                   float tempo) noexcept;

    /** End of every sample, on or off: a phase past 2 pi loses 2 pi once. */
    void wrapPhase() noexcept
    {
        if (phase > waveform::twoPi)
            phase -= waveform::twoPi;
    }

    float getPhase() const noexcept { return phase; }
    float getRiseRamp() const noexcept { return riseRamp; }
    bool isResetPending() const noexcept { return resetPending; }

private:
    // The parameters' values for the render call.
    struct Settings
    {
        bool on = false;
        int shape = 0;
        float pulseWidth = 0.0f;
        float frequency = 0.0f;
        float level = 0.0f;
        float resetPoint = 0.0f;
        float rise = 0.0f;
        bool synchronize = false;
        bool reset = false;
    };

    bool envelopeAllowsReset (EnvelopeGenerator::State envelope1State) const noexcept;

    const LFOParameters& parameters;
    const int firstDestination;
    const int sourceNumber;
    const bool resetsOnlyInAttack;

    Settings settings;
    CachedIncrement phaseIncrement, riseIncrement;
    bool unipolar = false;
    bool resetPending = false;
    float riseRamp = 0.0f;
    float phase = 0.0f;
};

} // namespace ostrel
