/*
 * Scans a run of per-sample controls for which fields move, then fills a VoiceFilterPassRun's
 * per-sample arrays (drive gain, mix, the section coefficients and band weight) from a
 * VoiceFilterPassJob. findControlMotion compares raw float bits against the controls before the
 * run and reports each moving field and any sign flip between zeros. derivePassRun recomputes only
 * the controls whose job flag says they move and broadcasts the job's held value for the rest. One
 * inlined lane routine is compiled twice, for the baseline and for AVX2, and a flag from the
 * caller picks which one runs.
 */
#include "engine/voice/VoiceFilterPassRun.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/VectorFastExp2.h"
#include "engine/voice/CutoffNote.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

// The lane helpers are always inlined, so no four-double vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace ostrel
{

namespace
{
using voicefilter::maxDriveGain;
using voicefilter::maxQ;
using voicefilter::minQ;
using voicefilter::passChunkLength;
// Samples handled per vector step. A chunk whose count is not a multiple of four fills its last
// step by repeating its final sample.
constexpr int coefficientLanes = 4;

// Gives the float's raw bits, so that a bit pattern comparison can tell +0 from -0, which ==
// treats as equal.
std::uint32_t bitsOf (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}
} // namespace

// The controls are read as one row of floats, five per sample, four floats at a time.
VoiceFilterControlMotion findControlMotion (const VoiceFilter::Controls* controls, int count,
                                            const VoiceFilter::Controls& before) noexcept
{
    constexpr int fields = 5;
    constexpr int floatsPerBlock = 4 * fields; // four samples fill five registers
    // Lets a flat float index stand for a field: the float at index i of the row is field i % 5 of
    // sample i / 5, with mix as field 4.
    static_assert (sizeof (VoiceFilter::Controls) == fields * sizeof (float)
                   && offsetof (VoiceFilter::Controls, mix) == (fields - 1) * sizeof (float));
    const auto* row = reinterpret_cast<const unsigned char*> (controls);
    // An unaligned load of four floats, starting at the given float index in the row.
    const auto loadAt = [row] (int index)
    { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (row + index * (int) sizeof (float))); };
    const int total = count * fields;

    // The controls from before the run, repeated four times, so each float of a 20-float block
    // lines up with the same field of the reference.
    alignas (16) std::uint32_t pattern[floatsPerBlock];
    for (int i = 0; i < 4; ++i)
        std::memcpy (pattern + i * fields, &before, sizeof (before));
    // Per float of a block: whether its bits ever differ from those before, and whether it is ever
    // a zero (a flip needs one; the exact test below runs only where a moving field has one).
    __m128i moved[fields];
    __m128i zeros[fields];
    for (int j = 0; j < fields; ++j)
        moved[j] = zeros[j] = _mm_setzero_si128();

    int index = 0;
    // Whole blocks of four samples only. The rest, fewer than 20 floats, is handled one float at a
    // time below.
    for (; index + floatsPerBlock <= total; index += floatsPerBlock)
        for (int j = 0; j < fields; ++j)
        {
            const __m128i now = loadAt (index + 4 * j);
            const __m128i reference = _mm_load_si128 (reinterpret_cast<const __m128i*> (pattern + 4 * j));
            moved[j] = _mm_or_si128 (moved[j], _mm_xor_si128 (now, reference));
            // Adding a lane to itself shifts out the sign bit, so the sum is zero only for +0
            // (0x00000000) or -0 (0x80000000, which doubles and wraps to 0).
            zeros[j] =
                _mm_or_si128 (zeros[j], _mm_cmpeq_epi32 (_mm_add_epi32 (now, now), _mm_setzero_si128()));
        }

    // Spills the lane accumulators into arrays so that the tail and the per-field fold can index
    // them.
    alignas (16) std::uint32_t movedBits[floatsPerBlock];
    alignas (16) std::uint32_t zeroBits[floatsPerBlock];
    for (int j = 0; j < fields; ++j)
    {
        _mm_store_si128 (reinterpret_cast<__m128i*> (movedBits + 4 * j), moved[j]);
        _mm_store_si128 (reinterpret_cast<__m128i*> (zeroBits + 4 * j), zeros[j]);
    }
    const auto* values = reinterpret_cast<const float*> (row);
    // The tail starts at a multiple of 20, so i - index lands on the same field position that the
    // full blocks used.
    for (int i = index; i < total; ++i)
    {
        movedBits[i - index] |= bitsOf (values[i]) ^ pattern[i - index];
        zeroBits[i - index] |= values[i] == 0.0f ? 1u : 0u;
    }
    // Field f occupies positions f, f+5, f+10 and f+15 of a block. A field counts as moved if any
    // of its floats ever differed from the reference.
    std::uint32_t byField[fields] = {};
    bool zeroInMovingField = false;
    for (int f = 0; f < fields; ++f)
    {
        std::uint32_t zero = 0;
        for (int i = f; i < floatsPerBlock; i += fields)
        {
            byField[f] |= movedBits[i];
            zero |= zeroBits[i];
        }
        zeroInMovingField = zeroInMovingField || (byField[f] != 0 && zero != 0);
    }

    // A flip: the bits differ by the sign alone and the value is a zero.
    bool flip = false;
    // Runs only when a moving field held a zero. It compares each float with the same field of the
    // sample before it in the run, and a flip is a zero whose bits differ there by the sign alone.
    for (int from = fields; zeroInMovingField && from < total; ++from)
        flip = flip
               || (values[from] == 0.0f
                   && (bitsOf (values[from]) ^ bitsOf (values[from - fields])) == 0x80000000u);

    VoiceFilterControlMotion motion;
    motion.drive = byField[0] != 0;
    motion.cutoffNote = byField[1] != 0;
    motion.resonance = byField[2] != 0;
    motion.mix = byField[4] != 0;
    motion.signedZeroFlip = flip;
    return motion;
}

