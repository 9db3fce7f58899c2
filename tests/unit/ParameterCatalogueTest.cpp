/*
 * Checks the processor's parameter list against an expected table from the support code. The first
 * test checks only the table: that it covers IDs 0 to 401 once each, with fixed counts per kind.
 * The fixture tests then check that each parameter matches its row in ID, name, kind, range, skew
 * and default, and that a state document without attributes loads each clamped fallback. They also
 * check that resetting every group restores each default, the plain value at the middle of five
 * skewed ranges, and that each group's named pointers and modulation slots cover one consecutive
 * run of IDs. The fixture declares the QuietLogger before the processor, so it is constructed
 * first and destroyed last.
 */
#include "processor/OstrelAudioProcessor.h"
#include "support/ExpectedCatalogue.h"
#include "support/ProcessorSnapshot.h"
#include "support/QuietLogger.h"

#include <gtest/gtest.h>

#include <map>

namespace ostrel
{
namespace
{
using test::expectedCatalogue;
using test::ExpectedKind;
using test::ExpectedParameter;

// The number of parameters, which the tests below require to be numbered 0 to catalogueSize - 1.
constexpr int catalogueSize = 402;

class ParameterCatalogueTest : public ::testing::Test
{
protected:
    test::QuietLogger quiet;
    OstrelAudioProcessor processor;

    juce::AudioProcessorParameter* parameter (int index) const { return processor.getParameters()[index]; }
};

TEST (ParameterCatalogueTable, ExpectedTableCoversEveryIdOnceWithTheCatalogueKindCounts)
{
    std::map<ExpectedKind, int> kinds;
    std::map<int, int> ids;
    int sources = 0;

    for (auto& row : expectedCatalogue())
    {
        ++kinds[row.kind];
        ++ids[row.id];
        // The comparison yields a bool that adds 0 or 1: a row counts only if it is a choice with
        // exactly 13 entries and its name contains "| external".
        sources += row.name.find ("| external") != std::string::npos && row.kind == ExpectedKind::choice
                   && row.choices.size() == 13;
    }

    // With 402 rows, 402 distinct IDs, the smallest 0 and the largest 401, the IDs are exactly 0
    // to 401 with no duplicate or gap. The five kind counts add up to 402 (33 + 145 + 191 + 25 +
    // 8), so every row has one of these kinds.
    EXPECT_EQ ((int) expectedCatalogue().size(), catalogueSize);
    ASSERT_EQ ((int) ids.size(), catalogueSize);
    EXPECT_EQ (ids.begin()->first, 0);
    EXPECT_EQ (ids.rbegin()->first, catalogueSize - 1);
    EXPECT_EQ (kinds[ExpectedKind::boolean], 33);
    EXPECT_EQ (kinds[ExpectedKind::choice], 145);
    EXPECT_EQ (kinds[ExpectedKind::plainFloat], 191);
    EXPECT_EQ (kinds[ExpectedKind::skewedFloat], 25);
    EXPECT_EQ (kinds[ExpectedKind::integer], 8);
    EXPECT_EQ (sources, 128);
}

TEST_F (ParameterCatalogueTest, EveryParameterHasItsIdNameKindRangeAndDefault)
{
    ASSERT_EQ (processor.getParameters().size(), catalogueSize);

    for (auto& row : expectedCatalogue())
    {
        SCOPED_TRACE ("ID " + std::to_string (row.id) + " " + row.name);
        auto* p = parameter (row.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        // An ASSERT here returns from the whole test, so the first parameter that is not ranged
        // ends the check of the remaining rows.
        ASSERT_NE (ranged, nullptr);

        EXPECT_EQ (ranged->getParameterID(), juce::String (row.id));
        EXPECT_EQ (ranged->getVersionHint(), 0);
        EXPECT_EQ (p->getName (1024), juce::String (row.name));
        EXPECT_EQ (p->getLabel(), juce::String());
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_FALSE (p->isOrientationInverted());
        // The default is compared exactly, not within a tolerance.
        EXPECT_EQ (test::plainValue (p), row.defaultValue);

        const auto& range = ranged->getNormalisableRange();

        switch (row.kind)
        {
            case ExpectedKind::boolean:
                EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (p), nullptr);
                break;
            case ExpectedKind::choice:
            {
                auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p);
                ASSERT_NE (choice, nullptr);
                // Asserted before the loop, so the loop never indexes past the end of row.choices.
                ASSERT_EQ (choice->choices.size(), (int) row.choices.size());
                for (int k = 0; k < choice->choices.size(); ++k)
                    EXPECT_EQ (choice->choices[k], juce::String (row.choices[(size_t) k]));
                break;
            }
            case ExpectedKind::integer:
                EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (p), nullptr);
                EXPECT_EQ (range.start, row.minimum);
                EXPECT_EQ (range.end, row.maximum);
                break;
            case ExpectedKind::plainFloat:
            case ExpectedKind::skewedFloat:
            {
                const bool skewed = row.kind == ExpectedKind::skewedFloat;
                EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (p), nullptr);
                EXPECT_EQ (range.start, row.minimum);
                EXPECT_EQ (range.end, row.maximum);
                // Unskewed floats must step by 0.01; skewed ones must be continuous, with an
                // interval of 0.
                EXPECT_EQ (range.interval, skewed ? 0.0f : 0.01f);
                EXPECT_EQ (range.skew, row.skew);
                EXPECT_FALSE (range.symmetricSkew);
                break;
            }
        }
    }
}

