#pragma once

// The controllers section of the lower row: the controller, glide and voicing pages, one at
// a time, with arrows between neighbours. The page shown is kept by the processor (section
// 1) and saved with the state under "controller".

#include "editor/kit/PageContainer.h"

namespace ostrel
{

class ControllerParameters;
class GlideParameters;
class VoicingParameters;

class ControllersComponent : public PageContainer
{
public:
    static constexpr int section = 1;
    static constexpr int cellWidth = 480;

    ControllersComponent (OstrelAudioProcessor& processor, ControllerParameters& controllerParameters,
                          GlideParameters& glideParameters, VoicingParameters& voicingParameters);
    ~ControllersComponent() override;

    ControllerParameters* const controllerParameters;
    GlideParameters* const glideParameters;
    VoicingParameters* const voicingParameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllersComponent)
};

} // namespace ostrel
