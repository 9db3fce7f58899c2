#include "OstrelAudioProcessor.h"

#include "editor/OstrelAudioProcessorEditor.h"
#include "engine/Sound.h"
#include "engine/Voice.h"
#include "processor/StateDocument.h"

namespace ostrel
{

namespace
{
constexpr int oversamplingFactor = 2;
constexpr int numMidiNotes = 128;
constexpr int firstMidiChannel = 1;
constexpr int numMidiChannels = 16;
constexpr double defaultBpm = 120.0;
// Room for a few thousand events per block before the render's MIDI copy would grow.
constexpr int reservedMidiBytes = 32768;
// Host samples of silent input after which the down-sampler's filters have decayed to exact zeros: the
// slowest of their poles shrinks a state by far more than the float range in this time, and denormals
// are flushed to zero, so the states end at 0 rather than ever smaller.
constexpr int idleAfterSamples = 8192;
} // namespace

std::atomic<float> OstrelAudioProcessor::hostBpm{0.0f};

OstrelAudioProcessor::OstrelAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    oscillator1Parameters.addToProcessor (*this);
    oscillator2Parameters.addToProcessor (*this);
    oscillator3Parameters.addToProcessor (*this);
    oscillator4Parameters.addToProcessor (*this);
    filterParameters.addToProcessor (*this);
    outputParameters.addToProcessor (*this);
    controllerParameters.addToProcessor (*this);
    glideParameters.addToProcessor (*this);
    voicingParameters.addToProcessor (*this);
    envelope1Parameters.addToProcessor (*this);
    envelope2Parameters.addToProcessor (*this);
    envelope3Parameters.addToProcessor (*this);
    lfo1Parameters.addToProcessor (*this);
    lfo2Parameters.addToProcessor (*this);
    lfo3Parameters.addToProcessor (*this);

    spareVoices.reserve (maximumVoices);
}

OstrelAudioProcessor::~OstrelAudioProcessor() = default;

const juce::String OstrelAudioProcessor::getName() const
{
    return "Ostrel";
}

void OstrelAudioProcessor::prepareToPlay (double hostSampleRate, int samplesPerBlock)
{
    synthesiser.clearSounds();
    synthesiser.clearVoices();
    spareVoices.clear();
    synthesiser.reserveVoices (maximumVoices);
    synthesiser.setCurrentPlaybackSampleRate (oversamplingFactor * hostSampleRate);

    juce::BigInteger notes, channels;
    notes.setRange (0, numMidiNotes, true);
    channels.setRange (firstMidiChannel, numMidiChannels, true);
    synthesiser.addSound (new Sound (notes, channels));

    for (int i = getWantedNumVoices(); i > 0; --i)
        synthesiser.addVoice (createVoice());
    voiceBuilder.start();

    const auto maximumBlockSize = juce::jmax (1, samplesPerBlock);
    processSpec = {hostSampleRate, static_cast<juce::uint32> (maximumBlockSize),
                   static_cast<juce::uint32> (getTotalNumOutputChannels())};
    outputGain.prepare (processSpec);
    oversampling.initProcessing (static_cast<size_t> (maximumBlockSize));
    oversampling.reset();

    // The voices add into silence, and up-sampling silence gives exact zeros while the up-sampling
    // filter keeps its zero state. So the up-sampler runs once, here, only to hand over its buffer at
    // the render rate; each block clears that buffer instead of filtering a silent block into it.
    // This relies on the oversampler keeping that one buffer, and down-sampling from it, until the
    // next prepare, as JUCE 7 does: check it again with a new JUCE.
    juce::AudioBuffer<float> silence (static_cast<int> (oversampling.numChannels), maximumBlockSize);
    silence.clear();
    renderBlock = oversampling.processSamplesUp (juce::dsp::AudioBlock<const float> (silence));
    renderMidi.ensureSize (reservedMidiBytes);

    oscillatorPage = 0;
    controllerPage = 0;
    envelopePage = 0;
    lfoPage = 0;

    // The filters were just cleared.
    samplesSinceSound = idleAfterSamples;
    isPrepared = true;
}

void OstrelAudioProcessor::releaseResources() {}

void OstrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    // A host that skips activation gets silence rather than an unprepared render. Otherwise the
    // down-sampler writes every sample of the output channels, so what the host left there is never read.
    if (!isPrepared)
    {
        buffer.clear();
        return;
    }

    isBypassed = false;
    updateHostBpm();

    const int numVoicesBefore = synthesiser.getNumVoices();
    if (juce::roundToInt (voicingParameters.voices->get()) != synthesiser.getNumVoices())
        updateNumVoices();
    synthesiser.setMonophonic (voicingParameters.monophonic->get() ? 1 : 0);
    updateNumVoices();
    if (synthesiser.getNumVoices() != numVoicesBefore)
        voiceUpkeepBlocks = upkeepBlocksToRest;

    setLatencySamples (juce::roundToInt (oversampling.getLatencyInSamples()));

    // A block of no samples only hands its events to the synthesiser: no audio state moves.
    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0)
    {
        juce::AudioBuffer<float> noAudio;
        synthesiser.renderNextBlock (noAudio, midiMessages, 0, 0);
        return;
    }

    // With no event, no voice can start within the block.
    const bool sounds = !midiMessages.isEmpty() || anyVoiceSounds();
    const bool idle = idleBlocksAllowed && !sounds && samplesSinceSound >= idleAfterSamples;
    lastBlockWasIdle = idle;
    if (idle)
    {
        renderIdleBlock (buffer, midiMessages);
        return;
    }

    // Hosts promise blocks no longer than the prepared size; a longer one is
    // rendered in prepared-size chunks so the oversampler's buffers never overrun.
    const int chunkSize = static_cast<int> (processSpec.maximumBlockSize);
    juce::dsp::AudioBlock<float> hostBlock (buffer);
    int chunkStart = 0;
    do
    {
        const int chunkLength = juce::jmin (chunkSize, numSamples - chunkStart);
        const bool isLastChunk = chunkStart + chunkLength >= numSamples;
        renderChunk (
            hostBlock.getSubBlock (static_cast<size_t> (chunkStart), static_cast<size_t> (chunkLength)),
            midiMessages, chunkStart, isLastChunk);
        chunkStart += chunkLength;
    } while (chunkStart < numSamples);

    outputGain.setGainLinear (juce::Decibels::decibelsToGain (outputParameters.level->get()));
    juce::dsp::ProcessContextReplacing<float> context (hostBlock);
    outputGain.process (context);

    samplesSinceSound = sounds ? 0 : juce::jmin (idleAfterSamples, samplesSinceSound + numSamples);
    voiceUpkeepBlocks = upkeepBlocksToRest;
}

void OstrelAudioProcessor::renderIdleBlock (juce::AudioBuffer<float>& buffer,
                                            const juce::MidiBuffer& midiMessages)
{
    // The voices still run their render call while it changes anything: for a silent voice it only keeps
    // its smoothers on the current parameters, so the next note ramps exactly as it would have; they add
    // nothing. Silence through the down-sampler's zero states, times the gain, is +0 in every sample.
    buffer.clear();
    samplesSinceSound = juce::jmin (idleAfterSamples, samplesSinceSound + buffer.getNumSamples());

    auto* firstVoice =
        synthesiser.getNumVoices() > 0 ? dynamic_cast<Voice*> (synthesiser.getVoice (0)) : nullptr;
    if (firstVoice == nullptr || !firstVoice->readSmoothedParameters (smoothedParameterValues))
        voiceUpkeepBlocks = upkeepBlocksToRest;
    if (voiceUpkeepBlocks == 0)
        return;
    --voiceUpkeepBlocks;

    const int renderLength =
        juce::jmin (buffer.getNumSamples(), static_cast<int> (processSpec.maximumBlockSize))
        * oversamplingFactor;
    float* renderChannels[] = {renderBlock.getChannelPointer (0), renderBlock.getChannelPointer (1)};
    juce::AudioBuffer<float> renderBuffer (renderChannels, 2, renderLength);
    synthesiser.renderNextBlock (renderBuffer, midiMessages, 0, renderLength);
}

bool OstrelAudioProcessor::anyVoiceSounds() const noexcept
{
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (synthesiser.getVoice (i)->isSounding())
            return true;
    return false;
}

void OstrelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // An instrument bypassed is silent, whatever latency it reports: it has no input to pass on in time.
    buffer.clear();
    if (isBypassed || !isPrepared)
        return;

    isBypassed = true;
    silenceVoices();
    oversampling.reset();
}

void OstrelAudioProcessor::silenceVoices() noexcept
{
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<Voice*> (synthesiser.getVoice (i)))
            voice->silence();
}

