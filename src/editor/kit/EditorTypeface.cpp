#include "EditorTypeface.h"

namespace ostrel
{

juce::String editorTypefaceNameAmong (const juce::StringArray& installedFamilies)
{
    for (const auto* family : {"Arial", "Liberation Sans"})
        if (installedFamilies.contains (family))
            return family;

    return {};
}

juce::String editorTypefaceName()
{
    // The installed fonts do not change while the editor runs, and panels ask at every paint.
    static const juce::String name = editorTypefaceNameAmong (juce::Font::findAllTypefaceNames());
    return name;
}

} // namespace ostrel
