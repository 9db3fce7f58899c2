#include "OstrelAudioProcessorEditor.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

OstrelAudioProcessorEditor::OstrelAudioProcessorEditor (OstrelAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
    , audioProcessor (owner)
{
    setSize (windowWidth, windowHeight);
}

OstrelAudioProcessorEditor::~OstrelAudioProcessorEditor() = default;

void OstrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void OstrelAudioProcessorEditor::resized() {}

} // namespace ostrel
