#include "engine/voice/VoiceFilter.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/NyquistLimit.h"
#include "engine/dsp/SoftClip.h"
#include "engine/dsp/VectorFastExp2.h"
#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The lane helpers are always inlined, so no four-double vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace ostrel
{

namespace
{
// Samples whose coefficients a run of a pass type works out ahead at a time.
constexpr int passChunkLength = 64;
constexpr int coefficientLanes = 4;
} // namespace

/** A chunk's coefficients, sample by sample, as the pass types' run reads them. */
struct VoiceFilterPassRun
{
    alignas (32) double a1[2][passChunkLength];
    alignas (32) double a2[2][passChunkLength];
    alignas (32) double a3[2][passChunkLength];
    alignas (32) double bandWeight[passChunkLength]; // the first section's m1
    alignas (32) float driveGain[passChunkLength];
    alignas (32) float mix[passChunkLength];
    // The weights, which stay through the chunk (but the first section's band weight where it
    // follows the damping).
    StateVariableCoefficients first;
    StateVariableCoefficients second;
};

namespace
{
constexpr double minQ = 1.0;
constexpr double maxQ = 100.0;
// 10^(50/20): the drive never attenuates and stops at 50 dB, however far modulation pushes.
constexpr double maxDriveGain = 316.2277660168379;
constexpr double maxCombFeedback = 0.99;
constexpr double gainLimitDb = 24.0;

float clampUnit (float v) noexcept
{
    return clampWidened (v, 0.0, 1.0);
}

bool sameFilterInputs (const VoiceFilter::Derived& a, const VoiceFilter::Derived& b) noexcept
{
    return a.cutoff == b.cutoff && a.q12 == b.q12 && a.q24 == b.q24 && a.gainDb == b.gainDb
           && a.combFeedback == b.combFeedback;
}
bool sameControls (const VoiceFilter::Controls& a, const VoiceFilter::Controls& b) noexcept
{
    return a.drive == b.drive && a.cutoffNote == b.cutoffNote && a.resonance == b.resonance
           && a.gain == b.gain && a.mix == b.mix;
}

// Identical bits give identical derived values; unlike ==, this tells 0 from -0.
bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

void deriveDrive (VoiceFilter::Derived& d, float drive) noexcept
{
    d.driveGain = clampWidened (static_cast<float> (fastExp2DriveDecibels (drive)), 1.0, maxDriveGain);
}

void deriveResonance (VoiceFilter::Derived& d, float resonance) noexcept
{
    d.q = clampWidened (static_cast<float> (fastExp2Resonance (resonance)), minQ, maxQ);
    d.q12 = d.q * filterQ12PerQ;
    d.q24 = d.q * filterQ24PerQ;
    d.combFeedback = clampWidened (resonance, 0.0, maxCombFeedback);
}

float deriveGainDb (float gain) noexcept
{
    return clampWidened (gain, -gainLimitDb, gainLimitDb);
}

float deriveCutoff (float cutoffNote, bool keyFollow, float ratio) noexcept
{
    auto cutoff = cutoffFromNoteNumber (cutoffNote);
    if (keyFollow)
        cutoff *= ratio;
    return clampWidened (cutoff, cutoffnote::minCutoff, cutoffnote::maxCutoff);
}

// Lane 1 of a float register.
float rightLane (__m128 v) noexcept
{
    return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
}

// Lanes 0 and 1 are neither infinite nor non-numbers.
OSTREL_LANES_INLINE bool bothFinite (__m128 v) noexcept
{
    const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
    const int finiteLanes = _mm_movemask_ps (_mm_cmple_ps (magnitude, _mm_set1_ps (FLT_MAX)));
    return (finiteLanes & 3) == 3;
}

std::uint32_t bitsOf (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}

bool sameControlBits (const VoiceFilter::Controls& a, const VoiceFilter::Controls& b) noexcept
{
    return sameBits (a.drive, b.drive) && sameBits (a.cutoffNote, b.cutoffNote)
           && sameBits (a.resonance, b.resonance) && sameBits (a.gain, b.gain) && sameBits (a.mix, b.mix);
}

// How a chunk's controls move against those the derived values hold: the fields whose bits differ
// on some sample, and whether some field turns from 0 to -0 or back from one sample to the next.
struct ControlMotion
{
    bool drive = false;
    bool cutoffNote = false;
    bool resonance = false;
    bool mix = false;
    bool signedZeroFlip = false;
};

// The controls are read as one row of floats, five per sample, four floats at a time.
[[gnu::noinline]] ControlMotion motionOf (const VoiceFilter::Controls* controls, int count,
                                          const VoiceFilter::Controls& before) noexcept
{
    constexpr int fields = 5;
    constexpr int floatsPerBlock = 4 * fields; // four samples fill five registers
    static_assert (sizeof (VoiceFilter::Controls) == fields * sizeof (float)
                   && offsetof (VoiceFilter::Controls, mix) == (fields - 1) * sizeof (float));
    const auto* row = reinterpret_cast<const unsigned char*> (controls);
    const auto loadAt = [row] (int index)
    { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (row + index * (int) sizeof (float))); };
    const int total = count * fields;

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
    for (; index + floatsPerBlock <= total; index += floatsPerBlock)
        for (int j = 0; j < fields; ++j)
        {
            const __m128i now = loadAt (index + 4 * j);
            const __m128i reference = _mm_load_si128 (reinterpret_cast<const __m128i*> (pattern + 4 * j));
            moved[j] = _mm_or_si128 (moved[j], _mm_xor_si128 (now, reference));
            zeros[j] =
                _mm_or_si128 (zeros[j], _mm_cmpeq_epi32 (_mm_add_epi32 (now, now), _mm_setzero_si128()));
        }

    alignas (16) std::uint32_t movedBits[floatsPerBlock];
    alignas (16) std::uint32_t zeroBits[floatsPerBlock];
    for (int j = 0; j < fields; ++j)
    {
        _mm_store_si128 (reinterpret_cast<__m128i*> (movedBits + 4 * j), moved[j]);
        _mm_store_si128 (reinterpret_cast<__m128i*> (zeroBits + 4 * j), zeros[j]);
    }
    const auto* values = reinterpret_cast<const float*> (row);
    for (int i = index; i < total; ++i)
    {
        movedBits[i - index] |= bitsOf (values[i]) ^ pattern[i - index];
        zeroBits[i - index] |= values[i] == 0.0f ? 1u : 0u;
    }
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
    for (int from = fields; zeroInMovingField && from < total; ++from)
        flip = flip
               || (values[from] == 0.0f
                   && (bitsOf (values[from]) ^ bitsOf (values[from - fields])) == 0x80000000u);

    ControlMotion motion;
    motion.drive = byField[0] != 0;
    motion.cutoffNote = byField[1] != 0;
    motion.resonance = byField[2] != 0;
    motion.mix = byField[4] != 0;
    motion.signedZeroFlip = flip;
    return motion;
}

using simd::double4;
using simd::float4;

// What a chunk's coefficients are worked out from: the controls that move sample by sample,
// the steady values of those that do not.
struct PassJob
{
    const VoiceFilter::Controls* controls = nullptr;
    int count = 0;
    bool driveMoves = false;
    bool mixMoves = false;
    bool resonanceMoves = false;
    bool cutoffMoves = false;
    bool twoSections = false;
    bool bandWeightFollowsDamping = false;
    bool keyFollow = false;
    float qPerQ = filterQ12PerQ;
    float keyFollowRatio = 1.0f;
    float cutoffLimit = 0.0f;
    double sampleRate = 0.0;
    float driveGain = 1.0f;
    float mix = 1.0f;
    double k = 1.0;
    float cutoff = 0.0f; // held below half the rate
    double g = 0.0;      // its tangent
};

OSTREL_LANES_INLINE float4 clampWidenedLanes (float4 value, double lower, double upper) noexcept
{
    const double4 v = __builtin_convertvector(value, double4);
    const double4 zero{};
    const double4 lo = lower - zero;
    const double4 hi = upper - zero;
    return __builtin_convertvector(v < lo ? lo : (hi < v ? hi : v), float4);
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
    std::memcpy (destination, &v, sizeof (v));
}

OSTREL_LANES_INLINE void store (float* destination, float4 v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

// The chunk's coefficients four samples at a time, each lane doing what derive, makeFilterWarp and
// makePassSection do for one sample, in their order and precision. Lanes past the end repeat the
// last sample.
OSTREL_LANES_INLINE void derivePassLanes (const PassJob& job, VoiceFilterPassRun& run) noexcept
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
            store (run.driveGain + i, job.driveGain - float4{});
        }
        store (run.mix + i, job.mixMoves ? clampWidenedLanes (mix, 0.0, 1.0) : job.mix - float4{});

        double4 k = job.k - zero;
        if (job.resonanceMoves)
        {
            const double4 q = simd::fastExp2ScaledLanes (widen (resonance) * exp2ScalePerResonance);
            const float4 sectionQ = clampWidenedLanes (narrow (q), minQ, maxQ) * job.qPerQ;
            k = 1.0 / widen (sectionQ);
        }

        double4 g = job.g - zero;
        if (job.cutoffMoves)
        {
            const double4 ratio =
                simd::fastExp2ScaledLanes (widen (note - cutoffnote::referenceNote) * exp2ScalePerSemitone);
            float4 cutoff = narrow (cutoffnote::referenceFrequency * ratio);
            if (job.keyFollow)
                cutoff = cutoff * job.keyFollowRatio;
            cutoff = clampWidenedLanes (cutoff, cutoffnote::minCutoff, cutoffnote::maxCutoff);
            const float4 limit = job.cutoffLimit - float4{};
            cutoff = cutoff < limit ? cutoff : limit;
            // The tangent only where the cut-off moved, as a sample by sample render takes it.
            const double4 warped = filterwarp::piAsFloat * widen (cutoff) / job.sampleRate;
            for (int lane = 0; lane < coefficientLanes; ++lane)
            {
                if (cutoff[lane] != lastCutoff)
                {
                    lastCutoff = cutoff[lane];
                    lastG = std::tan (warped[lane]);
                }
                g[lane] = lastG;
            }
        }

        const double4 a1 = 1.0 / (1.0 + g * (g + k));
        const double4 a2 = g * a1;
        store (run.a1[0] + i, a1);
        store (run.a2[0] + i, a2);
        store (run.a3[0] + i, g * a2);
        store (run.bandWeight + i, job.bandWeightFollowsDamping ? -k : run.first.m1 - zero);

        if (job.twoSections)
        {
            const double4 b1 = 1.0 / (1.0 + g * (g + filterwarp::secondStageDamping));
            const double4 b2 = g * b1;
            store (run.a1[1] + i, b1);
            store (run.a2[1] + i, b2);
            store (run.a3[1] + i, g * b2);
        }
    }
}

