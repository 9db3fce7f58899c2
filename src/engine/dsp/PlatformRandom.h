#pragma once

// The random generator behind the LFO shape "Random". The shape was designed around
// a C library generator whose values span 0 to 32767; glibc's rand spans 0 to
// 2^31 - 1, so this is our own small linear congruential generator with that range
// and that sequence (seed 1 by default). Like that library's generator, its state is
// kept per thread, which also keeps audio threads of different plug-in instances
// from racing on one state.

#include <cstdint>

namespace ostrel
{

constexpr int platformRandMax = 32767;

/** The next value, 0 to platformRandMax, of the calling thread's sequence. */
int platformRand() noexcept;

/** Restarts the calling thread's sequence from a seed (threads start at 1). */
void platformSeedRand (std::uint32_t seed) noexcept;

} // namespace ostrel
