// The latency a host is told after a block (the 2x oversampler's), and the output level's floor.

#include "HostTestSupport.h"
#include "MessageLoop.h"
#include "WrapperState.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace ostrel::test
{
namespace
{

constexpr int latencyWaitMilliseconds = 2000;

int oversamplerLatency()
{
    // Two channels, a factor of 2^1, the IIR half-band filter, and neither the highest-quality nor
    // the integer-latency option. The latency may be fractional, so it is rounded. Nothing here
    // depends on the case's rate or block size, so every case expects the same count.
    juce::dsp::Oversampling<float> oversampling (
        2, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false);
    oversampling.initProcessing (defaultBlockSize);
    return juce::roundToInt (oversampling.getLatencyInSamples());
}

struct LatencyCase
{
    double sampleRate;
    int blockSize;
};

class Latency : public testing::TestWithParam<LatencyCase>
{
};

TEST_P (Latency, ReportedAfterOneBlockIsTheOversamplersRounded)
{
    host::RenderSettings settings;
    settings.sampleRate = GetParam().sampleRate;
    settings.blockSize = GetParam().blockSize;
    RenderFixture fixture (settings);
    ASSERT_TRUE (fixture.isReady());

    const auto expected = oversamplerLatency();
    ASSERT_GT (expected, 0);
    fixture.processOneBlock();

    // Queries the VST3 component itself, apart from the value the JUCE-side instance keeps.
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (componentOf (fixture.plugin()));
    ASSERT_TRUE (processor);
    EXPECT_EQ ((int) processor->getLatencySamples(), expected);

    // The host learns of the change through the message thread.
    host::MessageLoop::runUntil ([&] { return fixture.plugin().getLatencySamples() == expected; },
                                 latencyWaitMilliseconds);
    // runUntil also returns at the timeout, so this check is what fails when the instance never
    // catches up.
    EXPECT_EQ (fixture.plugin().getLatencySamples(), expected);
}

INSTANTIATE_TEST_SUITE_P (HostRatesAndBlocks, Latency,
                          testing::Values (LatencyCase{44100.0, 128}, LatencyCase{48000.0, 512},
                                           LatencyCase{96000.0, 64}));

TEST (OutputLevel, MinusHundredDecibelsGivesExactSilence)
{
    RenderFixture fixture;
    ASSERT_TRUE (fixture.isReady());

    auto* level = host::ParameterIds::find (fixture.plugin(), "183");
    ASSERT_NE (level, nullptr);
    level->setValueNotifyingHost (0.0f); // the bottom of -100 to 12 dB
    // The block carries the parameter change into the processor before the state is saved.
    fixture.processOneBlock();

    juce::MemoryBlock hostState;
    fixture.plugin().getStateInformation (hostState);
    const auto state = WrapperState::fromHostState (hostState);
    ASSERT_TRUE (state.has_value());
    const auto document = state->document();
    ASSERT_NE (document, nullptr);
    // The saved document must already hold the bottom of the range in dB, not the normalised 0.
    EXPECT_EQ (document->getDoubleAttribute ("183"), -100.0);

    const auto audio = fixture.renderPhrase();
    ASSERT_GT (audio.getNumSamples(), 0);

    // Exact zeros, not just quiet ones. ASSERT stops at the first non-zero sample, so the message
    // names one position.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int sample = 0; sample < audio.getNumSamples(); ++sample)
            ASSERT_EQ (audio.getSample (channel, sample), 0.0f)
                << "channel " << channel << ", sample " << sample;
}

} // namespace
} // namespace ostrel::test
