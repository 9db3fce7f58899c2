#pragma once

// The slider of every modulatable control: a plain juce::Slider whose right click opens the
// control's assignment menu. It holds the sources chosen for the control's two slots; the
// owning panel copies them to and from the slot parameters.

#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel
{

class PopupSlider : public juce::Slider
{
public:
    PopupSlider();
    ~PopupSlider() override;

    void mouseDown (const juce::MouseEvent& event) override;

    /** Where the menu's choice lands; a null slider (deleted while its menu was open) is ignored. */
    static void assignMenuCallback (int result, PopupSlider* slider);

    // Held by value: built once, it lives and dies with the slider.
    juce::PopupMenu assignMenu;
    // The source of the control's slot #1 and #2: 1 to 11, 12 for none, 0 until first loaded.
    int assignedSource1 = 0;
    int assignedSource2 = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
};

} // namespace ostrel
