// The voice renders a block with no modulation in use in runs, stage by stage, and otherwise sample
// by sample. Both must give the same output bit for bit: here the same patch is rendered both ways,
// the second time with one slot assigned at amount 0 (which adds exactly nothing, but keeps the
// voice on its sample-by-sample path), for routings that send some oscillators past the filter and
// with some of the modulation sources running unassigned.

#include "engine/Voice.h"
#include "support/VoiceHarness.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr std::uint32_t seed = 777;
constexpr int velocitySource = 1;
constexpr int lowPass12 = 0;
constexpr int filterMixSlot = 4;

struct Routing
{
    const char* name;
    std::array<bool, 4> toFilter; // oscillators 1 to 4
    bool noise;
    bool filter;
    bool modulationSources; // envelope 3, LFOs 1 and 3 on, assigned to no slot
};

std::vector<float> renderBothChannels (const Routing& routing, bool withZeroSlot)
{
    VoiceHarness harness;
    auto& p = harness.processor;
    *p.oscillator2Parameters.power = true;
    *p.oscillator2Parameters.transpose = 7.0f;
    *p.oscillator3Parameters.power = true;
    *p.oscillator3Parameters.voices = 3;
    *p.oscillator4Parameters.power = routing.noise;
    *p.filterParameters.power = routing.filter;
    *p.filterParameters.filterType = lowPass12;
    *p.filterParameters.cutoff = 900.0f;
    for (size_t i = 0; i < routing.toFilter.size(); ++i)
        *p.filterParameters.oscillatorToFilter[i] = routing.toFilter[i];
    *p.envelope1Parameters.release = 30.0f;
    *p.envelope3Parameters.power = routing.modulationSources;
    *p.lfo1Parameters.power = routing.modulationSources;
    *p.lfo3Parameters.power = routing.modulationSources;
    // Fast enough for their phases to wrap within the render.
    *p.lfo1Parameters.frequency = 30.0f;
    *p.lfo3Parameters.frequency = 7.0f;
    if (withZeroSlot)
    {
        *p.controllerParameters.velocityEnabled = true;
        *p.filterParameters.slots[filterMixSlot].source = velocitySource;
        *p.filterParameters.slots[filterMixSlot].amount = 0.0f;
    }

    harness.prepare();
    auto& synthesiser = p.getRenderingSynthesiser();
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<Voice*> (synthesiser.getVoice (i)))
            voice->seedRandomGenerators (seed + (std::uint32_t) i);

    harness.noteOn (50, 0, 0.8f);
    harness.noteOn (57, 100);
    harness.noteOff (50, harness.samplesFor (0.1));
    harness.noteOff (57, harness.samplesFor (0.12));
    harness.render (harness.samplesFor (0.2));

    // The output, then what the sources leave behind for later blocks, in which slots may use them.
    auto result = harness.left;
    result.insert (result.end(), harness.right.begin(), harness.right.end());
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<Voice*> (synthesiser.getVoice (i)))
        {
            for (int n = 0; n < Voice::numEnvelopes; ++n)
                result.insert (result.end(), {voice->getEnvelope (n).getLevel(),
                                              voice->getEnvelope (n).getVelocityGainDelta()});
            for (int n = 0; n < Voice::numLfos; ++n)
                result.insert (result.end(), {voice->getLfo (n).getPhase(), voice->getLfo (n).getRiseRamp()});
        }
    return result;
}

TEST (VoiceSteadyRenderTest, RunsGiveTheSampleBySampleOutputForEveryRouting)
{
    const Routing routings[] = {
        {"all to the filter", {true, true, true, true}, true, true, false},
        {"oscillators 2 and 4 past the filter", {true, false, true, false}, true, true, true},
        {"oscillator 1 past the filter, noise off", {false, true, true, true}, false, true, false},
        {"nothing to the filter", {false, false, false, false}, true, true, true},
        {"filter off, mixed routing", {true, false, false, true}, true, false, false},
    };

    for (const auto& routing : routings)
    {
        const auto steady = renderBothChannels (routing, false);
        const auto perSample = renderBothChannels (routing, true);
        ASSERT_EQ (steady.size(), perSample.size());

        int differing = 0;
        float level = 0.0f;
        for (size_t i = 0; i < steady.size(); ++i)
        {
            differing += steady[i] != perSample[i] ? 1 : 0;
            level = std::max (level, std::abs (steady[i]));
        }
        EXPECT_EQ (differing, 0) << routing.name << ": output and source states differ in " << differing;
        EXPECT_GT (level, 0.05f) << routing.name << ": the render should make sound";
    }
}

} // namespace
} // namespace ostrel::test
