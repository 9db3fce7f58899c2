#pragma once

// One of the voice's three envelopes with its velocity gain: the same code serves the output
// envelope (envelope 1, the voice's amplitude) and the two modulation envelopes, told apart only
// by the parameter group, the first modulation destination and the source number they are given.
// The velocity gain of a new note fades in from the gain of the previous one, so a voice that is
// retriggered at another velocity does not jump in level.

#include "engine/dsp/EnvelopeGenerator.h"

namespace ostrel
{

class EnvelopeParameters;
class ModulationMatrix;

class VoiceEnvelope
{
public:
    VoiceEnvelope (const EnvelopeParameters& parameters, int firstDestination, int sourceNumber) noexcept;

    bool isOn() const noexcept;

    /** Sets the velocity gain of a starting note, to be faded in from the last released one. */
    void startNote (float velocity) noexcept;
    /** Remembers the gain in force, from which the next note's gain fades. */
    void rememberGain() noexcept { releasedVelocityGain = velocityGain; }

    void trigger() noexcept { generator.noteOn(); }
    void release() noexcept { generator.noteOff(); }

    /** The envelope's value for this sample, 0 to 1, added into the matrix as its source; 0 and
        back to Idle while switched off. */
    float process (ModulationMatrix& matrix) noexcept;

    /** Ends a release that has fallen to the threshold: Idle, gain fully faded. */
    void finishRelease() noexcept;
    /** Drops a gain difference too small to hear. */
    void snapGainDelta() noexcept;
    /** Takes this sample's times and sustain (with modulation) and moves on by one sample. */
    void advance (ModulationMatrix& matrix, float sampleRate) noexcept;

    bool isIdle() const noexcept { return generator.isIdle(); }
    EnvelopeGenerator::State getState() const noexcept { return generator.getState(); }
    float getLevel() const noexcept { return generator.getLevel(); }
    float getVelocityGain() const noexcept { return velocityGain; }
    float getVelocityGainDelta() const noexcept { return velocityGainDelta; }

private:
    const EnvelopeParameters& parameters;
    const int firstDestination;
    const int sourceNumber;

    EnvelopeGenerator generator{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float velocityGain = 0.0f;
    float velocityGainDelta = 0.0f;
    float releasedVelocityGain = 0.0f;
};

} // namespace ostrel
