#pragma once

// One sample of a stereo pair: what every oscillator stage hands to the routing step,
// and what the routing step and the filter stage hand on to the output write.

namespace ostrel
{

struct StereoSample
{
    float left = 0.0f;
    float right = 0.0f;

    StereoSample& operator+= (StereoSample other) noexcept
    {
        left += other.left;
        right += other.right;
        return *this;
    }
};

inline StereoSample operator+ (StereoSample a, StereoSample b) noexcept
{
    return a += b;
}

} // namespace ostrel
