#pragma once

// Bit-for-bit comparison of floats: unlike ==, it tells +0 from -0 and a NaN equals itself.

#include <cstdint>
#include <cstring>

namespace ostrel
{

inline std::uint32_t bitsOf (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}

} // namespace ostrel
