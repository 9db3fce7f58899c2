#pragma once

// The plug-in's audio processor: the hub that owns the parameters (through its
// framework base), embeds the fifteen parameter groups, and renders the member
// synthesiser at twice the host rate between an up- and a down-sampling stage.
// The editor and the voices reach it only through the public groups, the reload
// flags and the page indices; the voices take the host tempo from the engine's own
// tempo source, which every block feeds.

#include "BackgroundVoiceBuilder.h"
#include "engine/Synthesiser.h"
#include "engine/TempoSource.h"
#include "engine/Voice.h"
#include "parameters/ChoiceLists.h"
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
#include "parameters/OutputParameters.h"
#include "parameters/VoicingParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

namespace ostrel
{

class OstrelAudioProcessor : public juce::AudioProcessor, public Synthesiser
{
public:
    OstrelAudioProcessor();
    ~OstrelAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double hostSampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The tempo of the most recent block of any instance in this process. The voices read their own
    // instance's tempo instead, which each block feeds to the engine beside this value.
    static float getHostBpm() noexcept { return hostBpm.load (std::memory_order_relaxed); }

    void setSelectedPage (int section, int page);
    void updateNumVoices();

    // The member synthesiser that owns the voices and renders; exposed for tests.
    Synthesiser& getRenderingSynthesiser() noexcept { return synthesiser; }
    // Whether a silent block may skip the oversampler; off, every block runs the whole path (tests).
    void allowIdleBlocks (bool shouldAllow) noexcept { idleBlocksAllowed = shouldAllow; }
    bool wasLastBlockIdle() const noexcept { return lastBlockWasIdle; }

    const ChoiceLists choiceLists;

    Oscillator1Parameters oscillator1Parameters{choiceLists};
    Oscillator2Parameters oscillator2Parameters{choiceLists};
    Oscillator3Parameters oscillator3Parameters{choiceLists};
    Oscillator4Parameters oscillator4Parameters{choiceLists};
    FilterParameters filterParameters{choiceLists};
    OutputParameters outputParameters{choiceLists};
    ControllerParameters controllerParameters{choiceLists};
    GlideParameters glideParameters{choiceLists};
    VoicingParameters voicingParameters{choiceLists};
    Envelope1Parameters envelope1Parameters{choiceLists};
    Envelope2Parameters envelope2Parameters{choiceLists};
    Envelope3Parameters envelope3Parameters{choiceLists};
    LFO1Parameters lfo1Parameters{choiceLists};
    LFO2Parameters lfo2Parameters{choiceLists};
    LFO3Parameters lfo3Parameters{choiceLists};

    int oscillator1NeedsReload = 0;
    int oscillator2NeedsReload = 0;
    int oscillator3NeedsReload = 0;
    int oscillator4NeedsReload = 0;
    int filterNeedsReload = 0;
    int envelope1NeedsReload = 0;
    int envelope2NeedsReload = 0;
    int envelope3NeedsReload = 0;
    int lfo1NeedsReload = 0;
    int lfo2NeedsReload = 0;
    int lfo3NeedsReload = 0;

    int oscillatorPage = 0;
    int controllerPage = 0;
    int envelopePage = 0;
    int lfoPage = 0;

private:
    int getWantedNumVoices() const noexcept;
    void silenceVoices() noexcept;
    bool anyVoiceSounds() const noexcept;
    void renderIdleBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midiMessages);
    Voice* createVoice();
    void updateHostBpm();
    void renderChunk (juce::dsp::AudioBlock<float> hostChunk, const juce::MidiBuffer& hostMidi,
                      int chunkStart, bool isLastChunk);

    // One value shared by every instance in the process; relaxed, as only the
    // latest tempo matters and no other data is published through it.
    static std::atomic<float> hostBpm;

    juce::AudioPlayHead* hostPlayHead = nullptr;
    juce::AudioPlayHead::PositionInfo currentPositionInfo;
    // This instance's tempo, fed every block, from which its voices' synchronised LFOs read it.
    TempoSource tempoSource;

    Synthesiser synthesiser;
    // Voices taken out when the count falls, kept to be used again when it rises: moving the voicing
    // parameters then neither frees nor allocates on the audio thread.
    std::vector<std::unique_ptr<Voice>> spareVoices;
    // Builds the voices beyond those ever prepared, so the audio thread never constructs one.
    BackgroundVoiceBuilder voiceBuilder{[this] { return std::unique_ptr<Voice> (createVoice()); }};
    juce::dsp::ProcessSpec processSpec{};
    juce::dsp::Oversampling<float> oversampling{
        2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false};
    // The oversampler's own buffer at the render rate, into which the voices render and from which
    // it down-samples; set by prepareToPlay.
    juce::dsp::AudioBlock<float> renderBlock;
    juce::dsp::Gain<float> outputGain;

    static constexpr int maximumVoices = 128;

    // The render's copy of the block's MIDI, positions in render samples.
    juce::MidiBuffer renderMidi;
    bool isPrepared = false;
    // Host samples since a voice last sounded or an event came, up to idleAfterSamples. From there on
    // the down-sampler's filters hold exact zeros, and a block without events in which no voice sounds
    // is silence without running them.
    int samplesSinceSound = 0;
    bool idleBlocksAllowed = true;
    bool lastBlockWasIdle = false;
    // The free voices' render call keeps their smoothers on the parameters; two calls after the last
    // change leave them at rest, where more calls change nothing, and idle blocks then skip them.
    ParameterSmoothers::ParameterValues smoothedParameterValues{};
    int voiceUpkeepBlocks = 0;
    static constexpr int upkeepBlocksToRest = 2;
    // Set by a bypassed block, cleared by the next processed one: entering a bypass silences the
    // voices once, so no note resumes after it (its note-off may have come while bypassed).
    bool isBypassed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OstrelAudioProcessor)
};

} // namespace ostrel
