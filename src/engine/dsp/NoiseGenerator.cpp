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

#if defined(__SSE2__)
// The 32 drawn bits of four steps of a run, from their start state, made in 32-bit pieces. With
// s = sh 2^32 + sl and A = ah 2^32 + al, the bits 16 to 47 of A s + C are
//   ((al sl + C) >> 16) + (al sh + ah sl) 2^16   (mod 2^32),
// and the second term needs its products only modulo 2^16, which one pmaddwd gives for four
// steps: its signed 16-bit products agree with the unsigned ones in their low 16 bits. The first
// term is a full 32 x 32-bit product, two steps per pmuludq.
struct RunWords
{
    __m128i lowMultipliers[2]; // al of steps (0, 1) and (2, 3), as 64-bit lanes
    __m128i increments[2];     // C of the same steps
    __m128i crossMultipliers;  // per step: al mod 2^16 in the low half word, ah in the high one
};

inline RunWords makeRunWords (size_t first) noexcept
{
    const auto low = [first] (size_t j) noexcept
    { return static_cast<long long> (jumpAhead.multipliers[first + j] & 0xffffffffu); };
    const auto added = [first] (size_t j) noexcept
    { return static_cast<long long> (jumpAhead.increments[first + j]); };
    const auto cross = [first] (size_t j) noexcept
    {
        const std::uint64_t a = jumpAhead.multipliers[first + j];
        return static_cast<int> ((a & halfWordMask) | ((a >> 32) << outputShift));
    };
    return {{_mm_set_epi64x (low (1), low (0)), _mm_set_epi64x (low (3), low (2))},
            {_mm_set_epi64x (added (1), added (0)), _mm_set_epi64x (added (3), added (2))},
            _mm_set_epi32 (cross (3), cross (2), cross (1), cross (0))};
}

// lowState: sl in every 32-bit lane; crossState: sh in the low half word of every lane, sl mod 2^16
// in the high one.
inline __m128i drawnWords4 (const RunWords& run, __m128i lowState, __m128i crossState) noexcept
{
    const auto lowTerm = [&] (int half) noexcept
    {
        const __m128i product =
            _mm_add_epi64 (_mm_mul_epu32 (lowState, run.lowMultipliers[half]), run.increments[half]);
        return _mm_castsi128_ps (_mm_srli_epi64 (product, outputShift));
    };
    // The low 32 bits of each 64-bit lane, steps 0 to 3 in order.
    const __m128i lowWords =
        _mm_castps_si128 (_mm_shuffle_ps (lowTerm (0), lowTerm (1), _MM_SHUFFLE (2, 0, 2, 0)));
    const __m128i crossTerm = _mm_madd_epi16 (crossState, run.crossMultipliers);
    return _mm_add_epi32 (lowWords, _mm_slli_epi32 (crossTerm, outputShift));
}
#endif

#if defined(__SSE2__)
// Words as white noise, with the operations of whiteFromBits lane for lane.
inline void whiteFromWords4 (__m128i words, float* destination) noexcept
{
    const __m128 high = _mm_cvtepi32_ps (_mm_srli_epi32 (words, outputShift));
    const __m128 low = _mm_cvtepi32_ps (_mm_and_si128 (words, _mm_set1_epi32 ((int) halfWordMask)));
    const __m128 unit = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (high, _mm_set1_ps (halfWordScale)), low),
                                    _mm_set1_ps (unitScale));
    const __m128 isOne = _mm_cmpeq_ps (unit, _mm_set1_ps (1.0f));
    const __m128 inRange =
        _mm_or_ps (_mm_and_ps (isOne, _mm_set1_ps (belowOne)), _mm_andnot_ps (isOne, unit));
    _mm_storeu_ps (destination, _mm_sub_ps (_mm_mul_ps (inRange, _mm_set1_ps (2.0f)), _mm_set1_ps (1.0f)));
}
#endif

// The draws of a run from its start state as white noise.
inline void whiteFromRun (std::uint64_t start, float* destination) noexcept
{
#if defined(__SSE2__)
    const auto lowState = _mm_set1_epi32 (static_cast<int> (start & 0xffffffffu));
    const auto crossState =
        _mm_set1_epi32 (static_cast<int> ((start >> 32) | ((start & halfWordMask) << outputShift)));
    for (size_t k = 0; k < (size_t) NoiseGenerator::runLength; k += wordsPerVector)
        whiteFromWords4 (drawnWords4 (makeRunWords (k), lowState, crossState), destination + k);
#else
    for (size_t k = 0; k < (size_t) NoiseGenerator::runLength; ++k)
        destination[k] =
            whiteFromBits (drawnBits (jumpAhead.multipliers[k] * start + jumpAhead.increments[k]));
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
    // The state stays in a register: the stores of the values may alias it.
    auto s = state;
    for (; count >= runLength; count -= runLength, destination += runLength)
    {
        whiteFromRun (s, destination);
        s = (jumpAhead.multipliers[runLength - 1] * s + jumpAhead.increments[runLength - 1]) & stateMask;
    }
    state = s;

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
