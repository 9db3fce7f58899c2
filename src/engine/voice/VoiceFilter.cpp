#include "engine/voice/VoiceFilter.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/SoftClip.h"
#include "engine/voice/CutoffNote.h"
#include "engine/voice/WidenedClamp.h"

#include <cmath>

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
            channelFunction = &runOneSection;
            break;
        case FilterType::lowPass24:
        case FilterType::bandPass24:
        case FilterType::highPass24:
        case FilterType::notch24:
            channelFunction = &runTwoSections;
            break;
        case FilterType::combPlus:
        case FilterType::combMinus:
            channelFunction = &runComb;
            break;
        default:
            channelFunction = &runPassThrough;
            break;
    }
}

VoiceFilter::Derived VoiceFilter::derive (const Controls& controls, bool keyFollow, float ratio) noexcept
{
    Derived d;
    d.mix = clampUnit (controls.mix);

    d.driveGain =
        clampWidened (static_cast<float> (fastExp2DriveDecibels (controls.drive)), 1.0, maxDriveGain);
    d.q = clampWidened (static_cast<float> (fastExp2Resonance (controls.resonance)), minQ, maxQ);
    d.q12 = d.q * filterQ12PerQ;
    d.q24 = d.q * filterQ24PerQ;
    d.combFeedback = clampWidened (controls.resonance, 0.0, maxCombFeedback);
    d.gainDb = clampWidened (controls.gain, -gainLimitDb, gainLimitDb);

    auto cutoff = cutoffFromNoteNumber (controls.cutoffNote);
    if (keyFollow)
        cutoff *= ratio;
    d.cutoff = clampWidened (cutoff, cutoffnote::minCutoff, cutoffnote::maxCutoff);
    return d;
}

void VoiceFilter::updateSettings() noexcept
{
    // The coefficients are the same for both channels and usually for many samples in a
    // row (the smoothers rest at their targets); they are recomputed only when they move.
    if (settingsValid && sameFilterInputs (derived, lastFilterInputs))
        return;

    settings = makeFilterSettings (block.filterType, derived.cutoff, derived.q12, derived.q24, derived.gainDb,
                                   derived.combFeedback, block.sampleRate);
    lastFilterInputs = derived;
    settingsValid = true;
}

StereoSample VoiceFilter::renderSample (StereoSample filterInput, const Controls& controls) noexcept
{
    // While the smoothers rest and no modulation moves, the controls repeat exactly and
    // so would everything derived from them.
    const float ratio = block.keyFollow ? keyFollowRatio : 1.0f;
    if (!(settingsValid && sameControls (controls, lastControls) && ratio == lastRatio))
    {
        derived = derive (controls, block.keyFollow, keyFollowRatio);
        updateSettings();
        lastControls = controls;
        lastRatio = ratio;
    }

    std::array<float, numChannels> channels{filterInput.left, filterInput.right};

    for (int c = 0; c < numChannels; ++c)
    {
        const float dry = channels[(std::size_t) c];
        // The dry value is taken before the drive, so the mix blends in the clean input.
        const float x = block.backward ? dry : softClip (dry * derived.driveGain);
        float wet = filterChannel (c, x);

        if (block.backward)
            wet = softClip (wet * derived.driveGain);

        channels[(std::size_t) c] = (wet - dry) * derived.mix + dry;
    }

    return {channels[0], channels[1]};
}

float VoiceFilter::filterChannel (int channel, float input) noexcept
{
    const float wet = channelFunction (*this, channel, input);

    // Checked before any clipping, which would hide a non-number: a state that has
    // turned non-finite would otherwise stay so for the voice's whole life.
    if (std::isfinite (wet))
        return wet;

    resetChannel (channel);
    return 0.0f;
}

void VoiceFilter::resetChannel (int channel) noexcept
{
    for (auto& stage : sections)
        stage[(std::size_t) channel].reset();

    auto& line = combLines[(std::size_t) channel];
    juce::FloatVectorOperations::clear (line.data, line.getLength());
}

float VoiceFilter::runOneSection (VoiceFilter& f, int channel, float input) noexcept
{
    return f.sections[0][(std::size_t) channel].processSample (input, f.settings.stage1);
}

float VoiceFilter::runTwoSections (VoiceFilter& f, int channel, float input) noexcept
{
    const float first = f.sections[0][(std::size_t) channel].processSample (input, f.settings.stage1);
    return f.sections[1][(std::size_t) channel].processSample (first, f.settings.stage2);
}

float VoiceFilter::runComb (VoiceFilter& f, int channel, float input) noexcept
{
    auto& line = f.combLines[(std::size_t) channel];
    line.setMode (f.settings.combMode);
    return line.processSample (input, f.settings.cutoff, f.settings.combFeedback, f.settings.sampleRate);
}

float VoiceFilter::runPassThrough (VoiceFilter&, int, float input) noexcept
{
    return input;
}

} // namespace ostrel
