#pragma once

// One of the voice's three envelopes with its velocity gain: the same code serves the output
// envelope (envelope 1, the voice's amplitude) and the two modulation envelopes, told apart only
// by the parameter group, the first modulation destination and the source number they are given.
// The velocity gain of a new note fades in from the gain of the previous one, so a voice that is
// retriggered at another velocity does not jump in level.

#include "engine/dsp/EnvelopeGenerator.h"
#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/WidenedClamp.h"
#include "parameters/EnvelopeParameters.h"

#include <cmath>

namespace ostrel
{

class VoiceEnvelope
{
public:
    VoiceEnvelope (const EnvelopeParameters& parameters, int firstDestination, int sourceNumber) noexcept;

    bool isOn() const noexcept { return parameters.power->get(); }
    /** The on-switch as the last prepareBlock read it: what the render call goes by. */
    bool isOnForCall() const noexcept { return onForCall; }

    /** Sets the velocity gain of a starting note, to be faded in from the last released one. */
    void startNote (float velocity) noexcept;
    /** Remembers the gain in force, from which the next note's gain fades. */
    void rememberGain() noexcept { releasedVelocityGain = velocityGain; }

    void trigger() noexcept
    {
        frozen = false;
        generator.noteOn();
    }
    void release() noexcept
    {
        frozen = false;
        generator.noteOff();
    }

    /** The start of a render call, after the matrix has read its slots: while no source feeds the
        envelope's level, or none its times and sustain, those are the same every sample and are
        computed here once. The on-switch, like the voice's other switches, then holds for the call. */
    void prepareBlock (const ModulationMatrix& matrix) noexcept;

    /** The envelope's value for this sample, 0 to 1, added into the matrix as its source; 0 and
        back to Idle while switched off. */
    float process (ModulationMatrix& matrix) noexcept
    {
        // The steady cases inline: the voice calls this for three envelopes every sample.
        if (frozen)
        {
            matrix.addFeed (frozenFeed, frozenValue);
            return frozenValue;
        }
        if (steadyLevel)
            return sourceValue (matrix, blockFeed, steadySettings.level);
        return processWithSums (matrix);
    }

    // A release ends, and a gain difference is dropped, at or below this.
    static constexpr float silenceThreshold = 0.005f;

    /** Ends a release that has fallen to the threshold: Idle, gain fully faded. */
    void finishRelease() noexcept
    {
        if (generator.isReleasing() && generator.getLevel() <= silenceThreshold)
        {
            generator.reset();
            velocityGainDelta = 0.0f;
        }
    }

    /** Drops a gain difference too small to hear. */
    void snapGainDelta() noexcept
    {
        if (frozen)
            return;
        if (std::abs (velocityGainDelta) <= silenceThreshold)
            velocityGainDelta = 0.0f;
    }
    /** Takes this sample's times and sustain (with modulation) and moves on by one sample. */
    void advance (ModulationMatrix& matrix, float sampleRate) noexcept
    {
        if (frozen)
            return;
        // Steady settings, once applied, hold for the render call, as does the switch.
        if (steadyApplied)
        {
            // Sustain sets the level only from its own step on: the step into it leaves the last one.
            const bool sustaining = generator.getState() == EnvelopeGenerator::State::Sustain;
            generator.advance (sampleRate);
            if (sustaining)
                freezeInSustain();
            return;
        }
        advanceWithSums (matrix, sampleRate);
    }

    bool isIdle() const noexcept { return generator.isIdle(); }
    EnvelopeGenerator::State getState() const noexcept { return generator.getState(); }
    float getLevel() const noexcept { return generator.getLevel(); }
    float getVelocityGain() const noexcept { return velocityGain; }
    float getVelocityGainDelta() const noexcept { return velocityGainDelta; }

private:
    const EnvelopeParameters& parameters;
    const int firstDestination;
    const int sourceNumber;

    // The settings of advance () and the level of process () for a whole render call, valid while
    // steadyTimes and steadyLevel are set.
    struct SteadySettings
    {
        float level = 0.0f;
        float delay = 0.0f, attack = 0.0f, hold = 0.0f, decay = 0.0f, sustain = 0.0f, release = 0.0f;
        float attackShape = 0.0f, decayShape = 0.0f, releaseShape = 0.0f;
    };

    // Per-sample factor by which a new note's gain difference fades.
    static constexpr float gainDeltaDecay = 0.99f;

    float processWithSums (ModulationMatrix& matrix) noexcept;
    void freezeInSustain() noexcept;
    void advanceWithSums (ModulationMatrix& matrix, float sampleRate) noexcept;

    /** The sample's value at a level, added into the matrix, while switched on. */
    float sourceValue (ModulationMatrix& matrix, ModulationMatrix::Feed feed, float level) noexcept
    {
        // An envelope reset while switched off keeps its last level until it next advances; Idle reads
        // as 0, so switching it back on mid-note cannot replay that level for a sample.
        const float envelopeLevel = generator.isIdle() ? 0.0f : generator.getLevel();
        velocityGainDelta *= gainDeltaDecay;
        const float value = valueOf (envelopeLevel, level);
        matrix.addFeed (feed, value);
        return value;
    }

    float valueOf (float envelopeLevel, float level) const noexcept
    {
        return clampWidened ((velocityGain - velocityGainDelta) * envelopeLevel * level, 0.0, 1.0);
    }

    float levelWith (float levelSum) const noexcept;
    SteadySettings settingsWith (const float* timeSums, float sustainSum) const noexcept;
    void apply (const SteadySettings& settings) noexcept;

    SteadySettings steadySettings;
    bool onForCall = false;
    // Set only for a render call that found the envelope switched on.
    bool steadyTimes = false;
    bool steadyLevel = false;
    bool steadyApplied = false;
    // Set when the envelope's sample no longer changes for the rest of the render call: switched off
    // with nothing feeding its sums, or sustaining under steady settings with no gain left to fade.
    // A sample then adds frozenValue through frozenFeed and the end of the sample has nothing to do.
    bool frozen = false;
    bool offAndQuiet = false;
    float frozenValue = 0.0f;
    ModulationMatrix::Feed frozenFeed;
    // The entries of the envelope's source, found once per render call.
    ModulationMatrix::Feed blockFeed;

    EnvelopeGenerator generator{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float velocityGain = 0.0f;
    float velocityGainDelta = 0.0f;
    float releasedVelocityGain = 0.0f;
};

} // namespace ostrel