void derivePassRunBaseline (const PassJob& job, VoiceFilterPassRun& run) noexcept
{
    derivePassLanes (job, run);
}

[[gnu::target ("avx2")]] void derivePassRunAvx2 (const PassJob& job, VoiceFilterPassRun& run) noexcept
{
    derivePassLanes (job, run);
}

bool processorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}

// Asked once, on first use.
bool avx2Available() noexcept
{
    static const bool available = processorHasAvx2();
    return available;
}

void derivePassRun (const PassJob& job, VoiceFilterPassRun& run, bool avx2) noexcept
{
    if (avx2)
        derivePassRunAvx2 (job, run);
    else
        derivePassRunBaseline (job, run);
}

// A chunk's audio: both channels through the sections with each sample's coefficients, the states
// in registers. A channel whose state has turned non-finite goes to onNonFinite, which resets it.
// Built for AVX2 too, where the three-operand forms spare the copies between registers; the
// operations and their order are the same.
template <bool twoSections, bool backward, typename OnNonFinite>
OSTREL_LANES_INLINE void runPassLoop (StereoSample* samples, const VoiceFilterPassRun& run, int count,
                                      StereoStateVariableSection::State& first,
                                      StereoStateVariableSection::State& second,
                                      const OnNonFinite& onNonFinite) noexcept
{
    using Section = StereoStateVariableSection;
    auto c1 = Section::Lanes::of (run.first);
    auto c2 = Section::Lanes::of (run.second);
    // Copies whose address never escapes, so that they stay in registers.
    auto firstState = first;
    auto secondState = second;

    for (int i = 0; i < count; ++i)
    {
        // The dry values are taken before the drive, so the mix blends in the clean input.
        const __m128 dry = _mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (samples + i));
        const __m128 driveGain = _mm_set1_ps (run.driveGain[i]);

        c1.a1 = _mm_set1_pd (run.a1[0][i]);
        c1.a2 = _mm_set1_pd (run.a2[0][i]);
        c1.a3 = _mm_set1_pd (run.a3[0][i]);
        c1.m1 = _mm_set1_pd (run.bandWeight[i]);
        __m128 wet =
            Section::process (backward ? dry : softClipPair (_mm_mul_ps (dry, driveGain)), c1, firstState);
        if (twoSections)
        {
            c2.a1 = _mm_set1_pd (run.a1[1][i]);
            c2.a2 = _mm_set1_pd (run.a2[1][i]);
            c2.a3 = _mm_set1_pd (run.a3[1][i]);
            wet = Section::process (wet, c2, secondState);
        }

        if (!bothFinite (wet))
        {
            auto firstToReset = firstState;
            auto secondToReset = secondState;
            wet = onNonFinite (wet, firstToReset, secondToReset);
            firstState = firstToReset;
            secondState = secondToReset;
        }

        if (backward)
            wet = softClipPair (_mm_mul_ps (wet, driveGain));

        const __m128 mixed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (wet, dry), _mm_set1_ps (run.mix[i])), dry);
        _mm_storel_pi (reinterpret_cast<__m64*> (samples + i), mixed);
    }

    first = firstState;
    second = secondState;
}