TEST_F (ParameterCatalogueTest, ADocumentWithoutAttributesLoadsEveryFallback)
{
    juce::Random random (42);
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());

    juce::MemoryBlock block;
    // An element with no attributes and no children, wrapped in the binary form that
    // setStateInformation reads back.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("ostrelParameters"), block);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    for (auto& row : expectedCatalogue())
    {
        SCOPED_TRACE ("ID " + std::to_string (row.id) + " " + row.name);
        // The fallback is clamped into the range before comparison, so a row whose fallback lies
        // outside its range expects the nearer end.
        const float expected = juce::jlimit (row.minimum, row.maximum, row.fallback);
        EXPECT_NEAR (test::plainValue (parameter (row.id)), expected, 1.0e-4f);
    }
}

TEST_F (ParameterCatalogueTest, ResettingEveryGroupRestoresEveryDefault)
{
    test::scrambleParameters (processor, 5);

    for (auto* group : std::initializer_list<ParameterGroup*>{
             &processor.oscillator1Parameters, &processor.oscillator2Parameters,
             &processor.oscillator3Parameters, &processor.oscillator4Parameters, &processor.filterParameters,
             &processor.outputParameters, &processor.controllerParameters, &processor.glideParameters,
             &processor.voicingParameters, &processor.envelope1Parameters, &processor.envelope2Parameters,
             &processor.envelope3Parameters, &processor.lfo1Parameters, &processor.lfo2Parameters,
             &processor.lfo3Parameters})
        group->resetToDefaults();

    for (auto& row : expectedCatalogue())
        EXPECT_NEAR (test::plainValue (parameter (row.id)), row.defaultValue, 1.0e-4f) << "ID " << row.id;
}

TEST_F (ParameterCatalogueTest, SkewedRangesPutTheMiddleOfTheHostScaleWhereExpected)
{
    struct Case
    {
        int id;
        float valueAtMiddle;
        float tolerance;
    };

    // convertFrom0to1 (0.5f) gives the plain value at the middle of the host's 0 to 1 scale. For
    // example, IDs 159 and 129 must both give about 634.
    for (auto c : {Case{183, -0.22f, 0.01f}, Case{159, 634.0f, 1.0f}, Case{129, 634.0f, 1.0f},
                   Case{205, 1063.0f, 1.0f}, Case{327, 9.95f, 0.01f}})
    {
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameter (c.id));
        EXPECT_NEAR (p->convertFrom0to1 (0.5f), c.valueAtMiddle, c.tolerance) << "ID " << c.id;
    }

    // The inverse direction: a plain 0 on ID 183 must sit at about 0.507 of the host scale, just
    // above the middle.
    EXPECT_NEAR (dynamic_cast<juce::AudioParameterFloat*> (parameter (183))->convertTo0to1 (0.0f), 0.507f,
                 0.001f);
}

// The named pointers of each group must stand in ID order and point at the group's IDs.
void expectConsecutiveIds (int firstId, std::vector<juce::RangedAudioParameter*> fields,
                           const std::vector<ModulationSlot>& slots, int expectedSize)
{
    // The slots are appended after the named fields, as a source and then an amount for each, so a
    // group's IDs run fields first, then slot pairs. For oscillator 1, 14 fields plus 16 slots
    // times 2 makes 46 IDs, 0 to 45.
    for (auto& slot : slots)
    {
        fields.push_back (slot.source);
        fields.push_back (slot.amount);
    }

    // An ASSERT in this helper returns only from the helper, so the test goes on to check the next
    // group.
    ASSERT_EQ ((int) fields.size(), expectedSize);
    for (size_t k = 0; k < fields.size(); ++k)
    {
        ASSERT_NE (fields[k], nullptr) << "field " << k;
        EXPECT_EQ (fields[k]->getParameterID(), juce::String (firstId + (int) k)) << "field " << k;
    }
}

