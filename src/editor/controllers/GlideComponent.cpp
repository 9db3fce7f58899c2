#include "editor/controllers/GlideComponent.h"

#include "parameters/GlideParameters.h"

namespace ostrel
{

namespace
{
constexpr int pageWidth = 480;

const Column mode{16, 80};
const Column time{144, 80};

// The routing switches stand in the top row, right of the container's left arrow.
constexpr int firstGlideButtonX = 36;
constexpr int glideButtonSpacing = 20;
constexpr int glideButtonTop = 10;
constexpr int glideButtonSize = 20;

// A second or two is the usual glide; 1000 ms sits at the middle of the knob's travel.
constexpr double timeMidPoint = 1000.0;

// The time knob wears a dark grey of its own rather than the row's colours.
const juce::Colour timeGrey (0xff41474f);
const juce::Colour timeOutline (0x1041474f);
} // namespace

GlideComponent::GlideComponent (GlideParameters& group)
    : ParameterPanel ({EditorRow::lower, pageWidth, true})
    , parameters (&group)
{
    addTitle (panelTitle, "Glide");

    addCaption (modeLabel, "Mode", mode.comboCaption());
    addComboBox (modeBox, *group.mode, mode.comboBox());

    addCaption (timeLabel, "Time", time.caption());
    addKnob (timeSlider, *group.time, time.knob(), {timeGrey, " ms", timeMidPoint});
    timeSlider.setColour (juce::Slider::rotarySliderOutlineColourId, timeOutline);
    timeSlider.setColour (juce::Slider::textBoxTextColourId, timeGrey);

    for (size_t i = 0; i < glideButtons.size(); ++i)
    {
        const auto number = juce::String ((int) i + 1);
        addToggle (glideButtons[i], *group.oscillatorToGlide[i],
                   {firstGlideButtonX + glideButtonSpacing * (int) i, glideButtonTop, glideButtonSize,
                    glideButtonSize},
                   icons::waveform(), oscillatorColours[i],
                   "Oscillator " + number + " >> Glide -> When on, routes oscillator " + number
                       + " to the glide.");
    }

    startTicking();
}

GlideComponent::~GlideComponent() = default;

} // namespace ostrel
