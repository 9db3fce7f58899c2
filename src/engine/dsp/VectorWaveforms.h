#pragma once

// The oscillator waveforms for several phases at once (radians in [0, 2 pi]). Triangle, sawtooth
// and square give exactly WaveformGenerator's values lane by lane; the sine is the polynomial of
// VectorSine.h.

#include "engine/dsp/SimdTypes.h"
#include "engine/dsp/VectorSine.h"
#include "engine/dsp/WaveformGenerator.h"

namespace ostrel::simd
{

struct SineWave
{
    template <typename V>
    OSTREL_LANES_INLINE V operator() (V radians) const noexcept
    {
        return sin0To2Pi (radians);
    }
};

struct TriangleWave
{
    template <typename V>
    OSTREL_LANES_INLINE V operator() (V radians) const noexcept
    {
        using namespace waveform;
        using D = DoublesOf<V>;
        // The middle segment is formed in double, as the scalar waveform does.
        const D wide = __builtin_convertvector(radians, D);
        const D middle = (D{} + 2.0) - (D{} + twoOverPiDouble) * wide;
        const V rising = splat<V> (twoOverPi) * radians;
        return select<V> (radians <= splat<V> (halfPi), rising,
                          select<V> (radians <= splat<V> (threeHalfPi), __builtin_convertvector(middle, V),
                                     rising - splat<V> (4.0f)));
    }
};

struct SawtoothWave
{
    template <typename V>
    OSTREL_LANES_INLINE V operator() (V radians) const noexcept
    {
        using namespace waveform;
        const V ramp = splat<V> (oneOverPi) * radians;
        return select<V> (radians <= splat<V> (pi), ramp, ramp - splat<V> (2.0f));
    }
};

struct SquareWave
{
    template <typename V>
    OSTREL_LANES_INLINE V operator() (V radians) const noexcept
    {
        return select<V> (radians <= splat<V> (waveform::pi), splat<V> (1.0f), splat<V> (-1.0f));
    }
};

} // namespace ostrel::simd
