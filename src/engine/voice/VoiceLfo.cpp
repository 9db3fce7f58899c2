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
    if (!parameters.power->get())
    {
        matrix.discard (firstDestination, D::lfoCount);
        return 0.0f;
    }

    const float frequency =
        clampWidened (parameters.frequency->get() + matrix.take (firstDestination + D::lfoFrequency),
                      minFrequency, maxFrequency);
    const float riseParameter = parameters.rise->get();
    const float rise =
        clampWidened (riseParameter + riseMillisecondsPerUnit * matrix.take (firstDestination + D::lfoRise),
                      0.0, maxRiseMilliseconds);

    if (resetPending && parameters.reset->get() && envelopeAllowsReset (envelope1State))
    {
        phase = static_cast<float> (parameters.resetPoint->get() * twoPi);
        resetPending = false;
    }

    if (parameters.synchronize->get())
    {
        const float cyclesPerSecond = tempo / lfoSyncDivisor (frequency);
        phase = static_cast<float> (phase + cyclesPerSecond * twoPi / sampleRate);
        // A divisor of 0 (no rise) makes this infinite, which the ramp treats as complete.
        const float risesPerSecond = tempo / lfoRiseSyncDivisor (rise);
        riseRamp = static_cast<float> (riseRamp + risesPerSecond / sampleRate);
    }
    else
    {
        phase = static_cast<float> (phase + frequency * twoPi / sampleRate);
        riseRamp = static_cast<float> (riseRamp + millisecondsPerSecond / (rise * sampleRate));
    }

    const float pulseWidth = clampWidened (
        parameters.pulseWidth->get() + percent * matrix.take (firstDestination + D::lfoPulseWidth), 0.0, 1.0);
    float y = WaveformGenerator::lfoShape (parameters.waveform->getIndex(), phase, pulseWidth);
    if (unipolar)
        y = 0.5f * y + 0.5f;

    float level = clampWidened (
        parameters.level->get() + percent * matrix.take (firstDestination + D::lfoLevel), 0.0, 1.0);

    // Without a rise of its own the LFO never fades in, whatever modulates the rise.
    if (riseParameter > 0.0f)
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
