// The Windows module plays as the Linux one does: the same tone for the same note, and the same samples
// for a whole MIDI file.

#include "DemoPhrase.h"
#include "RenderComparison.h"
#include "SignalAnalysis.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

namespace ostrel::test
{
namespace
{

constexpr int ticksPerQuarterNote = 960;
constexpr double quartersPerSecond = 2.0; // the file's tempo is the standard 120 beats per minute
constexpr int channel = 1;

void writeMidiFile (const juce::File& file, const juce::MidiMessageSequence& eventsInSeconds)
{
    juce::MidiMessageSequence track;

    for (const auto* event : eventsInSeconds)
    {
        auto message = event->message;
        message.setTimeStamp (std::round (message.getTimeStamp() * quartersPerSecond * ticksPerQuarterNote));
        track.addEvent (message);
    }

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarterNote);
    midi.addTrack (track);

    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (midi.writeTo (stream));
}

// The demo phrase with the channel messages a player adds: a pitch bend up and back, the modulation wheel,
// channel pressure and the sustain pedal over the third bar.
juce::MidiMessageSequence playedPhrase()
{
    auto events = host::DemoPhrase::create().events;

    for (int step = 0; step <= 20; ++step)
    {
        const auto bend = 8192 + (int) std::lround (4000.0 * std::sin (juce::MathConstants<double>::pi * step / 20.0));
        events.addEvent (juce::MidiMessage::pitchWheel (channel, bend), 1.0 + step * 0.025);
        events.addEvent (juce::MidiMessage::controllerEvent (channel, 1, step * 6), 2.0 + step * 0.05);
        events.addEvent (juce::MidiMessage::channelPressureChange (channel, 127 - step * 6), 5.0 + step * 0.02);
    }

    events.addEvent (juce::MidiMessage::controllerEvent (channel, 64, 127), 4.0);
    events.addEvent (juce::MidiMessage::controllerEvent (channel, 64, 0), 6.5);
    events.sort();
    events.updateMatchedPairs();
    return events;
}

SignalSpan middleOf (const juce::AudioBuffer<float>& audio, int channelIndex, double from, double to)
{
    const auto start = (int) (from * RenderComparison::sampleRate);
    const auto end = (int) (to * RenderComparison::sampleRate);
    return {audio.getReadPointer (channelIndex) + start, end - start};
}

TEST (WindowsRender, Note69IsA440AtTheLinuxLevel)
{
    juce::MidiMessageSequence note;
    note.addEvent (juce::MidiMessage::noteOn (channel, 69, (juce::uint8) 100), 0.0);
    note.addEvent (juce::MidiMessage::noteOff (channel, 69), 1.0);

    const juce::TemporaryFile midiFile (".mid");
    writeMidiFile (midiFile.getFile(), note);
    const auto pair = RenderComparison::render (midiFile.getFile(), 1.5);
    ASSERT_TRUE (pair.has_value());

    for (int channelIndex = 0; channelIndex < 2; ++channelIndex)
    {
        const auto onWindows = middleOf (pair->onWindows, channelIndex, 0.1, 0.9);
        const auto onLinux = middleOf (pair->onLinux, channelIndex, 0.1, 0.9);
        const auto windowsLevel = juce::Decibels::gainToDecibels (SignalAnalysis::rms (onWindows));
        const auto linuxLevel = juce::Decibels::gainToDecibels (SignalAnalysis::rms (onLinux));

        EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (onWindows, RenderComparison::sampleRate), 440.0, 0.1);
        EXPECT_GT (windowsLevel, -40.0);
        EXPECT_NEAR (windowsLevel, linuxLevel, 0.001);
    }
}

TEST (WindowsRender, MidiFileRendersTheLinuxSamples)
{
    const juce::TemporaryFile midiFile (".mid");
    const auto events = playedPhrase();
    writeMidiFile (midiFile.getFile(), events);

    const auto pair = RenderComparison::render (midiFile.getFile(), events.getEndTime() + 2.0);
    ASSERT_TRUE (pair.has_value());
    ASSERT_EQ (pair->onWindows.getNumChannels(), pair->onLinux.getNumChannels());
    ASSERT_EQ (pair->onWindows.getNumSamples(), pair->onLinux.getNumSamples());
    EXPECT_GT (pair->onLinux.getMagnitude (0, pair->onLinux.getNumSamples()), 0.1f);

    const auto difference = RenderComparison::compare (pair->onWindows, pair->onLinux);
    EXPECT_EQ (difference.differing, 0) << "largest difference " << difference.largest << ", first at sample "
                                        << difference.firstDiffering;
}

} // namespace
} // namespace ostrel::test
