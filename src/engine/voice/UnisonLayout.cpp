#include "engine/voice/UnisonLayout.h"

#include <algorithm>
#include <cmath>

namespace ostrel
{

void UnisonLayout::setCount (int newCount) noexcept
{
    newCount = std::clamp (newCount, 0, maxVoices);
    if (newCount == count)
        return;

    count = newCount;
    spreads.fill (0.0f);
    leftWeights.fill (0.0f);
    rightWeights.fill (0.0f);

    // A single voice sits in both channels at full gain, whatever the width.
    if (count < 2)
        return;

    const float centre = static_cast<float> (count - 1) * 0.5f;
    const int half = count / 2;

    for (int i = 0; i < count; ++i)
    {
        // Voices alternate sides from the outside in; with an odd count the alternation
        // turns over past the middle voice, so the two halves mirror each other.
        const float alternating = i % 2 == 0 ? 1.0f : -1.0f;
        const float sign = (count % 2 == 0 || i < half) ? alternating : -alternating;
        const float spread = sign * std::abs (static_cast<float> (i) - centre) / centre;

        spreads[(std::size_t) i] = spread;
        leftWeights[(std::size_t) i] = 0.5f - spread * 0.5f;
        rightWeights[(std::size_t) i] = 0.5f + spread * 0.5f;
    }
}

} // namespace ostrel
