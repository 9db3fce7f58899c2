#include "FlatComboBoxLook.h"

namespace ostrel
{

FlatComboBoxLook::FlatComboBoxLook (const EditorColourScheme& colourScheme)
    : scheme (colourScheme)
{
}

FlatComboBoxLook::~FlatComboBoxLook() = default;

void FlatComboBoxLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (scheme.popupBackground));
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.6f));
    g.drawRect (0, 0, width, height);
}

void FlatComboBoxLook::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                          bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                          bool hasSubMenu, const juce::String& text,
                                          const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                          const juce::Colour* textColour)
{
    // The framework lays the item out; only two of its colours are ours. The highlight is filled
    // here, and the framework then draws the row as a plain active item in the highlighted-text
    // colour, which is exactly what it would draw over its own highlight.
    if (!isSeparator && isHighlighted && isActive)
    {
        g.setColour (juce::Colour (scheme.popupHighlight));
        g.fillRect (area.reduced (1));

        const auto highlightedText = findColour (juce::PopupMenu::highlightedTextColourId);
        juce::LookAndFeel_V4::drawPopupMenuItem (g, area, false, true, false, isTicked, hasSubMenu, text,
                                                 shortcutKeyText, icon, &highlightedText);
        return;
    }

    const auto itemText = textColour != nullptr ? *textColour : juce::Colour (scheme.popupItemText);
    juce::LookAndFeel_V4::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked,
                                             hasSubMenu, text, shortcutKeyText, icon, &itemText);
}

juce::Font FlatComboBoxLook::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font (
        juce::jmin (maximumBoxFontHeight, boxFontHeightPerBoxHeight * (float) box.getHeight()));
}

} // namespace ostrel
