#pragma once

// One row of the widget gallery: the widgets of one colour scheme, set up as the panels set them
// up, on that scheme's ground. Knobs at the bottom, middle and top of their range and disabled, a
// bar slider, a closed combo box, its popup list, and every icon in the row's off and on tints.

#include "PopupListPreview.h"
#include "editor/widgets/FlatComboBoxLook.h"
#include "editor/widgets/FlatSliderLook.h"

#include <array>
#include <memory>
#include <optional>

namespace ostrel::snapshot
{

class LookGalleryRow : public juce::Component
{
public:
    struct Tints
    {
        juce::Colour accent;
        juce::Colour knobOutline;
        juce::Colour barOutline;
        juce::Colour iconOff;
        /** None: the icon's own black. */
        std::optional<juce::Colour> iconOn;
    };

    LookGalleryRow (const juce::String& title, FlatSliderLook& sliderLook, FlatComboBoxLook& comboLook,
                    const Tints&);
    ~LookGalleryRow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int rowWidth = 700;
    static constexpr int rowHeight = 216;

private:
    static constexpr int numKnobs = 4;

    juce::Label& addCaption (const juce::String& text);
    void setUpKnob (juce::Slider& knob, double value, const Tints&);
    void setUpBar (const Tints&);
    void setUpComboBox();
    void addIcons (const Tints&);

    const EditorColourScheme& scheme;
    FlatSliderLook& sliderLook;
    FlatComboBoxLook& comboLook;

    juce::Label title;
    juce::OwnedArray<juce::Label> captions;
    std::array<juce::Slider, numKnobs> knobs;
    juce::Slider bar{juce::Slider::LinearBarVertical, juce::Slider::NoTextBox};
    juce::ComboBox comboBox;
    std::unique_ptr<PopupListPreview> popupList;
    juce::OwnedArray<juce::DrawableImage> iconsOff, iconsOn;
};

} // namespace ostrel::snapshot
