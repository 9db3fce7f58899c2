/*
 * Drives the audio processor through the calls a host makes and checks what a host would see:
 * fixed capability answers, accepted bus layouts, tempo from the play head, bypass, voice-count
 * changes, output gain, MIDI timing, splitting of long blocks, and no allocation in steady blocks.
 * ProcessorFixture owns a processor, a play head whose answer each test chooses, and a voice event
 * log. Tests call prepare before processing, except those that check behaviour before activation.
 * Several tests swap the engine's voices for recording voices, which add 1 per sample while
 * sounding and log every start and render. Output values and render cut points can then be read
 * directly. The MIDI tests show the render running at twice the host position: 512 host samples
 * become 1024 render samples.
 */
#include "processor/OstrelAudioProcessor.h"
#include "support/AllocationCounter.h"
#include "support/RecordingVoice.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace ostrel::test
{
namespace
{

// Every prepare uses this rate, so the positions and chunk sizes the tests expect are worked out
// from it.
constexpr double hostRate = 48000.0;
constexpr int blockSize = 512;

// A play head whose answer the test chooses: a position with or without a tempo, or none.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    // Returns whatever the test last stored. An empty Optional stands for a host that gives no
    // position at all, and a position without setBpm stands for one that gives no tempo.
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    // Empty until a test assigns a position.
    juce::Optional<PositionInfo> position;
};

// Records the second render channel as it stands when the voice starts to add into it.
class SecondChannelProbe : public RecordingVoice
{
public:
    using RecordingVoice::RecordingVoice;

    // Reads channel 1 at the first sample this voice is about to write, before the base class adds
    // into it. Anything non-zero there was put in the render buffer before this voice rendered.
    void renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples) override
    {
        // A zero-length call has no sample at startSample to read.
        if (numSamples > 0)
            largestLeftover = juce::jmax (largestLeftover, std::abs (buffer.getSample (1, startSample)));
        // The base class then adds into the buffer as usual, so the probe does not change the
        // output.
        RecordingVoice::renderNextBlock (buffer, startSample, numSamples);
    }

    // Largest absolute value seen over all calls. The mono test expects it to stay exactly 0.
    float largestLeftover = 0.0f;
};

class ProcessorFixture : public ::testing::Test
{
protected:
    // Attaches the fixture's play head and prepares at the host rate. Tests that need chunking
    // pass a smaller maximum than the blocks they then process.
    void prepare (int maximumBlockSize = blockSize)
    {
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (hostRate, maximumBlockSize);
    }

    // Replaces the engine's voices with recording ones that add 1 per sample while sounding.
    template <typename VoiceType = RecordingVoice>
    VoiceType* useRecordingVoices()
    {
        // Takes the voice count the processor prepared, so the replacement set is the same size
        // (eight with default voicing, as VoiceCountFollowsVoicingEveryBlock checks).
        auto& synth = processor.getRenderingSynthesiser();
        const int count = synth.getNumVoices();
        synth.clearVoices();
        VoiceType* first = nullptr;
        for (int i = 0; i < count; ++i)
        {
            // Each voice gets its index and the shared log, so events can be told apart by voice;
            // the MIDI tests read only voice 0's renders.
            auto* voice = new VoiceType (i, log);
            // The synthesiser receives each new voice. The fixture keeps only a raw pointer to the
            // first one, for probing.
            synth.addVoice (voice);
            if (first == nullptr)
                first = voice;
        }
        // Null only if the synthesiser had no voices to replace.
        return first;
    }

    juce::AudioBuffer<float> process (juce::MidiBuffer& midi, int numSamples = blockSize, int numChannels = 2)
    {
        // A fresh zeroed buffer on every call, so every output sample comes from this one block.
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();
        processor.processBlock (buffer, midi);
        return buffer;
    }

    // Overload without MIDI, used to keep held notes sounding or to let parameter changes take
    // effect.
    juce::AudioBuffer<float> process (int numSamples = blockSize, int numChannels = 2)
    {
        juce::MidiBuffer none;
        return process (none, numSamples, numChannels);
    }

