#pragma once

// The page of oscillators 1 and 2, which share one group layout: power, waveform, transpose,
// phase, waveshaper and shape, modulator and modulation, unison voices and random phase,
// width, detune, pan and level, with the sixteen slots of its eight modulatable controls. The
// two pages differ only in their tables: title, accent and the look of the slots' amount knobs.

#include "editor/oscillators/OscillatorPage.h"

namespace ostrel
{

class OstrelAudioProcessor;
class MainOscillatorParameters;

class MainOscillatorPage : public OscillatorPage
{
public:
    struct Table
    {
        juce::String title;
        juce::Colour accent;
        std::vector<AmountLook> amountLooks;
    };

    MainOscillatorPage (OstrelAudioProcessor& processor, MainOscillatorParameters& parameters,
                        int& pageReloadFlag, const Table& table);
    ~MainOscillatorPage() override;

    OstrelAudioProcessor& processor;
    MainOscillatorParameters* const parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    juce::Label waveformLabel;
    juce::ComboBox waveformBox;
    juce::Label transposeLabel;
    PopupSlider transposeSlider;
    juce::Label phaseLabel;
    PopupSlider phaseSlider;
    juce::Label waveshaperLabel;
    juce::ComboBox waveshaperBox;
    juce::Label shapeLabel;
    PopupSlider shapeSlider;
    juce::Label modulatorLabel;
    juce::ComboBox modulatorBox;
    juce::Label modulationLabel;
    PopupSlider modulationSlider;
    juce::Label voicesLabel;
    juce::Slider voicesSlider{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::Label randomizeLabel;
    juce::Slider randomizeSlider{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::Label widthLabel;
    PopupSlider widthSlider;
    juce::Label detuneLabel;
    PopupSlider detuneSlider;
    juce::Label panLabel;
    PopupSlider panSlider;
    juce::Label levelLabel;
    PopupSlider levelSlider;

private:
    JUCE_DECLARE_NON_COPYABLE (MainOscillatorPage)
};

} // namespace ostrel
