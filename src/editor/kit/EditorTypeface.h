#pragma once

// The one typeface of the editor's text. Its design names Arial, which not every machine has; the
// framework would then draw a name it cannot find as no text at all. Liberation Sans has Arial's
// metrics, so every caption, value and menu keeps its width wherever Arial is missing.

#include <juce_graphics/juce_graphics.h>

namespace ostrel
{

/** "Arial" where the machine has it, else "Liberation Sans". On a machine with neither, an empty
    name, which leaves the choice to the framework's default sans-serif rather than to a missing
    face. Panels hand it to the default look-and-feel's setDefaultSansSerifTypefaceName. */
juce::String editorTypefaceName();

/** The same choice from a given list of installed family names. */
juce::String editorTypefaceNameAmong (const juce::StringArray& installedFamilies);

} // namespace ostrel
