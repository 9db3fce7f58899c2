/*
 * Shows the two pairs of slider and combo-box looks, each pair in a row of its own. The
 * constructor hands each row its title, its two looks and its colours, and resized stacks the dark
 * row over the light one.
 */
#include "WidgetGallery.h"

#include "editor/kit/EditorTypeface.h"

namespace ostrel::snapshot
{

WidgetGallery::WidgetGallery()
    : darkRow ("CustomizedSlider and CustomizedComboBox", darkSliders, darkComboBoxes,
               {juce::Colour (0xff00c3e3), juce::Colour (0x109f9f9f), juce::Colour (0x109f9f9f),
                juce::Colours::white.withAlpha (0.4f), juce::Colours::white})
    , lightRow ("CustomizedSlider2 and CustomizedComboBox2", lightSliders, lightComboBoxes,
                {juce::Colour (0xffff3887), juce::Colour (0x10292f37), juce::Colour (0x10292f37),
                 juce::Colour (0xff9f9f9f), std::nullopt})
{
    addAndMakeVisible (darkRow);
    addAndMakeVisible (lightRow);
}

void WidgetGallery::paint (juce::Graphics&)
{
    // As every panel does before its children draw their text.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (editorTypefaceName());
}

// The light row starts one rowHeight down, so the two rows exactly fill galleryWidth by
// galleryHeight.
void WidgetGallery::resized()
{
    darkRow.setBounds (0, 0, LookGalleryRow::rowWidth, LookGalleryRow::rowHeight);
    lightRow.setBounds (0, LookGalleryRow::rowHeight, LookGalleryRow::rowWidth, LookGalleryRow::rowHeight);
}

} // namespace ostrel::snapshot
