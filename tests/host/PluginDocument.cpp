/*
 * Passes the plug-in's document through the host's state calls. A save yields the wrapper's block,
 * WrapperState takes the plug-in's XML out of it, and a changed document is packed back into that
 * block before being restored. differingAttributes compares two documents as text, so tests can
 * name what changed.
 */
#include "PluginDocument.h"

#include "WrapperState.h"

#include <gtest/gtest.h>

namespace ostrel::test
{

juce::MemoryBlock saveHostState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}

void restoreHostState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& hostState)
{
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

std::unique_ptr<juce::XmlElement> savedDocument (juce::AudioPluginInstance& instance)
{
    const auto state = WrapperState::fromHostState (saveHostState (instance));
    return state.has_value() ? state->document() : nullptr;
}

void restoreWithAttributes (juce::AudioPluginInstance& instance,
                            const std::map<juce::String, int>& attributes)
{
    const auto hostState = saveHostState (instance);
    auto state = WrapperState::fromHostState (hostState);
    // ASSERTs here return from this function only, leaving the instance unrestored; the caller's
    // test is already marked failed.
    ASSERT_TRUE (state.has_value());
    auto document = state->document();
    ASSERT_NE (document, nullptr);

    for (const auto& [name, value] : attributes)
        document->setAttribute (name, value);

    // Only the plug-in's part is rewritten; toHostState gets the original block to rebuild the
    // rest around it.
    juce::AudioProcessor::copyXmlToBinary (*document, state->pluginBlock);
    restoreHostState (instance, state->toHostState (hostState));
}

juce::StringArray differingAttributes (const juce::XmlElement& before, const juce::XmlElement& after)
{
    juce::StringArray differing;

    for (int index = 0; index < before.getNumAttributes(); ++index)
    {
        const auto& name = before.getAttributeName (index);
        const auto valueBefore = before.getAttributeValue (index);

        // Values are compared as text, so "1" and "1.0" count as different. Before a="1" and after
        // a="2" gives "a: 1 -> 2"; an attribute missing from after shows "(none)" on the right.
        if (!after.hasAttribute (name) || after.getStringAttribute (name) != valueBefore)
            differing.add (name + ": " + valueBefore + " -> " + after.getStringAttribute (name, "(none)"));
    }

    // The second pass adds only attributes new in after, since the first pass already covered
    // every shared one.
    for (int index = 0; index < after.getNumAttributes(); ++index)
        if (!before.hasAttribute (after.getAttributeName (index)))
            differing.add (after.getAttributeName (index) + ": (none) -> " + after.getAttributeValue (index));

    return differing;
}

} // namespace ostrel::test