void OstrelAudioProcessor::renderChunk (juce::dsp::AudioBlock<float> hostChunk,
                                        const juce::MidiBuffer& hostMidi, int chunkStart, bool isLastChunk)
{
    const int chunkLength = static_cast<int> (hostChunk.getNumSamples());

    // Events keep their place in time: host sample p is render sample 2p. Events
    // outside the block (outside the host contract) go to its first or last chunk.
    const int chunkEnd = chunkStart + chunkLength;
    renderMidi.clear();
    for (const auto metadata : hostMidi)
    {
        const int position = metadata.samplePosition;
        if ((position >= chunkStart || chunkStart == 0) && (position < chunkEnd || isLastChunk))
            renderMidi.addEvent (metadata.data, metadata.numBytes,
                                 juce::jmax (0, position - chunkStart) * oversamplingFactor);
    }

    // Both render channels start silent, also with a mono output, where only the first is
    // down-sampled: the second must not keep the previous block's output.
    auto upBlock = renderBlock.getSubBlock (0, static_cast<size_t> (chunkLength * oversamplingFactor));
    upBlock.clear();

    float* renderChannels[] = {upBlock.getChannelPointer (0), upBlock.getChannelPointer (1)};
    juce::AudioBuffer<float> renderBuffer (renderChannels, 2, static_cast<int> (upBlock.getNumSamples()));
    synthesiser.renderNextBlock (renderBuffer, renderMidi, 0, renderBuffer.getNumSamples());

    oversampling.processSamplesDown (hostChunk);
}

void OstrelAudioProcessor::updateHostBpm()
{
    hostPlayHead = getPlayHead();
    if (hostPlayHead != nullptr)
        if (const auto position = hostPlayHead->getPosition())
            currentPositionInfo = *position;

    const auto bpm = static_cast<float> (currentPositionInfo.getBpm().orFallback (defaultBpm));
    hostBpm.store (bpm, std::memory_order_relaxed);
    tempoSource.setBpm (bpm);
}

int OstrelAudioProcessor::getWantedNumVoices() const noexcept
{
    if (voicingParameters.monophonic->get())
        return 1;
    return juce::roundToInt (voicingParameters.voices->get());
}

Voice* OstrelAudioProcessor::createVoice()
{
    auto* voice = new Voice (&oscillator1Parameters, &oscillator2Parameters, &oscillator3Parameters,
                             &oscillator4Parameters, &filterParameters, &controllerParameters,
                             &glideParameters, &voicingParameters, &envelope1Parameters, &envelope2Parameters,
                             &envelope3Parameters, &lfo1Parameters, &lfo2Parameters, &lfo3Parameters);
    voice->setTempoSource (tempoSource);
    return voice;
}

void OstrelAudioProcessor::updateNumVoices()
{
    const int wanted = getWantedNumVoices();
    while (synthesiser.getNumVoices() > wanted)
    {
        auto* voice = static_cast<Voice*> (synthesiser.takeVoice (synthesiser.getNumVoices() - 1));
        voice->silence();
        spareVoices.emplace_back (voice);
    }

    // Beyond the voices kept aside, new ones come built from the background: until they are ready
    // the count stays short for a block or two rather than the audio thread building them.
    while (synthesiser.getNumVoices() < wanted)
    {
        Voice* voice = nullptr;
        if (!spareVoices.empty())
        {
            voice = spareVoices.back().release();
            spareVoices.pop_back();
        }
        else
        {
            voice = voiceBuilder.take();
        }

        if (voice == nullptr)
            break;
        synthesiser.addVoice (voice);
    }
    voiceBuilder.request (wanted - synthesiser.getNumVoices());
}

void OstrelAudioProcessor::setSelectedPage (int section, int page)
{
    switch (section)
    {
        case 0:
            oscillatorPage = page;
            break;
        case 1:
            controllerPage = page;
            break;
        case 2:
            envelopePage = page;
            break;
        case 3:
            lfoPage = page;
            break;
        default:
            break;
    }
}

double OstrelAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool OstrelAudioProcessor::acceptsMidi() const
{
    return true;
}

bool OstrelAudioProcessor::producesMidi() const
{
    return false;
}

bool OstrelAudioProcessor::isMidiEffect() const
{
    return false;
}

juce::AudioProcessorEditor* OstrelAudioProcessor::createEditor()
{
    return new OstrelAudioProcessorEditor (*this);
}

bool OstrelAudioProcessor::hasEditor() const
{
    return true;
}

int OstrelAudioProcessor::getNumPrograms()
{
    return 1;
}

int OstrelAudioProcessor::getCurrentProgram()
{
    return 0;
}

void OstrelAudioProcessor::setCurrentProgram (int) {}

const juce::String OstrelAudioProcessor::getProgramName (int)
{
    return {};
}

void OstrelAudioProcessor::changeProgramName (int, const juce::String&)
{
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails::getDefaultFlags());
}

void OstrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    StateDocument::save (*this, destData);
}

void OstrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    StateDocument::restore (*this, data, sizeInBytes);
}

bool OstrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

} // namespace ostrel

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ostrel::OstrelAudioProcessor();
}
