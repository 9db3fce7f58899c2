#pragma once

// The look-and-feel objects of one panel. A panel owns them and declares them before every
// widget, so they are made before the widgets that point at them and outlive them all; each
// is made on first use, so a panel holds only the looks its widgets wear.

#include "editor/kit/RowColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{

class PanelLooks
{
public:
    PanelLooks();
    ~PanelLooks();

    /** The slider look of a row: face knobs and bars of that row. */
    juce::LookAndFeel& slider (EditorRow row);
    /** The combo-box look of a row. */
    juce::LookAndFeel& comboBox (EditorRow row);

    /** Widgets shown in call-outs wear the dark looks in either row. */
    juce::LookAndFeel& callOutSlider() { return slider (EditorRow::upper); }
    juce::LookAndFeel& callOutComboBox() { return comboBox (EditorRow::upper); }

private:
    std::unique_ptr<juce::LookAndFeel> darkSlider, lightSlider, darkComboBox, lightComboBox;

    JUCE_DECLARE_NON_COPYABLE (PanelLooks)
};

} // namespace ostrel
