// The voice renders a block in runs, stage by stage, unless a tone oscillator is cross-modulated.
// The runs must give the sample-by-sample output bit for bit: here the same patch is rendered both
// ways, for routings that send some oscillators past the filter, with some of the modulation
// sources running unassigned, and with no modulation, a slot that adds exactly nothing, slots that
// move every kind of stage, or controls that move by automation part-way through.

#include "engine/Voice.h"
#include "engine/voice/ModulationIndex.h"
#include "support/FloatBits.h"
#include "support/VoiceHarness.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

using S = ModulationSource;
using D = ModulationDestination;
constexpr std::uint32_t seed = 777;
constexpr int lowPass12 = 0;

struct Routing
{
    const char* name;
    std::array<bool, 4> toFilter; // oscillators 1 to 4
    bool noise;
    bool filter;
    bool modulationSources; // envelopes 2 and 3, LFOs 1 and 3 on, assigned where the modulation says
};

enum class Modulation
{
    none,
    zeroAmountSlot,   // velocity to the filter mix at amount 0
    slotsEverywhere,  // sources moving tone, noise and filter controls
    automationMidway, // no slot; oscillator, noise and filter controls set part-way, so smoothers move
};

void assignSlots (OstrelAudioProcessor& p, Modulation modulation)
{
    if (modulation == Modulation::zeroAmountSlot)
    {
        *p.controllerParameters.velocityEnabled = true;
        *p.filterParameters.slots[D::filterMix].source = S::velocity;
        *p.filterParameters.slots[D::filterMix].amount = 0.0f;
    }
    if (modulation == Modulation::slotsEverywhere)
    {
        const auto assign = [] (const ModulationSlot& slot, int source, float amount)
        {
            *slot.source = source;
            *slot.amount = amount;
        };
        assign (p.filterParameters.slots[D::filterCutoff], S::envelope2, 40.0f);
        assign (p.filterParameters.slots[D::filterResonance], S::lfo3, 30.0f);
        assign (p.oscillator1Parameters.slots[D::mainTranspose], S::lfo1, 0.5f);
        assign (p.oscillator1Parameters.slots[D::mainPan], S::lfo3, 60.0f);
        assign (p.oscillator2Parameters.slots[D::mainLevel], S::envelope3, -40.0f);
        assign (p.oscillator3Parameters.slots[D::thirdDetune], S::lfo1, 50.0f);
        assign (p.oscillator4Parameters.slots[D::noiseCutoff], S::lfo1, 30.0f);
        // A second slot on the same control adds to the first.
        assign (p.oscillator1Parameters.slots[D::mainCount + D::mainTranspose], S::envelope3, 0.3f);
    }
}

std::vector<float> renderBothChannels (const Routing& routing, Modulation modulation, bool sampleBySample)
{
    VoiceHarness harness;
    auto& p = harness.processor;
    *p.oscillator2Parameters.power = true;
    *p.oscillator2Parameters.transpose = 7.0f;
    *p.oscillator2Parameters.voices = 4;
    *p.oscillator3Parameters.power = true;
    *p.oscillator3Parameters.voices = 3;
    *p.oscillator4Parameters.power = routing.noise;
    *p.oscillator4Parameters.voices = 2;
    *p.filterParameters.power = routing.filter;
    *p.filterParameters.filterType = lowPass12;
    *p.filterParameters.cutoff = 900.0f;
    for (size_t i = 0; i < routing.toFilter.size(); ++i)
        *p.filterParameters.oscillatorToFilter[i] = routing.toFilter[i];
    *p.envelope1Parameters.release = 30.0f;
    *p.envelope2Parameters.power = routing.modulationSources;
    *p.envelope3Parameters.power = routing.modulationSources;
    *p.lfo1Parameters.power = routing.modulationSources;
    *p.lfo3Parameters.power = routing.modulationSources;
    // Fast enough for their phases to wrap within the render.
    *p.lfo1Parameters.frequency = 30.0f;
    *p.lfo3Parameters.frequency = 7.0f;
    assignSlots (p, modulation);

    harness.prepare();
    auto& synthesiser = p.getRenderingSynthesiser();
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<Voice*> (synthesiser.getVoice (i)))
        {
            voice->seedRandomGenerators (seed + (std::uint32_t) i);
            voice->renderSampleBySampleOnly (sampleBySample);
        }

    harness.noteOn (50, 0, 0.8f);
    harness.noteOn (57, 100);
    harness.noteOff (50, harness.samplesFor (0.1));
    harness.noteOff (57, harness.samplesFor (0.12));
    if (modulation == Modulation::automationMidway)
    {
        harness.render (harness.samplesFor (0.05));
        *p.oscillator1Parameters.level = 0.2f;
        *p.oscillator3Parameters.detune = 0.7f;
        *p.oscillator4Parameters.cutoff = 3000.0f;
        *p.filterParameters.cutoff = 2000.0f;
    }
    harness.render (harness.samplesFor (0.2) - harness.position());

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

TEST (VoiceRunRenderTest, RunsGiveTheSampleBySampleOutputForEveryRoutingAndModulation)
{
    const Routing routings[] = {
        {"all to the filter", {true, true, true, true}, true, true, false},
        {"oscillators 2 and 4 past the filter", {true, false, true, false}, true, true, true},
        {"oscillator 1 past the filter, noise off", {false, true, true, true}, false, true, true},
        {"nothing to the filter", {false, false, false, false}, true, true, true},
        {"filter off, mixed routing", {true, false, false, true}, true, false, true},
    };
    const std::pair<Modulation, const char*> modulations[] = {
        {Modulation::none, "no modulation"},
        {Modulation::zeroAmountSlot, "a slot at amount 0"},
        {Modulation::slotsEverywhere, "slots on every stage"},
        {Modulation::automationMidway, "automation part-way"},
    };

    for (const auto& routing : routings)
    {
        for (const auto& [modulation, modulationName] : modulations)
        {
            const auto runs = renderBothChannels (routing, modulation, false);
            const auto perSample = renderBothChannels (routing, modulation, true);
            ASSERT_EQ (runs.size(), perSample.size());

            int differing = 0;
            float level = 0.0f;
            for (size_t i = 0; i < runs.size(); ++i)
            {
                differing += bitsOf (runs[i]) != bitsOf (perSample[i]) ? 1 : 0;
                level = std::max (level, std::abs (runs[i]));
            }
            EXPECT_EQ (differing, 0) << routing.name << ", " << modulationName
                                     << ": output and source states differ in " << differing;
            EXPECT_GT (level, 0.05f) << routing.name << ", " << modulationName
                                     << ": the render should make sound";
        }
    }
}

} // namespace
} // namespace ostrel::test
