#pragma once

// The noise oscillator's source. White noise comes from the 48-bit linear congruential generator of
// juce::Random, with its constants, seeding and mapping to a float, so that a seed draws the same
// sequence as that class; it is written out inline here because a unison sample draws up to 64
// values, and a call per value cost more than the value. A run of draws is made from one state with
// jump-ahead constants: draw k of a run is A_k x state + C_k (mod 2^48), so no draw waits on the one
// before it, and the bits are those of drawing one value after another. Pink noise is that white
// noise through a sum of one-pole filters whose state lives in the generator.

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace ostrel
{

class NoiseGenerator
{
public:
    /** Draws made from one state at a time; a longer run is made of several. */
    static constexpr int runLength = 8;

    /** Seeds randomly, so every voice draws its own sequence. */
    NoiseGenerator();
    /** A fixed seed, for a repeatable sequence. */
    explicit NoiseGenerator (juce::int64 seed) noexcept;

    /** Restarts the white noise from a fixed seed; the pink filter keeps its state. */
    void setSeed (juce::int64 seed) noexcept;

    /** Uniform in [-1, 1). */
    float white() noexcept;

    /** The next count white values (count >= 0), the same as count calls of white(). */
    void white (float* destination, int count) noexcept;

    /** One step of the pink filter, driven by the next white value. */
    float pink() noexcept;

    /** The next count pink values, the same as count calls of pink(). */
    void pink (float* destination, int count) noexcept;

private:
    float pinkStep (float whiteValue) noexcept;

    std::uint64_t state = 0;
    std::array<double, 7> pinkState{};
};

} // namespace ostrel
