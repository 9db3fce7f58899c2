#pragma once

// The one implementation behind the four section containers (oscillators, controllers,
// envelopes, LFOs). A container owns its pages through viewports, shows one at a time, and
// steps between neighbours with arrow buttons. The page shown is stored in the processor at
// once on a click and travels with the saved state; a new container learns it back from the
// state at its first layout, so a reopened editor starts where the musician left it.
//
// Every page keeps its own timer running while hidden; the container's tick only makes a
// newly chosen page visible.

#include "editor/kit/RowColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ostrel
{

class OstrelAudioProcessor;

class PageContainer : public juce::Component,
                      public juce::Slider::Listener,
                      public juce::ComboBox::Listener,
                      public juce::Button::Listener,
                      public juce::Timer
{
public:
    ~PageContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void buttonClicked (juce::Button* button) override;

    void timerCallback() override;

    int getNumPages() const noexcept { return pageViewports.size(); }
    /** The page the container stands on: the stored one, brought into the pages it has. */
    int getPageShown() const noexcept;
    juce::Component* getPage (int index) const { return pageViewports[index]->getViewedComponent(); }

    // The page to show (as stored, unchecked) and whether it has been applied to the children.
    int page = 0;
    int pageShown = 0;

protected:
    struct Style
    {
        int section;          // which page index of the processor this container keeps
        const char* stateKey; // its attribute in the saved state
        int width;            // the cell's width in grid units
        EditorRow row;
        bool hasDivider;
    };

    static constexpr int pageHeight = 192;

    PageContainer (OstrelAudioProcessor& processor, Style style);

    /** Adds a page in page order; the container's viewport owns it. */
    void addPage (std::unique_ptr<juce::Component> newPage, const juce::String& name);

    /** After the pages: builds the arrows between neighbours and starts the tick. */
    void finishPages();

private:
    struct Arrow
    {
        int shownOnPage;
        int leadsTo;
    };

    void loadPageFromState();
    void showPage();

    OstrelAudioProcessor& processor;
    const Style style;
    juce::OwnedArray<juce::DrawableButton> switchButtons;
    juce::OwnedArray<juce::Viewport> pageViewports;
    juce::StringArray pageNames;
    std::vector<Arrow> arrows;

    JUCE_DECLARE_NON_COPYABLE (PageContainer)
};

} // namespace ostrel
