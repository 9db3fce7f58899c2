#include "engine/dsp/NoiseGenerator.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel
{

namespace
{
constexpr std::uint64_t multiplier = 0x5deece66dULL;
constexpr std::uint64_t increment = 11;
constexpr std::uint64_t stateMask = (std::uint64_t (1) << 48) - 1;
constexpr int outputShift = 16;

struct JumpAhead
{
    // Step k + 1 from a state s: multipliers[k] x s + increments[k] (mod 2^48).
    std::array<std::uint64_t, NoiseGenerator::runLength> multipliers{};
    std::array<std::uint64_t, NoiseGenerator::runLength> increments{};
};

constexpr JumpAhead makeJumpAhead()
{
    JumpAhead jump;
    std::uint64_t a = 1;
    std::uint64_t c = 0;
    for (size_t k = 0; k < jump.multipliers.size(); ++k)
    {
        // One more step after k: a' s + c' = A (a s + c) + C.
        a = (a * multiplier) & stateMask;
        c = (c * multiplier + increment) & stateMask;
        jump.multipliers[k] = a;
        jump.increments[k] = c;
    }
    return jump;
}

constexpr JumpAhead jumpAhead = makeJumpAhead();

// 2^-32: maps the 32 bits drawn onto [0, 1]; a power of two, so multiplying equals dividing.
constexpr float unitScale = 1.0f / 4294967296.0f;
constexpr float belowOne = 1.0f - std::numeric_limits<float>::epsilon();
constexpr float halfWordScale = 65536.0f;
constexpr std::uint32_t halfWordMask = 0xffffu;

// The 32 bits a state gives: bits 16 to 47.
inline std::uint32_t drawnBits (std::uint64_t s) noexcept
{
    return static_cast<std::uint32_t> (s >> outputShift);
}

// Drawn bits as white noise. The two 16-bit halves convert exactly and their sum rounds once, so
// this is the nearest float to the 32-bit value, as converting it whole would give; the halves
// convert as signed 32-bit integers, which vector instructions can do.
inline float whiteFromBits (std::uint32_t bits) noexcept
{
    const auto high = static_cast<std::int32_t> (bits >> outputShift);
    const auto low = static_cast<std::int32_t> (bits & halfWordMask);
    const float unit = (static_cast<float> (high) * halfWordScale + static_cast<float> (low)) * unitScale;
    // Values that round up to 2^32 would give 1, which the range leaves out.
    return (unit == 1.0f ? belowOne : unit) * 2.0f - 1.0f;
}

constexpr size_t wordsPerVector = 4;
static_assert (NoiseGenerator::runLength % wordsPerVector == 0, "a run converts in whole vectors");

// Draws first .. first + 3 of a run from its start state as white noise, with the operations of
// whiteFromBits lane for lane. The words reach the vector from registers: written to memory one by
// one and read back as one wide load, they would wait for the stores to drain.
inline void whiteFromRun4 (std::uint64_t start, size_t first, float* destination) noexcept
{
    const auto draw = [start, first] (size_t j) noexcept
    { return drawnBits (jumpAhead.multipliers[first + j] * start + jumpAhead.increments[first + j]); };

#if defined(__SSE2__)
    const __m128i words = _mm_set_epi32 ((int) draw (3), (int) draw (2), (int) draw (1), (int) draw (0));
    const __m128 high = _mm_cvtepi32_ps (_mm_srli_epi32 (words, outputShift));
    const __m128 low = _mm_cvtepi32_ps (_mm_and_si128 (words, _mm_set1_epi32 ((int) halfWordMask)));
    const __m128 unit = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (high, _mm_set1_ps (halfWordScale)), low),
                                    _mm_set1_ps (unitScale));
    const __m128 isOne = _mm_cmpeq_ps (unit, _mm_set1_ps (1.0f));
    const __m128 inRange =
        _mm_or_ps (_mm_and_ps (isOne, _mm_set1_ps (belowOne)), _mm_andnot_ps (isOne, unit));
    _mm_storeu_ps (destination, _mm_sub_ps (_mm_mul_ps (inRange, _mm_set1_ps (2.0f)), _mm_set1_ps (1.0f)));
#else
    for (size_t j = 0; j < wordsPerVector; ++j)
        destination[j] = whiteFromBits (draw (j));
#endif
}

// One-pole poles and input weights of the pink filter, and its output scaling.
constexpr std::array<double, 6> pinkPoles{0.99886, 0.99332, 0.969, 0.8665, 0.55, -0.7616};
constexpr std::array<double, 6> pinkWeights{0.0555179, 0.0750759, 0.153852, 0.3104856, 0.5329522, -0.016898};
constexpr double pinkDirectWeight = 0.5362;
constexpr double pinkDelayedWeight = 0.115926;
constexpr float pinkOutputGain = 0.12348f;
constexpr size_t pinkDelayed = 6;
} // namespace

NoiseGenerator::NoiseGenerator()
    : NoiseGenerator (juce::Random().nextInt64())
{
}

NoiseGenerator::NoiseGenerator (juce::int64 seed) noexcept
{
    setSeed (seed);
}

void NoiseGenerator::setSeed (juce::int64 seed) noexcept
{
    // Only the low 48 bits of a seed reach any draw.
    state = static_cast<std::uint64_t> (seed) & stateMask;
}

float NoiseGenerator::white() noexcept
{
    state = (state * multiplier + increment) & stateMask;
    return whiteFromBits (drawnBits (state));
}

void NoiseGenerator::white (float* destination, int count) noexcept
{
    for (; count >= runLength; count -= runLength, destination += runLength)
    {
        for (size_t k = 0; k < (size_t) runLength; k += wordsPerVector)
            whiteFromRun4 (state, k, destination + k);
        state =
            (jumpAhead.multipliers[runLength - 1] * state + jumpAhead.increments[runLength - 1]) & stateMask;
    }

    for (int i = 0; i < count; ++i)
        destination[i] = white();
}

float NoiseGenerator::pinkStep (float whiteValue) noexcept
{
    const double w = whiteValue;
    auto& b = pinkState;

    for (size_t i = 0; i < pinkPoles.size(); ++i)
        b[i] = pinkPoles[i] * b[i] + pinkWeights[i] * w;

    const double out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[pinkDelayed] + pinkDirectWeight * w;
    b[pinkDelayed] = pinkDelayedWeight * w;
    return static_cast<float> (out) * pinkOutputGain;
}

float NoiseGenerator::pink() noexcept
{
    return pinkStep (white());
}

void NoiseGenerator::pink (float* destination, int count) noexcept
{
    white (destination, count);
    for (int i = 0; i < count; ++i)
        destination[i] = pinkStep (destination[i]);
}

} // namespace ostrel
