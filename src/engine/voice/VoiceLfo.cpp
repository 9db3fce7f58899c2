#include "VoiceLfo.h"

#include "engine/dsp/TempoSyncNotes.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/WidenedClamp.h"
#include "parameters/LFOParameters.h"

#include <cmath>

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
} // namespace

VoiceLfo::VoiceLfo (const LFOParameters& p, int first, int source, bool onlyInAttack) noexcept
    : parameters (p)
    , firstDestination (first)
    , sourceNumber (source)
    , resetsOnlyInAttack (onlyInAttack)
{
}

void VoiceLfo::prepareBlock (int unipolarAmplitudeIndex) noexcept
{
    unipolar = parameters.amplitudeType->getIndex() == unipolarAmplitudeIndex;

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
}

void VoiceLfo::trigger() noexcept
{
    resetPending = true;
    riseRamp = 0.0f;
}

bool VoiceLfo::envelopeAllowsReset (EnvelopeGenerator::State envelope1State) const noexcept
{
    if (resetsOnlyInAttack)
        return envelope1State == EnvelopeGenerator::State::Attack;
    return envelope1State != EnvelopeGenerator::State::Delay;
}

float VoiceLfo::process (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State, double sampleRate,
                         float tempo) noexcept
{
    if (!settings.on)
    {
        matrix.discard (firstDestination, D::lfoCount);
        return 0.0f;
    }

    const float frequency = clampWidened (
        settings.frequency + matrix.take (firstDestination + D::lfoFrequency), minFrequency, maxFrequency);
    const float rise =
        clampWidened (settings.rise + riseMillisecondsPerUnit * matrix.take (firstDestination + D::lfoRise),
                      0.0, maxRiseMilliseconds);

    if (resetPending && settings.reset && envelopeAllowsReset (envelope1State))
    {
        phase = static_cast<float> (settings.resetPoint * twoPi);
        resetPending = false;
    }

    double phaseStep = 0.0;
    double riseStep = 0.0;
    if (settings.synchronize)
    {
        phaseStep = phaseIncrement.get (frequency, tempo, sampleRate,
                                        [&]
                                        {
                                            const float cyclesPerSecond = tempo / lfoSyncDivisor (frequency);
                                            return cyclesPerSecond * twoPi / sampleRate;
                                        });
        // A divisor of 0 (no rise) makes this infinite, which the ramp treats as complete.
        riseStep = riseIncrement.get (rise, tempo, sampleRate,
                                      [&]
                                      {
                                          const float risesPerSecond = tempo / lfoRiseSyncDivisor (rise);
                                          return risesPerSecond / sampleRate;
                                      });
    }
    else
    {
        phaseStep =
            phaseIncrement.get (frequency, tempo, sampleRate, [&] { return frequency * twoPi / sampleRate; });
        riseStep = riseIncrement.get (rise, tempo, sampleRate,
                                      [&] { return millisecondsPerSecond / (rise * sampleRate); });
    }
    phase = static_cast<float> (phase + phaseStep);
    riseRamp = static_cast<float> (riseRamp + riseStep);

    const float pulseWidth = clampWidened (
        settings.pulseWidth + percent * matrix.take (firstDestination + D::lfoPulseWidth), 0.0, 1.0);
    float y = WaveformGenerator::lfoShape (settings.shape, phase, pulseWidth);
    if (unipolar)
        y = 0.5f * y + 0.5f;

    float level =
        clampWidened (settings.level + percent * matrix.take (firstDestination + D::lfoLevel), 0.0, 1.0);

    // Without a rise of its own the LFO never fades in, whatever modulates the rise.
    if (settings.rise > 0.0f)
    {
        if (riseRamp >= 1.0f || std::isnan (riseRamp))
            riseRamp = 1.0f;
        level *= riseRamp;
    }

    const float value = clampWidened (level * y, -1.0, 1.0);
    matrix.addSource (sourceNumber, value);
    return value;
}

} // namespace ostrel
