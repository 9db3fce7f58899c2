// A project saved in a host and reopened: the state travels through the real wrapper (the host's
// component and controller streams, the wrapper's own bypass record) into a fresh instance.

#include "HostTestSupport.h"
#include "WrapperState.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr juce::int64 randomSeed = 0x05173e1;
// A restore assigns the saved value, which the parameter takes through its normalised position. On a skewed
// range one step of that position (one ulp) spans several ulps of the value itself: up to 1 / skew times
// two, about 11 for the steepest skew of the catalogue. Normalised positions must agree to one ulp.
constexpr int maximumNormalisedUlps = 1;
constexpr int maximumValueUlps = 16;
constexpr const char* pageAttributes[]{"oscillator", "controller", "envelope", "lfo"};
constexpr int pagesToStore[]{3, 2, 1, 2};

int ulpDistance (float a, float b)
{
    if (a == b)
        return 0;

    if ((a < 0.0f) != (b < 0.0f))
        return std::numeric_limits<int>::max();

    juce::int32 bitsA, bitsB;
    std::memcpy (&bitsA, &a, sizeof (a));
    std::memcpy (&bitsB, &b, sizeof (b));
    return std::abs (bitsA - bitsB);
}

WrapperState decode (const juce::MemoryBlock& hostState)
{
    auto state = WrapperState::fromHostState (hostState);
    EXPECT_TRUE (state.has_value());
    return state.value_or (WrapperState{});
}

juce::MemoryBlock saveState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

// "id: before -> after" for each catalogue attribute whose value differs by more than the given ulps.
juce::StringArray differingParameters (const juce::XmlElement& before, const juce::XmlElement& after,
                                       int toleratedUlps = 0)
{
    juce::StringArray differing;

    for (int id = 0; id < catalogueSize; ++id)
    {
        const auto name = juce::String (id);
        const auto valueBefore = (float) before.getDoubleAttribute (name);
        const auto valueAfter = (float) after.getDoubleAttribute (name);

        if (!before.hasAttribute (name) || !after.hasAttribute (name)
            || ulpDistance (valueBefore, valueAfter) > toleratedUlps)
            differing.add (name + ": " + before.getStringAttribute (name) + " -> "
                           + after.getStringAttribute (name));
    }

    return differing;
}

class StateThroughWrapper : public testing::Test
{
protected:
    // Automates every catalogue parameter to a random position and switches bypass on, as a host would.
    void editSourceAtRandom()
    {
        auto& plugin = source.plugin();
        juce::Random random (randomSeed);

        for (int index = 0; index < catalogueSize; ++index)
            plugin.getParameters()[index]->setValueNotifyingHost (random.nextFloat());

        plugin.getBypassParameter()->setValueNotifyingHost (1.0f);
        source.processOneBlock(); // the changes reach the processor with the next block
    }

    // Pages are the editor's; a host can only bring them in with a state, so write them into one.
    void storePagesInSource()
    {
        const auto hostState = saveState (source.plugin());
        auto state = decode (hostState);
        auto document = state.document();
        ASSERT_NE (document, nullptr);

        for (size_t page = 0; page < std::size (pageAttributes); ++page)
            document->setAttribute (pageAttributes[page], pagesToStore[page]);

        juce::AudioProcessor::copyXmlToBinary (*document, state.pluginBlock);
        const auto withPages = state.toHostState (hostState);
        source.plugin().setStateInformation (withPages.getData(), (int) withPages.getSize());
    }

    RenderFixture source;
    RenderFixture destination;
};

TEST_F (StateThroughWrapper, FreshInstanceGetsEveryParameterPagesAndBypassBack)
{
    ASSERT_TRUE (source.isReady());
    ASSERT_TRUE (destination.isReady());

    const auto defaults = decode (saveState (source.plugin())).document();
    editSourceAtRandom();
    const auto edited = decode (saveState (source.plugin())).document();
    ASSERT_NE (defaults, nullptr);
    ASSERT_NE (edited, nullptr);
    EXPECT_GT (differingParameters (*defaults, *edited).size(), catalogueSize * 3 / 4)
        << "the host's edits did not reach the processor";

    storePagesInSource();
    const auto saved = saveState (source.plugin());
    const auto savedState = decode (saved);
    const auto savedDocument = savedState.document();
    ASSERT_NE (savedDocument, nullptr);
    EXPECT_EQ (differingParameters (*edited, *savedDocument, maximumValueUlps).joinIntoString ("; "), "");

    destination.plugin().setStateInformation (saved.getData(), (int) saved.getSize());
    const auto restoredState = decode (saveState (destination.plugin()));
    const auto restoredDocument = restoredState.document();
    ASSERT_NE (restoredDocument, nullptr);

    // The plug-in's own view: every value written back, the pages too.
    EXPECT_EQ (
        differingParameters (*savedDocument, *restoredDocument, maximumValueUlps).joinIntoString ("; "), "");

    for (size_t page = 0; page < std::size (pageAttributes); ++page)
        EXPECT_EQ (restoredDocument->getIntAttribute (pageAttributes[page], -1), pagesToStore[page])
            << pageAttributes[page];

    // The host's view, catalogue and wrapper parameters alike. The source's controller still holds the
    // host's unsnapped edits, so the comparison is with a second instance restored from the first.
    RenderFixture secondGeneration;
    ASSERT_TRUE (secondGeneration.isReady());
    const auto resaved = saveState (destination.plugin());
    secondGeneration.plugin().setStateInformation (resaved.getData(), (int) resaved.getSize());

    const auto& restoredParameters = destination.plugin().getParameters();
    const auto& secondParameters = secondGeneration.plugin().getParameters();
    ASSERT_EQ (restoredParameters.size(), secondParameters.size());
    ASSERT_EQ (restoredParameters.size(), source.plugin().getParameters().size());

    for (int index = 0; index < restoredParameters.size(); ++index)
    {
        const auto restored = restoredParameters[index]->getValue();
        EXPECT_TRUE (restored >= 0.0f && restored <= 1.0f) << "parameter index " << index << ": " << restored;
        EXPECT_LE (ulpDistance (restored, secondParameters[index]->getValue()), maximumNormalisedUlps)
            << "parameter index " << index << ": " << restored << " became "
            << secondParameters[index]->getValue();
    }

    // The wrapper's record.
    EXPECT_EQ (destination.plugin().getBypassParameter()->getValue(), 1.0f);
    ASSERT_TRUE (restoredState.privateData.isValid());
    EXPECT_EQ (restoredState.privateData.getType().toString(), "JUCEPrivateData");
    EXPECT_TRUE ((bool) restoredState.privateData.getProperty ("Bypass"));
}

TEST_F (StateThroughWrapper, BypassOffIsRecordedAndRestoredOff)
{
    ASSERT_TRUE (source.isReady());
    ASSERT_TRUE (destination.isReady());

    destination.plugin().getBypassParameter()->setValueNotifyingHost (1.0f);
    destination.processOneBlock();

    const auto saved = saveState (source.plugin());
    const auto savedState = decode (saved);
    ASSERT_TRUE (savedState.privateData.isValid());
    EXPECT_FALSE ((bool) savedState.privateData.getProperty ("Bypass", true));

    destination.plugin().setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (destination.plugin().getBypassParameter()->getValue(), 0.0f);
}

} // namespace
} // namespace ostrel::test