    // One note-on at the given host sample: channel 1, note 60, velocity 0.8.
    static juce::MidiBuffer noteOnAt (int samplePosition)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), samplePosition);
        return midi;
    }

    // Writes the output level in decibels through the parameter object.
    // OutputLevelScalesTheRenderedSignal processes several blocks after this before it measures.
    void setLevel (float decibels) { *processor.outputParameters.level = decibels; }

    // Declared before the processor, so it is destroyed after it. The processor keeps a pointer to
    // it once prepare has run.
    FakePlayHead playHead;
    OstrelAudioProcessor processor;
    VoiceEventLog log;
};

// Fixed host-facing answers: no tail, MIDI in but not out, an editor, float processing only, one
// program, no inputs, one stereo output bus named "Output", and 402 parameters.
TEST_F (ProcessorFixture, FixedAnswersToTheHost)
{
    EXPECT_EQ (processor.getName(), "Ostrel");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Renaming program 0 is accepted but not stored, so the name read back is still empty.
    processor.changeProgramName (0, "Lead");
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    // The full parameter count, so adding or removing any parameter changes this expectation.
    EXPECT_EQ (processor.getParameters().size(), 402);
}

TEST_F (ProcessorFixture, AcceptsOnlyMonoAndStereoOutput)
{
    // Only mono and stereo on the single output bus are accepted. Surround, quadraphonic and a
    // disabled bus are refused.
    const std::pair<juce::AudioChannelSet, bool> cases[] = {
        {juce::AudioChannelSet::mono(), true},           {juce::AudioChannelSet::stereo(), true},
        {juce::AudioChannelSet::create5point1(), false}, {juce::AudioChannelSet::disabled(), false},
        {juce::AudioChannelSet::quadraphonic(), false},
    };
    for (const auto& [channels, accepted] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (channels);
        // The channel set's description goes into the failure message, naming the case that
        // failed.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), accepted) << channels.getDescription();
    }
}

// Sections 0 to 3 store the oscillator, controller, envelope and LFO pages. Sections 4 and -1 are
// out of range and must leave the four stored pages as they were.
TEST_F (ProcessorFixture, SelectedPageStoresOnlyKnownSections)
{
    processor.setSelectedPage (0, 7);
    processor.setSelectedPage (1, 2);
    processor.setSelectedPage (2, 1);
    processor.setSelectedPage (3, 2);
    processor.setSelectedPage (4, 9);
    processor.setSelectedPage (-1, 9);
    EXPECT_EQ (processor.oscillatorPage, 7);
    EXPECT_EQ (processor.controllerPage, 2);
    EXPECT_EQ (processor.envelopePage, 1);
    EXPECT_EQ (processor.lfoPage, 2);

    // prepareToPlay resets the pages. The values 7, 2, 1 and 2 set above must sum to 0 afterwards.
    prepare();
    EXPECT_EQ (
        processor.oscillatorPage + processor.controllerPage + processor.envelopePage + processor.lfoPage, 0);
}

// Before prepareToPlay the block must come out silent, even with 0.5 in every sample and a note-on
// at sample 10.
TEST_F (ProcessorFixture, BlockBeforeActivationIsSilent)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    buffer.clear();
    buffer.applyGain (0.0f);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, blockSize);
    auto midi = noteOnAt (10);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f);
}

// The tempo is read through a static getter shared by every instance, so the test uses a second
// processor to overwrite it.
TEST_F (ProcessorFixture, TempoComesFromThePositionElseFallsBack)
{
    prepare();
    juce::AudioPlayHead::PositionInfo withTempo;
    withTempo.setBpm (97.5);
    playHead.position = withTempo;
    process();
    // A position that carries a tempo publishes that tempo unchanged.
    EXPECT_EQ (OstrelAudioProcessor::getHostBpm(), 97.5f);

    // With no position, this instance keeps its own last tempo even if another instance wrote since.
    playHead.position = {};
    // A second instance whose play head reports 140 BPM, to overwrite the shared value.
    OstrelAudioProcessor other;
    FakePlayHead otherHead;
    juce::AudioPlayHead::PositionInfo otherTempo;
    otherTempo.setBpm (140.0);
    otherHead.position = otherTempo;
    other.setPlayHead (&otherHead);
    other.prepareToPlay (hostRate, blockSize);
    juce::AudioBuffer<float> otherBuffer (2, blockSize);
    juce::MidiBuffer none;
    other.processBlock (otherBuffer, none);
    EXPECT_EQ (OstrelAudioProcessor::getHostBpm(), 140.0f);
    // This instance's play head now gives no position, yet the shared value returns to 97.5. The
    // instance republishes the last tempo it saw.
    process();
    EXPECT_EQ (OstrelAudioProcessor::getHostBpm(), 97.5f);

    // A position without a tempo is handled differently from no position: the tempo falls back to
    // 120 BPM.
    playHead.position = juce::AudioPlayHead::PositionInfo{};
    process();
    EXPECT_EQ (OstrelAudioProcessor::getHostBpm(), 120.0f);
}