template <bool twoSections, bool backward, typename OnNonFinite>
void runPassLoopBaseline (StereoSample* samples, const VoiceFilterPassRun& run, int count,
                          StereoStateVariableSection::State& first, StereoStateVariableSection::State& second,
                          const OnNonFinite& onNonFinite) noexcept
{
    runPassLoop<twoSections, backward> (samples, run, count, first, second, onNonFinite);
}

template <bool twoSections, bool backward, typename OnNonFinite>
[[gnu::target ("avx2")]] void runPassLoopAvx2 (StereoSample* samples, const VoiceFilterPassRun& run,
                                               int count, StereoStateVariableSection::State& first,
                                               StereoStateVariableSection::State& second,
                                               const OnNonFinite& onNonFinite) noexcept
{
    runPassLoop<twoSections, backward> (samples, run, count, first, second, onNonFinite);
}
} // namespace

VoiceFilter::VoiceFilter()
{
    setRunInstructions (RunInstructions::best);

    // Each line serves one channel, so it holds one channel of history.
    for (auto& line : combLines)
    {
        line.prepare (CombDelayLine::voicePreparationRate, 1);
        line.selectChannel (0);
    }
}

void VoiceFilter::setRunInstructions (RunInstructions instructions) noexcept
{
    runsUseAvx2 = instructions == RunInstructions::best && avx2Available();
}

