#include "editor/kit/ModulationSources.h"

#include "parameters/ChoiceLists.h"

namespace ostrel
{

// Entries 0 and 12 stand for no source: they take no colour and show no label.
const std::array<juce::Colour, numModulationSources> sourceColours{{
    juce::Colour(),
    juce::Colour (0xff5f5f5f), // Velocity
    juce::Colour (0xff91755f), // Aftertouch
    juce::Colour (0xffffe43e), // Controller 1
    juce::Colour (0xff95e829), // Controller 2
    juce::Colour (0xff0ff049), // Controller 3
    juce::Colour (0xff00c3e3), // Output Envelope
    juce::Colour (0xff2997ff), // Envelope 2
    juce::Colour (0xff8734f1), // Envelope 3
    juce::Colour (0xffff3887), // LFO 1
    juce::Colour (0xffff5965), // LFO 2
    juce::Colour (0xffff9901), // LFO 3
    juce::Colour(),
}};

const std::array<const char*, numModulationSources> sourceLabelTexts{{
    "",
    "<< Velocity",
    "<< Aftertouch",
    "<< Controller 1",
    "<< Controller 2",
    "<< Controller 3",
    "<< Envelope 1",
    "<< Envelope 2",
    "<< Envelope 3",
    "<< LFO 1",
    "<< LFO 2",
    "<< LFO 3",
    "",
}};

const juce::String& modulationSourceText (int source)
{
    // The slot parameters' own list, so the menu can never name a source differently.
    static const ChoiceLists lists;
    return lists.modulationSourceChoices.getReference (juce::jlimit (0, numModulationSources - 1, source));
}

} // namespace ostrel
