#pragma once

// The LFO section of the editor's lower row: the pages of LFOs 1 to 3, one at a time, with
// arrows between neighbours. The page shown is kept in the processor as the "lfo" page.

#include "editor/kit/PageContainer.h"

namespace ostrel
{

class LFO1Parameters;
class LFO2Parameters;
class LFO3Parameters;

class LFOsComponent : public PageContainer
{
public:
    static constexpr int section = 3;

    LFOsComponent (OstrelAudioProcessor& processor, LFO1Parameters& lfo1Parameters,
                   LFO2Parameters& lfo2Parameters, LFO3Parameters& lfo3Parameters);
    ~LFOsComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOsComponent)
};

} // namespace ostrel