void VoiceFilter::startNote (float newKeyFollowRatio) noexcept
{
    keyFollowRatio = newKeyFollowRatio;
}

void VoiceFilter::prepareBlock (const BlockSettings& newSettings) noexcept
{
    if (newSettings.filterType != block.filterType || newSettings.sampleRate != block.sampleRate)
        settingsValid = false;

    block = newSettings;

    switch (static_cast<FilterType> (block.filterType))
    {
        case FilterType::lowPass12:
        case FilterType::bandPass12:
        case FilterType::highPass12:
        case FilterType::notch12:
        case FilterType::peak12:
        case FilterType::allpass12:
        case FilterType::lowShelf12:
        case FilterType::highShelf12:
            structure = FilterSettings::Structure::oneSection;
            break;
        case FilterType::lowPass24:
        case FilterType::bandPass24:
        case FilterType::highPass24:
        case FilterType::notch24:
            structure = FilterSettings::Structure::twoSections;
            break;
        case FilterType::combPlus:
        case FilterType::combMinus:
            structure = FilterSettings::Structure::comb;
            break;
        default:
            structure = FilterSettings::Structure::passThrough;
            break;
    }
}

VoiceFilter::Derived VoiceFilter::derive (const Controls& controls, bool keyFollow, float ratio) noexcept
{
    Derived d;
    d.mix = clampUnit (controls.mix);
    deriveDrive (d, controls.drive);
    deriveResonance (d, controls.resonance);
    d.gainDb = deriveGainDb (controls.gain);
    d.cutoff = deriveCutoff (controls.cutoffNote, keyFollow, ratio);
    return d;
}

