#pragma once

// The voice's periodic shapes. The shapes take a phase in radians (0 to 2 pi; they
// never wrap it) and are called several times per sample, so they are inline and
// stateless. The held value of the "Random" LFO shape is one value for the whole
// process, shared by every voice of every instance, as the LFOs expect. The noise
// oscillator's noise has a generator of its own (NoiseGenerator).

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace ostrel
{

namespace waveform
{
constexpr float halfPi = 1.5707964f;
constexpr float pi = 3.1415927f;
constexpr float threeHalfPi = 4.712389f;
constexpr float twoPi = 6.2831855f;
constexpr float inverseTwoPi = 0.15915494f; // cycles per radian
constexpr float twoOverPi = 0.63661975f;
constexpr double twoOverPiDouble = 0.6366197546520227;
constexpr float oneOverPi = 0.31830987f;
} // namespace waveform

class WaveformGenerator
{
public:
    static float sine (float phase) noexcept { return std::sin (phase); }

    static float triangle (float phase) noexcept
    {
        using namespace waveform;
        if (phase <= halfPi)
            return twoOverPi * phase;
        if (phase <= threeHalfPi)
            return static_cast<float> (2.0 - twoOverPiDouble * phase);
        return twoOverPi * phase - 4.0f;
    }

    static float sawtooth (float phase) noexcept
    {
        using namespace waveform;
        return phase <= pi ? oneOverPi * phase : oneOverPi * phase - 2.0f;
    }

    static float square (float phase) noexcept { return phase <= waveform::pi ? 1.0f : -1.0f; }

    /** +1 over the first half cycle, down to -1 at 3 pi / 2 and back up to +1. */
    static float trapezoid (float phase) noexcept
    {
        const float t = triangle (phase);
        return 2.0f * std::min (2.0f * (0.5f * t + 0.5f), 1.0f) - 1.0f;
    }

    static float rampUp (float phase) noexcept { return waveform::oneOverPi * phase - 1.0f; }
    static float rampDown (float phase) noexcept { return 1.0f - waveform::oneOverPi * phase; }

    /** +1 while the phase is at most 2 pi x width, -1 after. */
    static float pulse (float phase, float width) noexcept
    {
        return phase <= waveform::twoPi * width ? 1.0f : -1.0f;
    }

    using Shape = float (*) (float phase);

    /** The shape of oscillator waveform choice 0 "Sine", 1 "Triangle", 2 "Sawtooth" or
        3 "Square"; nullptr for any other index, which reads no waveform. */
    static Shape oscillatorShape (int waveformIndex) noexcept
    {
        constexpr Shape shapes[] = {sine, triangle, sawtooth, square};
        return waveformIndex >= 0 && waveformIndex < (int) std::size (shapes) ? shapes[waveformIndex]
                                                                              : nullptr;
    }

    /** LFO shape choice 0 "Sine", 1 "Triangle", 2 "Trapezoid", 3 "Ramp Up", 4 "Ramp Down",
        5 "Pulse" (with the width) or 6 "Random" at the phase; 0 for any other index. */
    static float lfoShape (int shapeIndex, float phase, float pulseWidth) noexcept
    {
        switch (shapeIndex)
        {
            case 0:
                return sine (phase);
            case 1:
                return triangle (phase);
            case 2:
                return trapezoid (phase);
            case 3:
                return rampUp (phase);
            case 4:
                return rampDown (phase);
            case 5:
                return pulse (phase, pulseWidth);
            case 6:
                return sampleAndHold (phase);
            default:
                return 0.0f;
        }
    }

    /** Returns the process-wide held value; a phase beyond 2 pi (passed before the
        caller wraps it, so once per cycle) first draws a new one. */
    static float sampleAndHold (float phase) noexcept;

    /** The value the "Random" shape currently holds, shared by the whole process. */
    static float getHeldRandomValue() noexcept { return sampleAndHoldValue.load (std::memory_order_relaxed); }

private:
    static std::atomic<float> sampleAndHoldValue;
};

} // namespace ostrel
