/*
 * Drives the note-handling Synthesiser with MIDI buffers and reads back what its RecordingVoice
 * instances log. The cases pin down how a block is split at events, which voice is stolen when all
 * are busy, same-note re-strikes, sustain and sostenuto, all-notes-off controllers, the
 * per-channel memories handed to a starting voice, monophonic re-triggering, sample-rate changes
 * and staying off the heap. The fixture owns one synth with one PlainSound and a shared event log.
 * send dispatches messages without rendering, while playingNotes and voicePlaying read back which
 * voice holds which note. The parameterised suites list their cases in tables whose names state
 * the rule each case checks.
 */
#include "engine/Synthesiser.h"
#include "support/AllocationCounter.h"
#include "support/PlainSound.h"
#include "support/RecordingVoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ostrel::test
{
namespace
{

using Kind = VoiceEvent::Kind;
using juce::MidiMessage;

constexpr double testRate = 96000.0;
constexpr int blockLength = 64;

MidiMessage on (int channel, int note, int velocity = 100)
{
    return MidiMessage::noteOn (channel, note, static_cast<juce::uint8> (velocity));
}

MidiMessage off (int channel, int note, int velocity = 0)
{
    return MidiMessage::noteOff (channel, note, static_cast<juce::uint8> (velocity));
}

MidiMessage cc (int channel, int number, int value)
{
    return MidiMessage::controllerEvent (channel, number, value);
}

class SynthesiserTest : public ::testing::Test
{
protected:
    // The rate is set before any voice exists, so every voice added later must pick it up on its
    // own.
    SynthesiserTest()
    {
        synth.setCurrentPlaybackSampleRate (testRate);
        synth.addSound (new PlainSound());
    }

    void addVoices (int count)
    {
        // Each voice is numbered by the voice count before it is added, so voice ids match their
        // index in the synth and in the log.
        for (int i = 0; i < count; ++i)
            synth.addVoice (new RecordingVoice (synth.getNumVoices(), log));
    }

    // The cast holds because every voice in this fixture comes from addVoices.
    RecordingVoice& voice (int index) { return *static_cast<RecordingVoice*> (synth.getVoice (index)); }

    // Dispatches the messages in order without rendering anything.
    void send (std::initializer_list<MidiMessage> messages)
    {
        juce::MidiBuffer midi;

        for (const auto& message : messages)
            midi.addEvent (message, 0);

        // All events sit at sample 0 and zero samples are rendered. As the
        // EmptyBlockDispatchesOnly case shows, every event then reaches the voices and no render
        // is logged.
        synth.renderNextBlock (output, midi, 0, 0);
    }

    // Note of each busy voice, by voice index.
    std::map<int, int> playingNotes()
    {
        std::map<int, int> notes;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                notes[i] = synth.getVoice (i)->getCurrentlyPlayingNote();

        return notes;
    }

    int voicePlaying (int note)
    {
        // The map is ordered by index, so the lowest-numbered voice playing the note wins; -1
        // means no voice plays it.
        for (const auto& [index, playing] : playingNotes())
            if (playing == note)
                return index;

        return -1;
    }

    std::vector<VoiceEvent> stops() const { return log.ofKind (Kind::stop); }
    std::vector<VoiceEvent> starts() const { return log.ofKind (Kind::start); }

    // Declared before synth, so it is built first and destroyed last and is still alive while the
    // synth and its voices are torn down.
    VoiceEventLog log;
    Synthesiser synth;
    // 256 samples covers the longest render here, the one in NoteHandlingStaysOffTheHeap.
    juce::AudioBuffer<float> output{2, 256};
};

//==============================================================================
struct SplitCase
{
    const char* name;
    std::vector<int> eventPositions;
    int startSample;
    int numSamples;
    const char* expected;
};

// Lets googletest print a case by its name instead of raw bytes.
void PrintTo (const SplitCase& splitCase, std::ostream* os)
{
    *os << splitCase.name;
}

// Each event is a note-on whose note is its position, so the log reads as the order of renders and
// dispatches: "R<start>+<length>" for a render, "N<position>" for an event reaching the voices.
class BlockSplitting : public SynthesiserTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P (BlockSplitting, RendersUpToEachEventAndDispatchesEveryEventOnce)
{
    const auto& param = GetParam();
    addVoices (8);

    juce::MidiBuffer midi;

    for (int position : param.eventPositions)
        midi.addEvent (on (1, position), position);

    output.clear();
    synth.renderNextBlock (output, midi, param.startSample, param.numSamples);

    std::string trace;

    for (const auto& event : log.events)
    {
        // Renders reach every voice, even idle ones as the NoEvents case shows, so tracing voice 0
        // alone records each sub-block exactly once.
        if (event.kind == Kind::start)
            trace += "N" + std::to_string (event.note) + " ";
        else if (event.kind == Kind::render && event.voice == 0)
            trace += "R" + std::to_string (event.startSample) + "+" + std::to_string (event.numSamples) + " ";
    }

    EXPECT_EQ (trace, param.expected);
}

// The cases put the minimum sub-block at 32 samples, counted from the last split. After a split at
// 5, events at 20 and 36 (15 and 31 samples on) are dispatched at that split, while 37 and 40 (32
// and 35 on) split again. The first event after the start always splits, even one 5 samples in. An
// event at the first sample is dispatched before any render, and one before startSample, such as 8
// when starting at 16, never appears. Events at or past the end are dispatched after the last
// render.
INSTANTIATE_TEST_SUITE_P (
    Synthesiser, BlockSplitting,
    ::testing::Values (
        SplitCase{"EventsAt0_5_20_40", {0, 5, 20, 40}, 0, 64, "N0 R0+5 N5 N20 R5+35 N40 R40+24 "},
        SplitCase{"NoEvents", {}, 0, 64, "R0+64 "},
        SplitCase{"EventsAtAndPastTheEndComeOnceAfterTheRender", {64, 100}, 0, 64, "R0+64 N64 N100 "},
        SplitCase{"EventPastTheEndAfterASplit", {10, 70}, 0, 64, "R0+10 N10 R10+54 N70 "},
        SplitCase{"MinimumIsCountedFromTheLastSplit", {5, 36, 37}, 0, 64, "R0+5 N5 N36 R5+32 N37 R37+27 "},
        SplitCase{"EventAtTheFirstSampleIsNotASplit", {8, 16, 30}, 16, 48, "N16 R16+14 N30 R30+34 "},
        SplitCase{"EmptyBlockDispatchesOnly", {0, 3}, 0, 0, "N0 N3 "}),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

TEST_F (SynthesiserTest, VoicesSoundFromTheSampleTheirEventActsAt)
{
    addVoices (4);
    juce::MidiBuffer midi;

    for (int position : {0, 5, 20, 40})
        midi.addEvent (on (1, 60 + position), position);

    output.clear();
    synth.renderNextBlock (output, midi, 0, blockLength);

    // One voice from 0, three from 5 (the event at 20 acts at the split at 5), four from 40.
    for (const auto& [sample, voicesSounding] : std::vector<std::pair<int, float>>{
             {0, 1.0f}, {4, 1.0f}, {5, 3.0f}, {39, 3.0f}, {40, 4.0f}, {63, 4.0f}, {64, 0.0f}})
    {
        // Sample 64 lies past the rendered range and must stay at the cleared 0. Both channels are
        // checked alike.
        EXPECT_EQ (output.getSample (0, sample), voicesSounding) << "sample " << sample;
        EXPECT_EQ (output.getSample (1, sample), voicesSounding) << "sample " << sample;
    }
}

//==============================================================================
struct StealCase
{
    const char* name;
    int numVoices;
    std::vector<MidiMessage> before;
    int newNote;
    int expectedStolenNote;
};

void PrintTo (const StealCase& stealCase, std::ostream* os)
{
    *os << stealCase.name;
}

class VoiceStealing : public SynthesiserTest, public ::testing::WithParamInterface<StealCase>
{
};

TEST_P (VoiceStealing, TakesTheVoiceTheRulePicks)
{
    const auto& param = GetParam();
    addVoices (param.numVoices);

    // Each message goes in its own send, so arrival order, and with it which note is oldest,
    // follows the table.
    for (const auto& message : param.before)
        send ({message});

    const auto notesBefore = playingNotes();
    ASSERT_EQ (static_cast<int> (notesBefore.size()), param.numVoices) << "every voice must be busy";
    // Cleared so that the last two log entries belong to the new note alone.
    log.clear();

    send ({on (1, param.newNote)});

    const int taken = voicePlaying (param.newNote);
    ASSERT_GE (taken, 0);
    EXPECT_EQ (notesBefore.at (taken), param.expectedStolenNote);

    // The taken voice is stopped hard right before its new start.
    ASSERT_GE (log.events.size(), 2u);
    const auto& hardStop = log.events[log.events.size() - 2];
    EXPECT_EQ (hardStop.kind, Kind::stop);
    EXPECT_EQ (hardStop.voice, taken);
    EXPECT_FALSE (hardStop.allowTailOff);
    EXPECT_EQ (log.events.back().kind, Kind::start);
}

// Channel 2 carries the pedal-held notes: its sustain pedal is down, so a key let go there keeps sounding.
const MidiMessage sustainDownOn2 = cc (2, 64, 127);

// These cases show the order of preference. A voice already on the new note goes first, then
// released notes with the oldest release first, then pedal-held notes, then held keys. Among held
// keys the lowest and highest are kept and the oldest inner note goes; with only two held, the
// higher one is given up. A released note loses its protection even if it is the lowest.
INSTANTIATE_TEST_SUITE_P (
    Synthesiser, VoiceStealing,
    ::testing::Values (
        StealCase{"InnerNoteOfAChord", 3, {on (1, 60), on (1, 64), on (1, 67)}, 72, 64},
        StealCase{"TwoProtectedNotesGiveUpTheHigher", 2, {on (1, 60), on (1, 67)}, 72, 67},
        StealCase{"SingleVoice", 1, {on (1, 60)}, 72, 60},
        StealCase{"SameNoteFirst", 3, {on (1, 60), on (1, 64), on (1, 67)}, 64, 64},
        StealCase{"ReleasedBeforePedalHeldBeforeHeldKeys",
                  5,
                  {on (1, 60), on (1, 62), sustainDownOn2, on (2, 64), off (2, 64), on (1, 65), off (1, 65),
                   on (1, 67)},
                  72,
                  65},
        StealCase{"PedalHeldBeforeHeldKeys",
                  4,
                  {on (1, 60), on (1, 62), sustainDownOn2, on (2, 64), off (2, 64), on (1, 67)},
                  72,
                  64},
        StealCase{
            "OldestHeldKeyAmongInnerNotes", 4, {on (1, 60), on (1, 63), on (1, 62), on (1, 67)}, 72, 63},
        StealCase{"OldestReleasedFirst",
                  4,
                  {on (1, 60), on (1, 64), on (1, 62), off (1, 64), off (1, 62), on (1, 67)},
                  72,
                  64},
        StealCase{"ReleasedBassNoteIsNotProtected", 2, {on (1, 48), off (1, 48), on (1, 60)}, 72, 48}),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });

//==============================================================================
TEST_F (SynthesiserTest, SameNoteReStruckReleasesTheRingingVoiceAndTakesAFreeOne)
{
    addVoices (2);
    send ({on (1, 60), on (1, 60, 90)});

    // Re-striking 60 on the same channel releases the old voice with tail-off instead of cutting
    // it, and the new strike takes the free voice 1 at its own velocity.
    ASSERT_EQ (stops().size(), 1u);
    EXPECT_EQ (stops()[0].voice, 0);
    EXPECT_TRUE (stops()[0].allowTailOff);
    EXPECT_TRUE (voice (0).isVoiceActive()) << "the old note finishes its release";
    EXPECT_EQ (starts().back().voice, 1);
    EXPECT_FLOAT_EQ (starts().back().velocity, 90.0f / 127.0f);
}

TEST_F (SynthesiserTest, SameNoteOnOtherChannelIsLeftAlone)
{
    addVoices (2);
    send ({on (1, 60), on (2, 60)});

    // The same note on another channel counts as a different note: nothing stops and both notes
    // sound.
    EXPECT_TRUE (stops().empty());
    EXPECT_EQ (playingNotes().size(), 2u);
}

//==============================================================================
TEST_F (SynthesiserTest, SustainPedalHoldsReleasedKeysUntilLifted)
{
    addVoices (4);
    send ({on (1, 60), cc (1, 64, 127), off (1, 60), on (1, 62), off (1, 62), on (1, 64)});

    // With the pedal down, releasing 60 and 62 stops nothing.
    EXPECT_TRUE (stops().empty());
    EXPECT_TRUE (voice (1).isSustainPedalDown()) << "a voice started under the pedal takes its state";

    // Lifting the pedal releases, with tail-off, only the notes whose keys are already up.
    send ({cc (1, 64, 0)});

    std::vector<int> stoppedNotes;

    for (const auto& stop : stops())
    {
        EXPECT_TRUE (stop.allowTailOff);
        stoppedNotes.push_back (stop.note);
    }

    EXPECT_EQ (stoppedNotes, (std::vector<int>{60, 62})) << "the key still down goes on sounding";
}

TEST_F (SynthesiserTest, SustainPedalOnlyHoldsItsOwnChannel)
{
    addVoices (2);
    send ({on (1, 60), on (2, 62), cc (1, 64, 127), off (2, 62)});

    // The pedal is down on channel 1 only, so the release on channel 2 stops 62 at once.
    ASSERT_EQ (stops().size(), 1u);
    EXPECT_EQ (stops()[0].note, 62);
}

TEST_F (SynthesiserTest, SostenutoHoldsOnlyTheNotesSoundingWhenPressed)
{
    addVoices (4);
    send ({on (1, 60), on (1, 64), cc (1, 66, 127), off (1, 60), on (1, 62), off (1, 62)});

    // Sostenuto pressed while 60 and 64 sound latches just those two notes. 60 rings on after its
    // key-up, and 62, which began later, is the only note stopped.
    ASSERT_EQ (stops().size(), 1u);
    EXPECT_EQ (stops()[0].note, 62) << "a note begun after the pedal stops with its key";

    log.clear();
    send ({cc (1, 66, 0)});

    std::vector<int> stoppedNotes;

    for (const auto& stop : stops())
        stoppedNotes.push_back (stop.note);

    EXPECT_EQ (stoppedNotes, (std::vector<int>{60, 64})) << "lifting releases held keys too";
}

//==============================================================================
class AllNotesOffController : public SynthesiserTest, public ::testing::WithParamInterface<int>
{
};

TEST_P (AllNotesOffController, ReleasesTheChannelAndForgetsItsHeldKeys)
{
    addVoices (4);
    // Channel 3's sustain is pressed first so the test can later see it forgotten, even though the
    // controller arrives on channel 1.
    send ({cc (3, 64, 127), on (1, 60), on (1, 64), on (2, 67), cc (1, GetParam(), 0)});

    std::vector<int> stoppedNotes;

    for (const auto& stop : stops())
    {
        EXPECT_TRUE (stop.allowTailOff);
        stoppedNotes.push_back (stop.note);
    }

    // Only channel 1's notes are released, each with tail-off; 67 on channel 2 keeps sounding.
    EXPECT_EQ (stoppedNotes, (std::vector<int>{60, 64}));
    EXPECT_EQ (synth.getNumHeldNotes(), 1) << "only channel 2's key stays in the held-key list";
    // The pressed-key count still includes channel 1's keys, which have had no note-off.
    EXPECT_EQ (synth.getPressedKeyCount(), 3);

    send ({on (3, 70)});
    // A new note on channel 3 starts without the sustain state that was pressed there before the
    // controller.
    EXPECT_FALSE (voice (voicePlaying (70)).isSustainPedalDown())
        << "every channel's sustain state is forgotten";

    send ({on (1, 72)});
    EXPECT_EQ (starts().back().controllerNumber, Synthesiser::noControllerNumber)
        << "all-notes-off is not remembered as the channel's controller";
}

TEST_P (AllNotesOffController, LaterReleaseDoesNotBringBackASilencedKey)
{
    addVoices (1);
    synth.setMonophonic (1);
    send ({on (1, 60), on (1, 64), cc (1, GetParam(), 0)});
    // The voice is made idle so that any restart would appear as a start event.
    voice (0).finishTail();
    log.clear();

    send ({off (1, 64), off (1, 60)});

    // In mono mode, releasing the newest key would restart the older one. The controller emptied
    // the held-key list, so nothing restarts and the key count returns to zero.
    EXPECT_TRUE (starts().empty());
    EXPECT_FALSE (voice (0).isVoiceActive());
    EXPECT_EQ (synth.getPressedKeyCount(), 0);
}

// Controllers 120 and 123 are the standard all-sound-off and all-notes-off numbers, and both must
// act the same here.
INSTANTIATE_TEST_SUITE_P (Synthesiser, AllNotesOffController, ::testing::Values (120, 123));

//==============================================================================
TEST_F (SynthesiserTest, NoteOnWithVelocityZeroActsAsNoteOff)
{
    // Builds a fresh one-voice monophonic synth on each call, plays 60 then 64, then applies the
    // given release of 64. It returns the event trace plus the pressed-key and held-note counts,
    // so two forms of release can be compared as strings.
    const auto run = [] (const MidiMessage& release)
    {
        VoiceEventLog eventLog;
        Synthesiser synthesiser;
        synthesiser.setCurrentPlaybackSampleRate (testRate);
        synthesiser.addSound (new PlainSound());
        synthesiser.addVoice (new RecordingVoice (0, eventLog));
        synthesiser.setMonophonic (1);

        juce::MidiBuffer midi;
        midi.addEvent (on (1, 60, 100), 0);
        midi.addEvent (on (1, 64, 90), 0);
        midi.addEvent (release, 0);
        juce::AudioBuffer<float> buffer (2, blockLength);
        synthesiser.renderNextBlock (buffer, midi, 0, 0);

        std::string trace;

        for (const auto& event : eventLog.events)
            trace += std::to_string (static_cast<int> (event.kind)) + ":" + std::to_string (event.note) + ":"
                     + std::to_string (event.velocity) + ":" + std::to_string (event.allowTailOff) + " ";

        return trace + "keys " + std::to_string (synthesiser.getPressedKeyCount()) + " held "
               + std::to_string (synthesiser.getNumHeldNotes());
    };

    const auto withNoteOff = run (off (1, 64, 0));
    // A note-on at velocity zero must leave exactly the same trace as a note-off. Afterwards key
    // 60 alone is pressed and held.
    EXPECT_EQ (run (on (1, 64, 0)), withNoteOff);
    EXPECT_NE (withNoteOff.find ("keys 1 held 1"), std::string::npos) << withNoteOff;
}

//==============================================================================
TEST_F (SynthesiserTest, FirstNoteStartsFromTheInitialMemories)
{
    addVoices (2);
    send ({on (1, 60, 127)});

    const auto start = starts().at (0);
    EXPECT_EQ (start.note, 60);
    EXPECT_FLOAT_EQ (start.velocity, 1.0f);
    // 8192 is the centre of the 14-bit pitch-wheel range, the value assumed before any wheel
    // message arrives.
    EXPECT_EQ (start.pitchWheel, 8192);
    EXPECT_EQ (start.controllerNumber, Synthesiser::noControllerNumber);
    EXPECT_EQ (start.controllerValue, 0);
    EXPECT_EQ (start.pressedKeys, 1);
    EXPECT_EQ (start.previousNote, Synthesiser::noPreviousNote);

    send ({on (1, 67)});
    // After 60, the next start sees two pressed keys and 60 as the previous note.
    EXPECT_EQ (starts().at (1).pressedKeys, 2);
    EXPECT_EQ (starts().at (1).previousNote, 60);
}

TEST_F (SynthesiserTest, PitchWheelIsRememberedPerChannel)
{
    addVoices (4);
    send ({on (1, 60), on (3, 62)});
    log.clear();

    // The change on channel 3 reaches only the voice on 62 and is stored for that channel. A later
    // channel 3 note starts from 1000, while a channel 1 note starts from the centre.
    send ({MidiMessage::pitchWheel (3, 1000)});

    const auto wheels = log.ofKind (Kind::pitchWheel);
    ASSERT_EQ (wheels.size(), 1u);
    EXPECT_EQ (wheels[0].note, 62);
    EXPECT_EQ (wheels[0].value, 1000);

    send ({on (3, 64), on (1, 65)});
    EXPECT_EQ (starts().at (0).pitchWheel, 1000);
    EXPECT_EQ (starts().at (1).pitchWheel, 8192);
}

TEST_F (SynthesiserTest, OnlyTheLastControllerOfAChannelIsPassedOn)
{
    addVoices (4);
    send ({cc (1, 7, 100), cc (1, 1, 64), cc (2, 64, 127), on (1, 60), on (2, 62), on (3, 63)});

    // Channel 1 saw controller 7 and then 1, and only the later one, 1 at 64, is handed to its
    // next voice. Channel 3 had no controller.
    EXPECT_EQ (starts().at (0).controllerNumber, 1);
    EXPECT_EQ (starts().at (0).controllerValue, 64);
    EXPECT_EQ (starts().at (1).controllerNumber, 64) << "pedals count as controllers";
    EXPECT_EQ (starts().at (1).controllerValue, 127);
    EXPECT_EQ (starts().at (2).controllerNumber, Synthesiser::noControllerNumber);
}

TEST_F (SynthesiserTest, ChannelEventsReachOnlyThatChannelsVoices)
{
    addVoices (3);
    send ({on (1, 60), on (2, 62), cc (2, 1, 30), MidiMessage::channelPressureChange (2, 40),
           MidiMessage::aftertouchChange (2, 62, 50), MidiMessage::aftertouchChange (2, 60, 51)});

    // Each controller, pressure and aftertouch event reaches only the channel 2 voice. The
    // aftertouch naming 60 on channel 2 matches no voice because 60 sounds on channel 1, so only
    // the value 50 arrives.
    for (auto kind : {Kind::controller, Kind::channelPressure, Kind::aftertouch})
    {
        const auto events = log.ofKind (kind);
        ASSERT_EQ (events.size(), 1u);
        EXPECT_EQ (events[0].note, 62);
    }

    EXPECT_EQ (log.ofKind (Kind::aftertouch)[0].value, 50);
    EXPECT_EQ (log.ofKind (Kind::channelPressure)[0].value, 40);
}

//==============================================================================
TEST_F (SynthesiserTest, MonophonicReleaseOfTheNewestKeyRestartsTheKeyStillHeld)
{
    addVoices (1);
    synth.setMonophonic (1);
    send ({on (1, 60, 100), on (1, 64, 90)});
    log.clear();

    send ({off (1, 64)});

    // The one voice had moved from 60 to 64. The restart of 60 carries its original velocity of
    // 100/127, and at that moment the released key is still counted (2 keys, previous note 64);
    // the count drops to 1 only afterwards.
    ASSERT_EQ (log.events.size(), 2u) << "hard stop of 64, start of 60, and the note-off finds nothing";
    EXPECT_EQ (log.events[0].kind, Kind::stop);
    EXPECT_EQ (log.events[0].note, 64);
    EXPECT_FALSE (log.events[0].allowTailOff);

    const auto restart = log.events[1];
    EXPECT_EQ (restart.kind, Kind::start);
    EXPECT_EQ (restart.note, 60);
    EXPECT_FLOAT_EQ (restart.velocity, 100.0f / 127.0f);
    EXPECT_EQ (restart.pressedKeys, 2) << "the released key is still counted";
    EXPECT_EQ (restart.previousNote, 64);

    EXPECT_EQ (synth.getPressedKeyCount(), 1);
    EXPECT_EQ (synth.getLastNoteOnNumber(), 64) << "a re-trigger is not a note-on";
    EXPECT_EQ (synth.getNumHeldNotes(), 1);
}

TEST_F (SynthesiserTest, MonophonicReleaseOfAnOlderKeyOnlyForgetsIt)
{
    addVoices (1);
    synth.setMonophonic (1);
    send ({on (1, 60, 100), on (1, 64), on (1, 67), off (1, 64)});
    // 64 was released while 67 sounds, so 67 keeps the voice and 64 leaves the held-key list.
    EXPECT_EQ (voicePlaying (67), 0);

    log.clear();
    send ({off (1, 67)});

    // Releasing 67 then restarts 60, not the forgotten 64.
    ASSERT_EQ (starts().size(), 1u);
    EXPECT_EQ (starts()[0].note, 60);
}

TEST_F (SynthesiserTest, PolyphonicReleaseRestartsNothing)
{
    addVoices (1);
    synth.setMonophonic (0);
    send ({on (1, 60), on (1, 64)});
    log.clear();

    send ({off (1, 64)});

    // With mono off, the single voice that 64 took over just releases with tail-off, and 60 is not
    // brought back.
    EXPECT_TRUE (starts().empty());
    ASSERT_EQ (stops().size(), 1u);
    EXPECT_TRUE (stops()[0].allowTailOff);
}

TEST_F (SynthesiserTest, EachSynthesiserKeepsItsOwnMonophonicSetting)
{
    // A second instance set to polyphonic must not change this fixture's setting; the restart of
    // 60 below shows synth still behaves as mono.
    Synthesiser other;
    other.setMonophonic (0);
    synth.setMonophonic (1);

    EXPECT_EQ (synth.getMonophonic(), 1);
    EXPECT_EQ (other.getMonophonic(), 0);

    addVoices (1);
    send ({on (1, 60), on (1, 64), off (1, 64)});
    EXPECT_EQ (voicePlaying (60), 0);
}

TEST_F (SynthesiserTest, StrayNoteOffsDoNotDriveTheKeyCountBelowZero)
{
    addVoices (2);
    // The two note-offs for keys never pressed leave the count at zero, so 62 starts with 1 key
    // and 64 with 2.
    send ({off (1, 60), off (1, 61), on (1, 62), on (1, 64)});

    EXPECT_EQ (starts().at (0).pressedKeys, 1);
    EXPECT_EQ (starts().at (1).pressedKeys, 2) << "a second key still counts as legato";
}

TEST_F (SynthesiserTest, NewSampleRateStopsEveryNoteAtOnce)
{
    addVoices (2);
    send ({on (1, 60), on (2, 62)});
    log.clear();

    // Setting the same rate again is a no-op. A different rate stops every voice without tail-off
    // and passes the new rate on to the voices.
    synth.setCurrentPlaybackSampleRate (testRate);
    EXPECT_TRUE (stops().empty()) << "the same rate changes nothing";

    synth.setCurrentPlaybackSampleRate (2.0 * testRate);
    ASSERT_EQ (stops().size(), 2u);
    EXPECT_FALSE (stops()[0].allowTailOff);
    EXPECT_TRUE (playingNotes().empty());
    EXPECT_EQ (voice (1).getSampleRate(), 2.0 * testRate);
}

TEST_F (SynthesiserTest, AddedVoiceTakesTheRateAndRemovalOutsideTheListDoesNothing)
{
    addVoices (2);
    EXPECT_EQ (voice (1).getSampleRate(), testRate);

    // Indices past the end and negative indices are ignored.
    synth.removeVoice (5);
    synth.removeVoice (-1);
    EXPECT_EQ (synth.getNumVoices(), 2);

    synth.removeVoice (1);
    EXPECT_EQ (synth.getNumVoices(), 1);
}

TEST_F (SynthesiserTest, NoteHandlingStaysOffTheHeap)
{
    addVoices (4);
    synth.setMonophonic (1);

    juce::MidiBuffer midi;
    const MidiMessage messages[] = {on (1, 60),
                                    on (1, 64),
                                    cc (1, 64, 127),
                                    on (1, 67),
                                    on (1, 71),
                                    on (1, 72),
                                    on (1, 74),
                                    off (1, 74),
                                    off (1, 60),
                                    cc (1, 66, 127),
                                    MidiMessage::pitchWheel (1, 300),
                                    MidiMessage::channelPressureChange (1, 20),
                                    cc (1, 64, 0),
                                    cc (1, 66, 0),
                                    cc (1, 123, 0),
                                    on (1, 60, 0)};
    int position = 0;

    // Events start at sample 7 and sit 7 apart, up to 112, so several splits and the pedal, wheel,
    // pressure and all-notes-off handling all run inside one render. The last event is a
    // velocity-zero note-on.
    for (const auto& message : messages)
        midi.addEvent (message, position += 7);

    // A 64-byte system-exclusive message at sample 3 checks that such a message also costs no
    // allocation.
    const std::vector<juce::uint8> systemExclusive (64, 0x11);
    midi.addEvent (
        MidiMessage::createSysExMessage (systemExclusive.data(), static_cast<int> (systemExclusive.size())),
        3);

    output.clear();
    log.clear();
    // The buffer and messages are built before the counter exists, so building them is not
    // counted.
    AllocationCounter allocations;
    synth.renderNextBlock (output, midi, 0, 256);

    EXPECT_EQ (allocations.getCount(), 0);
    EXPECT_GT (starts().size(), 5u);
}

TEST_F (SynthesiserTest, HeldKeyListForgetsTheOldestWhenFull)
{
    addVoices (1);
    synth.setMonophonic (1);

    // Each note is i % 128 and its channel is 1 + (i / 128) % 16, so 128 notes fill channel 1
    // before channel 2 is used, and entries do not repeat within the first 2048.
    for (int i = 0; i < Synthesiser::maxHeldNotes; ++i)
        send ({on (1 + (i / 128) % 16, i % 128)});

    EXPECT_EQ (synth.getNumHeldNotes(), Synthesiser::maxHeldNotes);

    AllocationCounter allocations;
    // One more key while the list is full must neither grow it past maxHeldNotes nor allocate.
    send ({on (1, 5)});
    EXPECT_EQ (allocations.getCount(), 0);
    EXPECT_EQ (synth.getNumHeldNotes(), Synthesiser::maxHeldNotes);
}

} // namespace
} // namespace ostrel::test
