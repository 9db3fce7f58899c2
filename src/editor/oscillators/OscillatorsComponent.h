#pragma once

// The oscillator section in the editor's upper-left cell: the four oscillator pages, one shown
// at a time, with arrows between neighbours. The pages are 192 high in a 184-high cell, so
// their lowest eight rows stay out of sight.

#include "editor/kit/PageContainer.h"

namespace ostrel
{

class Oscillator1Parameters;
class Oscillator2Parameters;
class Oscillator3Parameters;
class Oscillator4Parameters;

class OscillatorsComponent : public PageContainer
{
public:
    static constexpr int section = 0;

    OscillatorsComponent (OstrelAudioProcessor& processor, Oscillator1Parameters& oscillator1,
                          Oscillator2Parameters& oscillator2, Oscillator3Parameters& oscillator3,
                          Oscillator4Parameters& oscillator4);
    ~OscillatorsComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorsComponent)
};

} // namespace ostrel
