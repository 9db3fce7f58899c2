#include "engine/dsp/Waveshapers.h"

#include "engine/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

namespace
{
// "Synchronize" spans 1 to 16 cycles and phase modulation 0 to 15 cycles: 2^(4x).
constexpr double octavesPerUnit = 4.0;

float toBipolar (float q) noexcept
{
    return 2.0f * q - 1.0f;
}

float toPhase (float y) noexcept
{
    return 0.5f * y + 0.5f;
}
} // namespace

WaveshaperSettings makeWaveshaperSettings (float shape, float modulation) noexcept
{
    WaveshaperSettings settings;
    settings.shape = shape;
    settings.modulation = modulation;
    settings.bend = 2.0f * shape - 1.0f;
    const double k = 2.0 * settings.bend / (1.0 - settings.bend);
    settings.bendFactor = static_cast<float> (k);
    settings.bendNumerator = 1.0 + settings.bendFactor;
    settings.syncFactor = fastExp2 (octavesPerUnit * shape);
    settings.inverseShape = 1.0f / shape;
    settings.inverseRest = 1.0 / (1.0 - shape);
    settings.modulationDepth = fastExp2 (octavesPerUnit * modulation) - 1.0;
    return settings;
}

float bendShape (float y, const WaveshaperSettings& settings) noexcept
{
    const auto bent = static_cast<float> (y * settings.bendNumerator
                                          / (1.0 + settings.bendFactor * std::abs (static_cast<double> (y))));
    // At shape 1 (k infinite) and shape 0 (at the cycle's ends) the quotient is not a
    // number; it then reads as -1, the start of the cycle.
    if (std::isnan (bent))
        return -1.0f;
    return std::clamp (bent, -1.0f, 1.0f);
}

float syncShape (float q, double syncFactor) noexcept
{
    double shaped = q * syncFactor;
    if (shaped > 1.0)
        shaped = std::fmod (shaped, 1.0);
    return static_cast<float> (shaped);
}

float phaseDistortionShape (float q, const WaveshaperSettings& settings) noexcept
{
    if (q < settings.shape)
        return q * 0.5f * settings.inverseShape;

    // At shape 1 only the cycle's end q = 1 gets here, where the formula is 0 / 0;
    // its limit as the shape approaches 1 is the end of the waveform.
    if (settings.shape >= 1.0f)
        return 1.0f;

    return static_cast<float> ((static_cast<double> (q) - settings.shape) * 0.5 * settings.inverseRest + 0.5);
}

float stretchShape (float q, const WaveshaperSettings& settings) noexcept
{
    if (q < settings.shape)
        return 0.0f;

    // As for phase distortion: the limit at the cycle's end for shape 1.
    if (settings.shape >= 1.0f)
        return 1.0f;

    return static_cast<float> ((static_cast<double> (q) - settings.shape) * settings.inverseRest);
}

float flipShape (float y, float threshold) noexcept
{
    return y < threshold ? -y : y;
}

float shapePhase (int waveshaperType, float q, const WaveshaperSettings& settings) noexcept
{
    switch (static_cast<WaveshaperType> (waveshaperType))
    {
        case WaveshaperType::basic:
            return toPhase (bendShape (toBipolar (q), settings));
        case WaveshaperType::synchronize:
            return syncShape (q, settings.syncFactor);
        case WaveshaperType::phaseDistortion:
            return phaseDistortionShape (q, settings);
        case WaveshaperType::stretch:
            return stretchShape (q, settings);
        case WaveshaperType::flip:
            return toPhase (flipShape (toBipolar (q), settings.bend));
        case WaveshaperType::none:
        default:
            return q;
    }
}

float phaseModulate (float q, double modulationDepth, float sourceValue) noexcept
{
    return static_cast<float> (q + modulationDepth * (0.5 * sourceValue + 0.5));
}

float ringModulate (float v, float modulation, float sourceValue) noexcept
{
    return v + (v * sourceValue - v) * modulation;
}

} // namespace ostrel
