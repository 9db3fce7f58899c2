#pragma once

// The voice's envelope: Delay, Attack, Hold, Decay, Sustain, Release and Idle, with
// a power curve for the attack, the decay and the release. The voice sets every
// parameter once per sample and then advances it, so this is a plain value type:
// no allocation, every operation constant-time, and no knowledge of parameters.

#include <cstdint>

#include <limits>

namespace ostrel
{

/** Curve exponent of a shape in -100..100, about 2^(shape / 20), computed from the
    ratio of two float bit patterns: exact at multiples of 20 (0 gives 1, 100 gives 32). */
float curveExponent (float shape) noexcept;

class EnvelopeGenerator
{
public:
    enum class State : std::int32_t
    {
        Delay = 0,
        Attack = 1,
        Hold = 2,
        Decay = 3,
        Sustain = 4,
        Release = 5,
        Idle = 6
    };

    /** Times in seconds, sustain 0..1; the shapes are stored unconverted as exponents. */
    EnvelopeGenerator (float delay, float attack, float attackShape, float hold, float decay,
                       float decayShape, float sustain, float release, float releaseShape) noexcept;

    /** Times in seconds, sustain 0..1, shapes -100..100 (clamped by the caller). Leaves
        the state, level and phase alone, so it can be called while running. */
    void setParameters (float delay, float attack, float attackShape, float hold, float decay,
                        float decayShape, float sustain, float release, float releaseShape) noexcept;

    void noteOn() noexcept;
    void noteOff() noexcept;
    void reset() noexcept
    {
        phase = 0.0f;
        state = State::Idle;
    }

    /** Moves the envelope on by one sample at the given rate. */
    void advance (float sampleRateToUse) noexcept
    {
        // Sustain, where a held note spends most of its samples, is handled inline.
        if (state != State::Sustain)
        {
            advanceStage (sampleRateToUse);
            return;
        }

        sampleRate = sampleRateToUse;
        // Re-read every sample so that sustain changes act at once.
        phase = sustainLevel;
        level = sustainLevel;
    }

    State getState() const noexcept { return state; }
    float getLevel() const noexcept { return level; }
    bool isReleasing() const noexcept { return state == State::Release; }
    bool isIdle() const noexcept { return state == State::Idle; }

private:
    void advanceStage (float sampleRateToUse) noexcept;

    double phaseIncrement (float time) noexcept;
    static float curve (float position, float exponent) noexcept;

    State state = State::Idle;
    float level = 0.0f;
    float phase = 0.0f;
    float delayPhase = 0.0f;
    float releaseStartLevel = 0.0f;
    float delayTime = 0.0f;
    float attackTime = 0.0f;
    float holdTime = 0.0f;
    float decayTime = 0.0f;
    float sustainLevel = 0.0f;
    float releaseTime = 0.0f;
    float sampleRate = 0.0f;
    float attackCurve = 1.0f;
    float decayCurve = 1.0f;
    float releaseCurve = 1.0f;
    // The shapes the three curves were last derived from; the derivation divides, and the
    // shapes rarely move between samples. NaN, so the first call always derives.
    float attackShapeIn = std::numeric_limits<float>::quiet_NaN();
    float decayShapeIn = std::numeric_limits<float>::quiet_NaN();
    float releaseShapeIn = std::numeric_limits<float>::quiet_NaN();
    // The stage's length in samples that phaseIncrement last divided by, and the increment: the
    // length holds for a stage's whole run, and the division sits in the level's path. The
    // starting pair is itself exact (1 / +0 is +infinity).
    std::uint32_t incrementSamplesBits = 0;
    double increment = std::numeric_limits<double>::infinity();
};

} // namespace ostrel
