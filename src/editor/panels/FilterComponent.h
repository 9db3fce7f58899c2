#pragma once

// The filter panel of the upper row: power, the four oscillator routings, type, drive,
// backward, key follow, cutoff, resonance, gain and mix, with the ten slots of its five
// modulatable knobs. The gain knob shows only for the types that use it.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"
#include "editor/kit/SlotTable.h"
#include "editor/widgets/PopupSlider.h"

namespace ostrel
{

class OstrelAudioProcessor;
class FilterParameters;

class FilterComponent : public ParameterPanel
{
public:
    FilterComponent (OstrelAudioProcessor& processor, FilterParameters& parameters);
    ~FilterComponent() override;

    /** The gain knob, its caption and its dots, shown for "Peak 12dB", "Low Shelf 12dB" and
        "High Shelf 12dB" alone. */
    void showGainControls();

    OstrelAudioProcessor& processor;
    FilterParameters* const parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    std::array<IconButton, 4> filterButtons;
    juce::Label typeLabel;
    juce::ComboBox typeBox;
    juce::Label driveLabel;
    PopupSlider driveSlider;
    juce::Label backwardLabel;
    IconButton backwardButton;
    juce::Label keyfollowLabel;
    IconButton keyfollowButton;
    juce::Label cutoffLabel;
    PopupSlider cutoffSlider;
    juce::Label resonanceLabel;
    PopupSlider resonanceSlider;
    juce::Label gainLabel;
    PopupSlider gainSlider;
    juce::Label mixLabel;
    PopupSlider mixSlider;

protected:
    void applyVisibilityRules() override { showGainControls(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};

} // namespace ostrel
