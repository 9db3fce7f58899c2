#pragma once

// One voice of the instrument: three tone oscillators, a noise oscillator, the filter, three
// envelopes, three LFOs and the modulation matrix, rendered sample by sample at the synthesiser's
// rate (twice the host rate). The stages live in their own classes (src/engine/voice); the voice
// owns one of each, reads the parameter groups, hands every stage its smoothed and modulated
// controls in a fixed order within the sample, and frees itself when the output envelope is idle.
//
// Everything a sample needs is bound when the voice is built or read once per render call: the
// per-sample path does arithmetic and atomic parameter reads only, and allocates nothing.

#include "SynthesiserVoice.h"
#include "TempoSource.h"
#include "engine/voice/ModulationMatrix.h"
#include "engine/voice/NoiseOscillator.h"
#include "engine/voice/ParameterSmoothers.h"
#include "engine/voice/StageControls.h"
#include "engine/voice/ToneOscillator.h"
#include "engine/voice/VoiceEnvelope.h"
#include "engine/voice/VoiceFilter.h"
#include "engine/voice/VoiceLfo.h"

#include <array>
#include <random>

namespace ostrel
{

class Oscillator1Parameters;
class Oscillator2Parameters;
class Oscillator3Parameters;
class Oscillator4Parameters;
class FilterParameters;
class ControllerParameters;
class GlideParameters;
class VoicingParameters;
class Envelope1Parameters;
class Envelope2Parameters;
class Envelope3Parameters;
class LFO1Parameters;
class LFO2Parameters;
class LFO3Parameters;

class Voice : public SynthesiserVoice
{
public:
    static constexpr int numToneOscillators = 3;
    static constexpr int numEnvelopes = 3;
    static constexpr int numLfos = 3;
    static constexpr int numControllerSources = 3;
    // The voice renders a stereo pair; further channels of a buffer are left alone.
    static constexpr int numOutputChannels = 2;

    Voice (Oscillator1Parameters*, Oscillator2Parameters*, Oscillator3Parameters*, Oscillator4Parameters*,
           FilterParameters*, ControllerParameters*, GlideParameters*, VoicingParameters*,
           Envelope1Parameters*, Envelope2Parameters*, Envelope3Parameters*, LFO1Parameters*, LFO2Parameters*,
           LFO3Parameters*);
    ~Voice() override;