void VoiceFilter::followControls (const Controls& controls, float ratio) noexcept
{
    // Modulation usually moves one or two controls per sample; each conversion runs only for a
    // control that moved, as it would give the same value again.
    const bool all = !settingsValid;
    const auto moved = [all] (float now, float before) { return all || !sameBits (now, before); };

    if (moved (controls.mix, lastControls.mix))
        derived.mix = clampUnit (controls.mix);
    if (moved (controls.drive, lastControls.drive))
        deriveDrive (derived, controls.drive);
    if (moved (controls.resonance, lastControls.resonance))
        deriveResonance (derived, controls.resonance);
    if (moved (controls.gain, lastControls.gain))
        derived.gainDb = deriveGainDb (controls.gain);
    if (moved (controls.cutoffNote, lastControls.cutoffNote) || moved (ratio, lastRatio))
        derived.cutoff = deriveCutoff (controls.cutoffNote, block.keyFollow, keyFollowRatio);

    updateSettings();
    lastControls = controls;
    lastRatio = ratio;
}

void VoiceFilter::updateSettings() noexcept
{
    // The coefficients are the same for both channels and usually for many samples in a
    // row (the smoothers rest at their targets); they are recomputed only when they move.
    if (settingsValid && sameFilterInputs (derived, lastFilterInputs))
        return;

    // The tangent of the warp only while the cut-off moves.
    const bool cutoffMoved = !settingsValid || derived.cutoff != lastFilterInputs.cutoff;
    if (cutoffMoved)
        warp = makeFilterWarp (block.filterType, derived.cutoff, block.sampleRate);

    // Of the settings of a pass type only its sections are read, and the second (that of the 24 dB
    // types) moves only with the cut-off; the rest stays as the last full update wrote it.
    if (settingsValid && isPassType (block.filterType))
    {
        settings.stage1 = makePassSection (block.filterType, warp.g, derived.q12, derived.q24);
        if (cutoffMoved)
            settings.stage2 = warp.secondStage;
    }
    else
    {
        updateFilterSettings (settings, block.filterType, warp, derived.q12, derived.q24, derived.gainDb,
                              derived.combFeedback, block.sampleRate);
    }
    lastFilterInputs = derived;
    settingsValid = true;
}

inline __m128 VoiceFilter::runStructure (__m128 input) noexcept
{
    using Structure = FilterSettings::Structure;
    switch (structure)
    {
        case Structure::twoSections:
            return sections[1].processSample (sections[0].processSample (input, settings.stage1),
                                              settings.stage2);
        case Structure::oneSection:
            return sections[0].processSample (input, settings.stage1);
        case Structure::comb:
            return runComb (input);
        case Structure::passThrough:
        default:
            return input;
    }
}

StereoSample VoiceFilter::renderSample (StereoSample filterInput, const Controls& controls) noexcept
{
    // While the smoothers rest and no modulation moves, the controls repeat exactly and
    // so would everything derived from them.
    const float ratio = block.keyFollow ? keyFollowRatio : 1.0f;
    if (!(settingsValid && sameControls (controls, lastControls) && ratio == lastRatio))
        followControls (controls, ratio);

    // The dry values are taken before the drive, so the mix blends in the clean input.
    const __m128 dry = _mm_setr_ps (filterInput.left, filterInput.right, 0.0f, 0.0f);
    const __m128 driveGain = _mm_set1_ps (derived.driveGain);

    __m128 wet = runStructure (block.backward ? dry : softClipPair (_mm_mul_ps (dry, driveGain)));
    if (!bothFinite (wet))
        wet = resetNonFinite (wet);

    if (block.backward)
        wet = softClipPair (_mm_mul_ps (wet, driveGain));

    const __m128 mixed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (wet, dry), _mm_set1_ps (derived.mix)), dry);
    return {_mm_cvtss_f32 (mixed), rightLane (mixed)};
}

void VoiceFilter::renderRun (StereoSample* samples, const Controls* controls, int count) noexcept
{
    int done = 0;
    if (isPassType (block.filterType))
    {
        while (done < count)
        {
            const int length = std::min (passChunkLength, count - done);
            if (!renderPassChunk (samples + done, controls + done, length))
                break;
            done += length;
        }
    }
    for (int i = done; i < count; ++i)
        samples[i] = renderSample (samples[i], controls[i]);
}

