#pragma once

// Page 1 of the oscillator section: oscillator 1 in its red accent, every amount knob first
// filled in the output envelope's cyan until a source colours it.

#include "editor/oscillators/MainOscillatorPage.h"

namespace ostrel
{

class Oscillator1Parameters;

class Oscillator1Component : public MainOscillatorPage
{
public:
    Oscillator1Component (OstrelAudioProcessor& processor, Oscillator1Parameters& parameters);
    ~Oscillator1Component() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Oscillator1Component)
};

} // namespace ostrel
