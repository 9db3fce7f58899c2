#pragma once

// One trapezoidal (zero-delay-feedback) state-variable section. The coefficients are
// a separate value so that they can be computed once per sample and applied to both
// channels' sections; only the two integrator states belong to a section and carry
// from sample to sample, note to note and filter type to filter type.

namespace ostrel
{

struct StateVariableCoefficients
{
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    // Output weights of the input, the band-pass and the low-pass.
    double m0 = 0.0;
    double m1 = 0.0;
    double m2 = 0.0;

    /** Coefficients for warped frequency g = tan (pi f / fs), damping k = 1 / Q and
        output weights (m0, m1, m2). */
    static StateVariableCoefficients make (double g, double k, double m0, double m1, double m2) noexcept
    {
        StateVariableCoefficients c;
        c.a1 = 1.0 / (1.0 + g * (g + k));
        c.a2 = g * c.a1;
        c.a3 = g * c.a2;
        c.m0 = m0;
        c.m1 = m1;
        c.m2 = m2;
        return c;
    }
};

class StateVariableSection
{
public:
    float processSample (double input, const StateVariableCoefficients& c) noexcept
    {
        const double e = input - ic2eq;
        const double band = c.a1 * ic1eq + c.a2 * e;
        const double low = ic2eq + c.a2 * ic1eq + c.a3 * e;
        ic1eq = 2.0 * band - ic1eq;
        ic2eq = 2.0 * low - ic2eq;
        return static_cast<float> (c.m0 * input + c.m1 * band + c.m2 * low);
    }

    void reset() noexcept
    {
        ic1eq = 0.0;
        ic2eq = 0.0;
    }

    double ic1eq = 0.0;
    double ic2eq = 0.0;
};

} // namespace ostrel
