#include "VoiceEnvelope.h"

#include <array>
#include <cmath>

namespace ostrel
{

namespace
{
constexpr float percent = ModulationScale::unitRange;
constexpr float secondsPerMillisecond = 0.001f;
constexpr double longestStageSeconds = 50.0;
constexpr double shapeLimit = 100.0;

using D = ModulationDestination;
// The sums of the delay, attack, hold, decay and release times.
constexpr int numTimeSums = 5;
} // namespace

VoiceEnvelope::VoiceEnvelope (const EnvelopeParameters& p, int first, int source) noexcept
    : parameters (p)
    , firstDestination (first)
    , sourceNumber (source)
{
}

void VoiceEnvelope::startNote (float velocity) noexcept
{
    const float sensitivity = parameters.sensitivity->get();
    velocityGain = (1.0f - sensitivity) + sensitivity * velocity;
    velocityGainDelta = velocityGain - releasedVelocityGain;
    frozen = false;
}

float VoiceEnvelope::processWithSums (ModulationMatrix& matrix) noexcept
{
    const int levelDestination = firstDestination + D::envelopeLevel;

    if (!isOn())
    {
        generator.reset();
        matrix.discard (levelDestination, 1);
        return 0.0f;
    }

    const float level = steadyLevel ? steadySettings.level : levelWith (matrix.take (levelDestination));
    return sourceValue (matrix, matrix.feedOf (sourceNumber), level);
}

void VoiceEnvelope::prepareBlock (const ModulationMatrix& matrix) noexcept
{
    // A sum that nothing feeds gives 0 at every take, so the per-sample expressions would give
    // these values every sample.
    const bool on = isOn();
    onForCall = on;
    steadyTimes = on && matrix.isQuietFor (firstDestination + D::envelopeDelay, D::envelopeLevel);
    steadyLevel = on && matrix.isQuietFor (firstDestination + D::envelopeLevel, 1);
    steadyApplied = false;
    frozen = false;
    blockFeed = matrix.feedOf (sourceNumber);
    offAndQuiet = !on && matrix.isQuietFor (firstDestination + D::envelopeDelay, D::envelopeLevel + 1);

    if (steadyTimes)
    {
        constexpr std::array<float, numTimeSums> noSums{};
        steadySettings = settingsWith (noSums.data(), 0.0f);
    }
    if (steadyLevel)
        steadySettings.level = levelWith (0.0f);
}

float VoiceEnvelope::levelWith (float levelSum) const noexcept
{
    return clampWidened (parameters.level->get() + percent * levelSum, 0.0, 1.0);
}

VoiceEnvelope::SteadySettings VoiceEnvelope::settingsWith (const float* timeSums,
                                                           float sustainSum) const noexcept
{
    const auto seconds = [] (const juce::AudioParameterFloat* time, float sum)
    { return clampWidened ((time->get() + sum) * secondsPerMillisecond, 0.0, longestStageSeconds); };
    const auto shape = [] (const juce::AudioParameterFloat* s)
    { return clampWidened (s->get(), -shapeLimit, shapeLimit); };

    SteadySettings settings;
    settings.delay = seconds (parameters.delay, timeSums[0]);
    settings.attack = seconds (parameters.attack, timeSums[1]);
    settings.hold = seconds (parameters.hold, timeSums[2]);
    settings.decay = seconds (parameters.decay, timeSums[3]);
    settings.sustain = clampWidened (parameters.sustain->get() + percent * sustainSum, 0.0, 1.0);
    settings.release = seconds (parameters.release, timeSums[4]);
    settings.attackShape = shape (parameters.attackShape);
    settings.decayShape = shape (parameters.decayShape);
    settings.releaseShape = shape (parameters.releaseShape);
    return settings;
}

void VoiceEnvelope::apply (const SteadySettings& settings) noexcept
{
    generator.setParameters (settings.delay, settings.attack, settings.attackShape, settings.hold,
                             settings.decay, settings.decayShape, settings.sustain, settings.release,
                             settings.releaseShape);
}

void VoiceEnvelope::freezeInSustain() noexcept
{
    // Sustain under steady settings holds its level; once the gain difference is snapped to 0 it stays
    // 0 (0 x the fade factor is 0), so every later sample of the call gives this value.
    if (!steadyLevel || velocityGainDelta != 0.0f)
        return;

    frozen = true;
    frozenValue = valueOf (generator.getLevel(), steadySettings.level);
    // Adding 0 x an amount leaves a sum as it is, so a value of 0 needs no adds.
    frozenFeed = frozenValue == 0.0f ? ModulationMatrix::Feed{} : blockFeed;
}

void VoiceEnvelope::advanceWithSums (ModulationMatrix& matrix, float sampleRate) noexcept
{
    if (!isOn())
    {
        // The six time and sustain sums, delay to release.
        matrix.discard (firstDestination + D::envelopeDelay, D::envelopeLevel);
        // Idle with its gain difference snapped, and no sum to clear: every later sample of the call
        // would do the same as this one and give 0, which adds nothing.
        if (offAndQuiet)
        {
            frozen = true;
            frozenValue = 0.0f;
            frozenFeed = {};
        }
        return;
    }

    if (steadyTimes)
    {
        // Only this class sets the generator's parameters, so once per render call is enough.
        if (!steadyApplied)
            apply (steadySettings);
        steadyApplied = true;
    }
    else
    {
        // Taken in the order delay, attack, hold, decay, sustain, release.
        std::array<float, numTimeSums> timeSums{};
        timeSums[0] = matrix.take (firstDestination + D::envelopeDelay);
        timeSums[1] = matrix.take (firstDestination + D::envelopeAttack);
        timeSums[2] = matrix.take (firstDestination + D::envelopeHold);
        timeSums[3] = matrix.take (firstDestination + D::envelopeDecay);
        const float sustainSum = matrix.take (firstDestination + D::envelopeSustain);
        timeSums[4] = matrix.take (firstDestination + D::envelopeRelease);
        apply (settingsWith (timeSums.data(), sustainSum));
    }

    generator.advance (sampleRate);
}

} // namespace ostrel