// A synchronised LFO sweeping oscillator 1's level, under one held note, at the tempo of the play head.
juce::AudioBuffer<float> renderSyncedSweep (OstrelAudioProcessor& target, FakePlayHead& head, double bpm,
                                            const std::function<void()>& betweenBlocks)
{
    // Source and slot indices in the form the processor's choice parameters take them, named here
    // so the settings below read by role.
    constexpr int lfo1Source = 9;
    constexpr int levelSlot = 7;
    *target.lfo1Parameters.power = true;
    *target.lfo1Parameters.synchronize = true;
    *target.lfo1Parameters.frequency = 53.0f;
    *target.oscillator1Parameters.slots[levelSlot].source = lfo1Source;
    *target.oscillator1Parameters.slots[levelSlot].amount = 50.0f;

    // Each call sets its own play head's tempo. The processor is prepared only after every
    // parameter has been set.
    juce::AudioPlayHead::PositionInfo position;
    position.setBpm (bpm);
    head.position = position;
    target.setPlayHead (&head);
    target.prepareToPlay (hostRate, blockSize);

    // 24 blocks of 512 host samples gives 12288 samples, or 0.256 s at 48 kHz.
    constexpr int numBlocks = 24;
    juce::AudioBuffer<float> output (2, numBlocks * blockSize);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    // The note-on is only in the first block. midi is cleared after each block, so the note stays
    // held and is never released.
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, 0.8f), 0);
    for (int b = 0; b < numBlocks; ++b)
    {
        // block is not cleared between calls; the processor must overwrite whatever it holds, as
        // WhatTheHostLeavesInTheBufferIsNotHeard checks.
        target.processBlock (block, midi);
        midi.clear();
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        // Runs after each of this instance's blocks. It lets a test have another instance process
        // in between.
        betweenBlocks();
    }
    return output;
}

// First a reference render alone, then the same render with a 240 BPM instance processing between
// every block. The two outputs must match sample for sample.
TEST_F (ProcessorFixture, VoicesFollowTheirOwnInstancesTempo)
{
    FakePlayHead aloneHead;
    OstrelAudioProcessor alone;
    const auto reference = renderSyncedSweep (alone, aloneHead, 60.0, [] {});

    // Another instance at another tempo renders between this one's blocks: the process-wide tempo is
    // then always the other's when this instance's voices render, and they must not follow it.
    OstrelAudioProcessor other;
    FakePlayHead otherHead;
    juce::AudioPlayHead::PositionInfo otherTempo;
    otherTempo.setBpm (240.0);
    otherHead.position = otherTempo;
    other.setPlayHead (&otherHead);
    other.prepareToPlay (hostRate, blockSize);
    juce::AudioBuffer<float> otherBlock (2, blockSize);
    juce::MidiBuffer none;

    FakePlayHead interleavedHead;
    OstrelAudioProcessor interleaved;
    const auto output = renderSyncedSweep (interleaved, interleavedHead, 60.0,
                                           [&]
                                           {
                                               other.processBlock (otherBlock, none);
                                               // Confirms the shared tempo really is the other
                                               // instance's just before this instance's next block.
                                               EXPECT_EQ (OstrelAudioProcessor::getHostBpm(), 240.0f);
                                           });

    // A near-silent reference would make the equality check pass trivially, so the left channel
    // must reach above 0.1.
    ASSERT_GT (reference.getMagnitude (0, 0, reference.getNumSamples()), 0.1f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < reference.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), reference.getSample (c, i))
                << "channel " << c << ", sample " << i;
}

