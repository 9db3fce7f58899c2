#pragma once

// A pair of trapezoidal state-variable sections, one per channel, run through the same
// coefficients in the two lanes of an SSE2 register. Each lane does the operations of
// StateVariableSection::processSample in the same order and precision (the build keeps
// contraction off, and SSE2 rounds each lane as the scalar instructions do), so either
// channel gives the bits the scalar section would. The samples travel as the two low
// lanes of a float register, so that sections in series stay in registers; a run of samples
// keeps the states in registers too.

#include "engine/dsp/StateVariableSection.h"

#include <emmintrin.h>

namespace ostrel
{

class StereoStateVariableSection
{
public:
    static constexpr int numChannels = 2;

    /** Both channels' states, as a run keeps them in registers. */
    struct State
    {
        __m128d ic1eq;
        __m128d ic2eq;
    };

    /** The coefficients, each in both lanes, as a run loads them once per sample. */
    struct Lanes
    {
        __m128d a1, a2, a3, m0, m1, m2;

        static Lanes of (const StateVariableCoefficients& c) noexcept
        {
            return {_mm_set1_pd (c.a1), _mm_set1_pd (c.a2), _mm_set1_pd (c.a3),
                    _mm_set1_pd (c.m0), _mm_set1_pd (c.m1), _mm_set1_pd (c.m2)};
        }
    };

    /** One sample of each channel: the inputs in lanes 0 and 1, the outputs likewise. */
    __m128 processSample (__m128 input, const StateVariableCoefficients& c) noexcept
    {
        State s = getState();
        const __m128 output = process (input, Lanes::of (c), s);
        setState (s);
        return output;
    }

    /** processSample on states held by the caller; always inline, so that a caller built for
        another instruction set gets it built so too. */
    [[gnu::always_inline]] static __m128 process (__m128 input, const Lanes& c, State& s) noexcept
    {
        const __m128d x = _mm_cvtps_pd (input);
        const __m128d s1 = s.ic1eq;
        const __m128d s2 = s.ic2eq;
        const __m128d two = _mm_set1_pd (2.0);

        const __m128d e = _mm_sub_pd (x, s2);
        const __m128d band = _mm_add_pd (_mm_mul_pd (c.a1, s1), _mm_mul_pd (c.a2, e));
        const __m128d low = _mm_add_pd (_mm_add_pd (s2, _mm_mul_pd (c.a2, s1)), _mm_mul_pd (c.a3, e));
        s.ic1eq = _mm_sub_pd (_mm_mul_pd (two, band), s1);
        s.ic2eq = _mm_sub_pd (_mm_mul_pd (two, low), s2);

        const __m128d weighted = _mm_add_pd (_mm_mul_pd (c.m0, x), _mm_mul_pd (c.m1, band));
        return _mm_cvtpd_ps (_mm_add_pd (weighted, _mm_mul_pd (c.m2, low)));
    }

    State getState() const noexcept { return {_mm_load_pd (ic1eq), _mm_load_pd (ic2eq)}; }

    void setState (const State& s) noexcept
    {
        _mm_store_pd (ic1eq, s.ic1eq);
        _mm_store_pd (ic2eq, s.ic2eq);
    }

    void reset (int channel) noexcept
    {
        ic1eq[channel] = 0.0;
        ic2eq[channel] = 0.0;
    }

    /** One channel's states, as a scalar section would hold them. */
    StateVariableSection getChannel (int channel) const noexcept
    {
        StateVariableSection s;
        s.ic1eq = ic1eq[channel];
        s.ic2eq = ic2eq[channel];
        return s;
    }

private:
    alignas (16) double ic1eq[numChannels] = {};
    alignas (16) double ic2eq[numChannels] = {};
};

} // namespace ostrel
