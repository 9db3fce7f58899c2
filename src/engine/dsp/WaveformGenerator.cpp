/*
 * Gives the "Random" LFO shape one held value for the whole process: a phase past 2 pi draws and
 * stores a new value in -1 to 1, and any other phase reads back the stored one.
 */
#include "engine/dsp/WaveformGenerator.h"

#include "engine/dsp/PlatformRandom.h"

namespace ostrel
{

namespace
{
// 2 / 32767: maps the generator's 0..32767 onto -1..1.
constexpr double randToBipolar = 6.103701895199438e-05;
} // namespace

std::atomic<float> WaveformGenerator::sampleAndHoldValue{0.0f};

float WaveformGenerator::sampleAndHold (float phase) noexcept
{
    if (phase > waveform::twoPi)
    {
        // For example, a draw of 16383 gives 16383 x 2 / 32767 - 1, about -0.00003.
        const auto drawn = static_cast<float> (platformRand() * randToBipolar - 1.0);
        sampleAndHoldValue.store (drawn, std::memory_order_relaxed);
        return drawn;
    }

    return sampleAndHoldValue.load (std::memory_order_relaxed);
}

} // namespace ostrel
