#pragma once

// The plug-in's editor window: a fixed-size frame whose panels lay out on a
// 1568 x 368 grid scaled by 0.88.

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

class OstrelAudioProcessor;

class OstrelAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int windowWidth = 1379;
    static constexpr int windowHeight = 323;

    explicit OstrelAudioProcessorEditor (OstrelAudioProcessor&);
    ~OstrelAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    OstrelAudioProcessor& audioProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OstrelAudioProcessorEditor)
};

} // namespace ostrel
