#include "VoiceLfo.h"

#include "engine/dsp/TempoSyncNotes.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/WidenedClamp.h"
#include "parameters/LFOParameters.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ostrel
{

namespace
{
constexpr float percent = ModulationScale::unitRange;
constexpr double minFrequency = 0.01;
constexpr double maxFrequency = 100.0;
constexpr float riseMillisecondsPerUnit = ModulationScale::riseMilliseconds;
constexpr double maxRiseMilliseconds = 10000.0;
constexpr double millisecondsPerSecond = 1000.0;
constexpr double twoPi = waveform::twoPi;

using D = ModulationDestination;

// Each input is its setting plus its scaled modulation sum, clamped; an input no slot feeds has a sum
// of 0.
float frequencyInput (float setting, float sum) noexcept
{
    return clampWidened (setting + sum, minFrequency, maxFrequency);
}

float riseInput (float setting, float sum) noexcept
{
    return clampWidened (setting + riseMillisecondsPerUnit * sum, 0.0, maxRiseMilliseconds);
}

float unitInput (float setting, float sum) noexcept
{
    return clampWidened (setting + percent * sum, 0.0, 1.0);
}

// The free-running increments; a synchronised LFO's follow the tempo instead.
double freePhaseStep (float frequency, double sampleRate) noexcept
{
    return frequency * twoPi / sampleRate;
}

double freeRiseStep (float rise, double sampleRate) noexcept
{
    return millisecondsPerSecond / (rise * sampleRate);
}
} // namespace

VoiceLfo::VoiceLfo (const LFOParameters& p, int first, int source, bool onlyInAttack) noexcept
    : parameters (p)
    , firstDestination (first)
    , sourceNumber (source)
    , resetsOnlyInAttack (onlyInAttack)
{
}

void VoiceLfo::prepareBlock (int unipolarAmplitudeIndex, const ModulationMatrix& matrix,
                             double sampleRate) noexcept
{
    unipolar = parameters.amplitudeType->getIndex() == unipolarAmplitudeIndex;
    feed = matrix.feedOf (sourceNumber);

    settings.on = parameters.power->get();
    settings.shape = parameters.waveform->getIndex();
    settings.pulseWidth = parameters.pulseWidth->get();
    settings.frequency = parameters.frequency->get();
    settings.level = parameters.level->get();
    settings.resetPoint = parameters.resetPoint->get();
    settings.rise = parameters.rise->get();
    settings.reset = parameters.reset->get();

    // The increments are made differently while synchronised.
    const bool synchronize = parameters.synchronize->get();
    if (synchronize != settings.synchronize)
    {
        phaseIncrement.invalidate();
        riseIncrement.invalidate();
    }
    settings.synchronize = synchronize;

    // An input whose sum no slot feeds and that holds 0 takes 0 every sample of the call.
    const auto isLive = [&] (int offset) { return !matrix.isQuietFor (firstDestination + offset, 1); };
    live.frequency = isLive (D::lfoFrequency);
    live.rise = isLive (D::lfoRise);
    live.pulseWidth = isLive (D::lfoPulseWidth);
    live.level = isLive (D::lfoLevel);
    anyLiveInput = live.frequency || live.rise || live.pulseWidth || live.level;

    steadyInputs.frequency = frequencyInput (settings.frequency, 0.0f);
    steadyInputs.rise = riseInput (settings.rise, 0.0f);
    steadyInputs.pulseWidth = unitInput (settings.pulseWidth, 0.0f);
    steadyInputs.level = unitInput (settings.level, 0.0f);

    // A free-running LFO's increments depend on nothing else that moves within the call.
    phaseStepSteady = !synchronize && !live.frequency;
    riseStepSteady = !synchronize && !live.rise;
    if (phaseStepSteady)
        steadyPhaseStep = freePhaseStep (steadyInputs.frequency, sampleRate);
    if (riseStepSteady)
        steadyRiseStep = freeRiseStep (steadyInputs.rise, sampleRate);

    sineFrequencyBits = 0;
    step = pickStep();
}

VoiceLfo::Step VoiceLfo::pickStep() const noexcept
{
    constexpr int sineShape = 0;
    if (!settings.on || settings.shape != sineShape || settings.synchronize || live.rise || live.pulseWidth)
        return Step::any;
    if (resetPending && settings.reset)
        return Step::any;

    // The ramp must stay where it is at every step: complete while rising; while not rising, already
    // where a step leaves it (it only grows to infinity, once the first step of a note is taken).
    if (!riseStepSteady)
        return Step::any;
    if (settings.rise > 0.0f)
    {
        if (riseRamp != 1.0f)
            return Step::any;
    }
    else
    {
        const auto stepped = static_cast<float> (riseRamp + steadyRiseStep);
        if (std::memcmp (&stepped, &riseRamp, sizeof (float)) != 0)
            return Step::any;
    }

    return live.frequency ? Step::movingSine : Step::steadySine;
}

void VoiceLfo::trigger() noexcept
{
    resetPending = true;
    riseRamp = 0.0f;
    // The ramp starts again and a reset waits: only the full step follows them.
    step = Step::any;
}

bool VoiceLfo::envelopeAllowsReset (EnvelopeGenerator::State envelope1State) const noexcept
{
    if (resetsOnlyInAttack)
        return envelope1State == EnvelopeGenerator::State::Attack;
    return envelope1State != EnvelopeGenerator::State::Delay;
}

void VoiceLfo::takeLiveInputs (ModulationMatrix& matrix, Inputs& inputs) const noexcept
{
    if (live.frequency)
        inputs.frequency =
            frequencyInput (settings.frequency, matrix.take (firstDestination + D::lfoFrequency));
    if (live.rise)
        inputs.rise = riseInput (settings.rise, matrix.take (firstDestination + D::lfoRise));
    if (live.pulseWidth)
        inputs.pulseWidth =
            unitInput (settings.pulseWidth, matrix.take (firstDestination + D::lfoPulseWidth));
    if (live.level)
        inputs.level = unitInput (settings.level, matrix.take (firstDestination + D::lfoLevel));
}

double VoiceLfo::makePhaseStep (float frequency, float tempo, double sampleRate) noexcept
{
    if (!settings.synchronize)
        return phaseIncrement.get (frequency, tempo, sampleRate,
                                   [&] { return freePhaseStep (frequency, sampleRate); });

    return phaseIncrement.get (frequency, tempo, sampleRate,
                               [&]
                               {
                                   const float cyclesPerSecond = tempo / lfoSyncDivisor (frequency);
                                   return cyclesPerSecond * twoPi / sampleRate;
                               });
}

double VoiceLfo::makeRiseStep (float rise, float tempo, double sampleRate) noexcept
{
    if (!settings.synchronize)
        return riseIncrement.get (rise, tempo, sampleRate, [&] { return freeRiseStep (rise, sampleRate); });

    // A divisor of 0 (no rise) makes this infinite, which the ramp treats as complete.
    return riseIncrement.get (rise, tempo, sampleRate,
                              [&]
                              {
                                  const float risesPerSecond = tempo / lfoRiseSyncDivisor (rise);
                                  return risesPerSecond / sampleRate;
                              });
}

float VoiceLfo::process (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State, double sampleRate,
                         float tempo) noexcept
{
    if (step == Step::steadySine)
        return processSine<false> (matrix, sampleRate);
    if (step == Step::movingSine)
        return processSine<true> (matrix, sampleRate);
    return processAny (matrix, envelope1State, sampleRate, tempo);
}

template <bool movingFrequency>
float VoiceLfo::processSine (ModulationMatrix& matrix, double sampleRate) noexcept
{
    double phaseStep = steadyPhaseStep;
    if constexpr (movingFrequency)
    {
        const float frequency =
            frequencyInput (settings.frequency, matrix.take (firstDestination + D::lfoFrequency));
        std::uint32_t bits;
        std::memcpy (&bits, &frequency, sizeof (bits));
        if (bits != sineFrequencyBits)
        {
            sinePhaseStep = freePhaseStep (frequency, sampleRate);
            sineFrequencyBits = bits;
        }
        phaseStep = sinePhaseStep;
    }
    phase = static_cast<float> (phase + phaseStep);

    // A complete ramp scales the level by 1, which changes nothing.
    float level = steadyInputs.level;
    if (live.level)
        level = unitInput (settings.level, matrix.take (firstDestination + D::lfoLevel));

    float y = WaveformGenerator::sine (phase);
    if (unipolar)
        y = 0.5f * y + 0.5f;

    // A level of 0 to 1 times a wave of -1 to 1 needs no clamp.
    const float value = level * y;
    matrix.addFeed (feed, value);
    return value;
}

float VoiceLfo::processAny (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State,
                            double sampleRate, float tempo) noexcept
{
    if (!settings.on)
    {
        matrix.discard (firstDestination, D::lfoCount);
        return 0.0f;
    }

    auto inputs = steadyInputs;
    if (anyLiveInput)
        takeLiveInputs (matrix, inputs);

    if (resetPending && settings.reset && envelopeAllowsReset (envelope1State))
    {
        phase = static_cast<float> (settings.resetPoint * twoPi);
        resetPending = false;
    }

    const double phaseStep =
        phaseStepSteady ? steadyPhaseStep : makePhaseStep (inputs.frequency, tempo, sampleRate);
    const double riseStep = riseStepSteady ? steadyRiseStep : makeRiseStep (inputs.rise, tempo, sampleRate);
    phase = static_cast<float> (phase + phaseStep);

    // Without a rise of its own the LFO never fades in, whatever modulates the rise. The ramp is
    // stored once, complete or not: a second, narrower store of it would stall the next sample's
    // read of the ramp and phase together.
    auto ramp = static_cast<float> (riseRamp + riseStep);
    const bool rising = settings.rise > 0.0f;
    if (rising && (ramp >= 1.0f || std::isnan (ramp)))
        ramp = 1.0f;
    riseRamp = ramp;

    // The level is made before the wave, so that only it is kept across the sine's call.
    float level = inputs.level;
    if (rising)
        level *= ramp;

    float y = WaveformGenerator::lfoShape (settings.shape, phase, inputs.pulseWidth);
    if (unipolar)
        y = 0.5f * y + 0.5f;

    const float value = clampWidened (level * y, -1.0, 1.0);
    matrix.addFeed (feed, value);
    return value;
}

} // namespace ostrel
