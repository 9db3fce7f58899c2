#pragma once

// A per-sample increment made from a few inputs (a modulated frequency, the tempo, the render rate)
// that mostly stay put from one sample to the next, while making it takes a double division. It is
// kept together with the bits of the inputs it was made from and made again only when one of them
// changes. Same bits in give the same bits out, so a reused increment is exactly the one the
// computation would give now; comparing bits, not values, keeps a -0 from standing in for a +0.

#include <cstdint>
#include <cstring>

namespace ostrel
{

class CachedIncrement
{
public:
    /** Forgets the kept increment, for when the computation itself changes. */
    void invalidate() noexcept { valid = false; }

    /** The increment for these inputs: compute() when they differ from the last ones, else the kept one. */
    template <typename Compute>
    double get (float value, float tempo, double rate, Compute&& compute) noexcept
    {
        const Key key{bitsOf (value), bitsOf (tempo), bitsOf (rate)};
        if (!valid || !(key == lastKey))
        {
            increment = compute();
            lastKey = key;
            valid = true;
        }
        return increment;
    }

private:
    struct Key
    {
        std::uint32_t value = 0;
        std::uint32_t tempo = 0;
        std::uint64_t rate = 0;

        bool operator== (const Key& other) const noexcept
        {
            return value == other.value && tempo == other.tempo && rate == other.rate;
        }
    };

    static std::uint32_t bitsOf (float x) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    static std::uint64_t bitsOf (double x) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    Key lastKey;
    double increment = 0.0;
    bool valid = false;
};

} // namespace ostrel
