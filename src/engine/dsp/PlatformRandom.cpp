/*
 * A per-thread linear congruential generator: each call steps a 32-bit state and returns bits 16
 * to 30 of it, so every value lies in 0 to 32767.
 */
#include "engine/dsp/PlatformRandom.h"

namespace ostrel
{

namespace
{
constexpr std::uint32_t initialSeed = 1;
constexpr std::uint32_t multiplier = 214013;
constexpr std::uint32_t increment = 2531011;
constexpr int outputShift = 16;

thread_local std::uint32_t randState = initialSeed;
} // namespace

int platformRand() noexcept
{
    // Unsigned overflow wraps modulo 2^32, which is defined behaviour.
    randState = randState * multiplier + increment;
    return static_cast<int> ((randState >> outputShift) & static_cast<std::uint32_t> (platformRandMax));
}

void platformSeedRand (std::uint32_t seed) noexcept
{
    randState = seed;
}

} // namespace ostrel
