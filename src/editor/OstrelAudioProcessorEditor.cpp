/*
 * Builds the editor window from seven panels, each given its share of the processor's parameter
 * groups. Sizing comes before the panels are shown. resized places each panel in design-grid units
 * and then scales it by gridScale. paint draws the two-tone background behind the panels, and the
 * tooltip window serves every child control.
 */
#include "editor/OstrelAudioProcessorEditor.h"

#include "editor/kit/RowColours.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
// This is the hover time, in milliseconds, before a tooltip appears.
constexpr int tooltipDelayMilliseconds = 700;
} // namespace

OstrelAudioProcessorEditor::OstrelAudioProcessorEditor (OstrelAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , pluginProcessor (p)
    , oscillatorsComponent (p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
                            p.oscillator4Parameters)
    , filterComponent (p, p.filterParameters)
    , outputComponent (p.outputParameters)
    , informationComponent (p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
                            p.oscillator4Parameters, p.filterParameters, p.outputParameters,
                            p.controllerParameters, p.glideParameters, p.voicingParameters,
                            p.envelope1Parameters, p.envelope2Parameters, p.envelope3Parameters,
                            p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters)
    , controllersComponent (p, p.controllerParameters, p.glideParameters, p.voicingParameters)
    , envelopesComponent (p, p.envelope1Parameters, p.envelope2Parameters, p.envelope3Parameters)
    , lfosComponent (p, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters)
    , tooltipWindow (this, tooltipDelayMilliseconds)
{
    // Lays the panels out before any of them is shown: the containers read their stored page there.
    setSize (windowWidth, windowHeight);

    // The panels are added in this order, each on top of the ones before it.
    for (auto* panel : std::initializer_list<juce::Component*>{
             &oscillatorsComponent, &filterComponent, &outputComponent, &informationComponent,
             &controllersComponent, &envelopesComponent, &lfosComponent})
        addAndMakeVisible (panel, -1);
}

OstrelAudioProcessorEditor::~OstrelAudioProcessorEditor() = default;

void OstrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The panels paint no ground of their own: the upper half is dark, the lower half light.
    g.fillAll (rowColours (EditorRow::lower).ground);
    g.setColour (rowColours (EditorRow::upper).ground);
    // A corner size of 0 makes this a plain rectangle. At a height of 323, the dark upper part
    // ends at 161.5.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight() * 0.5f, 0.0f);
}

void OstrelAudioProcessorEditor::resized()
{
    // The design grid: two rows of 184 units, each 1568 units wide, shrunk about the origin.
    const std::initializer_list<std::pair<juce::Component*, juce::Rectangle<int>>> grid{
        {&oscillatorsComponent, {0, 0, 672, 184}},   {&filterComponent, {672, 0, 608, 184}},
        {&outputComponent, {1280, 0, 96, 184}},      {&informationComponent, {1376, 0, 192, 184}},
        {&controllersComponent, {0, 184, 480, 184}}, {&envelopesComponent, {480, 184, 608, 184}},
        {&lfosComponent, {1088, 184, 480, 184}},
    };

    for (const auto& [panel, bounds] : grid)
        panel->setBounds (bounds);

    // The scale applies about the parent's origin, so positions shrink too: the filter panel at x
    // = 672 appears at 591.36. The full grid becomes 1379.84 by 323.84, which the window truncates
    // to 1379 by 323.
    for (const auto& [panel, bounds] : grid)
        panel->setTransform (juce::AffineTransform::scale (gridScale, gridScale));
}

} // namespace ostrel
