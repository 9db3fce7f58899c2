#pragma once

// The oscillator waveforms for four phases at once (radians in [0, 2 pi]). Triangle, sawtooth
// and square give exactly WaveformGenerator's values lane by lane; the sine is the polynomial of
// VectorSine.h.

#include "engine/dsp/SimdTypes.h"
#include "engine/dsp/VectorSine.h"
#include "engine/dsp/WaveformGenerator.h"

namespace ostrel::simd
{

struct SineWave
{
    float4 operator() (float4 radians) const noexcept { return sin0To2Pi (radians); }
};

struct TriangleWave
{
    float4 operator() (float4 radians) const noexcept
    {
        using namespace waveform;
        // The middle segment is formed in double, as the scalar waveform does.
        const double2 two{2.0, 2.0};
        const double2 slope{twoOverPiDouble, twoOverPiDouble};
        const float4 middle =
            narrowToFloat (two - slope * lowHalfToDouble (radians), two - slope * highHalfToDouble (radians));
        const float4 rising = splat (twoOverPi) * radians;
        return select (radians <= splat (halfPi), rising,
                       select (radians <= splat (threeHalfPi), middle, rising - splat (4.0f)));
    }
};

struct SawtoothWave
{
    float4 operator() (float4 radians) const noexcept
    {
        using namespace waveform;
        const float4 ramp = splat (oneOverPi) * radians;
        return select (radians <= splat (pi), ramp, ramp - splat (2.0f));
    }
};

struct SquareWave
{
    float4 operator() (float4 radians) const noexcept
    {
        return select (radians <= splat (waveform::pi), splat (1.0f), splat (-1.0f));
    }
};

} // namespace ostrel::simd