TEST_F (ProcessorFixture, BypassedBlocksAreSilentAndNoNoteResumesAfterwards)
{
    prepare();
    auto midi = noteOnAt (0);
    // The held note must be sounding before bypass begins.
    ASSERT_GT (process (midi).getMagnitude (0, 0, blockSize), 0.1f);

    // Whatever the host left in the buffer, and whatever MIDI comes, a bypassed block is silent.
    for (int block = 0; block < 3; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, blockSize);
        auto more = noteOnAt (10);
        // Each bypassed block gets 0.5 in every sample and another note-on at sample 10.
        processor.processBlockBypassed (buffer, more);
        EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f) << "block " << block;
    }

    // The note held into the bypass, whose note-off a host may have sent while bypassed, is gone.
    EXPECT_EQ (process().getMagnitude (0, blockSize), 0.0f);
    // Every voice must be inactive, so the silence comes from the note being released and not
    // merely muted.
    for (int i = 0; i < processor.getRenderingSynthesiser().getNumVoices(); ++i)
        EXPECT_FALSE (processor.getRenderingSynthesiser().getVoice (i)->isVoiceActive()) << "voice " << i;

    // New notes still play after bypass.
    auto again = noteOnAt (0);
    EXPECT_GT (process (again).getMagnitude (0, 0, blockSize), 0.1f);
}

TEST_F (ProcessorFixture, VoiceCountFollowsVoicingEveryBlock)
{
    prepare();
    auto& synth = processor.getRenderingSynthesiser();
    // Eight voices after preparing with default voicing.
    EXPECT_EQ (synth.getNumVoices(), 8);

    *processor.voicingParameters.voices = 2;
    process (0); // a zero-length block still brings the count up to date
    EXPECT_EQ (synth.getNumVoices(), 2);

    *processor.voicingParameters.monophonic = true;
    *processor.voicingParameters.voices = 5;
    // Monophonic overrides the voice count: 5 are requested, 1 voice results.
    process();
    EXPECT_EQ (synth.getNumVoices(), 1);
    EXPECT_EQ (synth.getMonophonic(), 1);

    *processor.voicingParameters.monophonic = false;
    process();
    // Turning monophonic off restores the requested 5 without writing the voices parameter again.
    EXPECT_EQ (synth.getNumVoices(), 5);
    EXPECT_EQ (synth.getMonophonic(), 0);
}

TEST_F (ProcessorFixture, OutputLevelScalesTheRenderedSignal)
{
    prepare();
    useRecordingVoices();
    auto midi = noteOnAt (0);
    // The note starts on recording voices, which add 1 to every sample, so each output sample
    // equals the applied gain.
    process (midi);

    // Expected gain is 10^(dB/20): 12 dB gives 3.981072, -6 dB gives 0.501187, -40 dB gives 0.01.
    // At -100 dB the expected gain is 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {12.0f, 3.981072f}, {-6.0f, 0.501187f}, {-100.0f, 0.0f}, {-40.0f, 0.01f},
    };
    for (const auto& [level, gain] : cases)
    {
        setLevel (level);
        // Four blocks at the new level before measuring, so any ramp toward it has finished.
        for (int settle = 0; settle < 4; ++settle)
            process();
        const auto output = process();
        for (int channel = 0; channel < 2; ++channel)
        {
            // Relative tolerance of 0.1%, checked at both ends of the block so a gain still moving
            // would fail. With gain 0 the tolerance is 0, so the sample must be exact.
            EXPECT_NEAR (output.getSample (channel, 0), gain, gain * 1.0e-3f) << level << " dB";
            EXPECT_NEAR (output.getSample (channel, blockSize - 1), gain, gain * 1.0e-3f) << level << " dB";
        }
        // For the silent level, every sample of the left channel must also be exactly zero.
        if (level <= -100.0f)
        {
            EXPECT_EQ (output.getMagnitude (0, blockSize), 0.0f);
        }
    }
}

