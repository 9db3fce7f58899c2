/*
 * Oscillator 1's page is the shared layout with its own title, first oscillator accent and reload
 * flag; one amount look from slot 0 covers all sixteen slots.
 */
#include "editor/oscillators/Oscillator1Component.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

Oscillator1Component::Oscillator1Component (OstrelAudioProcessor& owner, Oscillator1Parameters& group)
    : MainOscillatorPage (owner, group, owner.oscillator1NeedsReload,
                          {"Oscillator 1", oscillatorColours[0], {{0, juce::Colour (0xff00c3e3)}}})
{
}

Oscillator1Component::~Oscillator1Component() = default;

} // namespace ostrel
