#pragma once

// The voicing page of the lower row: monophonic mode, the number of voices, legato, and the
// transpose and detune range the oscillators read. The voice count matters only while
// monophonic mode is off and legato only while it is on, so the two share one place and the
// page shows the one that matters.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"

namespace ostrel
{

class VoicingParameters;

class VoicingComponent : public ParameterPanel
{
public:
    explicit VoicingComponent (VoicingParameters& parameters);
    ~VoicingComponent() override;

    VoicingParameters* const parameters;

    juce::Label panelTitle;
    juce::Label monophonicLabel;
    IconButton monophonicButton;
    juce::Label voicesLabel;
    juce::Slider voicesSlider;
    juce::Label legatoLabel;
    IconButton legatoButton;
    juce::Label transposeLabel;
    juce::Slider transposeSlider;
    juce::Label detuneRangeLabel;
    juce::Slider detuneRangeSlider;

protected:
    /** Voices while polyphonic, legato while monophonic: decided on the parameter itself, so
        a host's change swaps them too. */
    void applyVisibilityRules() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoicingComponent)
};

} // namespace ostrel
