#pragma once

// Page 2 of the oscillator section: oscillator 2 in its magenta accent. The amount knobs of
// every first slot and of transpose's second first show coral; the other second slots (phase's
// to level's) have no fill of their own until a source colours them, and a darker text box.

#include "editor/oscillators/MainOscillatorPage.h"

namespace ostrel
{

class Oscillator2Parameters;

class Oscillator2Component : public MainOscillatorPage
{
public:
    Oscillator2Component (OstrelAudioProcessor& processor, Oscillator2Parameters& parameters);
    ~Oscillator2Component() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Oscillator2Component)
};

} // namespace ostrel