using simd::double4;
using simd::float4;

namespace
{

OSTREL_LANES_INLINE float4 clampWidenedLanes (float4 value, double lower, double upper) noexcept
{
    // Widens to double before clamping, so the bounds are compared in double precision.
    // Subtracting from a zero vector broadcasts each scalar bound to all four lanes.
    const double4 v = __builtin_convertvector(value, double4);
    const double4 zero{};
    const double4 lo = lower - zero;
    const double4 hi = upper - zero;
    // As clampWidened: a NaN lane goes to the lower bound.
    return __builtin_convertvector(!(v >= lo) ? lo : (hi < v ? hi : v), float4);
}

OSTREL_LANES_INLINE double4 widen (float4 v) noexcept
{
    return __builtin_convertvector(v, double4);
}

OSTREL_LANES_INLINE float4 narrow (double4 v) noexcept
{
    return __builtin_convertvector(v, float4);
}

OSTREL_LANES_INLINE void store (double* destination, double4 v) noexcept
{
    // Four lanes written to a destination that need not be aligned.
    std::memcpy (destination, &v, sizeof (v));
}

OSTREL_LANES_INLINE void store (float* destination, float4 v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

// The chunk's coefficients four samples at a time, each lane doing what derive, makeFilterWarp and
// makePassSection do for one sample, in their order and precision. Lanes past the end repeat the
// last sample.
OSTREL_LANES_INLINE void derivePassLanes (const VoiceFilterPassJob& job, VoiceFilterPassRun& run) noexcept
{
    using namespace fastmath;
    const double4 zero{};
    float lastCutoff = job.cutoff;
    double lastG = job.g;
    for (int i = 0; i < job.count; i += coefficientLanes)
    {
        float4 drive, note, resonance, mix;
        for (int lane = 0; lane < coefficientLanes; ++lane)
        {
            // With count 6, the second step reads samples 4, 5, 5 and 5.
            const auto& c = job.controls[std::min (i + lane, job.count - 1)];
            drive[lane] = c.drive;
            note[lane] = c.cutoffNote;
            resonance[lane] = c.resonance;
            mix[lane] = c.mix;
        }

        if (job.driveMoves)
        {
            const double4 gain = simd::fastExp2ScaledLanes (widen (drive) * exp2ScalePerDecibelOfDrive);
            store (run.driveGain + i, clampWidenedLanes (narrow (gain), 1.0, maxDriveGain));
        }
        else
        {
            // The held value is broadcast to every lane, the same way as the zero-vector
            // subtraction above.
            store (run.driveGain + i, job.driveGain - float4{});
        }
        store (run.mix + i, job.mixMoves ? clampWidenedLanes (mix, 0.0, 1.0) : job.mix - float4{});

        double4 k = job.k - zero;
        if (job.resonanceMoves)
        {
            // Q comes from an exponential of the resonance, is clamped to minQ..maxQ, and is then
            // scaled by the filter type's qPerQ; the damping is its reciprocal.
            const double4 q = simd::fastExp2ScaledLanes (widen (resonance) * exp2ScalePerResonance);
            const float4 sectionQ = clampWidenedLanes (narrow (q), minQ, maxQ) * job.qPerQ;
            k = 1.0 / widen (sectionQ);
        }

        double4 g = job.g - zero;
        if (job.cutoffMoves)
        {
            const double4 ratio =
                simd::fastExp2ScaledLanes (widen (note - cutoffnote::referenceNote) * exp2ScalePerSemitone);
            // Narrowed to float before key follow and clamping, which keeps to the scalar path's
            // precision.
            float4 cutoff = narrow (cutoffnote::referenceFrequency * ratio);
            if (job.keyFollow)
                cutoff = cutoff * job.keyFollowRatio;
            cutoff = clampWidenedLanes (cutoff, cutoffnote::minCutoff, cutoffnote::maxCutoff);
            const float4 limit = job.cutoffLimit - float4{};
            // A lane with a NaN cut-off fails the < test and takes the limit here.
            cutoff = cutoff < limit ? cutoff : limit;
            // The tangent only where the cut-off moved, as a sample by sample render takes it.
            const double4 warped = filterwarp::piAsFloat * widen (cutoff) / job.sampleRate;
            for (int lane = 0; lane < coefficientLanes; ++lane)
            {
                // The last cut-off carries across lanes and steps, starting from the job's. With
                // cut-offs 1000, 1000, 1200, 1200 after 1000, only the third lane calls the
                // tangent.
                if (cutoff[lane] != lastCutoff)
                {
                    lastCutoff = cutoff[lane];
                    lastG = std::tan (warped[lane]);
                }
                g[lane] = lastG;
            }
        }

        // With g = 1 and k = 2, the shared denominator is 1 + 1 x 3 = 4, so a1, a2 and a3 are all
        // 0.25.
        const double4 a1 = 1.0 / (1.0 + g * (g + k));
        const double4 a2 = g * a1;
        store (run.a1[0] + i, a1);
        store (run.a2[0] + i, a2);
        store (run.a3[0] + i, g * a2);
        // Types that weight the band output by the damping take -k per sample; the others keep the
        // first section's fixed m1.
        store (run.bandWeight + i, job.bandWeightFollowsDamping ? -k : run.first.m1 - zero);

        if (job.twoSections)
        {
            // The second section shares the cut-off's g but uses a fixed damping in place of k.
            const double4 b1 = 1.0 / (1.0 + g * (g + filterwarp::secondStageDamping));
            const double4 b2 = g * b1;
            store (run.a1[1] + i, b1);
            store (run.a2[1] + i, b2);
            store (run.a3[1] + i, g * b2);
        }
    }
}

void derivePassRunBaseline (const VoiceFilterPassJob& job, VoiceFilterPassRun& run) noexcept
{
    derivePassLanes (job, run);
}

// The same inlined body as the baseline, built so that the compiler may use AVX2 for the
// four-double lanes.
[[gnu::target ("avx2")]] void derivePassRunAvx2 (const VoiceFilterPassJob& job,
                                                 VoiceFilterPassRun& run) noexcept
{
    derivePassLanes (job, run);
}

bool processorHasAvx2() noexcept
{
    // The processor features are initialised before they are queried, as the builtin requires.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}

} // namespace

void derivePassRun (const VoiceFilterPassJob& job, VoiceFilterPassRun& run, bool avx2) noexcept
{
    if (avx2)
        derivePassRunAvx2 (job, run);
    else
        derivePassRunBaseline (job, run);
}

bool voiceFilterRunsCanUseAvx2() noexcept
{
    // Checked once, on the first call; every later call returns the cached answer.
    static const bool available = processorHasAvx2();
    return available;
}

} // namespace ostrel