TEST_F (ProcessorFixture, MidiEventsLandAtTwiceTheirHostPosition)
{
    prepare();
    useRecordingVoices();
    juce::MidiBuffer midi;
    // Two notes at host samples 256 and 400 of a 512-sample block.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 256);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.8f), 400);
    // A copy taken before processing, to show afterwards that the host's MIDI buffer was not
    // altered.
    const auto before = midi;
    process (midi);

    // The render is cut exactly where each note starts: 2 x 256 and 2 x 400.
    std::vector<int> splits;
    // Only voice 0's render events are kept. Each segment end appears once, and the last, 1024, is
    // the end of the 512-sample host block doubled.
    for (const auto& event : log.events)
        if (event.kind == VoiceEvent::Kind::render && event.voice == 0)
            splits.push_back (event.startSample + event.numSamples);
    EXPECT_EQ (splits, (std::vector<int>{512, 800, 1024}));

    // The host's buffer comes back unchanged.
    ASSERT_EQ (midi.getNumEvents(), before.getNumEvents());
    auto expected = before.begin();
    // Compares events in order, by position and by message description.
    for (const auto metadata : midi)
    {
        EXPECT_EQ (metadata.samplePosition, (*expected).samplePosition);
        EXPECT_EQ (metadata.getMessage().getDescription(), (*expected).getMessage().getDescription());
        ++expected;
    }
}

TEST_F (ProcessorFixture, BlockLongerThanPreparedIsRenderedInChunks)
{
    // Prepared for 256 samples but handed 1024, so the processor must split the block.
    prepare (256);
    useRecordingVoices();
    auto midi = noteOnAt (700);
    const auto output = process (midi, 1024);

    // Chunks of 256 host samples; the note lands in the third chunk at 2 x (700 - 512).
    std::vector<int> starts;
    // Exactly one voice start, for the single note.
    for (const auto& event : log.ofKind (VoiceEvent::Kind::start))
        starts.push_back (event.note);
    ASSERT_EQ (starts.size(), 1u);
    int renderedBeforeStart = 0;
    // Sums voice 0's render lengths until the start event. 700 host samples are two full chunks of
    // 256 plus 188 into the third, giving 2 × 700 = 1400 render samples.
    for (const auto& event : log.events)
    {
        if (event.kind == VoiceEvent::Kind::start)
            break;
        if (event.kind == VoiceEvent::Kind::render && event.voice == 0)
            renderedBeforeStart += event.numSamples;
    }
    EXPECT_EQ (renderedBeforeStart, 2 * 700);
    // The output is silent well before the note, and by host sample 1000 the recording voice's 1
    // per sample is heard.
    EXPECT_EQ (output.getMagnitude (0, 600), 0.0f);
    EXPECT_GT (output.getSample (0, 1000), 0.9f);
}

TEST_F (ProcessorFixture, MonoOutputKeepsTheSecondRenderChannelClean)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    // The mono layout is set before prepare, so the processor prepares for one output channel.
    ASSERT_TRUE (processor.setBusesLayout (mono));
    prepare();
    // Every voice becomes a probe; only the first one's record is checked.
    auto* probe = useRecordingVoices<SecondChannelProbe>();
    auto midi = noteOnAt (0);
    // The host buffer has one channel, while the render still has the second channel the probe
    // reads.
    process (midi, blockSize, 1);
    for (int block = 0; block < 8; ++block)
    {
        const auto output = process (blockSize, 1);
        // A mid-block sample near 1.0 shows the note is still sounding in each of the eight
        // blocks.
        EXPECT_NEAR (output.getSample (0, blockSize / 2), 1.0f, 1.0e-3f);
    }
    // Nothing was on the render's second channel whenever the voice began adding into it.
    EXPECT_EQ (probe->largestLeftover, 0.0f);
}

