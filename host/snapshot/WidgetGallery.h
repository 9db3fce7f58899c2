#pragma once

// The four looks side by side as the editor uses them: the dark row's looks on the dark ground
// above, the light row's on the light ground below.

#include "LookGalleryRow.h"
#include "editor/widgets/CustomizedComboBox.h"
#include "editor/widgets/CustomizedComboBox2.h"
#include "editor/widgets/CustomizedSlider.h"
#include "editor/widgets/CustomizedSlider2.h"

namespace ostrel::snapshot
{

class WidgetGallery : public juce::Component
{
public:
    WidgetGallery();

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int galleryWidth = LookGalleryRow::rowWidth;
    static constexpr int galleryHeight = 2 * LookGalleryRow::rowHeight;

private:
    // The looks outlive the rows whose widgets use them.
    CustomizedSlider darkSliders;
    CustomizedComboBox darkComboBoxes;
    CustomizedSlider2 lightSliders;
    CustomizedComboBox2 lightComboBoxes;

    LookGalleryRow darkRow, lightRow;
};

} // namespace ostrel::snapshot
