#pragma once

// What the plug-in tells its host about its parameters: each change it reports (an edit made in its
// editor, or written back by it) reaches the hosting side's listeners, which this counts.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace ostrel::test
{

class HostNotifications : private juce::AudioProcessorListener
{
public:
    explicit HostNotifications (juce::AudioProcessor& hosted)
        : processor (hosted)
    {
        processor.addListener (this);
    }

    ~HostNotifications() override { processor.removeListener (this); }

    int count() const noexcept { return (int) changedIndices.size(); }

    /** The parameter indices reported, in order, as text for a failure message. */
    juce::String describe() const
    {
        juce::StringArray indices;
        for (auto index : changedIndices)
            indices.add (juce::String (index));
        return indices.joinIntoString (", ");
    }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        changedIndices.push_back (index);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::vector<int> changedIndices;
};

} // namespace ostrel::test
