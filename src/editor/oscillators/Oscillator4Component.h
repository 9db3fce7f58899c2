#pragma once

// Page 4 of the oscillator section: the noise oscillator. Power, noise type, its own filter
// type and cut-off, unison voices, width, pan and level, all in grey, with the eight slots of
// its four modulatable controls. The middle of the cut-off knob's travel is the geometric
// middle of its 20 Hz to 20 kHz; its slots' amounts are in semitones, so they show bare numbers.

#include "editor/oscillators/OscillatorPage.h"

namespace ostrel
{

class OstrelAudioProcessor;
class Oscillator4Parameters;

class Oscillator4Component : public OscillatorPage
{
public:
    Oscillator4Component (OstrelAudioProcessor& processor, Oscillator4Parameters& parameters);
    ~Oscillator4Component() override;

    OstrelAudioProcessor& processor;
    Oscillator4Parameters* const parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    juce::Label waveformCaption;
    juce::ComboBox waveformBox;
    juce::Label filterTypeCaption;
    juce::ComboBox filterTypeBox;
    juce::Label cutoffCaption;
    PopupSlider cutoffSlider;
    juce::Label voicesCaption;
    juce::Slider voicesSlider{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::Label widthCaption;
    PopupSlider widthSlider;
    juce::Label panCaption;
    PopupSlider panSlider;
    juce::Label levelCaption;
    PopupSlider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Oscillator4Component)
};

} // namespace ostrel
