#include "engine/dsp/WaveformGenerator.h"

#include "engine/dsp/PlatformRandom.h"

namespace ostrel
{

namespace
{
// 2 / 32767: maps the generator's 0..32767 onto -1..1.
constexpr double randToBipolar = 6.103701895199438e-05;

// One-pole poles and input weights of the pink filter, and its output scaling.
constexpr std::array<double, 6> pinkPoles{0.99886, 0.99332, 0.969, 0.8665, 0.55, -0.7616};
constexpr std::array<double, 6> pinkWeights{0.0555179, 0.0750759, 0.153852, 0.3104856, 0.5329522, -0.016898};
constexpr double pinkDirectWeight = 0.5362;
constexpr double pinkDelayedWeight = 0.115926;
constexpr float pinkOutputGain = 0.12348f;
constexpr size_t pinkDelayed = 6;
} // namespace

std::atomic<float> WaveformGenerator::sampleAndHoldValue{0.0f};

WaveformGenerator::WaveformGenerator() = default;

WaveformGenerator::WaveformGenerator (juce::int64 seed)
    : random (seed)
{
}

float WaveformGenerator::sampleAndHold (float phase) noexcept
{
    if (phase > waveform::twoPi)
    {
        const auto drawn = static_cast<float> (platformRand() * randToBipolar - 1.0);
        sampleAndHoldValue.store (drawn, std::memory_order_relaxed);
        return drawn;
    }

    return sampleAndHoldValue.load (std::memory_order_relaxed);
}

float WaveformGenerator::pinkNoise() noexcept
{
    const double w = whiteNoise();
    auto& b = pinkState;

    for (size_t i = 0; i < pinkPoles.size(); ++i)
        b[i] = pinkPoles[i] * b[i] + pinkWeights[i] * w;

    const double out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[pinkDelayed] + pinkDirectWeight * w;
    b[pinkDelayed] = pinkDelayedWeight * w;
    return static_cast<float> (out) * pinkOutputGain;
}

} // namespace ostrel