template <typename Group>
std::vector<ModulationSlot> slotsOf (const Group& g)
{
    // Copies the slots into a vector whatever container type the group holds them in.
    return {g.slots.begin(), g.slots.end()};
}

TEST_F (ParameterCatalogueTest, GroupFieldsPointAtTheirParametersInIdOrder)
{
    // Oscillator 1 starts at 0 and oscillator 2 at 46, each taking 46 IDs.
    for (auto* o : std::initializer_list<const MainOscillatorParameters*>{&processor.oscillator1Parameters,
                                                                          &processor.oscillator2Parameters})
        expectConsecutiveIds (o == &processor.oscillator1Parameters ? 0 : 46,
                              {o->power, o->waveform, o->transpose, o->phase, o->waveshaperType, o->shape,
                               o->modulatorType, o->modulation, o->voices, o->randomPhase, o->detune,
                               o->width, o->pan, o->level},
                              slotsOf (*o), 46);

    const auto& o3 = processor.oscillator3Parameters;
    // Starts at 92, after both 46-ID oscillators. Ten fields plus 12 slot pairs make 34 IDs, up to
    // 125.
    expectConsecutiveIds (92,
                          {o3.power, o3.waveform, o3.transpose, o3.phase, o3.voices, o3.randomPhase,
                           o3.detune, o3.width, o3.pan, o3.level},
                          slotsOf (o3), 34);

    const auto& o4 = processor.oscillator4Parameters;
    // Eight fields plus 8 slot pairs make 24 IDs, 126 to 149, so the filter starts at 150.
    expectConsecutiveIds (
        126, {o4.power, o4.noiseType, o4.filterType, o4.cutoff, o4.voices, o4.width, o4.pan, o4.level},
        slotsOf (o4), 24);

    const auto& f = processor.filterParameters;
    // Thirteen fields plus 10 slot pairs make 33 IDs, 150 to 182, leaving 183 for the output
    // level.
    expectConsecutiveIds (150,
                          {f.power, f.oscillatorToFilter[0], f.oscillatorToFilter[1], f.oscillatorToFilter[2],
                           f.oscillatorToFilter[3], f.filterType, f.backward, f.drive, f.keyFollow, f.cutoff,
                           f.resonance, f.gain, f.mix},
                          slotsOf (f), 33);

    expectConsecutiveIds (183, {processor.outputParameters.level}, {}, 1);

    const auto& c = processor.controllerParameters;
    // Controller, glide and voicing groups have no slots. They take 184 to 193, 194 to 198 and 199
    // to 203.
    expectConsecutiveIds (184,
                          {c.pitchBendUp, c.pitchBendDown, c.velocityEnabled, c.aftertouchEnabled,
                           c.controllerSources[0].number, c.controllerSources[0].enabled,
                           c.controllerSources[1].number, c.controllerSources[1].enabled,
                           c.controllerSources[2].number, c.controllerSources[2].enabled},
                          {}, 10);

    const auto& g = processor.glideParameters;
    expectConsecutiveIds (
        194, {g.oscillatorToGlide[0], g.oscillatorToGlide[1], g.oscillatorToGlide[2], g.mode, g.time}, {}, 5);

    const auto& v = processor.voicingParameters;
    expectConsecutiveIds (199, {v.monophonic, v.voices, v.legato, v.transpose, v.detuneRange}, {}, 5);

    // One counter carries on from the envelopes into the LFOs.
    int firstId = 204;
    for (auto* e : std::initializer_list<const EnvelopeParameters*>{
             &processor.envelope1Parameters, &processor.envelope2Parameters, &processor.envelope3Parameters})
    {
        // Twelve fields plus 14 slot pairs make 40 IDs per envelope: 204, 244 and 284, ending at
        // 323.
        expectConsecutiveIds (firstId,
                              {e->power, e->delay, e->attack, e->hold, e->decay, e->sustain, e->release,
                               e->sensitivity, e->level, e->attackShape, e->decayShape, e->releaseShape},
                              slotsOf (*e), 40);
        firstId += 40;
    }

    for (auto* l : std::initializer_list<const LFOParameters*>{
             &processor.lfo1Parameters, &processor.lfo2Parameters, &processor.lfo3Parameters})
    {
        // Ten fields plus 8 slot pairs make 26 IDs per LFO: 324, 350 and 376. The last ends at
        // 401, the final ID of the catalogue.
        expectConsecutiveIds (firstId,
                              {l->power, l->waveform, l->pulseWidth, l->frequency, l->level, l->resetPoint,
                               l->rise, l->amplitudeType, l->synchronize, l->reset},
                              slotsOf (*l), 26);
        firstId += 26;
    }
}

} // namespace
} // namespace ostrel
