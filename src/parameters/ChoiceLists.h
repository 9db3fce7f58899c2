#pragma once

#include <juce_core/juce_core.h>

namespace ostrel
{

// The fixed texts of every choice parameter. Each choice parameter copies its list when it
// is created, so these are read only while the catalogue is built. Indices are what the
// engine and the state use; only "Always", "Legato" and "0 to 1" are compared as text.
struct ChoiceLists
{
    ChoiceLists();

    juce::StringArray waveformChoices;
    juce::StringArray noiseTypeChoices;
    juce::StringArray waveshaperTypeChoices;
    juce::StringArray oscillator1ModulatorTypeChoices;
    juce::StringArray oscillator2ModulatorTypeChoices;
    juce::StringArray filterTypeChoices;
    juce::StringArray oscillatorFilterTypeChoices;
    juce::StringArray glideModeChoices;
    juce::StringArray lfoWaveformChoices;
    juce::StringArray lfoAmplitudeTypeChoices;
    juce::StringArray modulationSourceChoices;
};

} // namespace ostrel
