/*
 * Hands out a panel's slider and combo-box looks by row: the upper row gets the CustomizedSlider
 * and CustomizedComboBox kinds, any other row the kinds ending in 2, each made in its own slot on
 * first request.
 */
#include "editor/kit/PanelLooks.h"

#include "editor/widgets/CustomizedComboBox.h"
#include "editor/widgets/CustomizedComboBox2.h"
#include "editor/widgets/CustomizedSlider.h"
#include "editor/widgets/CustomizedSlider2.h"

namespace ostrel
{

namespace
{
// Creates the look only while the slot is empty, so every later call for that slot returns the
// same object.
template <class Look>
juce::LookAndFeel& madeOnFirstUse (std::unique_ptr<juce::LookAndFeel>& look)
{
    if (look == nullptr)
        look = std::make_unique<Look>();

    return *look;
}
} // namespace

PanelLooks::PanelLooks() = default;
PanelLooks::~PanelLooks() = default;

juce::LookAndFeel& PanelLooks::slider (EditorRow row)
{
    return row == EditorRow::upper ? madeOnFirstUse<CustomizedSlider> (darkSlider)
                                   : madeOnFirstUse<CustomizedSlider2> (lightSlider);
}

juce::LookAndFeel& PanelLooks::comboBox (EditorRow row)
{
    return row == EditorRow::upper ? madeOnFirstUse<CustomizedComboBox> (darkComboBox)
                                   : madeOnFirstUse<CustomizedComboBox2> (lightComboBox);
}

} // namespace ostrel
