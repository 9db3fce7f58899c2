// The eight-lane helpers are always inlined, so no eight-lane vector is passed or returned across
// a call: the warning about its calling convention without AVX does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/voice/UnisonLanes.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/VectorFastExp2.h"
#include "engine/dsp/VectorWaveforms.h"

#include <array>
#include <cmath>

namespace ostrel
{

namespace
{
using namespace simd;

constexpr int numWaves = 4;

// Loads the targets as the tone oscillator stores them, four at a time, so that a read right after
// the write is forwarded from the store buffer instead of waiting for it.
template <typename V>
OSTREL_LANES_INLINE V loadTargets (const float* targets) noexcept;

template <>
OSTREL_LANES_INLINE float4 loadTargets<float4> (const float* targets) noexcept
{
    return load<float4> (targets);
}

template <>
OSTREL_LANES_INLINE float8 loadTargets<float8> (const float* targets) noexcept
{
    const auto low = load<float4> (targets);
    const auto high = load<float4> (targets + lanesOf<float4>);
    return __builtin_shufflevector (low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

/** carry, v[0], v[1] ... v[n - 2]. */
OSTREL_LANES_INLINE float4 shiftIn (float carry, float4 v) noexcept
{
    return __builtin_shufflevector (splat<float4> (carry), v, 0, 4, 5, 6);
}

OSTREL_LANES_INLINE float8 shiftIn (float carry, float8 v) noexcept
{
    return __builtin_shufflevector (splat<float8> (carry), v, 0, 8, 9, 10, 11, 12, 13, 14);
}

// What every lane of one sample shares.
template <typename V>
struct SampleShared
{
    V startPhase, width;
    float leftLevel, rightLevel;
};

// The sums of one sample's lanes, and the latest block's waveform values.
template <typename V>
struct LaneSums
{
    V left{}, right{}, values{};
};

// One block of lanes of one sample: the phases advance by the steps of the lanes in use, the waveform
// is read there and added into the sums. Returns the phases as they are stored, wrapped already as the
// end of the sample would wrap them, so that the next sample reads them back as they were written.
template <typename V, typename WaveLanes>
OSTREL_LANES_INLINE V runBlock (V storedPhases, V steps, MaskOf<V> inUse, V phaseOffsets, V leftWeights,
                                V rightWeights, const SampleShared<V>& shared, LaneSums<V>& sums,
                                WaveLanes waveLanes) noexcept
{
    using Mask = MaskOf<V>;
    constexpr int lanes = lanesOf<V>;
    const V one = splat<V> (1.0f);
    const V wrapLimit = splat<V> (waveform::twoPi);
    // Lanes past the count step by 0 and add nothing; their phases stay as they are.
    const V phases = storedPhases + select<V> (inUse, steps, splat<V> (0.0f));
    const V wrapped = select<V> (inUse & (phases > wrapLimit), phases - wrapLimit, phases);

    V q = (shared.startPhase + phases * splat<V> (waveform::inverseTwoPi)) + phaseOffsets;
    // Exactly fmod (q, 1) above 1, as in the scalar loop; q at or above 2 (a high start phase
    // plus an offset) takes the library floor lane by lane.
    const Mask aboveOne = q > one;
    if (anyLane (inUse & aboveOne & (q >= splat<V> (2.0f))))
    {
        for (int k = 0; k < lanes; ++k)
            if (q[k] > 1.0f)
                q[k] -= q[k] < 2.0f ? 1.0f : std::floor (q[k]);
    }
    else
    {
        q = select<V> (aboveOne, q - one, q);
    }

    V radians = q * wrapLimit;
    if (anyLane (radians > wrapLimit))
        for (int k = 0; k < lanes; ++k)
            if (radians[k] > waveform::twoPi)
                radians[k] = std::fmod (radians[k], waveform::twoPi);

    sums.values = select<V> (inUse, waveLanes (radians), splat<V> (0.0f));
    const V leftGains = one - shared.width * leftWeights;
    const V rightGains = one - shared.width * rightWeights;
    sums.left += sums.values * splat<V> (shared.leftLevel) * leftGains;
    sums.right += sums.values * splat<V> (shared.rightLevel) * rightGains;
    return wrapped;
}

template <typename V>
OSTREL_LANES_INLINE MaskOf<V> lanesInUse (int first, int count) noexcept
{
    return (laneIndices<V>() + splat<V> ((float) first)) < splat<V> ((float) count);
}

template <typename V, typename WaveLanes>
OSTREL_LANES_INLINE UnisonLanes::Result runLanes (const UnisonLanes::Job& job, WaveLanes waveLanes) noexcept
{
    constexpr int lanes = lanesOf<V>;
    const SampleShared<V> shared{splat<V> (job.startPhase), splat<V> (job.width), job.leftLevel,
                                 job.rightLevel};
    LaneSums<V> sums;
    float carry = job.carriedTarget;

    for (int first = 0; first < job.count; first += lanes)
    {
        const V targets = loadTargets<V> (job.targets + first);
        const V steps = job.glidedIncrements != nullptr ? load<V> (job.glidedIncrements + first)
                                                        : shiftIn (carry, targets);
        carry = targets[lanes - 1];
        store (job.phases + first,
               runBlock (load<V> (job.phases + first), steps, lanesInUse<V> (first, job.count),
                         load<V> (job.phaseOffsets + first), load<V> (job.leftWeights + first),
                         load<V> (job.rightWeights + first), shared, sums, waveLanes));
    }

    return {{sumLanes (sums.left), sumLanes (sums.right)}, sums.values[(job.count - 1) & (lanes - 1)]};
}

template <typename V>
OSTREL_LANES_INLINE SampleShared<V> sampleShared (const UnisonLanes::RunJob& job, int s) noexcept
{
    return {splat<V> (job.startPhases[s]), splat<V> (job.widths[s]), job.leftLevels[s], job.rightLevels[s]};
}

OSTREL_LANES_INLINE void addPair (const UnisonLanes::RunJob& job, int s,
                                  std::pair<float, float> pair) noexcept
{
    const auto [left, right] = pair;
    // Into a 0 of its own where nothing was added yet, as the per-sample render's sum starts.
    const StereoSample start = job.addToSums ? job.sums[s] : StereoSample{};
    job.sums[s] = start + StereoSample{left, right};
}

// A run whose unison voices fit one block of lanes: the phases and everything per unison voice stay
// in registers from sample to sample, and so does what the samples share while it holds.
template <typename V, bool sharedSteady, typename WaveLanes>
OSTREL_LANES_INLINE UnisonLanes::RunResult runOneBlock (const UnisonLanes::RunJob& job,
                                                        WaveLanes waveLanes) noexcept
{
    const auto firstShared = sampleShared<V> (job, 0);
    const auto inUse = lanesInUse<V> (0, job.count);
    const V phaseOffsets = load<V> (job.phaseOffsets);
    const V leftWeights = load<V> (job.leftWeights);
    const V rightWeights = load<V> (job.rightWeights);
    V phases = load<V> (job.phases);
    V values{};
    float carry = job.carriedTarget;

    for (int s = 0; s < job.samples; ++s)
    {
        const float* targets = job.targets + s * job.targetStride;
        const V steps = shiftIn (carry, loadTargets<V> (targets));
        carry = targets[job.count - 1];
        LaneSums<V> sums;
        phases = runBlock (phases, steps, inUse, phaseOffsets, leftWeights, rightWeights,
                           sharedSteady ? firstShared : sampleShared<V> (job, s), sums, waveLanes);
        addPair (job, s, sumLanePair (sums.left, sums.right));
        values = sums.values;
    }

    store (job.phases, phases);
    return {values[job.count - 1]};
}

template <typename V, typename WaveLanes>
OSTREL_LANES_INLINE UnisonLanes::RunResult runBlocks (const UnisonLanes::RunJob& job,
                                                      WaveLanes waveLanes) noexcept
{
    constexpr int lanes = lanesOf<V>;
    float carry = job.carriedTarget;
    float lastValue = 0.0f;

    for (int s = 0; s < job.samples; ++s)
    {
        const float* targets = job.targets + s * job.targetStride;
        const auto shared = sampleShared<V> (job, s);
        LaneSums<V> sums;
        for (int first = 0; first < job.count; first += lanes)
        {
            const V blockTargets = loadTargets<V> (targets + first);
            const V steps = shiftIn (carry, blockTargets);
            carry = blockTargets[lanes - 1];
            store (job.phases + first,
                   runBlock (load<V> (job.phases + first), steps, lanesInUse<V> (first, job.count),
                             load<V> (job.phaseOffsets + first), load<V> (job.leftWeights + first),
                             load<V> (job.rightWeights + first), shared, sums, waveLanes));
        }
        addPair (job, s, sumLanePair (sums.left, sums.right));
        lastValue = sums.values[(job.count - 1) & (lanes - 1)];
        // The next sample's first unison voice steps by this sample's last target.
        carry = targets[job.count - 1];
    }

    return {lastValue};
}

template <typename WaveLanes>
OSTREL_LANES_INLINE UnisonLanes::RunResult runSamplesForCount (const UnisonLanes::RunJob& job,
                                                               WaveLanes wave) noexcept
{
    if (job.count <= lanesOf<float4>)
        return job.sharedSteady ? runOneBlock<float4, true> (job, wave)
                                : runOneBlock<float4, false> (job, wave);
    if (job.count <= lanesOf<float8>)
        return job.sharedSteady ? runOneBlock<float8, true> (job, wave)
                                : runOneBlock<float8, false> (job, wave);
    return runBlocks<float8> (job, wave);
}

template <typename WaveLanes>
UnisonLanes::RunResult runSamplesBaseline (const UnisonLanes::RunJob& job) noexcept
{
    return runSamplesForCount (job, WaveLanes{});
}

template <typename WaveLanes>
[[gnu::target ("avx2")]] UnisonLanes::RunResult runSamplesAvx2 (const UnisonLanes::RunJob& job) noexcept
{
    return runSamplesForCount (job, WaveLanes{});
}

// Up to four unison voices take one pass of four lanes, more take passes of eight.
template <typename WaveLanes>
OSTREL_LANES_INLINE UnisonLanes::Result runForCount (const UnisonLanes::Job& job, WaveLanes wave) noexcept
{
    return job.count <= lanesOf<float4> ? runLanes<float4> (job, wave) : runLanes<float8> (job, wave);
}

template <typename WaveLanes>
UnisonLanes::Result runBaseline (const UnisonLanes::Job& job) noexcept
{
    return runForCount (job, WaveLanes{});
}

template <typename WaveLanes>
[[gnu::target ("avx2")]] UnisonLanes::Result runAvx2 (const UnisonLanes::Job& job) noexcept
{
    return runForCount (job, WaveLanes{});
}

OSTREL_LANES_INLINE float semitonesOf (const UnisonLanes::Pitch& pitch, int i) noexcept
{
    const float offset = static_cast<float> (i) * pitch.detuneStep - pitch.lowestOffset;
    return offset + pitch.transpose + pitch.pitchBend + pitch.voicingTranspose;
}

OSTREL_LANES_INLINE float targetOf (const UnisonLanes::Pitch& pitch, float semitones) noexcept
{
    return static_cast<float> (pitch.angularIncrement * fastExp2Semitones (semitones));
}

// On the baseline one lane at a time: SSE2 has two double lanes and no packed 64-bit compare,
// and its vector form measured slower than the scalar one.
void computeTargetsBaseline (const UnisonLanes::Pitch& pitch, float* targets) noexcept
{
    for (int first = 0; first < pitch.count; first += lanesOf<float4>)
    {
        const auto target = [&] (int i) noexcept { return targetOf (pitch, semitonesOf (pitch, i)); };
        store (targets + first,
               float4{target (first), target (first + 1), target (first + 2), target (first + 3)});
    }
}

// Four lanes of targets in the general form: the scalar one where a lane leaves the vector form's span.
[[gnu::target ("avx2")]] OSTREL_LANES_INLINE void
computeFourTargets (const UnisonLanes::Pitch& pitch, float4 semitones, float* targets) noexcept
{
    double4 ratios;
    if (fastExp2Semitones (__builtin_convertvector(semitones, double4), ratios))
    {
        store (targets,
               __builtin_convertvector(static_cast<double> (pitch.angularIncrement) * ratios, float4));
        return;
    }

    for (int k = 0; k < lanesOf<float4>; ++k)
        targets[k] = targetOf (pitch, semitones[k]);
}

[[gnu::target ("avx2")]] OSTREL_LANES_INLINE void targetsAvx2 (const UnisonLanes::Pitch& pitch,
                                                               float* targets) noexcept
{
    constexpr int half = lanesOf<float4>;
    const float8 indices = laneIndices<float8>();
    const double4 increment = static_cast<double> (pitch.angularIncrement) - double4{};
    const float8 narrow = splat<float8> (narrowExp2Semitones);
    for (int first = 0; first < pitch.count; first += lanesOf<float8>)
    {
        // The same float operations, in the same order, as semitonesOf.
        const float8 offsets = (indices + splat<float8> ((float) first)) * splat<float8> (pitch.detuneStep)
                               - splat<float8> (pitch.lowestOffset);
        const float8 semitones = offsets + splat<float8> (pitch.transpose) + splat<float8> (pitch.pitchBend)
                                 + splat<float8> (pitch.voicingTranspose);
        const float4 low = __builtin_shufflevector (semitones, semitones, 0, 1, 2, 3);
        const float4 high = __builtin_shufflevector (semitones, semitones, 4, 5, 6, 7);
        // Only the first four are written where the count ends within them.
        const bool both = first + half < pitch.count;

        // The usual case, every lane near the note, settles the span once for all eight.
        const float8 magnitudes = select<float8> (semitones < splat<float8> (0.0f), -semitones, semitones);
        if (!anyLane (!(magnitudes < narrow)))
        {
            const auto target = [&] (float4 s) noexcept
            {
                return __builtin_convertvector(
                    increment * fastExp2SemitonesNarrow (__builtin_convertvector(s, double4)), float4);
            };
            store (targets + first, target (low));
            if (both)
                store (targets + first + half, target (high));
            continue;
        }

        computeFourTargets (pitch, low, targets + first);
        if (both)
            computeFourTargets (pitch, high, targets + first + half);
    }
}

[[gnu::target ("avx2")]] void computeTargetsAvx2 (const UnisonLanes::Pitch& pitch, float* targets) noexcept
{
    targetsAvx2 (pitch, targets);
}

// Sample s's pitch of a run, made as the tone oscillator makes it from the detune span.
OSTREL_LANES_INLINE UnisonLanes::Pitch pitchOfSample (const UnisonLanes::PitchRun& run, int s) noexcept
{
    auto pitch = run.pitch;
    pitch.spreadOver (run.detuneSpans[s]);
    pitch.transpose = run.transposes[s];
    return pitch;
}

void computeTargetRunBaseline (const UnisonLanes::PitchRun& run, float* targets) noexcept
{
    for (int s = 0; s < run.samples; ++s)
        computeTargetsBaseline (pitchOfSample (run, s), targets + s * run.stride);
}

// Up to eight unison voices, one sample after the other in one loop: what holds for the run is made
// once, and the divisions of consecutive samples overlap. Each lane does the operations of targetsAvx2
// in the same order.
[[gnu::target ("avx2")]] OSTREL_LANES_INLINE void targetRunOfOneBlock (const UnisonLanes::PitchRun& run,
                                                                       float* targets) noexcept
{
    constexpr int half = lanesOf<float4>;
    const auto& pitch = run.pitch;
    const float8 indices = laneIndices<float8>();
    const float8 pitchBend = splat<float8> (pitch.pitchBend);
    const float8 voicingTranspose = splat<float8> (pitch.voicingTranspose);
    const double4 increment = static_cast<double> (pitch.angularIncrement) - double4{};
    const float8 narrow = splat<float8> (narrowExp2Semitones);
    const auto steps = static_cast<float> (pitch.count - 1);
    using int32x8 = std::int32_t __attribute__ ((vector_size (32)));
    const int32x8 signCleared = int32x8{} + 0x7fffffff;
    for (int s = 0; s < run.samples; ++s)
    {
        float* sampleTargets = targets + s * run.stride;
        const float detuneSpan = run.detuneSpans[s];
        const float8 offsets =
            indices * splat<float8> (detuneSpan / steps) - splat<float8> (detuneSpan * 0.5f);
        const float8 semitones = offsets + splat<float8> (run.transposes[s]) + pitchBend + voicingTranspose;
        // The sign bit cleared: the same comparison as with the negated lanes, a NaN staying one.
        const auto magnitudes = (float8) ((int32x8) semitones & signCleared);
        if (anyLane (!(magnitudes < narrow)))
        {
            targetsAvx2 (pitchOfSample (run, s), sampleTargets);
            continue;
        }

        const auto target = [&] (float4 lanes) noexcept
        {
            return __builtin_convertvector(
                increment * fastExp2SemitonesNarrow (__builtin_convertvector(lanes, double4)), float4);
        };
        store (sampleTargets, target (__builtin_shufflevector (semitones, semitones, 0, 1, 2, 3)));
        store (sampleTargets + half, target (__builtin_shufflevector (semitones, semitones, 4, 5, 6, 7)));
    }
}

[[gnu::target ("avx2")]] void computeTargetRunAvx2 (const UnisonLanes::PitchRun& run, float* targets) noexcept
{
    if (run.pitch.count > 1 && run.pitch.count <= lanesOf<float8>)
    {
        targetRunOfOneBlock (run, targets);
        return;
    }

    for (int s = 0; s < run.samples; ++s)
        targetsAvx2 (pitchOfSample (run, s), targets + s * run.stride);
}

using Pass = UnisonLanes::Pass;
using TargetPass = UnisonLanes::TargetPass;

struct Passes
{
    std::array<Pass, numWaves> byWave{};
    TargetPass targets = nullptr;
    std::array<UnisonLanes::RunPass, numWaves> runsByWave{};
    UnisonLanes::TargetRunPass targetRuns = nullptr;
};

constexpr Passes baselinePasses{{&runBaseline<SineWave>, &runBaseline<TriangleWave>,
                                 &runBaseline<SawtoothWave>, &runBaseline<SquareWave>},
                                &computeTargetsBaseline,
                                {&runSamplesBaseline<SineWave>, &runSamplesBaseline<TriangleWave>,
                                 &runSamplesBaseline<SawtoothWave>, &runSamplesBaseline<SquareWave>},
                                &computeTargetRunBaseline};
constexpr Passes avx2Passes{
    {&runAvx2<SineWave>, &runAvx2<TriangleWave>, &runAvx2<SawtoothWave>, &runAvx2<SquareWave>},
    &computeTargetsAvx2,
    {&runSamplesAvx2<SineWave>, &runSamplesAvx2<TriangleWave>, &runSamplesAvx2<SawtoothWave>,
     &runSamplesAvx2<SquareWave>},
    &computeTargetRunAvx2};

bool processorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}

// Asked once, on first use: an oscillator built while the library is still being initialised
// (before this file's own initialisers have run) gets the right passes too.
bool avx2Available() noexcept
{
    static const bool available = processorHasAvx2();
    return available;
}

const Passes& activePasses() noexcept
{
    return avx2Available() ? avx2Passes : baselinePasses;
}

const Passes& passesFor (UnisonLanes::InstructionSet set) noexcept
{
    return set == UnisonLanes::InstructionSet::avx2 && avx2Available() ? avx2Passes : baselinePasses;
}
} // namespace

UnisonLanes::Result UnisonLanes::run (Wave wave, const Job& job) noexcept
{
    return activePasses().byWave[(std::size_t) wave](job);
}

UnisonLanes::Pass UnisonLanes::passFor (Wave wave) noexcept
{
    return activePasses().byWave[(std::size_t) wave];
}

void UnisonLanes::computeTargets (const Pitch& pitch, float* targets) noexcept
{
    activePasses().targets (pitch, targets);
}

UnisonLanes::TargetPass UnisonLanes::targetPass() noexcept
{
    return activePasses().targets;
}

UnisonLanes::RunPass UnisonLanes::runPassFor (Wave wave) noexcept
{
    return activePasses().runsByWave[(std::size_t) wave];
}

UnisonLanes::TargetRunPass UnisonLanes::targetRunPass() noexcept
{
    return activePasses().targetRuns;
}

bool UnisonLanes::hasAvx2() noexcept
{
    return avx2Available();
}

UnisonLanes::Result UnisonLanes::run (InstructionSet set, Wave wave, const Job& job) noexcept
{
    return passesFor (set).byWave[(std::size_t) wave](job);
}

void UnisonLanes::computeTargets (InstructionSet set, const Pitch& pitch, float* targets) noexcept
{
    passesFor (set).targets (pitch, targets);
}

UnisonLanes::RunResult UnisonLanes::runSamples (InstructionSet set, Wave wave, const RunJob& job) noexcept
{
    return passesFor (set).runsByWave[(std::size_t) wave](job);
}

void UnisonLanes::computeTargetRun (InstructionSet set, const PitchRun& run, float* targets) noexcept
{
    passesFor (set).targetRuns (run, targets);
}

} // namespace ostrel
