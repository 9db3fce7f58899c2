#include "VoiceEnvelope.h"

#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/WidenedClamp.h"
#include "parameters/EnvelopeParameters.h"

#include <cmath>

namespace ostrel
{

namespace
{
constexpr float percent = ModulationScale::unitRange;
constexpr float secondsPerMillisecond = 0.001f;
constexpr double longestStageSeconds = 50.0;
constexpr double shapeLimit = 100.0;
// A release ends, and a gain difference is dropped, at or below this.
constexpr float silenceThreshold = 0.005f;
// Per-sample factor by which a new note's gain difference fades.
constexpr float gainDeltaDecay = 0.99f;

using D = ModulationDestination;
} // namespace

VoiceEnvelope::VoiceEnvelope (const EnvelopeParameters& p, int first, int source) noexcept
    : parameters (p)
    , firstDestination (first)
    , sourceNumber (source)
{
}

bool VoiceEnvelope::isOn() const noexcept
{
    return parameters.power->get();
}

void VoiceEnvelope::startNote (float velocity) noexcept
{
    const float sensitivity = parameters.sensitivity->get();
    velocityGain = (1.0f - sensitivity) + sensitivity * velocity;
    velocityGainDelta = velocityGain - releasedVelocityGain;
}

float VoiceEnvelope::process (ModulationMatrix& matrix) noexcept
{
    const int levelDestination = firstDestination + D::envelopeLevel;

    if (!isOn())
    {
        generator.reset();
        matrix.discard (levelDestination, 1);
        return 0.0f;
    }

    const float level =
        clampWidened (parameters.level->get() + percent * matrix.take (levelDestination), 0.0, 1.0);
    // An envelope reset while switched off keeps its last level until it next advances; Idle reads as 0,
    // so switching it back on mid-note cannot replay that level for a sample.
    const float envelopeLevel = generator.isIdle() ? 0.0f : generator.getLevel();
    velocityGainDelta *= gainDeltaDecay;
    const float value = clampWidened ((velocityGain - velocityGainDelta) * envelopeLevel * level, 0.0, 1.0);
    matrix.addSource (sourceNumber, value);
    return value;
}

void VoiceEnvelope::finishRelease() noexcept
{
    if (generator.isReleasing() && generator.getLevel() <= silenceThreshold)
    {
        generator.reset();
        velocityGainDelta = 0.0f;
    }
}

void VoiceEnvelope::snapGainDelta() noexcept
{
    if (std::abs (velocityGainDelta) <= silenceThreshold)
        velocityGainDelta = 0.0f;
}

void VoiceEnvelope::advance (ModulationMatrix& matrix, float sampleRate) noexcept
{
    if (!isOn())
    {
        // The six time and sustain sums, delay to release.
        matrix.discard (firstDestination + D::envelopeDelay, D::envelopeLevel);
        return;
    }

    const auto seconds = [&] (const juce::AudioParameterFloat* time, int offset)
    {
        return clampWidened ((time->get() + matrix.take (firstDestination + offset)) * secondsPerMillisecond,
                             0.0, longestStageSeconds);
    };
    const auto shape = [] (const juce::AudioParameterFloat* s)
    { return clampWidened (s->get(), -shapeLimit, shapeLimit); };

    const float delay = seconds (parameters.delay, D::envelopeDelay);
    const float attack = seconds (parameters.attack, D::envelopeAttack);
    const float hold = seconds (parameters.hold, D::envelopeHold);
    const float decay = seconds (parameters.decay, D::envelopeDecay);
    const float sustain = clampWidened (
        parameters.sustain->get() + percent * matrix.take (firstDestination + D::envelopeSustain), 0.0, 1.0);
    const float release = seconds (parameters.release, D::envelopeRelease);

    generator.setParameters (delay, attack, shape (parameters.attackShape), hold, decay,
                             shape (parameters.decayShape), sustain, release,
                             shape (parameters.releaseShape));
    generator.advance (sampleRate);
}

} // namespace ostrel
