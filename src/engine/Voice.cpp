/*
 * Builds one voice from the shared parameter groups: it keeps a pointer to each group, makes three
 * tone oscillators, three envelopes and three LFOs, and seeds its random engine from the system
 * device. The constructor then ties parameters to per-voice state in a fixed order: tone bindings,
 * smoothers (snapped to their parameters at the end), modulation slot groups and source switches,
 * then the noise and filter control lists. Each control entry pairs a field of a control struct
 * with a smoother id, an absolute modulation destination and a scale, taken from the tables below.
 * A voice accepts only sounds of type Sound.
 */
#include "Voice.h"

#include "Sound.h"
#include "parameters/ControllerParameters.h"
#include "parameters/Envelope1Parameters.h"
#include "parameters/Envelope2Parameters.h"
#include "parameters/Envelope3Parameters.h"
#include "parameters/FilterParameters.h"
#include "parameters/GlideParameters.h"
#include "parameters/LFO1Parameters.h"
#include "parameters/LFO2Parameters.h"
#include "parameters/LFO3Parameters.h"
#include "parameters/Oscillator1Parameters.h"
#include "parameters/Oscillator2Parameters.h"
#include "parameters/Oscillator3Parameters.h"
#include "parameters/Oscillator4Parameters.h"
#include "parameters/VoicingParameters.h"

