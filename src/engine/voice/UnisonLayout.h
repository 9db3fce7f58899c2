#pragma once

// Where the unison voices of an oscillator sit in the stereo field. The spread of each
// unison voice depends only on their number, so it is tabulated once per block; the
// width moves every sample, so the channel gains are formed per sample from the table.

#include "engine/voice/StereoSample.h"

#include <array>
#include <cstddef>

namespace ostrel
{

class UnisonLayout
{
public:
    static constexpr int maxVoices = 64;

    /** Tabulates the spreads for count unison voices (clamped to 0..maxVoices); cheap
        when the count has not changed. */
    void setCount (int count) noexcept;

    int getCount() const noexcept { return count; }

    /** The stereo spread of unison voice i, -1 .. 1; +1 favours the left channel. */
    float getSpread (int i) const noexcept { return spreads[(std::size_t) i]; }

    /** gL = 1 - w (0.5 - spread / 2) for unison voice i at width w. */
    float leftGain (int i, float width) const noexcept { return 1.0f - width * leftWeights[(std::size_t) i]; }

    /** gR = 1 - w (0.5 + spread / 2) for unison voice i at width w. */
    float rightGain (int i, float width) const noexcept
    {
        return 1.0f - width * rightWeights[(std::size_t) i];
    }

    /** The left and right weights of all unison voices (0 beyond the count), for loops over lanes. */
    const float* getLeftWeights() const noexcept { return leftWeights.data(); }
    const float* getRightWeights() const noexcept { return rightWeights.data(); }

    /** Adds unison voice i's value v to the sum: v x level x (1 - pan) x gL on the left and
        v x level x pan x gR on the right, with the channel levels passed premultiplied. */
    void addVoice (StereoSample& sum, int i, float v, float leftLevel, float rightLevel,
                   float width) const noexcept
    {
        sum.left += v * leftLevel * leftGain (i, width);
        sum.right += v * rightLevel * rightGain (i, width);
    }

private:
    int count = -1;
    std::array<float, maxVoices> spreads{};
    std::array<float, maxVoices> leftWeights{};
    std::array<float, maxVoices> rightWeights{};
};

} // namespace ostrel
