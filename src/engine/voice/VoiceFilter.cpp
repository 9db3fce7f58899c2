#include "engine/voice/VoiceFilter.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/NyquistLimit.h"
#include "engine/dsp/SoftClip.h"
#include "engine/dsp/VectorFastExp2.h"
#include "engine/voice/CutoffNote.h"
#include "engine/voice/VoiceFilterPassRun.h"
#include "engine/voice/WidenedClamp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ostrel
{

namespace
{
using voicefilter::maxDriveGain;
using voicefilter::maxQ;
using voicefilter::minQ;
using voicefilter::passChunkLength;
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

bool sameControlBits (const VoiceFilter::Controls& a, const VoiceFilter::Controls& b) noexcept
{
    return sameBits (a.drive, b.drive) && sameBits (a.cutoffNote, b.cutoffNote)
           && sameBits (a.resonance, b.resonance) && sameBits (a.gain, b.gain) && sameBits (a.mix, b.mix);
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
    runsUseAvx2 = instructions == RunInstructions::best && voiceFilterRunsCanUseAvx2();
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
    const auto motion = findControlMotion (controls, count, lastControls);
    if (motion.signedZeroFlip)
        return false;
    const bool twoSections = structure == FilterSettings::Structure::twoSections;
    alignas (32) VoiceFilterPassRun run;
    run.first = settings.stage1;
    run.second = settings.stage2;

    VoiceFilterPassJob job;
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
