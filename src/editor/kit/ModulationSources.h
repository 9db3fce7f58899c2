#pragma once

// How the editor shows a modulation source: its colour (the slot dot, the amount knob's arc,
// and the accent of the envelope and LFO pages), its call-out label and its menu text.
// Indexed by the slot parameters' choice index: 1 to 11 a source, 12 none, 0 also none (a
// state saved without the slot leaves it).

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace ostrel
{

constexpr int numModulationSources = 13; // choice indices 0 to 12

/** True for the eleven sources 1 to 11, which have a colour and a label. */
constexpr bool isModulationSource (int source) noexcept
{
    return source >= 1 && source <= 11;
}

extern const std::array<juce::Colour, numModulationSources> sourceColours;
extern const std::array<const char*, numModulationSources> sourceLabelTexts;

/** The source's text in the assignment menu and the slot parameters ("Velocity" ... "LFO 3"). */
const juce::String& modulationSourceText (int source);

} // namespace ostrel