TEST_F (ProcessorFixture, WhatTheHostLeavesInTheBufferIsNotHeard)
{
    // Checked for a mono and a stereo host buffer, with prepare run again for each.
    for (const int numChannels : {1, 2})
    {
        prepare();
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        juce::MidiBuffer none;
        for (int block = 0; block < 4; ++block)
        {
            for (int c = 0; c < numChannels; ++c)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.75f, blockSize);
            processor.processBlock (buffer, none);
            // With no notes sounding, every sample must be replaced by exact silence.
            EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0f)
                << numChannels << " channels, block " << block;
        }
    }
}

TEST_F (ProcessorFixture, SteadyBlocksDoNotAllocate)
{
    juce::AudioPlayHead::PositionInfo withTempo;
    withTempo.setBpm (133.0);
    // A tempo is given, so the steady blocks also read a tempo from the position.
    playHead.position = withTempo;
    prepare();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // One block before counting, so work done only on the first block stays out of the count.
    processor.processBlock (buffer, midi);

    AllocationCounter counter;
    for (int block = 0; block < 16; ++block)
        processor.processBlock (buffer, midi);
    // Sixteen further blocks with no MIDI must make no allocation.
    EXPECT_EQ (counter.getCount(), 0);
}

} // namespace
} // namespace ostrel::test

namespace ostrel::test
{
namespace
{

// Adds helpers for tests where many voices sound together and their summed level is compared.
class VoiceCountFixture : public ProcessorFixture
{
protected:
    // Eight note-ons, 60 to 67, all at sample 0 of one block, enough to fill the eight default
    // voices.
    void holdChord()
    {
        juce::MidiBuffer chord;
        for (int note = 60; note < 68; ++note)
            chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        process (chord);
    }

    // Four blocks to settle, then the RMS of the left channel of a fifth block.
    float levelAfterSettling()
    {
        for (int block = 0; block < 4; ++block)
            process();
        return process().getRMSLevel (0, 0, blockSize);
    }
};

TEST_F (VoiceCountFixture, MovingTheVoiceCountWithinThePreparedCountAllocatesNothing)
{
    prepare();
    // Notes are held while the count moves, so voices are removed and returned while they sound.
    holdChord();

    AllocationCounter counter;
    // Counts that stay within the prepared eight, with and without monophonic, ending at eight
    // polyphonic.
    for (const auto& [voices, monophonic] :
         {std::pair{2, false}, {2, true}, {8, false}, {1, false}, {5, false}, {8, true}, {8, false}})
    {
        *processor.voicingParameters.voices = voices;
        *processor.voicingParameters.monophonic = monophonic;
        process();
        // Monophonic gives one voice whatever count is requested.
        EXPECT_EQ (processor.getRenderingSynthesiser().getNumVoices(), monophonic ? 1 : voices);
    }
    EXPECT_EQ (counter.getCount(), 0);
}

TEST_F (VoiceCountFixture, VoicesBeyondThePreparedCountArriveBuiltWithoutAllocatingHere)
{
    *processor.voicingParameters.voices = 2;
    prepare();
    auto& synth = processor.getRenderingSynthesiser();
    *processor.voicingParameters.voices = 6;

    AllocationCounter counter;
    // Waits up to 500 blocks, sleeping 2 ms after each, for the count to reach 6. During all of
    // them processBlock must allocate nothing.
    for (int block = 0; block < 500 && synth.getNumVoices() < 6; ++block)
    {
        process();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    EXPECT_EQ (synth.getNumVoices(), 6);
    EXPECT_EQ (counter.getCount(), 0);
}

TEST_F (VoiceCountFixture, VoicesTakenOutAndBroughtBackComeBackSilent)
{
    prepare();
    holdChord();
    // RMS with all eight notes held.
    const float fullChord = levelAfterSettling();

    *processor.voicingParameters.voices = 1;
    const float oneVoice = levelAfterSettling();
    // The chord must be clearly louder than one voice, or the final check would not tell the cases
    // apart.
    ASSERT_GT (fullChord, 1.5f * oneVoice);

    // The seven voices return free: the level stays that of the one note still sounding.
    *processor.voicingParameters.voices = 8;
    // Within 5% of the one-voice level, so none of the returned voices is still sounding its old
    // note.
    EXPECT_NEAR (levelAfterSettling(), oneVoice, 0.05f * oneVoice);
}

} // namespace
} // namespace ostrel::test
