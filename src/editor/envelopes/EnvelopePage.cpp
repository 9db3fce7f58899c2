#include "editor/envelopes/EnvelopePage.h"

#include "editor/kit/ModulationSources.h"
#include "editor/kit/SlotTable.h"
#include "parameters/EnvelopeParameters.h"
#include "processor/OstrelAudioProcessor.h"

#include <array>

namespace ostrel
{

namespace
{
const juce::Rectangle<int> powerBounds (36, 10, 20, 20);
const juce::Rectangle<int> shapeButtonBounds (572, 156, 20, 20);
const juce::Rectangle<int> shapeContentBounds (0, 0, 224, 112);
const juce::String shapeTooltip ("Shape Control -> Controls the amount of change over time.");

// The stage times run over 0 to 50 s; the knob's middle stands at one second.
constexpr double timeMidPoint = 1000.0;
const juce::String timeSuffix (" ms");
const juce::String percentSuffix (" %");
constexpr int shapeTextBoxWidth = 56;

/** Face knob i (0 for delay to 7 for level) stands in the row of columns at y 80. */
Column faceColumn (int i)
{
    return {16 + 64 * i, 80};
}

/** Shape knob i (attack, decay, release) in the shape call-out's content. */
Column shapeColumn (int i)
{
    return {16 + 64 * i, 16};
}
} // namespace

EnvelopePage::EnvelopePage (OstrelAudioProcessor& owner, EnvelopeParameters& group, const Envelope& envelope)
    : ParameterPanel ({EditorRow::lower, pageWidth, true})
    , processor (owner)
    , parameters (group)
{
    const auto accent = sourceColours[(size_t) envelope.source];

    addTitle (panelTitle, envelope.title);
    addPowerButton (powerButton, *group.power, powerBounds);
    addFaceKnobs (accent);
    addShapeButton();
    addShapeKnobs (accent);
    addEnvelopeSlots (envelope.reloadFlag);

    startTicking();
}

EnvelopePage::~EnvelopePage()
{
    // An open shape call-out shows this page's own content: close it before the content goes.
    callOuts.closeAll();
}

void EnvelopePage::addFaceKnobs (juce::Colour accent)
{
    struct FaceKnob
    {
        CaptionedKnob face;
        bool measuresTime;
    };

    const std::array<FaceKnob, 8> knobs{{
        {{delayLabel, delaySlider, "Delay", *parameters.delay}, true},
        {{attackLabel, attackSlider, "Attack", *parameters.attack}, true},
        {{holdLabel, holdSlider, "Hold", *parameters.hold}, true},
        {{decayLabel, decaySlider, "Decay", *parameters.decay}, true},
        {{sustainLabel, sustainSlider, "Sustain", *parameters.sustain}, false},
        {{releaseLabel, releaseSlider, "Release", *parameters.release}, true},
        {{sensitivityLabel, sensitivitySlider, "Sensitivity", *parameters.sensitivity}, false},
        {{levelLabel, levelSlider, "Level", *parameters.level}, false},
    }};

    const recipes::KnobStyle plainKnob (accent);
    const recipes::KnobStyle timeKnob (accent, timeSuffix, timeMidPoint);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& [face, measuresTime] = knobs[i];
        const auto column = faceColumn ((int) i);
        addCaption (face.label, face.caption, column.caption());
        addKnob (face.knob, face.parameter, column.knob(), measuresTime ? timeKnob : plainKnob);
    }
}

void EnvelopePage::addShapeButton()
{
    juce::DrawableImage normal, over;
    icons::shape().showIn (normal, colours().toggleOff);
    icons::shape().showIn (over, std::nullopt);

    // No "on" image: a click toggles the button, but it looks the same either way.
    shapeButton.setImages (&normal, &over);
    shapeButton.setTooltip (shapeTooltip);
    shapeButton.setClickingTogglesState (true);
    shapeButton.addListener (this);
    addAndMakeVisible (shapeButton);
    place (shapeButton, shapeButtonBounds);
}

void EnvelopePage::addShapeKnobs (juce::Colour accent)
{
    // Shown only in a call-out, so in the call-out colours on either row.
    const recipes::KnobStyle shapeKnob (accent, percentSuffix, std::nullopt, shapeTextBoxWidth);

    for (const auto& shape : shapeKnobs())
    {
        recipes::slotLabel (shape.label);
        shape.label.setText (shape.caption, juce::dontSendNotification);

        const auto& range = shape.parameter.range;
        recipes::knob (shape.knob, looks.callOutSlider(), rowColours (EditorRow::upper),
                       {range.start, range.end, recipes::knobInterval}, shape.parameter.get(), shapeKnob);
        bind (shape.knob, shape.parameter);
    }
}

std::array<EnvelopePage::CaptionedKnob, 3> EnvelopePage::shapeKnobs()
{
    return {{
        {attackShapeLabel, attackShapeSlider, "Attack", *parameters.attackShape},
        {decayShapeLabel, decayShapeSlider, "Decay", *parameters.decayShape},
        {releaseShapeLabel, releaseShapeSlider, "Release", *parameters.releaseShape},
    }};
}

void EnvelopePage::addEnvelopeSlots (int& flag)
{
    // In the order of the group's slot pairs. The amounts of the stage times are times too.
    struct SlottedKnob
    {
        PopupSlider& knob;
        int column;
        const juce::String& amountSuffix;
    };

    const std::array<SlottedKnob, 7> knobs{{
        {delaySlider, 0, timeSuffix},
        {attackSlider, 1, timeSuffix},
        {holdSlider, 2, timeSuffix},
        {decaySlider, 3, timeSuffix},
        {sustainSlider, 4, percentSuffix},
        {releaseSlider, 5, timeSuffix},
        {levelSlider, 7, percentSuffix},
    }};

    std::vector<ModulatedControl> controls;
    for (const auto& slotted : knobs)
        controls.push_back ({slotted.knob, faceColumn (slotted.column)});

    // No first fill: an amount knob takes its source's colour at the first tick.
    auto specs = slotTable (parameters.slots, controls, {});
    for (size_t k = 0; k < specs.size(); ++k)
        specs[k].suffix = knobs[k % knobs.size()].amountSuffix;

    addSlots (flag, std::move (specs));
}

void EnvelopePage::otherButtonClicked (juce::Button& button)
{
    if (&button == &shapeButton)
        showShapeControl();
}

void EnvelopePage::showShapeControl()
{
    const auto shapes = shapeKnobs();

    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const auto column = shapeColumn ((int) i);
        shapes[i].label.setBounds (column.caption());
        shapes[i].knob.setBounds (column.knob());
    }

    shapeContent.setBounds (shapeContentBounds);

    for (const auto& shape : shapes)
    {
        shapeContent.addAndMakeVisible (shape.label);
        shapeContent.addAndMakeVisible (shape.knob);
    }

    callOuts.launch (shapeContent, shapeButton);
}

} // namespace ostrel
