// The parameter list as a host sees it: the 402 catalogue parameters under their hashed IDs, then the
// wrapper's bypass, then its 2080 MIDI-controller parameters.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr juce::uint32 bypassVst3Id = 0x62797073; // 'byps'
// 16 channels times 130 controllers gives 2080.
constexpr int wrapperMidiParameters = midiChannels * midiControllersPerChannel;

// The ID text for parameters the hosting layer exposes as hosted ones. It is empty for any other
// parameter, which then fails the ID comparisons.
juce::String vst3IdOf (juce::AudioProcessorParameter* parameter)
{
    auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
    return hosted != nullptr ? hosted->getParameterID() : juce::String();
}

class ParameterList : public testing::Test
{
protected:
    void SetUp() override
    {
        instance = loadOstrel();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // instance freely.
        ASSERT_NE (instance, nullptr);
        parameters = instance->getParameters();
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::Array<juce::AudioProcessorParameter*> parameters;
};

TEST_F (ParameterList, HostSees2483Parameters)
{
    // 402 catalogue entries, one bypass and 2080 controller parameters: 402 + 1 + 2080 = 2483.
    EXPECT_EQ (parameters.size(), catalogueSize + 1 + wrapperMidiParameters);
    EXPECT_EQ (parameters.size(), 2483);
}

TEST (ParameterIdRule, HashesOfKnownIds)
{
    // Fixed values pin the ID rule, so a change to it fails here and not only through the list
    // checks.
    EXPECT_EQ (host::ParameterIds::vst3IdFor ("0"), 48u);
    EXPECT_EQ (host::ParameterIds::vst3IdFor ("9"), 57u);
    EXPECT_EQ (host::ParameterIds::vst3IdFor ("10"), 1567u);
    EXPECT_EQ (host::ParameterIds::vst3IdFor ("183"), 48876u);
    EXPECT_EQ (host::ParameterIds::vst3IdFor ("401"), 51509u);
}

TEST_F (ParameterList, CatalogueComesFirstUnderHashedIdsAndIsAutomatable)
{
    ASSERT_GE (parameters.size(), catalogueSize);
    EXPECT_EQ (vst3IdOf (parameters[0]), "48");
    EXPECT_EQ (vst3IdOf (parameters[catalogueSize - 1]), "51509");

    std::set<juce::String> distinct;

    for (int index = 0; index < catalogueSize; ++index)
    {
        auto* parameter = parameters[index];
        // Index n's ID is the hash of n written in decimal; for example, index 183 takes the hash
        // of "183".
        EXPECT_EQ (vst3IdOf (parameter), juce::String (host::ParameterIds::vst3IdFor (juce::String (index))))
            << index;
        EXPECT_TRUE (parameter->isAutomatable()) << index;
        EXPECT_FALSE (parameter->getName (256).startsWith ("MIDI CC")) << index;
        distinct.insert (vst3IdOf (parameter));
    }

    // The set drops duplicates, so fewer than 402 entries would mean two indices hash to the same
    // ID.
    EXPECT_EQ ((int) distinct.size(), catalogueSize);
}

TEST_F (ParameterList, WrapperBypassFollowsTheCatalogue)
{
    ASSERT_GT (parameters.size(), catalogueSize);
    auto* bypass = parameters[catalogueSize];

    EXPECT_EQ (bypass, instance->getBypassParameter());
    EXPECT_EQ (bypass->getName (256), "Bypass");
    // juce::String of the number gives its decimal text, so the hosted ID must be exactly that
    // text.
    EXPECT_EQ (vst3IdOf (bypass), juce::String (bypassVst3Id));
    EXPECT_EQ (bypass->getValue(), 0.0f);
}

TEST_F (ParameterList, WrapperMidiControllersCoverEveryChannelAndController)
{
    ASSERT_EQ (parameters.size(), catalogueSize + 1 + wrapperMidiParameters);
    // The controller block starts right after bypass, at 403. Channel c, controller k sits at 403
    // + 130c + k; for example, channel 1, controller 0 is at 533.
    int index = catalogueSize + 1;

    for (int channel = 0; channel < midiChannels; ++channel)
    {
        for (int controller = 0; controller < midiControllersPerChannel; ++controller, ++index)
        {
            auto* parameter = parameters[index];
            // A fatal check, so a misplaced entry stops the loop after one message instead of one
            // per remaining parameter.
            ASSERT_EQ (parameter->getName (256),
                       "MIDI CC " + juce::String (channel) + "|" + juce::String (controller));
            EXPECT_FALSE (parameter->isAutomatable()) << index;
            EXPECT_EQ (parameter->getValue(), 0.0f) << index;
        }
    }
}

} // namespace
} // namespace ostrel::test
