#pragma once

// A panel or a section as the editor shows it a moment after opening: on its row's ground (a
// panel paints none of its own), with every timer in it ticked once, so toggles and slot dots
// show their parameters.

#include "editor/kit/RowColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel::snapshot
{

class PanelOnGround : public juce::Component
{
public:
    PanelOnGround (std::unique_ptr<juce::Component> shown, EditorRow row)
        : panel (std::move (shown))
        , ground (rowColours (row).ground)
    {
        addAndMakeVisible (*panel);
    }

    void paint (juce::Graphics& g) override { g.fillAll (ground); }

    void resized() override
    {
        panel->setBounds (getLocalBounds());
        if (!ticked)
            tickAll (*panel);
        ticked = true;
    }

private:
    static void tickAll (juce::Component& component)
    {
        if (auto* timer = dynamic_cast<juce::Timer*> (&component))
            timer->timerCallback();

        for (auto* child : component.getChildren())
            tickAll (*child);
    }

    std::unique_ptr<juce::Component> panel;
    juce::Colour ground;
    bool ticked = false;
};

} // namespace ostrel::snapshot
