#pragma once

// The plug-in's editor window. It owns the seven panels, lays them out on a design grid of
// 1568 x 368 units shown at 0.88 in a fixed 1379 x 323 window, paints the two-tone ground the
// panels stand on, and shows every control's tooltip. Everything a control does happens in its
// panel; the window itself holds no state and runs no timer.

#include "editor/controllers/ControllersComponent.h"
#include "editor/envelopes/EnvelopesComponent.h"
#include "editor/lfos/LFOsComponent.h"
#include "editor/oscillators/OscillatorsComponent.h"
#include "editor/panels/FilterComponent.h"
#include "editor/panels/InformationComponent.h"
#include "editor/panels/OutputComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel
{

class OstrelAudioProcessor;

class OstrelAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int windowWidth = 1379;
    static constexpr int windowHeight = 323;
    static constexpr float gridScale = 0.88f;

    explicit OstrelAudioProcessorEditor (OstrelAudioProcessor& processor);
    ~OstrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    OstrelAudioProcessor& pluginProcessor;
    OscillatorsComponent oscillatorsComponent;
    FilterComponent filterComponent;
    OutputComponent outputComponent;
    InformationComponent informationComponent;
    ControllersComponent controllersComponent;
    EnvelopesComponent envelopesComponent;
    LFOsComponent lfosComponent;
    juce::TooltipWindow tooltipWindow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OstrelAudioProcessorEditor)
};

} // namespace ostrel
