#pragma once

// The flat combo box of the editor: a smaller box font and a popup list drawn on the row's ground.
// Items are laid out exactly as the framework's own look lays them out; only the ground, the text
// of items without a colour of their own and the highlight come from the scheme.

#include "EditorColourScheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

class FlatComboBoxLook : public juce::LookAndFeel_V4
{
public:
    /** The scheme must outlive the look; the two schemes of the editor are constants. */
    explicit FlatComboBoxLook (const EditorColourScheme& colourScheme);
    ~FlatComboBoxLook() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;

    const EditorColourScheme& getScheme() const noexcept { return scheme; }

    static constexpr float maximumBoxFontHeight = 12.0f;
    static constexpr float boxFontHeightPerBoxHeight = 0.85f;

private:
    const EditorColourScheme& scheme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlatComboBoxLook)
};

} // namespace ostrel
