#include "engine/dsp/EnvelopeGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostrel
{

namespace
{
// 2^22 / 20: one twentieth of an octave in the exponent field of the ratio below.
constexpr float curveStepPerShapeUnit = 209715.22f;
// The pattern 0x3EF89400 (about 0.4855 as a float), the centre of the ratio.
constexpr float curveCentrePattern = 1056478208.0f;
// The exponent of a straight curve.
constexpr float linearExponent = 1.0f;

float patternToFloat (float integral) noexcept
{
    const auto bits = static_cast<std::int32_t> (integral);
    float result;
    std::memcpy (&result, &bits, sizeof (result));
    return result;
}
} // namespace

float curveExponent (float shape) noexcept
{
    const float e = curveStepPerShapeUnit * shape;
    const float a = curveCentrePattern + e;
    const float b = curveCentrePattern - e;
    return patternToFloat (a) / patternToFloat (b);
}

EnvelopeGenerator::EnvelopeGenerator (float delay, float attack, float attackShape, float hold, float decay,
                                      float decayShape, float sustain, float release,
                                      float releaseShape) noexcept
    : delayTime (delay)
    , attackTime (attack)
    , holdTime (hold)
    , decayTime (decay)
    , sustainLevel (sustain)
    , releaseTime (release)
    , attackCurve (attackShape)
    , decayCurve (decayShape)
    , releaseCurve (releaseShape)
{
}

void EnvelopeGenerator::setParameters (float delay, float attack, float attackShape, float hold, float decay,
                                       float decayShape, float sustain, float release,
                                       float releaseShape) noexcept
{
    delayTime = delay;
    attackTime = attack;
    holdTime = hold;
    decayTime = decay;
    sustainLevel = sustain;
    releaseTime = release;
    const auto follow = [] (float shape, float& shapeIn, float& curveOut) noexcept
    {
        if (shape != shapeIn)
        {
            shapeIn = shape;
            curveOut = curveExponent (shape);
        }
    };
    follow (attackShape, attackShapeIn, attackCurve);
    follow (decayShape, decayShapeIn, decayCurve);
    follow (releaseShape, releaseShapeIn, releaseCurve);
}

void EnvelopeGenerator::noteOn() noexcept
{
    // Restarted from Release, the attack continues from the level and phase the
    // release had reached.
    if (state != State::Release)
    {
        level = 0.0f;
        phase = 0.0f;
        delayPhase = 0.0f;
    }

    state = State::Delay;
}

void EnvelopeGenerator::noteOff() noexcept
{
    switch (state)
    {
        case State::Attack:
        case State::Hold:
        case State::Decay:
        case State::Sustain:
            releaseStartLevel = level;
            phase = 1.0f;
            state = State::Release;
            break;
        case State::Delay:
            phase = 0.0f;
            state = State::Idle;
            break;
        case State::Release:
        case State::Idle:
            break;
    }
}

double EnvelopeGenerator::phaseIncrement (float time) noexcept
{
    const float samples = time * sampleRate;
    // Compared by bits, as 0 and -0 give increments of opposite sign.
    std::uint32_t bits;
    std::memcpy (&bits, &samples, sizeof (bits));
    if (bits != incrementSamplesBits)
    {
        incrementSamplesBits = bits;
        increment = 1.0 / static_cast<double> (samples);
    }
    return increment;
}

float EnvelopeGenerator::curve (float position, float exponent) noexcept
{
    const float p = position < 0.0f ? 0.0f : position;
    // A shape of 0, the usual one, gives the exponent 1 exactly, and x^1 is x itself: the call
    // would only return its argument.
    return exponent == linearExponent ? p : std::pow (p, exponent);
}

void EnvelopeGenerator::advanceStage (float sampleRateToUse) noexcept
{
    sampleRate = sampleRateToUse;

    switch (state)
    {
        case State::Delay:
            if (delayTime <= 0.0f)
            {
                state = State::Attack;
                break;
            }
            delayPhase = static_cast<float> (delayPhase + phaseIncrement (delayTime));
            if (delayPhase >= 1.0f)
            {
                delayPhase = 0.0f;
                state = State::Attack;
            }
            break;

        case State::Attack:
            if (attackTime <= 0.0f)
            {
                // A zero attack also skips Hold, whatever the hold time.
                phase = 1.0f;
                state = State::Decay;
                break;
            }
            // The attack's position ends at 1, where the curve reaches 1 whatever its exponent: an
            // attack shorter than one sample would otherwise step far past 1, and the power of that
            // overshoot reach infinity, which Hold would keep.
            phase = static_cast<float> (std::min (phase + phaseIncrement (attackTime), 1.0));
            level = curve (phase, attackCurve);
            if (level >= 1.0f)
            {
                phase = 0.0f;
                state = State::Hold;
            }
            break;

        case State::Hold:
            if (holdTime <= 0.0f)
            {
                phase = 1.0f;
                state = State::Decay;
                break;
            }
            phase = static_cast<float> (phase + phaseIncrement (holdTime));
            if (phase >= 1.0f)
            {
                phase = 1.0f;
                state = State::Decay;
            }
            break;

        case State::Decay:
            if (decayTime <= 0.0f)
            {
                phase = sustainLevel;
                state = State::Sustain;
                break;
            }
            phase = static_cast<float> (phase - phaseIncrement (decayTime));
            level = sustainLevel + (1.0f - sustainLevel) * curve (phase, decayCurve);
            if (!(level > sustainLevel))
            {
                phase = sustainLevel;
                state = State::Sustain;
            }
            break;

        case State::Sustain:
            // advance () handles Sustain inline and never comes here with it.
            break;

        case State::Release:
            if (releaseTime <= 0.0f)
            {
                phase = 0.0f;
                state = State::Idle;
                break;
            }
            phase = static_cast<float> (phase - phaseIncrement (releaseTime));
            level = releaseStartLevel * curve (phase, releaseCurve);
            if (!(level > 0.0f))
            {
                phase = 0.0f;
                state = State::Idle;
            }
            break;

        case State::Idle:
            level = phase;
            break;
    }
}

} // namespace ostrel
