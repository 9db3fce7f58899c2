#pragma once

// The page of one LFO in the lower row: power, waveform, pulse width, frequency, rise and
// level on the face, the reset and sync switches, and in a call-out the reset point and the
// amplitude type. LFO1Component to LFO3Component are this page with their own title, accent
// and reload flag.
//
// Frequency and rise come as two knobs each on the same spot, bound to the same parameter: a
// free knob (hertz, milliseconds) and a tempo-synced one (note values). Sync decides which one
// shows. The two knobs of a control share its two slots, so the slot follows whichever knob is
// shown, and the hidden one is kept in step so that switching Sync never changes a source.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"
#include "editor/widgets/PopupSlider.h"
#include "editor/widgets/StringToValueSlider.h"
#include "editor/widgets/StringToValueSlider2.h"

#include <array>

namespace ostrel
{

class OstrelAudioProcessor;
class LFOParameters;

class LFOPage : public ParameterPanel
{
public:
    static constexpr int numPages = 3;
    static constexpr int width = 480;
    /** The waveform whose pulse width the page shows ("Pulse"). */
    static constexpr int pulseWaveform = 5;

    /** "LFO 1" to "LFO 3": the page's title and its name in the container. */
    static juce::String titleOf (int lfoIndex);

    ~LFOPage() override;

    /** Pulse width for the pulse waveform only; the free or the synced knob of each pair by Sync. */
    void showLfoControls();

    /** The step of a slot that the free and the synced knob of a control share; returns the
        source to show. */
    int syncDualSlotSource (int slot);

    /** Opens the call-out with the reset point and the amplitude type. */
    void showPhaseAmplitude();

    OstrelAudioProcessor& processor;
    LFOParameters& parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    juce::Label waveformLabel;
    juce::ComboBox waveformBox;
    IconButton phaseAmplitudeButton;
    juce::Component phaseAmplitudeContent;
    juce::Label resetPointLabel;
    juce::Slider resetPointSlider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    juce::Label riseLabel;
    PopupSlider riseSlider;
    StringToValueSlider2 syncedRiseSlider;
    juce::Label amplitudeLabel;
    juce::ComboBox amplitudeBox;
    juce::Label pulsewidthLabel;
    PopupSlider pulsewidthSlider;
    juce::Label frequencyLabel;
    PopupSlider frequencySlider;
    StringToValueSlider syncedFrequencySlider;
    juce::Label levelLabel;
    PopupSlider levelSlider;
    IconButton resetButton;
    IconButton syncButton;

protected:
    /** lfoIndex 0 to 2 picks the page's title, accent and reload flag. */
    LFOPage (OstrelAudioProcessor& processor, LFOParameters& parameters, int lfoIndex);

    void applyVisibilityRules() override { showLfoControls(); }
    int syncSlotSource (int slot) override;
    bool slotHasSource (int slot) override;
    void otherButtonClicked (juce::Button& button) override;

private:
    static constexpr int numSlots = 8;

    template <class SyncedSlider>
    void addSyncedKnob (SyncedSlider& knob, juce::AudioParameterFloat& parameter, juce::Rectangle<int> bounds,
                        juce::Colour accent);

    // For each slot of a frequency or rise knob, the same field of its synced twin; null for
    // the slots of the single knobs.
    std::array<int*, numSlots> syncedTwinFields{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOPage)
};

} // namespace ostrel
