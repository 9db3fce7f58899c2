#pragma once

// Page 3 of the oscillator section: the third tone oscillator, without waveshaper and
// modulator. Power, waveform, transpose, phase, unison voices and random phase, width, detune,
// pan and level in its violet accent, with the twelve slots of its six modulatable controls.

#include "editor/oscillators/OscillatorPage.h"

namespace ostrel
{

class OstrelAudioProcessor;
class Oscillator3Parameters;

class Oscillator3Component : public OscillatorPage
{
public:
    Oscillator3Component (OstrelAudioProcessor& processor, Oscillator3Parameters& parameters);
    ~Oscillator3Component() override;

    OstrelAudioProcessor& processor;
    Oscillator3Parameters* const parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    juce::Label waveformCaption;
    juce::ComboBox waveformBox;
    juce::Label transposeCaption;
    PopupSlider transposeSlider;
    juce::Label phaseCaption;
    PopupSlider phaseSlider;
    juce::Label voicesCaption;
    juce::Slider voicesSlider{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::Label randomizeCaption;
    juce::Slider randomizeSlider{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::Label widthCaption;
    PopupSlider widthSlider;
    juce::Label detuneCaption;
    PopupSlider detuneSlider;
    juce::Label panCaption;
    PopupSlider panSlider;
    juce::Label levelCaption;
    PopupSlider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Oscillator3Component)
};

} // namespace ostrel
