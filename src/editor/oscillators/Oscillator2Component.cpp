/*
 * Oscillator 2's page is the shared layout with its own title, accent and reload flag, and two
 * amount looks that split the slots at slot 9.
 */
#include "editor/oscillators/Oscillator2Component.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
// With eight modulatable controls, slots 0 to 7 are the first slots and 8 to 15 the second; 9 is 8
// + 1, phase being control 1.
constexpr int firstUnfilledSlot = 9; // the second slot of phase, the first after transpose's two

const ColourSettings unfilledAmountColours{
    {juce::Slider::backgroundColourId, juce::Colour (0x01001200)},
    {juce::Slider::thumbColourId, juce::Colour (0x01001300)},
    {juce::Slider::trackColourId, juce::Colour (0x01001310)},
    {juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x109f9f9f)},
    {juce::Slider::textBoxTextColourId, juce::Colour (0xff9f9f9f)},
    {juce::Slider::textBoxBackgroundColourId, juce::Colour (0x10242424)},
    {juce::Slider::textBoxHighlightColourId, juce::Colour (0x01001600)},
    {juce::Slider::textBoxOutlineColourId, juce::Colour (0x01001700)},
};
} // namespace

// The later look overrides the earlier from its first slot on: slots 0 to 8 keep the first fill,
// while 9 to 15 get no fill and the colours above.
Oscillator2Component::Oscillator2Component (OstrelAudioProcessor& owner, Oscillator2Parameters& group)
    : MainOscillatorPage (
        owner, group, owner.oscillator2NeedsReload,
        {"Oscillator 2",
         oscillatorColours[1],
         {{0, juce::Colour (0xffff5965)}, {firstUnfilledSlot, std::nullopt, &unfilledAmountColours}}})
{
}

Oscillator2Component::~Oscillator2Component() = default;

} // namespace ostrel