bool VoiceFilter::renderPassChunk (StereoSample* samples, const Controls* controls, int count) noexcept
{
    // The derived values hold the controls before the chunk, the steady values of the chunk.
    const float ratio = block.keyFollow ? keyFollowRatio : 1.0f;
    if (!(settingsValid && ratio == lastRatio))
        followControls (controls[0], ratio);

    // renderSample keeps the derived values while the controls compare equal; that differs from
    // deriving each sample's own only where a 0 turns to -0 or back, left to renderSample.
    if (sameControls (controls[0], lastControls) && !sameControlBits (controls[0], lastControls))
        return false;
    const auto motion = motionOf (controls, count, lastControls);
    if (motion.signedZeroFlip)
        return false;
    const bool twoSections = structure == FilterSettings::Structure::twoSections;
    alignas (32) VoiceFilterPassRun run;
    run.first = settings.stage1;
    run.second = settings.stage2;

    PassJob job;
    job.controls = controls;
    job.count = count;
    job.driveMoves = motion.drive;
    job.mixMoves = motion.mix;
    job.resonanceMoves = motion.resonance;
    job.cutoffMoves = motion.cutoffNote;
    job.twoSections = twoSections;
    job.bandWeightFollowsDamping = passBandWeightFollowsDamping (block.filterType);
    job.keyFollow = block.keyFollow;
    job.qPerQ = twoSections ? filterQ24PerQ : filterQ12PerQ;
    job.keyFollowRatio = keyFollowRatio;
    job.cutoffLimit = static_cast<float> (block.sampleRate * maxCutoffPerSampleRate);
    job.sampleRate = block.sampleRate;
    job.driveGain = derived.driveGain;
    job.mix = derived.mix;
    job.k = 1.0 / static_cast<double> (twoSections ? derived.q24 : derived.q12);
    job.cutoff = warp.cutoff;
    job.g = warp.g;
    derivePassRun (job, run, runsUseAvx2);

    if (twoSections)
        block.backward ? runPassChunk<true, true> (samples, run, count)
                       : runPassChunk<true, false> (samples, run, count);
    else
        block.backward ? runPassChunk<false, true> (samples, run, count)
                       : runPassChunk<false, false> (samples, run, count);

    // The derived values and settings as the chunk's last sample leaves them.
    if (!sameControlBits (controls[count - 1], lastControls))
        followControls (controls[count - 1], ratio);
    return true;
}

template <bool twoSections, bool backward>
void VoiceFilter::runPassChunk (StereoSample* samples, const VoiceFilterPassRun& run, int count) noexcept
{
    using State = StereoStateVariableSection::State;
    auto first = sections[0].getState();
    auto second = sections[1].getState();
    const auto onNonFinite = [this] (__m128 wet, State& firstState, State& secondState) noexcept
    {
        sections[0].setState (firstState);
        sections[1].setState (secondState);
        const __m128 cleared = resetNonFinite (wet);
        firstState = sections[0].getState();
        secondState = sections[1].getState();
        return cleared;
    };

    if (runsUseAvx2)
        runPassLoopAvx2<twoSections, backward> (samples, run, count, first, second, onNonFinite);
    else
        runPassLoopBaseline<twoSections, backward> (samples, run, count, first, second, onNonFinite);

    sections[0].setState (first);
    sections[1].setState (second);
}

__m128 VoiceFilter::resetNonFinite (__m128 wet) noexcept
{
    // Checked before any clipping, which would hide a non-number: a state that has
    // turned non-finite would otherwise stay so for the voice's whole life.
    alignas (16) float channels[4];
    _mm_store_ps (channels, wet);
    for (int c = 0; c < numChannels; ++c)
    {
        if (!std::isfinite (channels[c]))
        {
            resetChannel (c);
            channels[c] = 0.0f;
        }
    }
    return _mm_load_ps (channels);
}

void VoiceFilter::resetChannel (int channel) noexcept
{
    for (auto& stage : sections)
        stage.reset (channel);

    auto& line = combLines[(std::size_t) channel];
    juce::FloatVectorOperations::clear (line.data, line.getLength());
}

__m128 VoiceFilter::runComb (__m128 input) noexcept
{
    // Each channel has a line of its own.
    alignas (16) float samples[4];
    _mm_store_ps (samples, input);
    for (int c = 0; c < numChannels; ++c)
    {
        auto& line = combLines[(std::size_t) c];
        line.setMode (settings.combMode);
        samples[c] =
            line.processSample (samples[c], settings.cutoff, settings.combFeedback, settings.sampleRate);
    }
    return _mm_load_ps (samples);
}

} // namespace ostrel