    bool canPlaySound (SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, SynthesiserSound* sound,
                    int currentPitchWheelPosition, int currentControllerNumber, int currentControllerValue,
                    int numberOfPressedKeys, int previousNote) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void channelPressureChanged (int newChannelPressureValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    /** A voice freed without tail-off renders on until its output envelope ends; silent only at 0. */
    bool isSounding() const override { return angularIncrement != 0.0f; }

    /** The tempo the voice's synchronised LFOs follow, owned by the caller and outliving the voice. */
    void setTempoSource (const TempoSource& source) noexcept { tempoSource = &source; }

    /** See ParameterSmoothers::readParameters: true when the parameters the voice smooths still hold values.
     */
    bool readSmoothedParameters (ParameterSmoothers::ParameterValues& values) const noexcept
    {
        return smoothers.readParameters (values);
    }

    /** Falls silent at once and frees itself, as at the natural end of a note, so that the voice can be
        kept aside and started again later like any free voice. */
    void silence() noexcept { endVoice(); }

    /** Restarts the voice's random phase offsets and its noise from a fixed seed, so that a render
        can be repeated exactly (tests; each voice otherwise draws its own sequence). */
    void seedRandomGenerators (std::uint32_t seed) noexcept;

    /** Keeps the voice on its sample-by-sample render, which the render in runs must match bit for
        bit (tests). */
    void renderSampleBySampleOnly (bool shouldRenderSampleBySample) noexcept
    {
        sampleBySampleOnly = shouldRenderSampleBySample;
    }

    // Read-only views for tests and diagnostics.
    float getAngularIncrement() const noexcept { return angularIncrement; }
    float getKeyFollowRatio() const noexcept { return keyFollowRatio; }
    float getPitchBend() const noexcept { return pitchBend; }
    float getGlideTime() const noexcept { return glideTime; }
    float getAftertouch() const noexcept { return aftertouch; }
    float getVelocity() const noexcept { return velocity; }
    float getControllerValue (int k) const noexcept { return controllerValues[(size_t) k]; }
    bool isLegatoHeld() const noexcept { return legatoHeld; }
    const VoiceEnvelope& getEnvelope (int n) const noexcept { return envelopes[(size_t) n]; }
    const VoiceLfo& getLfo (int n) const noexcept { return lfos[(size_t) n]; }
    const ToneOscillator& getOscillator (int n) const noexcept { return oscillators[(size_t) n]; }
    const ParameterSmoothers& getSmoothers() const noexcept { return smoothers; }

private:
    // What the voice reads of one tone oscillator's group, so the three share one code path.
    struct ToneBinding
    {
        const juce::AudioParameterBool* power = nullptr;
        const juce::AudioParameterChoice* waveform = nullptr;
        const juce::AudioParameterChoice* waveshaperType = nullptr; // oscillators 1 and 2 only
        const juce::AudioParameterChoice* modulatorType = nullptr;  // oscillators 1 and 2 only
        const juce::AudioParameterInt* voices = nullptr;
        const juce::AudioParameterFloat* randomPhase = nullptr;
        int firstDestination = 0;
        int numDestinations = 0;
    };

    void bindSmoothers();
    void bindModulation();
    void bindStageControls();
    void bindTone (int n, const juce::AudioParameterBool* power, const juce::AudioParameterChoice* waveform,
                   const juce::AudioParameterChoice* waveshaperType,
                   const juce::AudioParameterChoice* modulatorType, const juce::AudioParameterInt* voices,
                   const juce::AudioParameterFloat* randomPhase, int firstDestination, bool isMainOscillator);

    float bendFromWheel (int wheelPosition) const noexcept;
    int assignedControllerNumber (int k) const noexcept;
    void trigger() noexcept;

    void prepareBlock() noexcept;
    // The channels of the buffer the voice adds into, up to numOutputChannels of them.
    struct OutputChannels
    {
        std::array<float*, numOutputChannels> channels{};
        int count = 0;
    };

    void renderSample (const OutputChannels& output, int sampleIndex) noexcept;
    void addSimpleSources() noexcept;
    // The sources of one sample, in order; returns envelope 1's value, the amplitude.
    float processSources() noexcept;
    // The stages while switched on.
    StereoSample renderTone (int n) noexcept;
    void prepareStageControls() noexcept;
    StereoSample renderNoise() noexcept;
    StereoSample renderFilter (StereoSample filterInput) noexcept;
    bool finishSample() noexcept;
    // The end of a sample for the envelopes and LFOs; false when the voice ends with it.
    bool finishSources() noexcept;
    void wrapTonePhases() noexcept;
    void endVoice() noexcept;

    // The render in runs, stage by stage (see VoiceRunRender.cpp).
    bool canRenderInRuns() const noexcept;
    bool sourcesSteady() const noexcept;
    void renderRuns (const OutputChannels& output, int startSample, int numSamples) noexcept;
    int advanceSteadySources (int numSamples, bool& ended) noexcept;
    int advanceModulatedSources (int numSamples, bool& ended) noexcept;
    void takeNoiseAndFilterControls (int i) noexcept;
    void recordMovingToneControls (int i) noexcept;
    void renderTonesOfRun (int count) noexcept;
    void renderNoiseAndFilterOfRun (int count) noexcept;

    // The parameter groups, owned by the processor; the voice only reads them.
    Oscillator1Parameters* const oscillator1Parameters;
    Oscillator2Parameters* const oscillator2Parameters;
    Oscillator3Parameters* const oscillator3Parameters;
    Oscillator4Parameters* const oscillator4Parameters;
    FilterParameters* const filterParameters;
    ControllerParameters* const controllerParameters;
    GlideParameters* const glideParameters;
    VoicingParameters* const voicingParameters;
    Envelope1Parameters* const envelope1Parameters;
    Envelope2Parameters* const envelope2Parameters;
    Envelope3Parameters* const envelope3Parameters;
    LFO1Parameters* const lfo1Parameters;
    LFO2Parameters* const lfo2Parameters;
    LFO3Parameters* const lfo3Parameters;

    std::array<ToneOscillator, numToneOscillators> oscillators;
    NoiseOscillator noiseOscillator;
    VoiceFilter filter;
    std::array<VoiceEnvelope, numEnvelopes> envelopes;
    std::array<VoiceLfo, numLfos> lfos;
    ModulationMatrix matrix;
    ParameterSmoothers smoothers;
    std::array<ToneBinding, numToneOscillators> tones;
    std::array<StageControls<ToneOscillator::Controls>, numToneOscillators> toneControls;
    StageControls<NoiseOscillator::Controls> noiseControls;
    StageControls<VoiceFilter::Controls> filterControls;
    // A tone oscillator whose controls all hold for the render call (no smoother of it moves and no
    // slot feeds it) renders from controls derived once.
    std::array<bool, numToneOscillators> toneControlsSteady{};

    // The on-switches as read at the start of the render call.
    struct BlockPower
    {
        std::array<bool, ModulationMatrix::numSources> sources{}; // source 1 first
        std::array<bool, numToneOscillators> tones{};
        bool noise = false;
        bool filter = false;
    };
    BlockPower blockPower;
    // Which stages' phases the end of a sample wraps this render call: those switched on, and those
    // switched off whose phases still stand above 2 pi (the others' wrap does nothing).
    struct BlockWraps
    {
        std::array<bool, numToneOscillators> tones{};
        std::array<bool, numLfos> lfos{};
    };
    BlockWraps blockWraps;
    // "oscillator n > filter" of oscillators 1 to 4 as read at the start of the render call.
    std::array<bool, VoiceFilter::numRoutedOscillators> blockRouting{};
    // Velocity, aftertouch and the three controllers: the sources with no stage of their own. True
    // while one of them is on and assigned to a slot this render call.
    static constexpr int numSimpleSources = 5;
    bool simpleSourcesInUse = false;

    // Working space of the render in runs, which takes a block in chunks of this length: each
    // sample's amplitude, stage controls and routing sums.
    static constexpr int runLength = 256;
    std::array<float, runLength> runAmplitudes{};
    std::array<StereoSample, runLength> runFilterInputs{};
    std::array<StereoSample, runLength> runBypasses{};
    std::array<NoiseOscillator::Controls, runLength> runNoiseControls{};
    std::array<VoiceFilter::Controls, runLength> runFilterControls{};
    // A tone oscillator's controls that move within the call, in the order its stage controls take
    // them, and their values, sample after sample.
    struct MovingToneControls
    {
        static constexpr int maxFields = StageControls<ToneOscillator::Controls>::maxControls;
        std::array<float ToneOscillator::Controls::*, maxFields> fields{};
        int count = 0;
        std::array<float, runLength * maxFields> values{};
    };
    std::array<MovingToneControls, numToneOscillators> movingTones;
    bool sampleBySampleOnly = false;

    // The on-switch of each modulation source, source 1 first.
    std::array<const juce::AudioParameterBool*, ModulationMatrix::numSources> sourceSwitches{};

    // Choice indices of the three texts that decide behaviour, found once by their text.
    int glideAlwaysIndex = 0;
    int glideLegatoIndex = 1;
    int unipolarAmplitudeIndex = 1;

    // A voice given no source of its own follows the default tempo.
    static const TempoSource defaultTempoSource;
    const TempoSource* tempoSource = &defaultTempoSource;

    // Seeded once, so a note start never opens the system's random device on the audio thread.
    std::mt19937 randomEngine;

    bool legatoHeld = false;
    bool hasPlayedNote = false;
    float angularIncrement = 0.0f;
    float keyFollowRatio = 0.0f;
    float glideTime = 0.0f;
    float pitchBend = 0.0f;
    float aftertouch = 0.0f;
    float velocity = 0.0f;
    std::array<float, numControllerSources> controllerValues{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Voice)
};

} // namespace ostrel