namespace ostrel
{

// Default-constructed, so a voice reading it gets TempoSource::defaultBpm.
const TempoSource Voice::defaultTempoSource;

namespace
{
using S = ModulationSource;
using D = ModulationDestination;
using C = SmoothedControl;

// Returns the fallback when the text is not among the choices, so a caller's default survives a
// renamed or missing entry.
int indexOfChoice (const juce::AudioParameterChoice& parameter, const char* text, int fallback)
{
    const int index = parameter.choices.indexOf (text);
    return index >= 0 ? index : fallback;
}

// One name for the scale that every range-relative control shares below.
constexpr float percent = ModulationScale::unitRange;

// A tone oscillator's controls in the order transpose, phase, shape, modulation, width, detune, pan,
// level, with their destinations within the oscillator's group; oscillator 3 has no shaper and no
// modulator. The transpose takes its sum in semitones, the others one percent of their range per unit.
using ToneControls = ToneOscillator::Controls;
// Marks a control with no modulation destination. bindTone skips it, so oscillator 3 gets six
// control entries instead of eight.
constexpr int noDestination = -1;
constexpr std::array<float ToneControls::*, 8> toneFields{
    &ToneControls::transpose, &ToneControls::phase,  &ToneControls::shape, &ToneControls::modulation,
    &ToneControls::width,     &ToneControls::detune, &ToneControls::pan,   &ToneControls::level};
// These are oscillator 1's smoother ids. bindTone adds the oscillator index to them, which relies
// on each control's ids for the oscillators being consecutive, as bindSmoothers also assumes.
constexpr std::array<int, 8> toneSmoothers{C::transpose1, C::phase1,  C::shape1, C::modulation1,
                                           C::width1,     C::detune1, C::pan1,   C::level1};
constexpr std::array<float, 8> toneScales{1.0f,    percent, percent, percent,
                                          percent, percent, percent, percent};
// Offsets within an oscillator's group. bindTone adds them to the group's first destination.
constexpr std::array<int, 8> mainOscillatorOffsets{D::mainTranspose,  D::mainPhase, D::mainShape,
                                                   D::mainModulation, D::mainWidth, D::mainDetune,
                                                   D::mainPan,        D::mainLevel};
constexpr std::array<int, 8> thirdOscillatorOffsets{D::thirdTranspose, D::thirdPhase, noDestination,
                                                    noDestination,     D::thirdWidth, D::thirdDetune,
                                                    D::thirdPan,       D::thirdLevel};

// A fresh device draw per voice gives each voice its own starting sequence. seedRandomGenerators
// can replace it with a fixed seed.
std::uint32_t freshSeed()
{
    std::random_device device;
    return device();
}
} // namespace

// Every parameter pointer is dereferenced here, so none may be null. The envelopes and LFOs hold
// references to their parameter groups.
Voice::Voice (Oscillator1Parameters* o1, Oscillator2Parameters* o2, Oscillator3Parameters* o3,
              Oscillator4Parameters* o4, FilterParameters* f, ControllerParameters* c, GlideParameters* g,
              VoicingParameters* v, Envelope1Parameters* e1, Envelope2Parameters* e2, Envelope3Parameters* e3,
              LFO1Parameters* l1, LFO2Parameters* l2, LFO3Parameters* l3)
    : oscillator1Parameters (o1)
    , oscillator2Parameters (o2)
    , oscillator3Parameters (o3)
    , oscillator4Parameters (o4)
    , filterParameters (f)
    , controllerParameters (c)
    , glideParameters (g)
    , voicingParameters (v)
    , envelope1Parameters (e1)
    , envelope2Parameters (e2)
    , envelope3Parameters (e3)
    , lfo1Parameters (l1)
    , lfo2Parameters (l2)
    , lfo3Parameters (l3)
    , oscillators{ToneOscillator (0), ToneOscillator (1), ToneOscillator (2)}
    , envelopes{VoiceEnvelope (*e1, D::envelope1, S::envelope1),
                VoiceEnvelope (*e2, D::envelope2, S::envelope2),
                VoiceEnvelope (*e3, D::envelope3, S::envelope3)}
    , lfos{VoiceLfo (*l1, D::lfo1, S::lfo1, false), VoiceLfo (*l2, D::lfo2, S::lfo2, true),
           VoiceLfo (*l3, D::lfo3, S::lfo3, true)}
    , randomEngine (freshSeed())
{
    bindTone (0, o1->power, o1->waveform, o1->waveshaperType, o1->modulatorType, o1->voices, o1->randomPhase,
              D::oscillator1, true);
    bindTone (1, o2->power, o2->waveform, o2->waveshaperType, o2->modulatorType, o2->voices, o2->randomPhase,
              D::oscillator2, true);
    // Oscillator 3 has no waveshaper or modulator choice and takes the shorter third-oscillator
    // destination layout.
    bindTone (2, o3->power, o3->waveform, nullptr, nullptr, o3->voices, o3->randomPhase, D::oscillator3,
              false);

    bindSmoothers();
    bindModulation();
    bindStageControls();

    // Each index keeps its member default when the choice text is absent. For example, without
    // "Legato" in the list, glideLegatoIndex stays as initialised.
    glideAlwaysIndex = indexOfChoice (*g->mode, "Always", glideAlwaysIndex);
    glideLegatoIndex = indexOfChoice (*g->mode, "Legato", glideLegatoIndex);
    // The unipolar index is read from LFO 1's amplitude choice list.
    unipolarAmplitudeIndex = indexOfChoice (*l1->amplitudeType, "0 to 1", unipolarAmplitudeIndex);
}

Voice::~Voice() = default;

void Voice::bindTone (int n, const juce::AudioParameterBool* power,
                      const juce::AudioParameterChoice* waveform,
                      const juce::AudioParameterChoice* waveshaperType,
                      const juce::AudioParameterChoice* modulatorType, const juce::AudioParameterInt* voices,
                      const juce::AudioParameterFloat* randomPhase, int firstDestination,
                      bool isMainOscillator)
{
    // n indexes tones and toneControls unchecked and must be 0 to 2.
    auto& t = tones[(size_t) n];
    t.power = power;
    t.waveform = waveform;
    t.waveshaperType = waveshaperType;
    t.modulatorType = modulatorType;
    t.voices = voices;
    t.randomPhase = randomPhase;
    t.firstDestination = firstDestination;
    t.numDestinations = isMainOscillator ? static_cast<int> (D::mainCount) : static_cast<int> (D::thirdCount);

    const auto& offsets = isMainOscillator ? mainOscillatorOffsets : thirdOscillatorOffsets;
    // Builds one entry per control that has a destination. For oscillator 2 (n = 1), width gets
    // smoother C::width1 + 1, destination D::oscillator2 + D::mainWidth and scale percent.
    for (size_t k = 0; k < offsets.size(); ++k)
        if (offsets[k] != noDestination)
            toneControls[(size_t) n].add (
                {toneFields[k], toneSmoothers[k] + n, firstDestination + offsets[k], toneScales[k]});
}

void Voice::bindStageControls()
{
    // The noise oscillator takes the fourth place in the per-oscillator smoother runs for width,
    // pan and level. Its cutoff has its own smoother id.
    constexpr int noise = 3;
    using N = NoiseOscillator::Controls;
    noiseControls.add (
        {&N::cutoffNote, C::noiseCutoff, D::oscillator4 + D::noiseCutoff, ModulationScale::cutoffSemitones});
    noiseControls.add ({&N::width, C::width1 + noise, D::oscillator4 + D::noiseWidth, percent});
    noiseControls.add ({&N::pan, C::pan1 + noise, D::oscillator4 + D::noisePan, percent});
    noiseControls.add ({&N::level, C::level1 + noise, D::oscillator4 + D::noiseLevel, percent});

    using F = VoiceFilter::Controls;
    // Drive and gain are scaled in decibels and cutoff in semitones. Resonance and mix take the
    // percent scale.
    filterControls.add (
        {&F::drive, C::filterDrive, D::filter + D::filterDrive, ModulationScale::driveDecibels});
    filterControls.add (
        {&F::cutoffNote, C::filterCutoff, D::filter + D::filterCutoff, ModulationScale::cutoffSemitones});
    filterControls.add ({&F::resonance, C::filterResonance, D::filter + D::filterResonance, percent});
    filterControls.add ({&F::gain, C::filterGain, D::filter + D::filterGain, ModulationScale::gainDecibels});
    filterControls.add ({&F::mix, C::filterMix, D::filter + D::filterMix, percent});
}

void Voice::bindSmoothers()
{
    // The two main oscillators bind all eight controls. Oscillator 3 binds six, leaving out shape
    // and modulation to match thirdOscillatorOffsets.
    const MainOscillatorParameters* mains[] = {oscillator1Parameters, oscillator2Parameters};
    for (int n = 0; n < 2; ++n)
    {
        smoothers.bind (C::transpose1 + n, mains[n]->transpose);
        smoothers.bind (C::phase1 + n, mains[n]->phase);
        smoothers.bind (C::shape1 + n, mains[n]->shape);
        smoothers.bind (C::modulation1 + n, mains[n]->modulation);
        smoothers.bind (C::width1 + n, mains[n]->width);
        smoothers.bind (C::detune1 + n, mains[n]->detune);
        smoothers.bind (C::pan1 + n, mains[n]->pan);
        smoothers.bind (C::level1 + n, mains[n]->level);
    }

    constexpr int third = 2;
    smoothers.bind (C::transpose1 + third, oscillator3Parameters->transpose);
    smoothers.bind (C::phase1 + third, oscillator3Parameters->phase);
    smoothers.bind (C::width1 + third, oscillator3Parameters->width);
    smoothers.bind (C::detune1 + third, oscillator3Parameters->detune);
    smoothers.bind (C::pan1 + third, oscillator3Parameters->pan);
    smoothers.bind (C::level1 + third, oscillator3Parameters->level);

    constexpr int noise = 3;
    smoothers.bind (C::width1 + noise, oscillator4Parameters->width);
    smoothers.bind (C::pan1 + noise, oscillator4Parameters->pan);
    smoothers.bind (C::level1 + noise, oscillator4Parameters->level);
    // Only the two cutoff smoothers are bound with the extra true argument.
    smoothers.bind (C::noiseCutoff, oscillator4Parameters->cutoff, true);

    smoothers.bind (C::filterDrive, filterParameters->drive);
    smoothers.bind (C::filterCutoff, filterParameters->cutoff, true);
    smoothers.bind (C::filterResonance, filterParameters->resonance);
    smoothers.bind (C::filterGain, filterParameters->gain);
    smoothers.bind (C::filterMix, filterParameters->mix);

    // Comes after the last bind so that it reaches every smoother bound above.
    smoothers.snapToParameters();
}

void Voice::bindModulation()
{
    // Each group's slots start at the same first destination that bindTone and bindStageControls
    // add their offsets to.
    matrix.bindGroup (D::oscillator1, oscillator1Parameters->slots);
    matrix.bindGroup (D::oscillator2, oscillator2Parameters->slots);
    matrix.bindGroup (D::oscillator3, oscillator3Parameters->slots);
    matrix.bindGroup (D::oscillator4, oscillator4Parameters->slots);
    matrix.bindGroup (D::filter, filterParameters->slots);
    matrix.bindGroup (D::envelope1, envelope1Parameters->slots);
    matrix.bindGroup (D::envelope2, envelope2Parameters->slots);
    matrix.bindGroup (D::envelope3, envelope3Parameters->slots);
    matrix.bindGroup (D::lfo1, lfo1Parameters->slots);
    matrix.bindGroup (D::lfo2, lfo2Parameters->slots);
    matrix.bindGroup (D::lfo3, lfo3Parameters->slots);

    const auto& controllers = controllerParameters->controllerSources;
    // The list is positional: velocity, aftertouch, the three controllers, then the power switches
    // of envelopes 1 to 3 and LFOs 1 to 3. Reordering it changes which switch goes with which
    // entry.
    sourceSwitches = {controllerParameters->velocityEnabled,
                      controllerParameters->aftertouchEnabled,
                      controllers[0].enabled,
                      controllers[1].enabled,
                      controllers[2].enabled,
                      envelope1Parameters->power,
                      envelope2Parameters->power,
                      envelope3Parameters->power,
                      lfo1Parameters->power,
                      lfo2Parameters->power,
                      lfo3Parameters->power};
}

// One seed drives both the voice's engine and its noise oscillator, so a repeated seed repeats
// both. The noise oscillator takes it widened to a signed 64-bit value.
void Voice::seedRandomGenerators (std::uint32_t seed) noexcept
{
    randomEngine.seed (seed);
    noiseOscillator.setSeed (static_cast<juce::int64> (seed));
}

// Any sound whose dynamic type is Sound or derives from it passes. A null pointer gives false.
bool Voice::canPlaySound (SynthesiserSound* sound)
{
    return dynamic_cast<Sound*> (sound) != nullptr;
}

} // namespace ostrel
