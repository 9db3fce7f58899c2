// The Windows module plays as the Linux one does: the same tone for the same note, and the same samples
// for a whole MIDI file.

#include "DemoPhrase.h"
#include "HeavyPatch.h"
#include "HostTestSupport.h"
#include "OfflineRenderer.h"
#include "RenderComparison.h"
#include "SignalAnalysis.h"
#include "StateFile.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <iostream>

namespace ostrel::test
{
namespace
{

constexpr int ticksPerQuarterNote = 960;
constexpr double quartersPerSecond = 2.0; // the file's tempo is the standard 120 beats per minute
constexpr int channel = 1;
constexpr const char* noiseOscillatorPowerId = "126";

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
        const auto bend =
            8192 + (int) std::lround (4000.0 * std::sin (juce::MathConstants<double>::pi * step / 20.0));
        events.addEvent (juce::MidiMessage::pitchWheel (channel, bend), 1.0 + step * 0.025);
        events.addEvent (juce::MidiMessage::controllerEvent (channel, 1, step * 6), 2.0 + step * 0.05);
        events.addEvent (juce::MidiMessage::channelPressureChange (channel, 127 - step * 6),
                         5.0 + step * 0.02);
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

// The benchmark's heavy patch: three oscillators with eight unison voices each, the steep low-pass filter,
// all envelopes and LFOs moving and modulation slots in use. Its noise oscillator is switched off: the
// noise draws on a random seed of its own and would differ between any two renders.
void writeMovingPatch (const juce::File& stateFile)
{
    auto instance = loadOstrel (RenderComparison::sampleRate, RenderComparison::blockSize);
    ASSERT_NE (instance, nullptr);

    host::OfflineRenderer renderer (*instance, {});
    ASSERT_TRUE (renderer.prepare());

    const bench::HostedParameters parameters (*instance);
    EXPECT_EQ (bench::HeavyPatch::apply (parameters).joinIntoString (" "), "");
    EXPECT_TRUE (parameters.set (noiseOscillatorPowerId, 0.0f));

    juce::AudioBuffer<float> block (2, RenderComparison::blockSize);
    block.clear();
    juce::MidiBuffer midi;
    renderer.processBlock (block, midi);

    juce::String error;
    ASSERT_TRUE (host::StateFile::save (*instance, stateFile, error)) << error;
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

        EXPECT_NEAR (SignalAnalysis::zeroCrossingFrequency (onWindows, RenderComparison::sampleRate), 440.0,
                     0.1);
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
    EXPECT_EQ (difference.differing, 0)
        << "largest difference " << difference.largest << ", first at sample " << difference.firstDiffering;
}

// The default patch above calls none of the C library's transcendental functions per sample, and renders
// bit for bit. The moving patch does (std::sin for the sine wave, std::tan for the filter's warping,
// std::pow for envelope curves), and glibc's results differ from MinGW-w64's and msvcrt's in the last bits
// for some arguments: measured, 8 % of the samples differ, by at most 1.5e-7 of the peak (-137 dB).
constexpr float statedDifference = 1.0e-6f; // of the peak: -120 dB

TEST (WindowsRender, MovingPatchRendersTheLinuxSamplesToAMillionthOfThePeak)
{
    const juce::TemporaryFile midiFile (".mid"), stateFile (".state");
    const auto events = playedPhrase();
    writeMidiFile (midiFile.getFile(), events);
    writeMovingPatch (stateFile.getFile());

    const auto pair =
        RenderComparison::render (midiFile.getFile(), events.getEndTime() + 2.0, stateFile.getFile());
    ASSERT_TRUE (pair.has_value());

    const auto peak = pair->onLinux.getMagnitude (0, pair->onLinux.getNumSamples());
    const auto difference = RenderComparison::compare (pair->onWindows, pair->onLinux);
    std::cout << "[ render   ] moving patch: " << difference.differing << " of "
              << 2 * pair->onLinux.getNumSamples() << " samples differ, largest by " << difference.largest
              << " (peak " << peak << "), first at sample " << difference.firstDiffering << std::endl;
    EXPECT_GT (peak, 0.1f);
    EXPECT_LE (difference.largest, statedDifference * peak);
}

} // namespace
} // namespace ostrel::test
