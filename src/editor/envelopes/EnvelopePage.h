#pragma once

// The one page behind the three envelope pages of the lower row: title and power, a row of
// eight knobs (delay, attack, hold, decay, sustain, release, sensitivity, level), two
// modulation slots under every knob but sensitivity, and a shape button whose call-out holds
// the three curve-shape knobs. The pages differ only in their envelope: its group, its title,
// its colour as a modulation source (the page's accent) and its reload flag.
//
// The page owns its two looks (the light one of the face knobs, the dark one of the knobs in
// the call-outs) and closes its call-outs when it goes, so an editor can open and close any
// number of times with a call-out open and leave nothing behind.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"
#include "editor/widgets/PopupSlider.h"

#include <array>

namespace ostrel
{

class OstrelAudioProcessor;
class EnvelopeParameters;

class EnvelopePage : public ParameterPanel
{
public:
    static constexpr int pageWidth = 608;

    ~EnvelopePage() override;

    /** Opens the call-out with the three shape knobs beside the shape button, on every click. */
    void showShapeControl();

    OstrelAudioProcessor& processor;
    EnvelopeParameters& parameters;

    juce::Label panelTitle;
    IconButton powerButton;
    juce::Label delayLabel;
    PopupSlider delaySlider;
    juce::Label attackLabel;
    PopupSlider attackSlider;
    juce::Label holdLabel;
    PopupSlider holdSlider;
    juce::Label decayLabel;
    PopupSlider decaySlider;
    juce::Label sustainLabel;
    PopupSlider sustainSlider;
    juce::Label releaseLabel;
    PopupSlider releaseSlider;
    // Velocity sensitivity has no modulation slots: a plain knob without an assignment menu.
    juce::Label sensitivityLabel;
    juce::Slider sensitivitySlider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    juce::Label levelLabel;
    PopupSlider levelSlider;
    IconButton shapeButton;

    // The shape call-out's content: the page's own, so the tick keeps it current and the next
    // click shows it again. Its children join it when the call-out first opens.
    juce::Component shapeContent;
    juce::Label attackShapeLabel;
    juce::Slider attackShapeSlider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    juce::Label decayShapeLabel;
    juce::Slider decayShapeSlider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    juce::Label releaseShapeLabel;
    juce::Slider releaseShapeSlider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};

protected:
    /** What tells one envelope's page from another's. */
    struct Envelope
    {
        juce::String title;
        int source;      // the envelope as a modulation source: its colour is the page's accent
        int& reloadFlag; // raised by a state restore or Init, cleared by this page's tick
    };

    EnvelopePage (OstrelAudioProcessor& processor, EnvelopeParameters& parameters, const Envelope& envelope);

    void otherButtonClicked (juce::Button& button) override;

private:
    struct CaptionedKnob
    {
        juce::Label& label;
        juce::Slider& knob;
        const char* caption;
        juce::AudioParameterFloat& parameter;
    };

    /** The three shape knobs with their captions, in their call-out's order. */
    std::array<CaptionedKnob, 3> shapeKnobs();

    void addFaceKnobs (juce::Colour accent);
    void addShapeButton();
    void addShapeKnobs (juce::Colour accent);
    void addEnvelopeSlots (int& flag);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopePage)
};

} // namespace ostrel
