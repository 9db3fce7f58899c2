// The buses a host finds: no audio input, one output "Output" (stereo by default, mono or stereo only) and
// one MIDI input of 16 channels.

#include "HostTestSupport.h"
#include "PluginReport.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace ostrel::test
{
namespace
{

namespace Vst = Steinberg::Vst;

// String128 holds null-terminated 16-bit characters. Reading them as UTF-16 lets the bus names be
// compared with plain literals.
juce::String toString (const Vst::String128 text)
{
    return juce::String (
        juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// Checks the buses as the framework's hosting wrapper reports them: no input bus, one output bus,
// MIDI in but not out.
TEST (BusLayout, HostSeesOneStereoOutputNamedOutputAndNoInput)
{
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

// The layout checks come from PluginReport. Mono and stereo are accepted, while 5.1 and
// quadraphonic layouts are refused.
TEST (BusLayout, HostLayoutChecksAcceptMonoAndStereoOnly)
{
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);

    EXPECT_TRUE (host::PluginReport::acceptsOutputLayout (*instance, juce::AudioChannelSet::mono()));
    EXPECT_TRUE (host::PluginReport::acceptsOutputLayout (*instance, juce::AudioChannelSet::stereo()));
    EXPECT_FALSE (
        host::PluginReport::acceptsOutputLayout (*instance, juce::AudioChannelSet::create5point1()));
    EXPECT_FALSE (host::PluginReport::acceptsOutputLayout (*instance, juce::AudioChannelSet::quadraphonic()));
}

// One request per row: the label printed on failure, the arrangement offered for the single output
// bus, and the result expected back.
struct ArrangementCase
{
    const char* name;
    Vst::SpeakerArrangement arrangement;
    Steinberg::tresult expected;
};

TEST (BusLayout, ComponentAnswersSpeakerArrangementRequests)
{
    // An empty arrangement, with no speakers at all, must be refused just like 5.1.
    const std::array<ArrangementCase, 4> cases{{
        {"mono", Vst::SpeakerArr::kMono, Steinberg::kResultTrue},
        {"stereo", Vst::SpeakerArr::kStereo, Steinberg::kResultTrue},
        {"5.1", Vst::SpeakerArr::k51, Steinberg::kResultFalse},
        {"empty", Vst::SpeakerArr::kEmpty, Steinberg::kResultFalse},
    }};

    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);
    // The query yields null when the component does not implement IAudioProcessor, and the
    // assertion then stops the test.
    Steinberg::FUnknownPtr<Vst::IAudioProcessor> processor (componentOf (*instance));
    ASSERT_TRUE (processor);

    for (const auto& testCase : cases)
    {
        // The arrangement is copied because setBusArrangements takes a non-const pointer. Zero
        // inputs are passed with a null array and one output.
        auto arrangement = testCase.arrangement;
        EXPECT_EQ (processor->setBusArrangements (nullptr, 0, &arrangement, 1), testCase.expected)
            << testCase.name;
    }

    // After the refused requests, stereo must still be accepted, so a refusal must not leave the
    // component unable to take its default layout.
    auto stereo = Vst::SpeakerArr::kStereo;
    EXPECT_EQ (processor->setBusArrangements (nullptr, 0, &stereo, 1), Steinberg::kResultTrue);
}

TEST (BusLayout, ComponentHasOneMidiInputOfSixteenChannels)
{
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);
    auto* component = componentOf (*instance);
    ASSERT_NE (component, nullptr);

    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kInput), 0);
    EXPECT_EQ (component->getBusCount (Vst::kAudio, Vst::kOutput), 1);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);
    ASSERT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 1);

    // Zero-initialised so that fields the call does not fill hold no leftover values.
    Vst::BusInfo midi{};
    ASSERT_EQ (component->getBusInfo (Vst::kEvent, Vst::kInput, 0, midi), Steinberg::kResultOk);
    EXPECT_EQ (toString (midi.name), "MIDI Input");
    EXPECT_EQ (midi.channelCount, 16);
    EXPECT_EQ (midi.busType, Vst::kMain);
    // The flags are a bitmask, and the masked value is non-zero only when the bus is active by
    // default.
    EXPECT_NE (midi.flags & Vst::BusInfo::kDefaultActive, 0u);

    Vst::BusInfo output{};
    ASSERT_EQ (component->getBusInfo (Vst::kAudio, Vst::kOutput, 0, output), Steinberg::kResultOk);
    EXPECT_EQ (toString (output.name), "Output");
    EXPECT_EQ (output.channelCount, 2);
}

TEST (BusLayout, MonoOutputRendersIntoOneChannel)
{
    host::RenderSettings settings;
    settings.numOutputChannels = 1;
    RenderFixture fixture (settings);
    ASSERT_TRUE (fixture.isReady());

    EXPECT_EQ (fixture.plugin().getTotalNumOutputChannels(), 1);
    // Half a second of output is expected as 24000 samples, which is 48000 samples per second, all
    // in the one mono channel.
    const auto audio = fixture.renderNotes ({{60, 0.8f, 0.0, 0.25}}, 0.5);
    EXPECT_EQ (audio.getNumChannels(), 1);
    EXPECT_EQ (audio.getNumSamples(), 24000);
}

} // namespace
} // namespace ostrel::test
