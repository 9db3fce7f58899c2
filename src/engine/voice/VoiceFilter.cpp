#include "engine/voice/VoiceFilter.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/SoftClip.h"
#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace ostrel
{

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
bool bothFinite (__m128 v) noexcept
{
    const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
    const int finiteLanes = _mm_movemask_ps (_mm_cmple_ps (magnitude, _mm_set1_ps (FLT_MAX)));
    return (finiteLanes & 3) == 3;
}
} // namespace

VoiceFilter::VoiceFilter()
{
    // Each line serves one channel, so it holds one channel of history.
    for (auto& line : combLines)
    {
        line.prepare (CombDelayLine::voicePreparationRate, 1);
        line.selectChannel (0);
    }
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
    for (int i = 0; i < count; ++i)
        samples[i] = renderSample (samples[i], controls[i]);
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
