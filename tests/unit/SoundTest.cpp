/*
 * Tests that a Sound answers note and channel queries from the two bit masks it is built with, and
 * that each query writes one line to the diagnostic trace on stderr. It also tests that a
 * synthesiser starts no voice for a note outside the note mask.
 */
#include "engine/Sound.h"
#include "engine/DiagnosticTrace.h"
#include "engine/Synthesiser.h"
#include "support/RecordingVoice.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

juce::BigInteger bits (int first, int last)
{
    // Sets bits first through last inclusive, so bits (0, 126) covers 127 notes and leaves note
    // 127 out.
    juce::BigInteger mask;
    mask.setRange (first, last - first + 1, true);
    return mask;
}

TEST (Sound, AnswersByItsMasks)
{
    Sound sound (bits (0, 126), bits (1, 16));

    // Flushing before the capture keeps earlier trace lines out of it; here the captured text is
    // thrown away, which only silences the trace.
    DiagnosticTrace::flush();
    testing::internal::CaptureStderr();

    for (const auto& [note, applies] : {std::pair{0, true}, {126, true}, {127, false}, {-1, false}})
        EXPECT_EQ (sound.appliesToNote (note), applies) << "note " << note;

    for (const auto& [channel, applies] : {std::pair{1, true}, {16, true}, {0, false}, {17, false}})
        EXPECT_EQ (sound.appliesToChannel (channel), applies) << "channel " << channel;

    DiagnosticTrace::flush();
    testing::internal::GetCapturedStderr();
}

TEST (Sound, WritesATraceLineForEveryQuery)
{
    Sound sound (bits (0, 127), bits (1, 16));

    DiagnosticTrace::flush();
    testing::internal::CaptureStderr();
    sound.appliesToNote (60);
    sound.appliesToChannel (3);

    DiagnosticTrace::flush();
    EXPECT_EQ (testing::internal::GetCapturedStderr(),
               "[appliesToNote] MidiNoteNumber: 60\n[appliesToChannel] MidiChannel: 3\n");
}

TEST (Sound, NoteOutsideTheMaskStartsNothing)
{
    VoiceEventLog log;
    Synthesiser synth;
    synth.setCurrentPlaybackSampleRate (96000.0);
    synth.addSound (new Sound (bits (0, 126), bits (1, 16)));
    synth.addVoice (new RecordingVoice (0, log));

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 127, static_cast<juce::uint8> (100)), 0);
    juce::AudioBuffer<float> buffer (2, 32);

    DiagnosticTrace::flush();
    testing::internal::CaptureStderr();
    synth.renderNextBlock (buffer, midi, 0, 0);

    DiagnosticTrace::flush();
    // Only the note query appears, because the channel is never asked once the note fails.
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "[appliesToNote] MidiNoteNumber: 127\n");
    EXPECT_TRUE (log.events.empty());
}

} // namespace
} // namespace ostrel::test
